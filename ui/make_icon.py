#!/usr/bin/env python3
"""Draws the program's icon, a pocket calculator on a 32 x 32 grid, and
writes it in every form the program and a desktop need:

  dentaku.png                                   the window's icon: 32 x 32,
                                                16-colour palette
  icons/hicolor/scalable/apps/APP_ID.svg        the grid as SVG
  icons/hicolor/NxN/apps/APP_ID.png             RGBA, box-filtered from the grid
  dentaku.ico                                   the Windows program's icon: the
                                                RGBA PNGs of the sizes Windows
                                                asks for, in one icon file

Usage: make_icon.py [OUTPUT_ROOT]   (default: the folder of this script)
Needs only the Python standard library; reruns give identical bytes."""
import os
import struct
import sys
import zlib

APP_ID = "org.dentaku.Dentaku"
SIZE = 32
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
# Explorer, the task bar and the title bar at 100 % to 200 % scale.
WINDOWS_ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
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
TRANSPARENT = 0


def key(x, y, face, shadow, width=4):
    """A key: a two-row face over a one-row shadow."""
    return [(x, y, x + width - 1, y + 1, face),
            (x, y + 2, x + width - 1, y + 2, shadow)]


def digit(left, top, glyph):
    """A 3 x 5 display digit as one-cell rectangles."""
    return [(left + dx, top + dy, left + dx, top + dy, 5)
            for dy, line in enumerate(glyph) for dx, dot in enumerate(line) if dot == "X"]


# The design: rectangles (x0, y0, x1, y1 inclusive, palette index), painted in
# order so that later ones cover earlier ones. Every output is derived from it.
DESIGN = (
    # Body with rounded corners, a lit top-left edge and a shaded bottom-right one.
    [(4, 1, 27, 30, 1), (5, 2, 26, 29, 2), (5, 2, 26, 2, 3), (5, 2, 5, 29, 3),
     (26, 3, 26, 29, 15), (6, 29, 26, 29, 15)]
    + [(x, y, x, y, TRANSPARENT) for x, y in ((4, 1), (27, 1), (4, 30), (27, 30))]
    # Display with "12" at its right end.
    + [(7, 4, 24, 10, 1), (8, 5, 23, 9, 4)]
    + digit(15, 5, (".X.", "XX.", ".X.", ".X.", "XXX"))
    + digit(20, 5, ("XXX", "..X", "XXX", "X..", "XXX"))
    # Keypad: three columns of digit keys and a column of operator keys, then
    # clear and a wide equals key, and a glint on the top-left key.
    + [r for row in range(4) for column in range(3) for r in key(7 + 5 * column, 12 + 4 * row, 6, 7)]
    + [r for row in range(4) for r in key(22, 12 + 4 * row, 8, 9, width=3)]
    + key(7, 26, 10, 11)
    + key(12, 26, 12, 13, width=14)
    + [(7, 12, 7, 12, 14)]
)


def grid():
    """The design as SIZE x SIZE palette indices, rows top to bottom."""
    cells = [[TRANSPARENT] * SIZE for _ in range(SIZE)]
    for x0, y0, x1, y1, colour in DESIGN:
        for y in range(y0, y1 + 1):
            cells[y][x0:x1 + 1] = [colour] * (x1 - x0 + 1)
    return cells


def rgba(index):
    return (0, 0, 0, 0) if index == TRANSPARENT else PALETTE[index] + (255,)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def png(width, height, colour_type, depth, rows, extra=b""):
    """A PNG from raw rows, each stored unfiltered; no time or text chunks,
    so the bytes depend only on the pixels."""
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 0))
            + extra
            + chunk(b"IDAT", zlib.compress(b"".join(b"\x00" + row for row in rows), 9))
            + chunk(b"IEND", b""))


def palette_png(cells):
    """The window's icon: 4 bits a pixel, index 0 fully transparent."""
    rows = [bytes((line[x] << 4) | line[x + 1] for x in range(0, SIZE, 2)) for line in cells]
    return png(SIZE, SIZE, 3, 4, rows,
               chunk(b"PLTE", b"".join(bytes(c) for c in PALETTE)) + chunk(b"tRNS", b"\x00"))


