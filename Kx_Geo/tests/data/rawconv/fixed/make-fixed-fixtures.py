#!/usr/bin/env python3
"""Writes the CADdy, CARD/1, DB80 and EF800 device files and their expected native raw files from the layouts.

CADdy: words separated by blanks or commas; "-" before a station's name; a target: name, direction, distance
("*" after a horizontal one), zenith angle or height difference, target height (m), code ("L2" dropped, 2
characters kept), attribute text ("v=" gives the eccentricity before, m).
CARD/1 (columns from 0): 0 kind (1 station, 2-9 target), 3-18 name, 19-29 direction, 30-40 zenith angle, 41-51
slope distance, 61-68 height (m), 86-127 object code, 89 prism number.
DB80: 1-2 code (20 station, 30 target), 4-10 name, 20-28 direction, 30-38 zenith angle, 40-48 slope distance.
EF800: 0 kind ("S" start with the date in 8-20, "0" set-up, "1" observation), 6 mode; set-up: instrument height
21-28, lateral eccentricity 30-37 (an angle in gon unless column 34 is "."), target height 39-46, eccentricity
along 48-55, addition constant 59-66; observation: name 8-15, code 16-19, b 30-37 direction, c 39-46 zenith
angle, d 48-55 distance (0: a station).
Native raw record: see ../zrecords.py.

Run: python3 make-fixed-fixtures.py
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from zrecords import eccentricity, measurement, station, write  # noqa: E402


def columns(width, *fields):
    """A line of fixed columns: (first column from 0, text, right-aligned to this last column or None)."""
    line = [" "] * width
    for first, text, last in fields:
        if last is not None:
            text = text.rjust(last - first + 1)
        line[first:first + len(text)] = list(text)
    return "".join(line)


caddy = [
    "-S1 1.550",
    "1001 100.0000 12.345 95.0000 1.300 12345L2 v=0.050",
    "1002,150.0000,20.000*,0.500,1.700",
]
caddy_z = [
    station(1, 1550, "S1"),
    eccentricity(2, 1, 50, "1001"),
    measurement(2, 20, 1300, "1001", "12.3450", "100.00000", "95.00000", "12||v=0.050"),
    measurement(3, 50, 1700, "1002", "20.0000", "150.00000", "0.50000"),
]

card1 = [
    columns(128, (0, "1", None), (3, "S1", None), (61, "1.550", 68)),
    columns(128, (0, "2", None), (3, "1001", None), (19, "100.0000", 29), (30, "95.0000", 40),
            (41, "12.345", 51), (61, "1.300", 68), (90, "BAUM", None)),
    # 3: a target named like the station (6359), still written
    columns(128, (0, "3", None), (3, "S1", None), (19, "200.0000", 29), (30, "100.0000", 40), (41, "5.000", 51)),
    columns(128, (0, "X", None), (3, "ignored", None)),
]
card1_z = [
    station(1, 1550, "S1"),
    measurement(2, 20, 1300, "1001", "12.3450", "100.00000", "95.00000", "BAUM"),
    measurement(3, 20, 0, "S1", "5.0000", "200.00000", "100.00000"),
]

db80 = [
    "Kopfzeile ohne Code",
    columns(60, (1, "20", None), (4, "S1", None)),
    columns(60, (1, "30", None), (4, "1001", None), (20, "100.0000", 28), (30, "95.0000", 38), (40, "12.345", 48)),
    "Kopfzeile ohne Code",  # 4: no header any more (note 6360 with code 0)
]
db80_z = [
    station(2, 0, "S1"),
    measurement(3, 20, 0, "1001", "12.3450", "100.00000", "95.00000"),
]

lateral1 = math.sin(100 / 63.66197723) * 100.0 * math.tan(0.0010 / 63.66197723) * 1000  # mm, about 1.6
lateral2 = math.sin(100 / 63.66197723) * 50.0 * math.tan(0.0010 / 63.66197723) * 1000   # mm, about 0.8
ef800 = [
    columns(79, (0, "S", None), (8, "19.12.2026", None)),
    columns(79, (0, "0", None), (6, "S", None), (21, "1.550", 28), (30, "0.0010", 37), (39, "1.300", 46),
            (48, "0.000", 55), (59, "0.000", 66)),
    columns(79, (0, "1", None), (6, "S", None), (8, "S1", None), (48, "0.000", 55)),
    columns(79, (0, "1", None), (6, "S", None), (8, "1001", None), (30, "100.0000", 37), (39, "100.0000", 46),
            (48, "100.000", 55)),
    # 5: an "H" observation under an "S" set-up (6394)
    columns(79, (0, "1", None), (6, "H", None), (8, "1002", None), (30, "150.0000", 37), (39, "100.0000", 46),
            (48, "50.000", 55)),
]
ef800_z = [
    "   1 05 0000000         19122026",
    station(3, 1550, "S1"),
    eccentricity(4, 2, round(lateral1), "1001"),
    measurement(4, 20, 1300, "1001", "100.0000", "100.00000", "100.00000"),
    eccentricity(5, 2, round(lateral2), "1002"),
    measurement(5, 20, 1300, "1002", "50.0000", "150.00000", "100.00000"),
]

write("ROUTE.DAT", caddy)
write("ROUTE.Z", caddy_z)
write("STATION.WSH", card1)
write("STATION-WSH.Z", card1_z)
write("STATION.DB", db80)
write("STATION-DB.Z", db80_z)
write("POLAR.DAT", ef800)
write("POLAR.Z", ef800_z)
