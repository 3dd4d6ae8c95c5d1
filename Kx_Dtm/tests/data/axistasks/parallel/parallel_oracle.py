#!/usr/bin/env python3
"""Expected points of the parallels of a straight-arc-straight alignment and their foot points on it.

The reference starts at (1000, 2000) on bearing 50 gon (clockwise from north) at station 0: 100 m straight, 100 m
arc of radius 200 turning right, 60 m straight. For each offset d (right positive) the parallel's point at its own
station t is built from the geometry (the arc's radius becomes 200 - d), then scipy's bounded scalar search for the
nearest point of the reference confirms that it lies |d| from it on the right side and gives the foot station.
Prints the rows of the test's table: d, t, x, y, foot station.
"""
import numpy as np
from scipy.optimize import minimize_scalar

GON = np.pi / 200.0
X0, Y0, PHI0 = 1000.0, 2000.0, 50.0 * GON
L1, R, L2, L3 = 100.0, 200.0, 100.0, 60.0


def ahead(phi):
    return np.array([np.sin(phi), np.cos(phi)])


def right(phi):
    return np.array([np.cos(phi), -np.sin(phi)])


def reference(s):
    """Point and bearing of the reference at station s."""
    p0 = np.array([X0, Y0])
    if s <= L1:
        return p0 + s * ahead(PHI0), PHI0
    p1 = p0 + L1 * ahead(PHI0)
    centre = p1 + R * right(PHI0)
    u = min(s - L1, L2)
    phi = PHI0 + u / R
    p = centre - R * right(phi)
    if s <= L1 + L2:
        return p, phi
    return p + (s - L1 - L2) * ahead(phi), phi


def parallel(d, t):
    """The parallel's point at its own station t."""
    arc = L2 * (R - d) / R
    if t <= L1:
        s = t
    elif t <= L1 + arc:
        s = L1 + (t - L1) * R / (R - d)
    else:
        s = L1 + L2 + (t - L1 - arc)
    p, phi = reference(s)
    return p + d * right(phi)


def foot(point):
    """Station and signed offset of the point's nearest point on the reference (scipy)."""
    best = None
    for lo, hi in ((0.0, L1), (L1, L1 + L2), (L1 + L2, L1 + L2 + L3)):
        r = minimize_scalar(lambda s: np.sum((reference(s)[0] - point) ** 2), bounds=(lo, hi), method="bounded",
                            options={"xatol": 1e-12})
        if best is None or r.fun < best.fun:
            best = r
    p, phi = reference(best.x)
    return best.x, float(np.dot(point - p, right(phi)))


for d in (3.456, -3.456):
    arc = L2 * (R - d) / R
    for t in (0.0, 60.0, L1 + 0.5 * arc, L1 + arc + 30.0, L1 + arc + L3):
        q = parallel(d, t)
        s, off = foot(q)
        assert abs(off - d) < 1e-6, (d, t, off)
        print(f"{{{d}, {t:.10f}, {q[0]:.10f}, {q[1]:.10f}, {s:.10f}}},")
