#!/usr/bin/python3
# Expected values of KxJoinByArcTest and KxCalcJoinByArcDialogTest: circles tangent to two straight lines (map
# coordinates, metres). Offsets are signed, positive to the right of a line looking along it.
#   /usr/bin/python3 join_arc_oracle.py
import numpy as np


def offset(p, a, b):
    u = (b - a) / np.linalg.norm(b - a)
    d = p - a
    return -(u[0] * d[1] - u[1] * d[0])


def foot(p, a, b):
    u = (b - a) / np.linalg.norm(b - a)
    return a + u * np.dot(p - a, u)


def shifted(a, b, o):
    u = (b - a) / np.linalg.norm(b - a)
    right = np.array([u[1], -u[0]]) * o
    return a + right, b + right


def cross_lines(a, b, c, d):
    m = np.array([b - a, c - d]).T
    t = np.linalg.solve(m, c - a)
    return a + (b - a) * t[0]


def tangent_circle(a1, b1, a2, b2, r1, r2):
    """Centre at signed offset r1 from line 1 and r2 from line 2, with its feet."""
    c = cross_lines(*shifted(a1, b1, r1), *shifted(a2, b2, r2))
    return c, foot(c, a1, b1), foot(c, a2, b2)


def show(name, c, f1, f2, a1, b1, a2, b2):
    print(name)
    print("  centre   %.12f %.12f" % tuple(c))
    print("  tangent1 %.12f %.12f" % tuple(f1))
    print("  tangent2 %.12f %.12f" % tuple(f2))
    print("  offsets  %.12f %.12f" % (offset(c, a1, b1), offset(c, a2, b2)))
    print("  |c-f1| %.12f |c-f2| %.12f" % (np.linalg.norm(c - f1), np.linalg.norm(c - f2)))


P = np.array
# Oblique lines: a click at (70, 20) gives the circle of the mean offset on the click's sides.
a1, b1 = P([0.0, 0.0]), P([100.0, 20.0])
a2, b2 = P([130.0, -40.0]), P([90.0, 60.0])
click = P([70.0, 20.0])
o1, o2 = offset(click, a1, b1), offset(click, a2, b2)
r = (abs(o1) + abs(o2)) / 2
print("click offsets %.12f %.12f mean %.12f" % (o1, o2, r))
show("oblique, click", *tangent_circle(a1, b1, a2, b2, np.sign(o1) * r, np.sign(o2) * r), a1, b1, a2, b2)
show("oblique, radius 15", *tangent_circle(a1, b1, a2, b2, np.sign(o1) * 15, np.sign(o2) * 15), a1, b1, a2, b2)
# Corner inside both lines (tangent length 10) and line 1 ending 20 m before the crossing (tangent length 20).
show("corner", *tangent_circle(P([0.0, 0.0]), P([60.0, 0.0]), P([50.0, -10.0]), P([50.0, 50.0]), -10, -10),
     P([0.0, 0.0]), P([60.0, 0.0]), P([50.0, -10.0]), P([50.0, 50.0]))
show("short line 1", *tangent_circle(P([0.0, 0.0]), P([30.0, 0.0]), P([50.0, -10.0]), P([50.0, 50.0]), -20, -20),
     P([0.0, 0.0]), P([30.0, 0.0]), P([50.0, -10.0]), P([50.0, 50.0]))
