#!/usr/bin/env python3
"""Writes a Geodimeter levelling file and its expected native levelling file from the layouts alone.

Geodimeter lines hold label words "label=value": 5 point name, 11 distance (m), 15 back, 16 fore reading (m) (the
sheet's labels of the entries 26 to 29). A line with a point name begins a new block; a block's values may stand
on several lines. Native levelling line: see ../zrecords.py.

Run: python3 make-geodiniv-fixtures.py
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from zrecords import levelling_reading, write  # noqa: E402

job = [
    "5=BM1 11=25.500 15=1.2345",   # 1
    "5=BM2 11=24.000",             # 2: the block goes on in line 3
    "16=0.9876",                   # 3
    "5=BM2 11=30.000 15=1.1111",   # 4
    "5=BM3 11=20.000 16=1.4000",   # 5
]
# Each value is handed with the line it stands in; the reading of a block gives its line.
expected = [
    levelling_reading(1, 25, "BM1", 25.5, 1.2345),
    levelling_reading(3, 26, "BM2", 24.0, 0.9876),
    levelling_reading(4, 25, "BM2", 30.0, 1.1111),
    levelling_reading(5, 26, "BM3", 20.0, 1.4),
]

write("LINE.JOB", job)
write("LINE.Z", expected)
