#!/usr/bin/env python3
"""Perpendicular distances between two alignments, computed independently with numpy.

First alignment: a straight east from (0, 0), stations 0 .. 100.
Second alignment: a straight east (35, -10) -> (45, -10) (stations 0 .. 10), a left arc R 10 around (45, 0) to
(45, 10) (stations 10 .. 10 + 10 pi), a straight west to (35, 10); gradient 50 m at station 0 rising 10 %.
At station s the perpendicular runs from offset -20 (left, north) to +20 (right, south): the segment x = s,
y in [-20, 20]. Each crossing with the second alignment's elements gives a row: point 1 at parallel P1 on the first
alignment, point 2 at parallel P2 (right positive) on the second at its crossing station, the distance of the two.
Crossings with the straights' lengthening beyond the alignment's ends are no rows.
"""
import numpy as np

P1, P2 = 1.0, -2.0
R = 10.0
C = np.array([45.0, 0.0])
ARC_END = 10.0 + np.pi * R
END = ARC_END + 10.0


def rows(s):
    seg_a, seg_b = np.array([s, 20.0]), np.array([s, -20.0])
    out = []
    # straight 1: y = -10, x in [35, 45]
    for y, x0, x1, station, right in ((-10.0, 35.0, 45.0, lambda x: x - 35.0, np.array([0.0, -1.0])),
                                      (10.0, 35.0, 45.0, lambda x: ARC_END + 45.0 - x, np.array([0.0, 1.0]))):
        if x0 <= s <= x1:
            s2 = station(s)
            out.append((s2, np.array([s, y]) + P2 * right))
    # arc: points C + R (cos t, sin t), t from -pi/2 (station 10) counter-clockwise to pi/2
    d = seg_b - seg_a
    f = seg_a - C
    a, b, c = d @ d, 2 * f @ d, f @ f - R * R
    disc = b * b - 4 * a * c
    if disc >= 0:
        for u in ((-b - np.sqrt(disc)) / (2 * a), (-b + np.sqrt(disc)) / (2 * a)):
            if 0 <= u <= 1:
                p = seg_a + u * d
                t = np.arctan2(p[1] - C[1], p[0] - C[0])
                if -np.pi / 2 <= t <= np.pi / 2:
                    s2 = 10.0 + R * (t + np.pi / 2)
                    out.append((s2, C + (R + P2) * (p - C) / R))
    result = []
    for s2, q2 in sorted(out, key=lambda r: r[0]):
        q1 = np.array([s, -P1])
        result.append((s, s2, q1[0], q1[1], q2[0], q2[1], np.hypot(*(q2 - q1)), 50.0 + 0.1 * s2))
    return result


for s in (30.0, 40.0, 50.0, 80.0):
    for r in rows(s):
        print("{%.1f, %.9f, %.9f, %.9f, %.9f, %.9f, %.9f, %.9f}," % r)
