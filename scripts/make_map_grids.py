#!/usr/bin/env python3
"""Writes the grid files the sub-scenes of content/map/ name: the map editor's 12-byte header
(format marker 10001, width, height as little-endian int32) and no cells."""
import pathlib
import struct

# grid file name -> (width, height) in cells
GRIDS = {
    "home_grid": (8, 6),
    "opening_grid": (6, 4),
    "main_1_grid": (12, 8),
    "main_2_tile": (3, 3),
    "main_3_grid": (10, 8),
    "challenge_1_grid": (8, 8),
    "challenge_2_grid": (8, 8),
}

MARKER = 10001


def main():
    folder = pathlib.Path(__file__).resolve().parent.parent / "content" / "map"
    folder.mkdir(parents=True, exist_ok=True)
    for name, (width, height) in GRIDS.items():
        (folder / (name + ".bytes")).write_bytes(struct.pack("<iii", MARKER, width, height))


if __name__ == "__main__":
    main()
