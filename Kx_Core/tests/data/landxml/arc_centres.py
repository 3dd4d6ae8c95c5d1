#!/usr/bin/env python3
"""Centres of circular arcs for the LandXML writer tests, found with numpy as the intersections of the two
circles of the radius around the arc's ends.

    arc_centres.py

Each case: start (x east, y north, metres), end, signed radius (positive clockwise) and whether the arc is
more than a half circle. Of the two intersections the one is taken around which the arc, turning the way
its sign says, sweeps at most (or, for the large arc, more than) half a turn from start to end. One line per
case: "x y" of the centre with 10 decimals."""
import numpy as np

CASES = [
    ((2000.0, 5000.0), (2010.0, 5005.0), -12.5, False),
    ((2000.0, 5000.0), (2010.0, 5005.0), 12.5, False),
    ((2000.0, 5000.0), (2010.0, 5005.0), -12.5, True),
    ((2000.0, 5000.0), (2010.0, 5005.0), 12.5, True),
    ((100.0, 200.0), (92.0, 188.0), 30.0, False),
]


def sweep(centre, start, end, clockwise):
    a = np.arctan2(start[1] - centre[1], start[0] - centre[0])
    b = np.arctan2(end[1] - centre[1], end[0] - centre[0])
    turn = (a - b) if clockwise else (b - a)
    return np.mod(turn, 2.0 * np.pi)


def centre(start, end, radius, large):
    p, q = np.array(start), np.array(end)
    half = np.linalg.norm(q - p) / 2.0
    h = np.sqrt(radius * radius - half * half)
    unit = (q - p) / (2.0 * half)
    normal = np.array([-unit[1], unit[0]])
    middle = (p + q) / 2.0
    for candidate in (middle + h * normal, middle - h * normal):
        if (sweep(candidate, p, q, radius > 0) > np.pi) == large:
            return candidate
    raise SystemExit("no centre")


for start, end, radius, large in CASES:
    c = centre(start, end, radius, large)
    print("%.10f %.10f" % (c[0], c[1]))
