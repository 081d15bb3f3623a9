#!/usr/bin/env python3
"""Draws the program's icon, a pocket calculator, as a 32 x 32 PNG with a
16-colour palette (index 0 transparent). Writes dentaku.png next to itself.
Needs only the Python standard library."""
import os
import struct
import zlib

SIZE = 32
PALETTE = [
    (0, 0, 0),        # 0 transparent
    (32, 32, 36),     # 1 outline
    (72, 78, 88),     # 2 body
    (112, 120, 132),  # 3 body highlight
    (200, 222, 176),  # 4 display
    (40, 60, 32),     # 5 display digits
    (240, 240, 240),  # 6 key
    (150, 150, 156),  # 7 key shadow
    (240, 140, 40),   # 8 operator key
    (170, 88, 16),    # 9 operator key shadow
    (212, 56, 48),    # 10 clear key
    (140, 28, 24),    # 11 clear key shadow
    (64, 112, 200),   # 12 equals key
    (32, 64, 136),    # 13 equals key shadow
    (255, 255, 255),  # 14 shine
    (96, 104, 116),   # 15 body shade
]

pixels = [[0] * SIZE for _ in range(SIZE)]


def rect(x0, y0, x1, y1, colour):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            pixels[y][x] = colour


def key(x, y, face, shadow, width=4):
    rect(x, y, x + width - 1, y + 1, face)
    rect(x, y + 2, x + width - 1, y + 2, shadow)


# Body with rounded corners, a lit top-left edge and a shaded bottom-right one.
rect(4, 1, 27, 30, 1)
rect(5, 2, 26, 29, 2)
rect(5, 2, 26, 2, 3)
rect(5, 2, 5, 29, 3)
rect(26, 3, 26, 29, 15)
rect(6, 29, 26, 29, 15)
for x, y in ((4, 1), (27, 1), (4, 30), (27, 30)):
    pixels[y][x] = 0

# Display with "12" in 3 x 5 digits at its right end.
rect(7, 4, 24, 10, 1)
rect(8, 5, 23, 9, 4)
DIGITS = {"1": (".X.", "XX.", ".X.", ".X.", "XXX"),
          "2": ("XXX", "..X", "XXX", "X..", "XXX")}
for left, digit in ((15, "1"), (20, "2")):
    for dy, line in enumerate(DIGITS[digit]):
        for dx, dot in enumerate(line):
            if dot == "X":
                pixels[5 + dy][left + dx] = 5

# Keypad: three columns of digit keys and a column of operator keys.
for row in range(4):
    y = 12 + 4 * row
    for column in range(3):
        key(7 + 5 * column, y, 6, 7)
    key(22, y, 8, 9, width=3)
key(7, 26, 10, 11)  # clear
key(12, 26, 12, 13, width=14)  # equals
pixels[12][7] = 14

raw = b"".join(
    b"\x00" + bytes((pixels[y][x] << 4) | pixels[y][x + 1] for x in range(0, SIZE, 2))
    for y in range(SIZE))


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


png = (b"\x89PNG\r\n\x1a\n"
       + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 4, 3, 0, 0, 0))
       + chunk(b"PLTE", b"".join(bytes(c) for c in PALETTE))
       + chunk(b"tRNS", b"\x00")
       + chunk(b"IDAT", zlib.compress(raw, 9))
       + chunk(b"IEND", b""))
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "dentaku.png"), "wb") as f:
    f.write(png)
