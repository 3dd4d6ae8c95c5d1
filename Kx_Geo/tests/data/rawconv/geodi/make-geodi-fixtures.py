#!/usr/bin/env python3
"""Writes the Geodimeter label file and its expected native raw file from the record layouts alone.

Geodimeter lines hold label words "label=value" separated by blanks. The labels the test's table reads: 2
station name, 3 instrument height (m), 5 target name, 6 target height (m); the measurement labels are fixed: 7
direction, 8 zenith angle (gon), 9 slope distance, 11 horizontal distance (m). Native raw record: see
../zrecords.py. The native file has no record of zenith angle with horizontal distance: direction
and zenith angle go to a record 20 (no slope distance), the horizontal distance to a record 60.

Run: python3 make-geodi-fixtures.py
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from zrecords import measurement, station, write  # noqa: E402


job = [
    "2=S1",                                  # 1
    "3=1.550",                               # 2
    "5=1001",                                # 3
    "6=1.300",                               # 4
    "7=100.0000",                            # 5
    "8=95.0000",                             # 6
    "9=12.345",                              # 7: the target's last measurement line
    "5=1002",                                # 8: a new target name writes 1001
    "7=150.0000 8=100.0000 11=20.000",       # 9: several words in a line
    "Kommentar ohne Label",                  # 10: no label, skipped
    "2=Standpunkt-mit-langem-Namen",         # 11: a new station writes 1002; the last 16 characters stay
    "3=1.600",                               # 12
    "5=2001 7=50.0000 8=100.0000 9=10.000",  # 13: written at the end of the file
]
z = [
    station(1, 1550, "S1"),
    measurement(7, 20, 1300, "1001", "12.3450", "100.00000", "95.00000"),
    measurement(9, 20, 1300, "1002", "0", "150.00000", "100.00000"),
    measurement(9, 60, 0, "1002", "20.0000", "0", "0"),
    station(11, 1600, "t-mit-langem-Namen"[-16:]),
    measurement(13, 20, 0, "2001", "10.0000", "50.00000", "100.00000"),
]


write("STATIONS.JOB", job)
write("STATIONS.Z", z)
