#!/usr/bin/env python3
"""Expected values of the tangent-arc join tests, by numpy closed forms independent of the solver.

Lines are given by two points each (x east, y north, metres). Offsets are positive to the right of a line's
direction, a radius is signed as the centre's offset from line 1.

Cases "near": the centre near a rough position G: both lines shifted towards G's side by r = (|o1| + |o2|) / 2
(o the offsets of G) and intersected (a 2x2 linear solve); the feet are the orthogonal projections.
Cases "guess": the circle touching both lines at the tangent length T from their crossing P: the tangent points
P + T u1 and P + T u2 along the given unit directions, the centre where the normals through them meet.
Cases "radius": the centre of the wanted radius R: both lines shifted by R towards the centre's side and intersected.
Every case prints the centre, the signed radius, both feet, and the check that the centre's distance to each line
equals |r| (to 1e-9 m) and that the feet are the projections.
"""
import numpy as np


def unit(a, b):
    d = np.subtract(b, a, dtype=float)
    return d / np.linalg.norm(d)


def offset(a, b, p):
    u = unit(a, b)
    w = np.subtract(p, a, dtype=float)
    return w[0] * u[1] - w[1] * u[0]


def foot(a, b, p):
    u = unit(a, b)
    return np.asarray(a, float) + np.dot(np.subtract(p, a, dtype=float), u) * u


def shifted_cross(l1, s1, l2, s2):
    """The crossing of line 1 shifted by s1 and line 2 shifted by s2 (right positive)."""
    rows, rhs = [], []
    for (a, b), s in ((l1, s1), (l2, s2)):
        u = unit(a, b)
        n = np.array([u[1], -u[0]])  # right normal
        rows.append(n)
        rhs.append(np.dot(n, a) + s)
    return np.linalg.solve(np.array(rows), np.array(rhs))


def report(name, l1, l2, c):
    r = offset(*l1, c)
    f1, f2 = foot(*l1, c), foot(*l2, c)
    d1 = abs(offset(*l1, c))
    d2 = abs(offset(*l2, c))
    assert abs(d1 - abs(r)) < 1e-9 and abs(d2 - abs(r)) < 1e-9, name
    assert abs(np.dot(c - f1, unit(*l1))) < 1e-9 and abs(np.dot(c - f2, unit(*l2))) < 1e-9, name
    print(f"{name}: centre {c[0]:.12f} {c[1]:.12f} radius {r:.12f} "
          f"start {f1[0]:.12f} {f1[1]:.12f} end {f2[0]:.12f} {f2[1]:.12f}")


def near(name, l1, l2, g):
    o1, o2 = offset(*l1, g), offset(*l2, g)
    r = (abs(o1) + abs(o2)) / 2
    c = shifted_cross(l1, r if o1 >= 0 else -r, l2, r if o2 >= 0 else -r)
    report(name, l1, l2, c)


def guess(name, l1, l2, p, u1, u2, t):
    f1 = np.asarray(p, float) + t * np.asarray(u1, float)
    f2 = np.asarray(p, float) + t * np.asarray(u2, float)
    c = np.linalg.solve(np.array([u1, u2], float), np.array([np.dot(u1, f1), np.dot(u2, f2)]))
    report(name, l1, l2, c)


def radius(name, l1, l2, side1, side2, r):
    c = shifted_cross(l1, side1 * abs(r), l2, side2 * abs(r))
    report(name, l1, l2, c)


east = ((0.0, 0.0), (100.0, 0.0))
north = ((150.0, -50.0), (150.0, 100.0))
slant = ((120.0, -40.0), (180.0, 60.0))
near("near-left", east, north, (95.0, 45.0))
near("near-right", east, ((150.0, 100.0), (150.0, -50.0)), (95.0, -45.0))
near("near-on-line1", east, north, (60.0, 0.0))
near("near-slant", east, slant, (110.0, 30.0))
guess("guess-extension", east, north, (150.0, 0.0), (-1.0, 0.0), (0.0, 1.0), 50.0)
s = unit(*slant)
# slant crosses line 1's extension at x = 144: T = 44, along line 1 back (west) and along slant forwards.
guess("guess-slant", east, slant, (144.0, 0.0), (-1.0, 0.0), s, 44.0)
radius("radius-40", east, north, -1.0, -1.0, 40.0)
radius("radius-slant-25", east, slant, -1.0, -1.0, 25.0)
