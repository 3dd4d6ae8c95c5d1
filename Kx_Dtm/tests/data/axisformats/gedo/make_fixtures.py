#!/usr/bin/env python3
"""Writes the Trimble GEDO fixtures from the record layout of the TDT and HDT files.

The chain is the one of the Leica GSI fixtures (../gsi/make_fixtures.py, main points from scipy.special.fresnel):
straight 100 m, clothoid A = 100 into a right arc R = 200 of 60 m, clothoid out, straight 80 m from station 1000 in
bearing 50 gon. ROAD.TDT starts with a line of zeros, gives the arc as type 1 with two different radii (read with
the first), puts a station equation (type 7: station 2000 at the start of the last straight) before it and a line
of an unknown type after the end line (type 9), which is never read. ROAD.HDT: 1000/100 - 1200/104 (crest R 5000) -
1340/101.2. BAD.TDT holds an element of the unknown type 5; COUNT.HDT claims three elements for two. Run from this
folder:

    python3 make_fixtures.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "gsi"))
from make_fixtures import chain  # noqa: E402


def hz(station, x, y, direction, kind, length, r1, r2):
    return "%14.6f %15.6f %15.6f %13.7f %2d %12.6f %13.5f %13.5f" % (station, x, y, direction, kind, length, r1, r2)


def vt(station, elevation, radius):
    return "%14.6f %11.5f %12.4f" % (station, elevation, radius)


def write(name, lines):
    with open(os.path.join(HERE, name), "w", newline="", encoding="ascii") as f:
        for line in lines:
            f.write(line + "\r\n")


def main():
    p = chain()
    rows = [hz(0, 0, 0, 0, 0, 0, 0, 0),
            hz(p[0][0], p[0][1], p[0][2], p[0][3], 0, 100, 0, 0),
            hz(p[1][0], p[1][1], p[1][2], p[1][3], 2, 50, 0, 200),
            hz(p[2][0], p[2][1], p[2][2], p[2][3], 1, 60, 200, 350),
            hz(p[3][0], p[3][1], p[3][2], p[3][3], 2, 50, 200, 0),
            hz(2000.0, p[4][1], p[4][2], 0, 7, 0, 0, 0),
            hz(p[4][0], p[4][1], p[4][2], p[4][3], 0, 80, 0, 0),
            hz(p[5][0], p[5][1], p[5][2], p[5][3], 9, 0, 0, 0),
            hz(1340, 0, 0, 0, 5, 10, 0, 0)]
    write("ROAD.TDT", rows)
    write("ROAD.HDT", ["2", vt(1000, 100, 0), vt(1200, 104, -5000), vt(1340, 101.2, 999)])
    write("BAD.TDT", rows[:3] + [hz(p[2][0], p[2][1], p[2][2], p[2][3], 5, 60, 200, 200)] + rows[4:8])
    write("COUNT.TDT", rows[:3])
    write("COUNT.HDT", ["3", vt(1000, 100, 0), vt(1200, 104, -5000), vt(1340, 101.2, 999)])


if __name__ == "__main__":
    main()
