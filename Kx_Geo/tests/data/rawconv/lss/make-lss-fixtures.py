#!/usr/bin/env python3
"""Writes the LSS device file and its expected native raw file from the record layouts alone.

LSS records: comma-separated, field 0 the code: 0 remark (the text after the first comma), 1 parameters (angle
unit, measurement kind), 3 station (field 1 name, field 4 instrument height m), 4 target (fields 2 direction,
3 zenith angle or height difference, 4 distance, 5 target height m, 6 name and code), 5 target named
"station.field 1" (field 6 the code). Angles in ten-thousandths of the unit. Native raw record: see
../zrecords.py; the line information after "|" is "code|line code|attributes".
(The line code of a plain point is its code.)

Run: python3 make-lss-fixtures.py
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from zrecords import measurement, station, write  # noqa: E402


lss = [
    "0,Aufnahme Musterweg",                          # 1: a remark
    "1,DDEG,VAHD",                                   # 2: decimal degrees, zenith angle and horizontal distance
    "3,S1,,,1.550",                                  # 3: station S1, instrument height 1.55 m
    "4,,900000,1000000,25.000,1.60,P17",             # 4: 90 deg = 100 gon, 100 deg = 111.11111 gon, 25 m
    "5,3,1800000,900000,10.000,,.A12",               # 5: target S1.3, height kept, opens a line of A12
    "5,4,2700000,900000,12.000,1.70,A12.",           # 6: target S1.4 closes it
    "1,XYZ,VAHD",                                    # 7: an invalid angle unit (6403), kept as it was
]
# The native file has no record of zenith angle with horizontal distance: direction and zenith angle go to a
# record 20 (no slope distance), the horizontal distance to a record 60 of its own.
z = [
    "! Aufnahme Musterweg",
    station(3, 1550, "S1"),
    measurement(4, 20, 1600, "P17", "0", "100.00000", "111.11111", "P17|P17|"),
    measurement(4, 60, 0, "P17", "25.0000", "0", "0", "P17|P17|"),
    measurement(5, 20, 1600, "S1.3", "0", "200.00000", "100.00000", "A12|-A12|"),
    measurement(5, 60, 0, "S1.3", "10.0000", "0", "0", "A12|-A12|"),
    measurement(6, 20, 1700, "S1.4", "0", "300.00000", "100.00000", "A12|A12|"),
    measurement(6, 60, 0, "S1.4", "12.0000", "0", "0", "A12|A12|"),
]


write("TARGETS.001", lss)
write("TARGETS.Z", z)
