#!/usr/bin/env python3
"""Writes a Leica GSI-8 levelling file and its expected native levelling file from the layouts alone.

GSI-8 word (from 0): 0-1 word index (33 with a third digit: 330-339), 2-4 information, 5 unit ("0" mm, "8" 1/100000
m), 6 sign, 7-14 data, a blank. A line whose first word is 41 with "?" at column 7 and "1" at column 14 starts a
levelling line (measured back first); without a line-number word the start counts 1, 2, 3 ... (record 15). Words
of the sheet: 11 point name, 32 distance, 331 back and 332 fore reading. Native levelling lines: see
../zrecords.py; record 15: the source line, "0000000" (no instrument), the line number right-aligned in 16-31.

Run: python3 make-gsiniv-fixtures.py
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from zrecords import levelling_reading, write  # noqa: E402


def word(index, unit, data):
    head = f"{index:03d}" if index >= 100 else f"{index:02d}."
    return f"{head}..{unit}+{data:>08} ".replace(" ", "0", 0)


def sight(name, distance_mm, index, reading):
    return word(11, "0", name.rjust(8, "0")) + word(32, "0", f"{distance_mm:08d}") + word(index, "8", f"{reading:08d}")


gsi = [
    "410000+?......1 420000+00000001 ",
    sight("BM1", 25500, 331, 123450),
    sight("BM2", 24000, 332, 98760),
    sight("BM2", 30000, 331, 111110),
    sight("BM3", 20000, 332, 140000),
]
expected = [
    "   1 15 0000000                1",
    levelling_reading(2, 25, "BM1", 25.5, 1.2345),
    levelling_reading(3, 26, "BM2", 24.0, 0.9876),
    levelling_reading(4, 25, "BM2", 30.0, 1.1111),
    levelling_reading(5, 26, "BM3", 20.0, 1.4),
]

write("LINE.GSI", gsi)
write("LINE.Z", expected)
