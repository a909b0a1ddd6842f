#!/usr/bin/env python3
"""Compares two 8-bit RGB or RGBA PNG frames:
png_compare.py A.png B.png [TOLERANCE [X1,Y1,X2,Y2]].
Prints how many pixels differ by more than TOLERANCE (default 0) on any channel
and the first of them, leaving out the rectangle X1 <= x < X2, Y1 <= y < Y2 when
given; exits 1 when any does."""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("%s: not a PNG" % path)
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6) or body[12] != 0:
                sys.exit("%s: only 8-bit RGB or RGBA, not interlaced" % path)
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows


def main():
    wa, ha, ca, a = read_png(sys.argv[1])
    wb, hb, cb, b = read_png(sys.argv[2])
    tolerance = int(sys.argv[3]) if len(sys.argv) > 3 else 0
    skip = [int(v) for v in sys.argv[4].split(",")] if len(sys.argv) > 4 else [0, 0, 0, 0]
    if (wa, ha) != (wb, hb):
        print("sizes differ: %dx%d and %dx%d" % (wa, ha, wb, hb))
        sys.exit(1)
    differing, first = 0, None
    for y in range(ha):
        ra, rb = a[y], b[y]
        for x in range(wa):
            if skip[0] <= x < skip[2] and skip[1] <= y < skip[3]:
                continue
            pa, pb = ra[x * ca:x * ca + 3], rb[x * cb:x * cb + 3]
            if any(abs(pa[k] - pb[k]) > tolerance for k in range(3)):
                differing += 1
                if first is None:
                    first = (x, y)
    print("%d pixels differ%s" % (differing, " (first at %d, %d)" % first if first else ""))
    sys.exit(1 if differing else 0)


main()
