#!/usr/bin/env python3
"""Writes the small PNG sprites of content/ui/image/, content/ui/icon/ and the card and skill icons
of content/icon/: flat panels, bars and icons drawn from a few shapes. Run it again after changing a sprite here; the files it writes are
committed."""
import math
import pathlib
import struct
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent / "content" / "ui"


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a), y from the top."""
    rows = b"".join(b"\0" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(png)


def panel(fill, border, radius=6, size=(64, 64)):
    w, h = size

    def pixel(x, y):
        # Distance outside the rounded corner's circle, for a soft edge.
        cx = min(max(x + 0.5, radius), w - radius)
        cy = min(max(y + 0.5, radius), h - radius)
        d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
        if d > radius:
            return (0, 0, 0, 0)
        edge = min(x, y, w - 1 - x, h - 1 - y)
        return border if edge < 2 or d > radius - 2 else fill

    return w, h, pixel


def disc(color, size=32):
    def pixel(x, y):
        d = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2)
        return color[:3] + (int(color[3] * max(0.0, min(1.0, (1 - d) * 4))),)

    return size, size, pixel


def gradient(top, bottom, size=(16, 64)):
    w, h = size

    def pixel(x, y):
        t = y / (h - 1)
        return tuple(int(a + (b - a) * t) for a, b in zip(top, bottom))

    return w, h, pixel


def shine(size=64):
    def pixel(x, y):
        d = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2)
        return (255, 240, 180, int(200 * max(0.0, 1 - d) ** 2))

    return size, size, pixel


def lamp_dark(size=64):
    """The lamp's darkness: clear round the middle, black toward the edges."""
    def pixel(x, y):
        d = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2)
        return (0, 0, 0, int(255 * max(0.0, min(1.0, (d - 0.35) / 0.55))))

    return size, size, pixel


def bag(size=64):
    body = panel((150, 100, 55, 255), (90, 55, 25, 255), radius=14, size=(size, size))[2]

    def pixel(x, y):
        if y < 14:  # the strap
            d = math.hypot(x + 0.5 - size / 2, y - 14)
            return (90, 55, 25, 255) if 8 <= d <= 13 else (0, 0, 0, 0)
        return body(x, y - 14) if y - 14 < size - 14 else (0, 0, 0, 0)

    return size, size, pixel


def hammer(size=64):
    def pixel(x, y):
        if 10 <= y < 26 and 12 <= x < 52:
            return (170, 175, 185, 255)
        if 26 <= y < 58 and 28 <= x < 36:
            return (130, 85, 45, 255)
        return (0, 0, 0, 0)

    return size, size, pixel


def arrow(size=64):
    """An arrow pointing to the top-left corner, its tip in that corner."""
    def pixel(x, y):
        u, v = x + 0.5, y + 0.5
        head = u + v < size * 0.55
        shaft = abs(u - v) < size * 0.09 and u + v < size * 1.6
        return (255, 230, 120, 255) if head or shaft else (0, 0, 0, 0)

    return size, size, pixel


def fragment(color, size=32):
    """A fragment's mark: a triangle filling the lower-left half of a corner square."""
    def pixel(x, y):
        return color if x + (size - 1 - y) < size else (0, 0, 0, 0)

    return size, size, pixel


def guide(band, size=(256, 160)):
    """The first adventure's guide picture: a dark page with a coloured band per language."""
    w, h = size
    page = panel((24, 30, 48, 240), (200, 170, 90, 255), radius=12, size=size)[2]

    def pixel(x, y):
        if 16 <= y < 40 and 16 <= x < w - 16:
            return band
        return page(x, y)

    return w, h, pixel


