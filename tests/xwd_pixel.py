#!/usr/bin/env python3
"""Prints the 0xRRGGBB colour of pixels of an X window dump: xwd_pixel.py FILE X,Y ..."""
import struct
import sys


def main():
    data = open(sys.argv[1], "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, byte_order, bits_per_pixel = fields[0], fields[7], fields[11]
    bytes_per_line, ncolors = fields[12], fields[19]
    if bits_per_pixel != 32:
        sys.exit("only 32-bit dumps")
    start = header_size + ncolors * 12
    order = "<" if byte_order == 0 else ">"
    for arg in sys.argv[2:]:
        x, y = (int(v) for v in arg.split(","))
        (value,) = struct.unpack_from(order + "I", data, start + y * bytes_per_line + x * 4)
        print("%06x" % (value & 0xFFFFFF))


main()
