#!/usr/bin/env python3
"""Regenerates the icons into OUT_DIR and fails if they differ from the
committed ones (someone edited the design, or a file, without the other), if
a PNG's size is not its folder's, or, given rsvg-convert, if the SVG does not
render to the design.

Usage: check_icons.py MAKE_ICON_PY OUT_DIR [RSVG_CONVERT]"""
import os
import re
import runpy
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib


def files(root):
    """Paths under root, relative to it, of the files make_icon.py owns."""
    found = {name for name in ("dentaku.png", "dentaku.ico") if os.path.exists(os.path.join(root, name))}
    for folder, _, names in os.walk(os.path.join(root, "icons", "hicolor")):
        found.update(os.path.relpath(os.path.join(folder, n), root) for n in names)
    return found


def read_png(data):
    """(width, height, rows of RGBA tuples) of an 8-bit RGBA PNG, as
    rsvg-convert writes; IHDR's size alone for any other kind."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR", "not a PNG"
    width, height, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", data[16:29])
    if (depth, kind, interlace) != (8, 6, 0):
        return width, height, None
    idat, at = b"", 8
    while at < len(data):
        length, name = struct.unpack(">I4s", data[at:at + 8])
        if name == b"IDAT":
            idat += data[at + 8:at + 8 + length]
        at += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), 4 * width, [], bytearray(4 * width)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b, c = prev[i], prev[i - 4] if i >= 4 else 0
            p = a + b - c
            predictor = (0, a, b, (a + b) // 2,
                         a if abs(p - a) <= min(abs(p - b), abs(p - c)) else b if abs(p - b) <= abs(p - c) else c)[kind]
            line[i] = (line[i] + predictor) & 0xFF
        rows.append([tuple(line[x:x + 4]) for x in range(0, stride, 4)])
        prev = line
    return width, height, rows


def off(got, want):
    """Whether two RGBA pixels differ visibly; a transparent one's colour is moot."""
    if want[3] == 0:
        return got[3] > 2
    return max(abs(p - q) for p, q in zip(got, want)) > 2


def ico_errors(path, data):
    """Each image of an icon file must be a PNG of the size its directory
    entry gives (0 meaning 256), lying where the entry says."""
    errors = []
    reserved, kind, count = struct.unpack("<HHH", data[:6])
    if (reserved, kind) != (0, 1) or count == 0:
        return ["%s is no icon file" % path]
    for i in range(count):
        width, height, _, _, _, _, size, offset = struct.unpack("<BBBBHHII", data[6 + 16 * i:22 + 16 * i])
        image = data[offset:offset + size]
        want = (width or 256, height or 256)
        if len(image) != size or read_png(image)[:2] != want:
            errors.append("%s: image %d is not a %dx%d PNG" % ((path, i) + want))
    return errors


def main():
    make_icon, out = sys.argv[1], sys.argv[2]
    committed = os.path.dirname(os.path.abspath(make_icon))
    shutil.rmtree(out, ignore_errors=True)  # no stale files from an older design
    subprocess.run([sys.executable, make_icon, out], check=True)
    errors = []

    made, kept = files(out), files(committed)
    errors += ["not generated any more: " + p for p in sorted(kept - made)]
    errors += ["generated but not committed: " + p for p in sorted(made - kept)]
    for path in sorted(made & kept):
        with open(os.path.join(out, path), "rb") as f:
            data = f.read()
        with open(os.path.join(committed, path), "rb") as f:
            if f.read() != data:
                errors.append("differs from the design, rerun ui/make_icon.py: " + path)
        if path.endswith(".png"):
            folder = re.fullmatch(r"icons/hicolor/(\d+)x\1/apps/[^/]+", path)
            size = 32 if path == "dentaku.png" else int(folder.group(1)) if folder else None
            if read_png(data)[:2] != (size, size):
                errors.append("%s is %dx%d" % ((path,) + read_png(data)[:2]))

        if path.endswith(".ico"):
            errors += ico_errors(path, data)

    if len(sys.argv) > 3:
        # The SVG at its own size should give back the design cell for cell;
        # the tolerance only absorbs the renderer's premultiplied rounding.
        # The script's functions, without running its main.
        design = runpy.run_path(make_icon)
        svgs = [p for p in made if p.endswith(".svg")]
        with tempfile.TemporaryDirectory(dir=out) as tmp:
            rendered = os.path.join(tmp, "svg.png")
            for path in svgs:
                subprocess.run([sys.argv[3], "-w", "32", "-h", "32", "-o", rendered,
                                os.path.join(out, path)], check=True)
                with open(rendered, "rb") as f:
                    _, _, rows = read_png(f.read())
                wrong = [(x, y) for y, line in enumerate(design["grid"]()) for x, cell in enumerate(line)
                         if off(rows[y][x], design["rgba"](cell))]
                if wrong:
                    errors.append("%s renders %d cells off the design, first at %s" % (path, len(wrong), wrong[0]))

    for e in errors:
        print(e, file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