def badge(back, glyph, size=64):
    """A card's or skill's icon: a rounded tile of its colour with a light mark on it; glyph(u, v)
    says whether the point (u, v) of the unit square, v from the top, is on the mark."""
    tile = panel(back, tuple(c // 2 for c in back[:3]) + (255,), radius=10, size=(size, size))[2]

    def pixel(x, y):
        base = tile(x, y)
        if base[3] and glyph((x + 0.5) / size, (y + 0.5) / size):
            return (245, 240, 225, 255)
        return base

    return size, size, pixel


def tower_mark(u, v):
    body = 0.35 <= u <= 0.65 and 0.35 <= v <= 0.85
    battlements = 0.25 <= u <= 0.75 and 0.2 <= v <= 0.35 and int((u - 0.25) / 0.1) % 2 == 0
    return body or battlements


def cross_mark(u, v):
    return (abs(u - 0.5) < 0.1 and 0.2 < v < 0.8) or (abs(v - 0.5) < 0.1 and 0.2 < u < 0.8)


def ring_mark(u, v):
    return 0.22 < math.hypot(u - 0.5, v - 0.5) < 0.32


def coin_mark(u, v):
    return math.hypot(u - 0.5, v - 0.5) < 0.28


def hammer_mark(u, v):
    return (0.2 <= u <= 0.8 and 0.2 <= v <= 0.38) or (0.44 <= u <= 0.56 and 0.38 <= v <= 0.82)


def charge_mark(u, v):
    """An arrow to the right."""
    return (0.2 <= u <= 0.55 and abs(v - 0.5) < 0.08) or (0.55 <= u <= 0.8 and abs(v - 0.5) < (0.8 - u) * 1.2)


# Icons of the survival cards and of the skills their cards teach, under content/icon/.
ICONS = {
    "card/tower": badge((70, 110, 170, 255), tower_mark),
    "card/builder": badge((150, 110, 60, 255), hammer_mark),
    "card/whirl": badge((90, 70, 150, 255), ring_mark),
    "card/mending": badge((60, 140, 90, 255), cross_mark),
    "card/first_aid": badge((180, 50, 50, 255), cross_mark),
    "card/gold": badge((200, 150, 40, 255), coin_mark),
    "skill/charge": badge((170, 90, 40, 255), charge_mark),
    "skill/heal": badge((50, 150, 120, 255), cross_mark),
    "skill/whirl": badge((90, 70, 150, 255), ring_mark),
}

SPRITES = {
    "image/dialog_back": panel((28, 36, 56, 235), (200, 170, 90, 255)),
    "image/tip_back": panel((20, 20, 28, 210), (20, 20, 28, 210), radius=10),
    "image/button_yellow": panel((235, 190, 60, 255), (150, 110, 20, 255), radius=10),
    "image/button_grey": panel((150, 150, 155, 255), (90, 90, 95, 255), radius=10),
    "image/dot": disc((255, 80, 60, 255), 16),
    "image/shine": shine(),
    "image/lamp_dark": lamp_dark(),
    "image/loading_back": gradient((14, 18, 30, 255), (40, 50, 80, 255)),
    "image/loading_fill": gradient((120, 220, 120, 255), (40, 150, 60, 255), size=(8, 16)),
    "image/backdrop": gradient((0, 0, 0, 140), (0, 0, 0, 140), size=(4, 4)),
    "image/icon_frame": panel((0, 0, 0, 0), (255, 255, 255, 255), radius=8),
    "image/warning_band": gradient((170, 30, 20, 230), (90, 10, 10, 230), size=(16, 32)),
    "image/fragment_1": fragment((58, 142, 230, 255)),
    "image/fragment_2": fragment((160, 80, 224, 255)),
    "image/fragment_3": fragment((241, 194, 50, 255)),
    "icon/bag": bag(),
    "icon/build": hammer(),
    "icon/point": arrow(),
    "image/cn/main_guide": guide((220, 60, 50, 255)),
    "image/en/main_guide": guide((60, 120, 220, 255)),
    "image/ft/main_guide": guide((60, 180, 90, 255)),
}

for name, (w, h, pixel) in SPRITES.items():
    write_png(ROOT / (name + ".png"), w, h, pixel)
for name, (w, h, pixel) in ICONS.items():
    write_png(ROOT.parent / "icon" / (name + ".png"), w, h, pixel)
