#!/usr/bin/env python3
"""Writes a Leica Sprinter field-book report and its expected native levelling file from the layouts alone.

Report: 11 fields separated by ","; the first line's title "Sprinter Fieldbook Report", line 3 the units "[m]",
line 6 the levelling method "BF"; data rows after the row titled "PtID": 0 point, 1 back reading, 2 intermediate, 3 fore reading, 7/8/9 their distances, 10 "Upright" for a
staff standing upright (else the readings count negative). A row with a fore reading gives the back sight of the
previous row and its own fore sight.
Native levelling line (columns from 0): sight number 0-3, code 5-6 (25 back, 26 fore), "0000000" in 8-14, name
16-31 right-aligned, distance 33-43 (4 decimals), reading 45-55 (5 decimals), "0" in 67, "|" at 70.

Run: python3 make-sprinter-fixtures.py
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from zrecords import levelling_reading, write  # noqa: E402


def row(*fields):
    values = list(fields) + [""] * (11 - len(fields))
    return ",".join(values)



report = [
    row("Sprinter Fieldbook Report"),
    row("Job:", "DEMO"),
    row("Units:", "[m]"),
    row("Date:", "03.01.2027"),
    row("Instrument:", "Sprinter"),
    row("BF"),
    row("PtID", "Back", "Int", "Fore", "", "", "", "BackDist", "IntDist", "ForeDist", "Staff"),
    row("BM1", "1.2345", "", "", "", "", "", "25.50", "", "", "Upright"),
    row("BM2", "1.1111", "", "0.9876", "", "", "", "30.00", "", "24.00", "Upright"),
    row("BM3", "", "", "1.4000", "", "", "", "", "", "20.00", "Upright"),
]
expected = [
    levelling_reading(1, 25, "BM1", 25.5, 1.2345),
    levelling_reading(2, 26, "BM2", 24.0, 0.9876),
    levelling_reading(3, 25, "BM2", 30.0, 1.1111),
    levelling_reading(4, 26, "BM3", 20.0, 1.4),
]

write("REPORT.CSV", report)
write("REPORT.Z", expected)
