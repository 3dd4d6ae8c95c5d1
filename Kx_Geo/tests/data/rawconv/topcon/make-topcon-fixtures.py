#!/usr/bin/env python3
"""Writes the Topcon FC6/GTS7 device file and its expected native raw file from the record layouts alone.

GTS7 lines: a keyword and fields separated by blanks or commas: "STN name,instrument height,code", the targets
"RES_OBS"/"FS"/"SS" with name and target height, "SD direction zenith slope", "HD direction horizontal height
difference", "HV direction zenith", "OFFSET along across vertical" (m). Resection targets precede their station
and are written after its station record. The height difference of the first target after a station is
reduced by (target height + instrument height) / 1000. Native raw record: see ../zrecords.py.

RAW lines: a record type and comma-separated items, each a tag of two characters and its value: "OC" station
"OP" and its code "--", "LS" instrument height "HI" and target height "HR" (m), "SS" target "FP", direction "AR"
and zenith angle "ZE" in degrees, slope distance "SD"; "OF" offsets across "LR" and along "HD" (m), which the next
target takes: the offset along lengthens its slope distance (divided by the sine of the zenith angle), the offset
across stays an eccentricity (left).

FC2: units ended by "_" (the text before the first one is no unit), the first character the unit's type: "'"
station, ")" instrument height, "+" target, "," target height (m), " " a measurement whose second character is
its kind; kind "?": slope distance in positions 2-10 (mm with "m" at 11), zenith angle 12-18 and direction 19-26
(4 decimals, gon unless position 27 says otherwise); unknown kinds give a note with the unit's number.

Run: python3 make-topcon-fixtures.py
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from zrecords import eccentricity, measurement, station, write  # noqa: E402

gts7 = [
    "UNITS M G",                      # 1
    "RES_OBS 1001,1.300",             # 2: resection targets come before their station
    "SD 100.0000 95.0000 12.345",     # 3
    "RES_OBS 1002,1.300",             # 4
    "SD 150.0000 100.0000 20.000",    # 5
    "STN S1,1.550,GRZ",               # 6: the station, then the two resection targets
    "FS 2001,1.700",                  # 7
    "HD 200.0000 10.000 0.500",       # 8: 0.5 - (1.7 + 1.55)
    "OFFSET 0.5 0.3 0",               # 9: along and across (6406): along only, 500 mm before
    "SS 2002,1.700",                  # 10
    "HV 50.0000 100.0000",            # 11
]
z = [
    station(6, 1550, "S1", "GRZ"),
    measurement(2, 20, 1300, "1001", "12.3450", "100.00000", "95.00000"),
    measurement(4, 20, 1300, "1002", "20.0000", "150.00000", "100.00000"),
    eccentricity(7, 1, 500, "2001"),
    measurement(7, 50, 1700, "2001", "10.0000", "200.00000", "-2.75000"),
    measurement(10, 20, 1700, "2002", "0", "50.00000", "100.00000"),
]

write("RESECTION.GT7", gts7)
write("RESECTION.Z", z)

raw = [
    "OC,OPS1,--GRZ",                             # 1
    "LS,HI1.550,HR1.300",                        # 2
    "SS,FP1001,AR90.0000,ZE85.5000,SD12.345",    # 3: 100 gon, 95 gon
    "SS,FP1002,AR135.0000,ZE90.0000,SD20.000",   # 4: a new name writes 1001
    "OF,LR0.100,HD0.050",                        # 5: writes 1002; offsets for the next target
    "SS,FP1003,AR180.0000,ZE90.0000,SD10.000",   # 6: 10 + 0.05 / sin(100 gon)
]
raw_z = [
    station(2, 1550, "S1", "GRZ"),
    measurement(3, 20, 1300, "1001", "12.3450", "100.00000", "95.00000"),
    measurement(4, 20, 1300, "1002", "20.0000", "150.00000", "100.00000"),
    eccentricity(6, 2, 100, "1003"),
    measurement(6, 20, 1300, "1003", "10.0500", "200.00000", "100.00000"),
]

write("OFFSETS.RAW", raw)
write("OFFSETS.Z", raw_z)


def fc2_measurement(slope_mm, zenith, direction):
    return f" ?{slope_mm:09d}m{round(zenith * 10000):07d}{round(direction * 10000):08d}g"


fc2_units = ["FC2 Kopf", "'S1", ")1.550", "+1001", ",1.300", fc2_measurement(12345, 95, 100), "+1002",
             fc2_measurement(20000, 100, 150), " Xunbekannt"]
with open("UNITS.DAT", "w", newline="", encoding="cp1252") as f:
    f.write("_".join(fc2_units))
fc2_z = [
    station(1, 1550, "S1"),
    measurement(5, 20, 1300, "1001", "12.3450", "100.00000", "95.00000"),
    measurement(7, 20, 1300, "1002", "20.0000", "150.00000", "100.00000"),
]
write("UNITS.Z", fc2_z)
