#!/usr/bin/env python3
"""Writes the screens' small sprites into content/ui/image/ and content/ui/icon/.

Each sprite is a flat shape in one colour, enough for the screens to be laid out and drawn
until real art arrives. Run from the repository root; the PNGs are committed.
"""
import os
import struct
import zlib

# name: (width, height, shape, (r, g, b, a))
SPRITES = {
    "image/dot": (12, 12, "circle", (255, 255, 255, 255)),
    "image/shine": (64, 64, "circle", (255, 240, 160, 160)),
    "image/dialog_back": (32, 32, "frame", (40, 44, 60, 235)),
    "image/tip_back": (32, 16, "rect", (20, 20, 28, 200)),
    "image/button_yellow": (32, 16, "frame", (235, 190, 60, 255)),
    "image/loading_back": (64, 8, "rect", (30, 30, 30, 255)),
    "image/loading_fill": (64, 8, "rect", (90, 200, 90, 255)),
    "icon/bag": (32, 32, "frame", (160, 110, 60, 255)),
    "icon/build": (32, 32, "frame", (120, 140, 170, 255)),
}


def pixel(shape, x, y, w, h, colour):
    if shape == "circle":
        cx, cy, r = (w - 1) / 2, (h - 1) / 2, min(w, h) / 2
        return colour if (x - cx) ** 2 + (y - cy) ** 2 <= r * r else (0, 0, 0, 0)
    if shape == "frame":
        edge = x < 2 or y < 2 or x >= w - 2 or y >= h - 2
        return tuple(min(255, c + 60) for c in colour[:3]) + (colour[3],) if edge else colour
    return colour


def png(w, h, shape, colour):
    rows = b"".join(
        b"\x00" + b"".join(struct.pack("4B", *pixel(shape, x, y, w, h, colour)) for x in range(w)) for y in range(h)
    )

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def main():
    for name, (w, h, shape, colour) in SPRITES.items():
        path = os.path.join("content", "ui", name + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(png(w, h, shape, colour))


if __name__ == "__main__":
    main()
