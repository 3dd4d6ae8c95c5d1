#!/usr/bin/python3
"""Plan positions of the profile points of KxProfTransformTest.cpp, evaluated from the element definitions with numpy.

The alignment A1: a straight 0..60 from (1000, 2000) at bearing 50 gon, a clothoid 60..100 from curvature 0 to 1/200
(a right turn) and an arc 100..160 of radius 200. Bearings are in gon clockwise from north, east = integral of sin,
north = integral of cos of the heading; an offset is positive to the right, along (cos phi, -sin phi).
A cross-section point away from its section's station s0 goes along the section's tangent by (s - s0) * (1 - k0 * d)
(k0 the curvature at s0) before the offset d. The clothoid is integrated with Simpson's rule on 40001 nodes.
Run: /usr/bin/python3 proftrans_reference.py  (prints one C++ table row per point)
"""
import numpy as np

GON = np.pi / 200.0
PHI0 = 50.0 * GON
P0 = np.array([1000.0, 2000.0])
L_CLOTHOID = 40.0
RADIUS = 200.0


def heading(s):
    if s <= 60.0:
        return PHI0
    if s <= 100.0:
        u = s - 60.0
        return PHI0 + u * u / (2.0 * RADIUS * L_CLOTHOID)
    return PHI0 + L_CLOTHOID / (2.0 * RADIUS) + (s - 100.0) / RADIUS


def curvature(s):
    if s <= 60.0:
        return 0.0
    if s <= 100.0:
        return (s - 60.0) / (RADIUS * L_CLOTHOID)
    return 1.0 / RADIUS


def simpson(f, a, b, n=40000):
    if b <= a:
        return 0.0
    x = np.linspace(a, b, n + 1)
    y = np.array([f(v) for v in x])
    h = (b - a) / n
    return h / 3.0 * (y[0] + y[-1] + 4.0 * y[1:-1:2].sum() + 2.0 * y[2:-1:2].sum())


def plan(s):
    """The point and unit tangent (east, north) at the station."""
    p = P0 + min(s, 60.0) * np.array([np.sin(PHI0), np.cos(PHI0)])
    if s > 60.0:
        top = min(s, 100.0)
        p = p + np.array([simpson(lambda u: np.sin(heading(u)), 60.0, top),
                          simpson(lambda u: np.cos(heading(u)), 60.0, top)])
    if s > 100.0:
        # The arc in closed form: the chord of the heading change.
        a, b = heading(100.0), heading(s)
        p = p + RADIUS * np.array([np.cos(a) - np.cos(b), np.sin(b) - np.sin(a)])
    phi = heading(s)
    return p, np.array([np.sin(phi), np.cos(phi)])


def at(s, d):
    p, t = plan(s)
    return p + d * np.array([t[1], -t[0]])


def cross(s0, s, d):
    p, t = plan(s0)
    return p + (s - s0) * (1.0 - curvature(s0) * d) * t + d * np.array([t[1], -t[0]])


# (name, x, y): the positions with the nominal station or axis distance (m_bStation set) and without.
rows = []
for s0 in (30.0, 80.0, 130.0):
    for tag, d in (("L", -5.0), ("A", 0.0), ("R", 5.0)):
        rows.append((f"{s0:.0f}{tag}", at(s0, d), at(s0, d)))
rows.append(("80X", cross(80.0, 80.0, 3.0), cross(80.0, 80.5, 3.0)))
for s in (20.0, 90.0, 140.0):
    rows.append((f"L{s:.0f}", at(s, 5.0), at(s, 5.3)))
for s, d in ((50.0, -2.0), (120.0, 7.0)):
    rows.append((f"K{s:.0f}", at(s, d), at(s, d)))
for name, nominal, own in rows:
    print(f'    {{"{name}", {nominal[0]:.7f}, {nominal[1]:.7f}, {own[0]:.7f}, {own[1]:.7f}}},')
