#!/usr/bin/env python3
"""Reference values of the profile line editing tests (KxProfileEditTest.cpp), computed with numpy.

Run:  /usr/bin/python3 edit_reference.py > edit_reference.txt

Lines:
  TRIM <x> <offset> <elevation> ...      the horizon's points kept by a cut at x, with the new point at x
  LEVEL <micrometres> <elevation> ...    the elevations after a level shift
  INTERP <s> <s1> <s2> <offset> <elevation> ...   the points of a profile interpolated between two
"""
import numpy as np

HORIZON = np.array([[-6.0, 10.0], [0.0, 12.0], [3.0, 12.0], [8.0, 14.0]])


def trim(x):
    u, z = HORIZON[:, 0], HORIZON[:, 1]
    keep = u <= x if x >= 0 else u >= x
    points = [(a, b) for a, b in zip(u[keep], z[keep])]
    if x not in u:
        points.append((x, float(np.interp(x, u, z))))
    points.sort()
    print("TRIM %.4f " % x + " ".join("%.10f %.10f" % p for p in points))


LEVEL = np.array([101.25, 99.9999, 0.0, -3.5])


def level(micrometres):
    print("LEVEL %d " % micrometres + " ".join("%.10f" % z for z in LEVEL + micrometres * 1e-6))


FIRST = np.array([[-5.0, 100.0], [0.0, 101.0], [4.5, 100.2]])
SECOND = np.array([[-7.0, 102.0], [0.5, 103.0], [6.0, 101.0], [9.0, 100.0]])


def interpolate(s, s1, s2):
    n = min(len(FIRST), len(SECOND))
    if abs(s2 - s1) > 0.001:
        points = [(np.interp(s, [s1, s2], [FIRST[i, 0], SECOND[i, 0]]) if s1 < s2 else
                   np.interp(s, [s2, s1], [SECOND[i, 0], FIRST[i, 0]]),
                   np.interp(s, [s1, s2], [FIRST[i, 1], SECOND[i, 1]]) if s1 < s2 else
                   np.interp(s, [s2, s1], [SECOND[i, 1], FIRST[i, 1]])) for i in range(n)]
    else:
        points = [tuple(FIRST[i]) for i in range(n)]
    print("INTERP %.4f %.4f %.4f " % (s, s1, s2) + " ".join("%.10f %.10f" % p for p in points))


for x in (4.0, -3.0, 0.5):
    trim(x)
for m in (1500, -250000, 0):
    level(m)
for s, s1, s2 in ((15.0, 10.0, 20.0), (12.0, 10.0, 20.0), (10.0, 10.0, 10.0), (10.0, 10.0, 10.0005), (12.0, 20.0, 10.0)):
    interpolate(s, s1, s2)
