#!/usr/bin/env python3
"""Writes fieldbook.dc, a Trimble DC file of GNSS field records, in the DC record layout (columns from 0; record
type 0-1, status 2-3, 16-character fields), and prints the measured rover positions the fieldbook must list
(point record minus the recorded differences, three decimals):

    python3 make-fieldbook-fixture.py        (run in this folder)

00 header (unit "1" metres at 41, "1" at 44: north first); 10 job; 65 local ellipsoid (a v(4), 1/f v(20));
69 points (name 4-19, north v(20), east v(36), height v(52), code 68-83); 66 reference (name 4-19, latitude
v(20), longitude v(36), height v(52)); 57 antenna height v(4); A0 rover name 4-19; A5 differences (north v(4),
east v(20), height v(36)). BASIS2 has no point record (no grid position) and its rover P3 none either.
"""


def f16(value):
    return ("%.4f" % value).rjust(16) if isinstance(value, float) else str(value).rjust(16)


def rec(kind, status, *fields):
    return kind + status + "".join(f16(v) for v in fields)


def point(name, north, east, height, code):
    return rec("69", "KI", name, north, east, height) + code.ljust(16)


A, INVF = 6378137.0, 298.257223563
header = "00NMSC" + " V10.70".ljust(14) + " " * 21 + "1" + "  " + "1" + " " * 10
rovers = [("P1", 5712100.012, 385050.021, 101.234, "PFAHL", 0.012, 0.021, -0.015),
          ("P2", 5712150.0, 385075.0, 100.9, "GRENZ", -0.004, 0.006, 0.002)]
lines = [header, rec("10", "NM", "FELDBUCH-1"), rec("65", "NM", "%.4f" % A, "%.9f" % INVF),
         point("BASIS1", 5712000.0, 385000.0, 100.0, ""),
         rec("66", "NM", "BASIS1", "51.5400000000", "7.3300000000", 145.25), rec("57", "NM", 1.8)]
for name, n, e, h, code, dn, de, dh in rovers:
    lines += [point(name, n, e, h, code), rec("A0", "NM", name), rec("A5", "NM", dn, de, dh)]
lines += [rec("66", "NM", "BASIS2", "51.5500000000", "7.3400000000", 150.0), rec("A0", "NM", "P3"),
          rec("A5", "NM", 0.1, -0.2, 0.3)]
with open("fieldbook.dc", "w", newline="") as out:
    out.write("\r\n".join(lines) + "\r\n")
for name, n, e, h, code, dn, de, dh in rovers:
    print("%s east %.3f north %.3f height %.3f %s" % (name, e - de, n - dn, h - dh, code))
