#!/usr/bin/env python3
"""Reference values for the entry of 3D objects by their parameters (KxO3DEntryTest, KxEdit3DDialogTest).

Method: numpy. A line from start S to end E (x east, y north, z up, metres) has the bearing
atan2(dE, dN) in gon (0..400, clockwise from north), the zenith angle atan2(hypot(dE, dN), dH) in gon (0 up,
100 level, 200 down) and the length |E - S|. The end point from start, bearing b, zenith z and length L is
S + L * (sin z sin b, sin z cos b, cos z).

Printed: one line per case, "direction x1 y1 z1 x2 y2 z2 -> bearing zenith length" with 12 decimals, then
"end x1 y1 z1 b z L -> x2 y2 z2".
"""
import numpy as np

GON = 200.0 / np.pi

DIRECTIONS = [
    ((1000.0, 2000.0, 100.0), (1030.0, 2040.0, 110.0)),  # north-east, rising
    ((1000.0, 2000.0, 100.0), (970.0, 1960.0, 90.0)),    # south-west, falling
    ((500.0, 500.0, 50.0), (500.0, 500.0, 80.0)),        # vertical, up
    ((500.0, 500.0, 50.0), (500.0, 500.0, 20.0)),        # vertical, down
    ((0.0, 0.0, 0.0), (-12.5, 0.0, 0.0)),                # due west, level
    ((-3.25, 7.5, 1.0), (4.0, -2.0, 6.5)),               # south-east, rising
]

ENDS = [
    ((1000.0, 1000.0, 100.0), 100.0, 100.0, 100.0),
    ((1000.0, 2000.0, 100.0), 41.0, 87.5, 52.25),
    ((10.0, 20.0, 30.0), 333.3333, 150.0, 7.0),
]


def direction(s, e):
    d = np.subtract(e, s)
    horizontal = np.hypot(d[0], d[1])
    bearing = np.arctan2(d[0], d[1]) * GON % 400.0 if horizontal > 0 else 0.0
    return bearing, np.arctan2(horizontal, d[2]) * GON, np.linalg.norm(d)


def end(s, bearing, zenith, length):
    b, z = bearing / GON, zenith / GON
    return np.add(s, length * np.array([np.sin(z) * np.sin(b), np.sin(z) * np.cos(b), np.cos(z)]))


for s, e in DIRECTIONS:
    print("direction", *s, *e, "->", *("%.12f" % v for v in direction(s, e)))
for s, b, z, length in ENDS:
    print("end", *s, b, z, length, "->", *("%.12f" % v for v in end(s, b, z, length)))
