#!/usr/bin/env python3
"""Writes a Zeiss REC 500 levelling file and its expected native levelling file from the layouts alone.

REC 500 levelling line (columns from 0): a digit at 6 where a levelling line may begin, the point name at 8, the
measuring method 25-28 ("  RV": back, fore), the line identifier 31-34 (its last character the line kind), the
sight marker "L" at 36 with the letter "R" (back) or "V" (fore) at 37, the reading from 38 and the distance marker
"E" at 51 with the distance from 53, each number followed by a blank and its unit. A new identifier starts the
levelling line: record 15 with the identifier as the line number. Native levelling lines: see ../zrecords.py.

Run: python3 make-zeissniv-fixtures.py
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from zrecords import levelling_reading, write  # noqa: E402


def place(*fields):
    line = [" "] * 70
    for column, text in fields:
        line[column:column + len(text)] = list(text)
    return "".join(line)


def sight(name, letter, reading, distance):
    return place((8, name), (31, "0001"), (36, "L" + letter), (38, f"{reading:.5f} m"), (51, "E"),
                 (53, f"{distance:.3f} m"))


rec = [
    place((6, "1"), (25, "  RV"), (31, "0001")),
    sight("BM1", "R", 1.2345, 25.5),
    sight("BM2", "V", 0.9876, 24.0),
    sight("BM2", "R", 1.1111, 30.0),
    sight("BM3", "V", 1.4, 20.0),
]
expected = [
    "   1 15 0000000             0001",
    levelling_reading(2, 25, "BM1", 25.5, 1.2345),
    levelling_reading(3, 26, "BM2", 24.0, 0.9876),
    levelling_reading(4, 25, "BM2", 30.0, 1.1111),
    levelling_reading(5, 26, "BM3", 20.0, 1.4),
]

write("LINE.DAT", rec)
write("LINE.Z", expected)
