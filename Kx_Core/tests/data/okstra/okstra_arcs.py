#!/usr/bin/env python3
"""Expected values of the OKSTRA arc cases (KxOkstraGeometryTest): for each arc its centre, signed radius (positive
when it runs clockwise, bulging to the left of its chord), whether it is longer than a half circle, and its bulge
tan(sweep / 4), positive counter-clockwise. Each arc's points are checked to lie on the circle the bulge gives
within 1e-9 m. Run: python3 okstra_arcs.py"""
import numpy as np


def circumcentre(s, m, e):
    a = np.array([[m[0] - s[0], m[1] - s[1]], [e[0] - s[0], e[1] - s[1]]], float) * 2.0
    b = np.array([m[0] ** 2 - s[0] ** 2 + m[1] ** 2 - s[1] ** 2, e[0] ** 2 - s[0] ** 2 + e[1] ** 2 - s[1] ** 2])
    return np.linalg.solve(a, b)


def ccw_sweep(c, s, e):
    a0 = np.arctan2(s[1] - c[1], s[0] - c[0])
    a1 = np.arctan2(e[1] - c[1], e[0] - c[0])
    return (a1 - a0) % (2 * np.pi)


def centre_of_bulge(s, e, bulge):
    """The centre of the arc from s to e with the bulge, by the chord's perpendicular."""
    s = np.array(s, float)
    e = np.array(e, float)
    theta = 4 * np.arctan(bulge)
    chord = np.linalg.norm(e - s)
    r = chord / (2 * np.sin(theta / 2))
    mid = (s + e) / 2
    normal = np.array([-(e - s)[1], (e - s)[0]]) / chord  # to the left of the chord
    h = np.sqrt(max(r * r - (chord / 2) ** 2, 0.0))
    # counter-clockwise with sweep below pi: centre to the left; above pi: to the right
    sign = 1.0 if (theta > 0) == (abs(theta) < np.pi) else -1.0
    return mid + sign * h * normal, abs(r)


def report(name, s, e, c, clockwise, extra=()):
    sweep = ccw_sweep(c, s, e)
    if clockwise:
        sweep = 2 * np.pi - sweep
    r = np.linalg.norm(np.array(s, float) - c)
    bulge = np.tan(sweep / 4) * (-1 if clockwise else 1)
    centre, radius = centre_of_bulge(s, e, bulge)
    for p in (s, e) + tuple(extra):
        assert abs(np.linalg.norm(np.array(p, float) - centre) - radius) < 1e-9, (name, p)
    signed = r if clockwise else -r
    print(f"{name}: centre ({c[0]:.12g}, {c[1]:.12g}) radius {signed:.15g} large {int(sweep > np.pi)} "
          f"bulge {bulge:.15g}")


def three_points(name, s, m, e):
    c = circumcentre(s, m, e)
    # clockwise when the intermediate point lies to the left of the chord
    side = (e[0] - s[0]) * (m[1] - s[1]) - (e[1] - s[1]) * (m[0] - s[0])
    report(name, s, e, c, side > 0, (m,))


three_points("half circle right", (0, 0), (5, -5), (10, 0))
three_points("long arc left", (0, 0), (5, 15), (10, 0))
three_points("general", (2, 1), (4, 4), (9, 2))
three_points("written middle", (0, 0), (4, 8), (10, 0))
report("radius clockwise quarter", (0, 0), (5, 5), np.array([5.0, 0.0]), True)
report("centre counter-clockwise", (10, 0), (0, 10), np.array([0.0, 0.0]), False)
report("centre clockwise", (10, 0), (0, 10), np.array([0.0, 0.0]), True)
