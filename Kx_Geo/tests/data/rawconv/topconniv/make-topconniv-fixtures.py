#!/usr/bin/env python3
"""Writes a Topcon levelling file and its expected native levelling file from the layouts alone.

Topcon levelling records: comma-separated fields numbered from 0; field 0 the record letter, field 1 the unit code
at its second character ("2": readings in 1/10000 m, distances in 1/100 m). "b" starts a levelling line (field 2
the project, field 5 the date and time, left empty here); "g" back sight, "i" fore sight: field 2 the reading,
field 3 the distance, field 4 a height, field 7 the point name.
Native levelling line (columns from 0): the source line 0-3, code 5-6 (25 back, 26 fore), "0000000" in 8-14,
name 16-31 right-aligned, distance 33-43 (4 decimals), reading 45-55 (5 decimals), "0" in 67, "|" at 70.

Run: python3 make-topconniv-fixtures.py
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from zrecords import levelling_reading, write  # noqa: E402


def sight(letter, name, distance, value):
    return f"{letter},02,{round(value * 10000)},{round(distance * 100)},0,,,{name}"


topcon = [
    "b,02,,,0,,,,",
    sight("g", "BM1", 25.5, 1.2345),
    sight("i", "BM2", 24.0, 0.9876),
    sight("g", "BM2", 30.0, 1.1111),
    sight("i", "BM3", 20.0, 1.4),
]
expected = [
    levelling_reading(2, 25, "BM1", 25.5, 1.2345),
    levelling_reading(3, 26, "BM2", 24.0, 0.9876),
    levelling_reading(4, 25, "BM2", 30.0, 1.1111),
    levelling_reading(5, 26, "BM3", 20.0, 1.4),
]

write("LINE.LEV", topcon)
write("LINE.Z", expected)
