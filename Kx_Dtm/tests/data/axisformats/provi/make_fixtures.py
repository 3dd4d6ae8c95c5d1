#!/usr/bin/env python3
"""Writes the ProVI fixtures from the column layout of the main point and gradient records and from the keyword
layout of the horizontal file.

The chain is the one of the Leica GSI fixtures (../gsi/make_fixtures.py, main points from scipy.special.fresnel):
straight 100 m, clothoid A = 100 into a right arc R = 200 of 60 m, clothoid out, straight 80 m from station 1000 in
bearing 50 gon.

A12.ABC, T12.ABC  the chain in the column layout (codes 0 2 0 2 0, a station gap record "F" inside the arc, a
                  superelevation of 2.5 on the first straight) and a gradient of three vertices of type 0 with the
                  radii 0, 5000, 0.
AFIT.ABC          the clothoid in alone under code 1, which the reader fits from its two main points; the script
                  prints the clothoid's middle point (station 1125) for the test.
AKW.ABC           the chain in the keyword layout: an "HP" before every element record, "FE" straights and arc,
                  "UB" transitions of method 2, a station gap "F", "UDAT" superelevations at 1000, 1100, 1200 and
                  fields the reader ignores (a field ending with "=", one beginning with it, an unknown key).
Run from this folder:

    python3 make_fixtures.py
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "gsi"))
from make_fixtures import chain, clothoid_from_zero, alpha_of, A  # noqa: E402

TAIL = "         0.000000   0.000   0          "


def point(code, station, radius, a, direction, x, y, superelevation=0.0, name="12"):
    line = "X %d%16.6f%9.2f%16.6f%14.6f %14.10f%16.6f%16.6f %-4s" % (
        code, station, superelevation, radius, a, direction, x, y, name[:4])
    assert len(line) == 110
    return line + TAIL


def gap(station, x, y):
    return "F  %16.6f%s%16.6f%16.6f" % (station, " " * 54, x, y)


def vertex(station, elevation, radius, kind):
    return "X%16.6f%12.6f%16.6f     0.000000     0.000000 %d 0      0.000     0.000     0.000" % (
        station, elevation, radius, kind)


def write(name, lines):
    with open(os.path.join(HERE, name), "w", newline="", encoding="ascii") as f:
        for line in lines:
            f.write(line.rstrip() + "\r\n")


def main():
    p = chain()
    codes = [(0, 0.0, 0.0), (2, 0.0, 100.0), (0, 200.0, 0.0), (2, 200.0, -100.0), (0, 0.0, 0.0)]
    lines = ["EB:", "K DB AG (D)         0     0     0     0     0"]
    for i, (code, radius, a) in enumerate(codes):
        s, x, y, phi = p[i]
        lines.append(point(code, s, radius, a, phi, x, y, 2.5 if i == 0 else 0.0))
        if i == 2:
            lines.append(gap(3000.0, p[2][1], p[2][2]))
    s, x, y, phi = p[5]
    lines.append(point(0, s, 0.0, 0.0, phi, x, y))
    write("A12.ABC", lines)
    write("T12.ABC", ["EB:", "K 0     0 0 0 0", vertex(1000, 100, 0, 0), vertex(1200, 104, 5000, 0),
                      vertex(1340, 101.2, 0, 0)])

    write("AFIT.ABC", [point(1, p[1][0], 0.0, 0.0, p[1][3], p[1][1], p[1][2]),
                       point(0, p[2][0], 200.0, 0.0, p[2][3], p[2][1], p[2][2])])
    mx, my = clothoid_from_zero(25.0, A, -1, alpha_of(p[1][3]))
    print("clothoid middle at 1125: %.6f %.6f" % (p[1][1] + mx, p[1][2] + my))

    def hp(i):
        return "HP#STAT=%.6f#RW=%.6f#HW=%.6f" % (p[i][0], p[i][1], p[i][2])

    kw = ["EB: keyword layout", "SB:",
          hp(0), "FE#WIN=%.9f#L=100#RAD=0#STAT=1000" % p[0][3],
          hp(1), "UB#METH=2#WIN=%.9f#L1=50#RAD1=0#RAD2=200#=7#NOTE=x#L2=" % p[1][3],
          hp(2), "FE # WIN = %.9f # L = 60 # RAD = 200,0" % p[2][3],
          "F#STAT=3000#RW=%.6f#HW=%.6f" % (p[2][1], p[2][2]),
          hp(3), "UB#METH=2#WIN=%.9f#L1=50#RAD1=200#RAD2=0" % p[3][3],
          hp(4), "FE#WIN=%.9f#L=80" % p[4][3],
          "UDAT#STAT=1000#UH=2", "UDAT#STAT=1100#UH=4", "UDAT#STAT=1200#UH=6"]
    write("AKW.ABC", kw)


if __name__ == "__main__":
    main()