def overlaps(n):
    """For each of n output pixels along one axis, the (source cell, weight)
    pairs it covers. Weights are in units of 1/(SIZE * n) of a source cell's
    edge, so output pixel i spans [i * SIZE, (i + 1) * SIZE) and cell k spans
    [k * n, (k + 1) * n): exact integers, no rounding until the end."""
    result = []
    for i in range(n):
        lo, hi = i * SIZE, (i + 1) * SIZE
        result.append([(k, min(hi, (k + 1) * n) - max(lo, k * n))
                       for k in range(lo // n, (hi - 1) // n + 1)])
    return result


def resample(cells, n):
    """n x n RGBA rows: each output pixel is the area-weighted mean of the
    cells under it, averaged premultiplied so transparent cells add no colour."""
    colours = [[rgba(c) for c in line] for line in cells]
    axis = overlaps(n)
    area = SIZE * SIZE  # the weights of one output pixel sum to this
    rows = []
    for ys in axis:
        row = bytearray()
        for xs in axis:
            alpha = red = green = blue = 0
            for y, wy in ys:
                for x, wx in xs:
                    r, g, b, a = colours[y][x]
                    w = wx * wy * a
                    alpha += w
                    red += w * r
                    green += w * g
                    blue += w * b
            # Round halves up; colour is stored straight, so divide out alpha.
            half = alpha // 2
            row += bytes(((red + half) // alpha, (green + half) // alpha, (blue + half) // alpha,
                          (2 * alpha + area) // (2 * area)) if alpha else (0, 0, 0, 0))
        rows.append(bytes(row))
    return rows


def svg(cells):
    """The grid as SVG: runs of one colour along a row, stacked into taller
    rectangles where the rows below repeat them exactly."""
    open_runs = {}  # (x0, x1, colour) -> top row, for runs the last row had
    rects = []      # (top, bottom, x0, x1, colour)
    for y in range(SIZE + 1):
        line = cells[y] if y < SIZE else [TRANSPARENT] * SIZE  # closes all runs
        here = set()
        x = 0
        while x < SIZE:
            end = x
            while end + 1 < SIZE and line[end + 1] == line[x]:
                end += 1
            if line[x] != TRANSPARENT:
                here.add((x, end, line[x]))
            x = end + 1
        for run in set(open_runs) - here:
            rects.append((open_runs.pop(run), y - 1) + run)
        for run in here:
            open_runs.setdefault(run, y)
    body = "".join(
        '  <rect x="%d" y="%d" width="%d" height="%d" fill="#%02x%02x%02x"/>\n'
        % ((x0, top, x1 - x0 + 1, bottom - top + 1) + PALETTE[c])
        for top, bottom, x0, x1, c in sorted(rects, key=lambda r: (r[0], r[2])))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d"'
            ' shape-rendering="crispEdges">\n%s</svg>\n' % (SIZE, SIZE, SIZE, SIZE, body))


def ico(images):
    """An icon file of (size, PNG) pairs: the directory, then each PNG whole,
    as Windows reads them since Vista. A width or height of 256 is written 0."""
    header = struct.pack("<HHH", 0, 1, len(images))
    entries, bodies, offset = b"", b"", 6 + 16 * len(images)
    for n, data in images:
        entries += struct.pack("<BBBBHHII", n % 256, n % 256, 0, 0, 1, 32, len(data), offset)
        bodies += data
        offset += len(data)
    return header + entries + bodies


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__)))
    cells = grid()
    write(os.path.join(root, "dentaku.png"), palette_png(cells))
    hicolor = os.path.join(root, "icons", "hicolor")
    write(os.path.join(hicolor, "scalable", "apps", APP_ID + ".svg"), svg(cells).encode())
    images = {n: png(n, n, 6, 8, resample(cells, n)) for n in ICON_SIZES + WINDOWS_ICON_SIZES}
    for n in ICON_SIZES:
        write(os.path.join(hicolor, "%dx%d" % (n, n), "apps", APP_ID + ".png"), images[n])
    write(os.path.join(root, "dentaku.ico"), ico([(n, images[n]) for n in WINDOWS_ICON_SIZES]))


if __name__ == "__main__":
    main()
