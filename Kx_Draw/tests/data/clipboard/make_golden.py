#!/usr/bin/env python3
"""Writes the golden clipboard blocks of drawing elements from the documented byte layout alone.

    python3 Kx_Draw/tests/data/clipboard/make_golden.py   (writes the .bin files beside this script)

Block: "ORTELA-DE" and "-" (sheet form) in UTF-16 LE, the total length L in bytes as ten characters,
right-aligned with leading blanks, the records, one zero byte. Record: the 48-byte element header (next,
previous, resource, layer as 8-byte words; type, pen, info, mark as 4-byte words), the element's doubles and
text, then name fields of 256 UTF-16 characters (the name, blanks to 255 characters, a zero character): the
layer, then the line type (polylines) or the symbol (symbols). The layer word is written as 0 here: the
test clears it in the block it compares, since it is a pointer of the running program.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def utf16(text):
    return text.encode("utf-16-le")


def name_field(name):
    return utf16(name.ljust(255)) + b"\0\0"


def header(type_, pen, info):
    return struct.pack("<QQQQIIII", 0, 0, 0, 0, type_, pen, info, 0)


def block(records, form="-"):
    body = b"".join(records)
    length = 40 + len(body)
    head = utf16("ORTELA-DE" + form + str(length).rjust(10))
    return head + body + b"\0"


def symbol_record():
    # A symbol at (12.5, 7.25), height 101.5, size 0.3, turned 45 degrees, text "P1" in four text places,
    # on layer "GRENZE", without a symbol resource (blank name).
    data = struct.pack("<5d", 12.5, 7.25, 101.5, 0.3, 45.0) + utf16("P1") + b"\0" * 4
    return header(2, 0x20000000, 4) + data + name_field("GRENZE") + name_field("")


def polyline_record():
    # Three vertices (x, y, z, gap), line factor 1, one arc from vertex 0 to vertex 1 with bulge 0.5,
    # no text places, on layer "GRENZE" without a line type.
    vertices = [(0.0, 0.0, 1.0, 0.0), (10.0, 0.0, 2.0, 0.0), (10.0, 5.0, 3.0, 0.0)]
    data = b"".join(struct.pack("<4d", *v) for v in vertices)
    data += struct.pack("<d", 1.0) + struct.pack("<d", 1.0) + struct.pack("<3d", 0.0, 1.0, 0.5)
    data += struct.pack("<d", 0.0)
    return header(1, 0x20000000, 3) + data + name_field("GRENZE") + name_field("")


def main():
    for name, record in (("symbol_sheet.bin", symbol_record()), ("polyline_sheet.bin", polyline_record())):
        with open(os.path.join(HERE, name), "wb") as out:
            out.write(block([record]))


if __name__ == "__main__":
    main()
