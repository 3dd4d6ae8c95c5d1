#!/usr/bin/env python3
"""Writes setout.dc, a Trimble DC file of GNSS set-out results, in the record layout the DC GNSS reader takes
(columns from 0; record type 0-1, status 2-3, 16-character fields), and prints the ellipsoid figures the report
must show for it:

    python3 make-gnss-fixture.py        (run in this folder)

00 header (unit "1" metres at 41, "1" at 44: north first); 10 job; 65 local ellipsoid (a v(4), 1/f v(20));
49 datum transformation (a v(5), 1/f v(21), rotations in gon v(37), v(53), v(69), shifts v(85), v(101), v(117),
scale in ppm v(133)); 69 points (name 4-19, north v(20), east v(36), height v(52), code 68-83); 66 reference
(name 4-19, latitude v(20), longitude v(36), height v(52)); 57 antenna height v(4); A0 rover name 4-19;
A5 differences (north v(4), east v(20), height v(36)). R0 comes before any reference and is dropped; REF2 has
no point record (no grid coordinates); R3 has none either (differences only).
"""


def f16(value):
    return ("%.4f" % value).rjust(16) if isinstance(value, float) else str(value).rjust(16)


def rec(kind, status, *fields, start=""):
    return kind + status + start + "".join(f16(v) for v in fields)


def point(name, north, east, height, code):
    return rec("69", "KI", name, north, east, height) + code.ljust(16)


A, INVF = 6378137.0, 298.257223563
header = "00NMSC" + " V10.70".ljust(14) + " " * 21 + "1" + "  " + "1" + " " * 10
lines = [
    header,
    rec("10", "NM", "GNSS-ABSTECKUNG"),
    rec("A0", "NM", "R0"),
    rec("A5", "NM", 0.001, 0.001, 0.001),
    rec("65", "NM", "%.4f" % A, "%.9f" % INVF),
    rec("49", "NM", "%.4f" % 6377397.155, "%.7f" % 299.1528128, "0.0001000000", "-0.0002000000", "0.0001500000",
        598.1, 73.7, 418.2, "6.70000000", start=" "),
    point("REF1", 5712000.0, 385000.0, 100.0, ""),
    rec("66", "NM", "REF1", "51.5400000000", "7.3300000000", 145.25),
    rec("57", "NM", 1.8),
    point("R1", 5712100.012, 385050.021, 101.234, "PFAHL"),
    rec("A0", "NM", "R1"),
    rec("A5", "NM", 0.012, 0.021, -0.015),
    point("R2", 5712150.0, 385075.0, 100.9, "GRENZ"),
    rec("A0", "NM", "R2"),
    rec("A5", "NM", -0.004, 0.006, 0.002),
    rec("66", "NM", "REF2", "51.5500000000", "7.3400000000", 150.0),
    rec("A0", "NM", "R3"),
    rec("A5", "NM", 0.1, -0.2, 0.3),
]
with open("setout.dc", "w", newline="") as out:
    out.write("\r\n".join(lines) + "\r\n")
# the reader keeps the semi-minor axis with four decimals, as the report takes it
b = round(A - A / INVF, 4)
print("a %.4f  b %.4f  f %.10f  e2 %.10f  e'2 %.10f" % (A, b, (A - b) / A, (A * A - b * b) / (A * A),
                                                      (A * A - b * b) / (b * b)))
