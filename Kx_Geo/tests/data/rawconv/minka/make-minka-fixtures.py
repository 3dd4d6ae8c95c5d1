#!/usr/bin/env python3
"""Writes the Minka device file and its expected native raw file from the two record layouts alone.

Minka record (columns from 1): 1-2 code, 4-17 name, 19-21 attribute part 1, 23-28 height (m), 30-36 eccentricity
along (m), 38-44 eccentricity across (m), 46-54 distance (m), 56-63 direction (gon), 65-72 zenith angle (gon),
74-77 point code, 79-88 attribute part 2. Native raw record: see ../zrecords.py; the line
information after "|" at 70 is "code|line code|attributes" (only the code when the other two are empty);
eccentricity records "#### 1n" carry the eccentric distance (mm) in the code field.

Run: python3 make-minka-fixtures.py
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from zrecords import eccentricity, measurement, station, write  # noqa: E402


def minka(code, name, attr1="", height="", along="", across="", dist="", direction="", zenith="", pcode="",
          attr2=""):
    line = [" "] * 88
    for first, last, text in [(1, 2, code), (4, 17, name), (19, 21, attr1), (23, 28, height), (30, 36, along),
                              (38, 44, across), (46, 54, dist), (56, 63, direction), (65, 72, zenith),
                              (74, 77, pcode), (79, 88, attr2)]:
        width = last - first + 1
        assert len(text) <= width
        line[first - 1:last] = list(text.rjust(width) if text[:1].isdigit() or text[:1] == "-" else text.ljust(width))
    return "".join(line)


mes = [
    minka("00", "Kopf Minka"),
    # 2: station S1, instrument height 1.550 m, point code GRZ, attributes "A1" and "Nord"
    minka("10", "S1", "A1", "1.550", pcode="GRZ", attr2="Nord"),
    # 3: target 1001: 12.345 m, 100 gon, 95 gon, target height 1.300 m, code BAUM
    minka("20", "1001", height="1.300", dist="12.345", direction="100.0000", zenith="95.0000", pcode="BAUM"),
    # 4: code 25: eccentricity before of 1 mm (warning 6405)
    minka("25", "1002", height="1.300", dist="20.000", direction="150.0000", zenith="100.0000"),
    # 5: code 13 with zenith angle 0: horizontal distance 25 m and the direction alone (warning 6407)
    minka("13", "1003", dist="25.000", direction="200.0000", zenith="0"),
    # 6: eccentricities along -0.250 m and across 0.100 m: across dropped (6406), behind 250 mm
    minka("20", "1004", height="1.300", along="-0.250", across="0.100", dist="30.000", direction="250.0000",
          zenith="100.0000"),
    # 7: an unknown code (warning 6366)
    minka("77", "X"),
]
z = [
    station(2, 1550, "S1", "GRZ||A1|Nord"),
    measurement(3, 20, 1300, "1001", "12.3450", "100.00000", "95.00000", "BAUM"),
    eccentricity(4, 1, 1, "1002"),
    measurement(4, 20, 1300, "1002", "20.0000", "150.00000", "100.00000", ""),
    measurement(5, 60, 0, "1003", "25.0000", "0", "0", ""),
    measurement(5, 80, 0, "1003", "0", "200.00000", "0", ""),
    eccentricity(6, 3, 250, "1004"),
    measurement(6, 20, 1300, "1004", "30.0000", "250.00000", "100.00000", ""),
]


write("TARGETS.MES", mes)
write("TARGETS.Z", z)
