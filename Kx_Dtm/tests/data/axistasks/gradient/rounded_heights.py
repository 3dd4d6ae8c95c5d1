#!/usr/bin/python3
"""Reference heights of a rounded gradient at its TS stations, for the gradient table tests.

TS points (station, height) and rounding radii at the inner points. For parabolic roundings the tangent length is
b = R * |g1 - g2| / 2 (grades as ratios) and the rounded gradient lies b^2 / (2 R) below (crest) or above (sag) the
TS point. For circular roundings the circle of radius R touches both grade lines; its height at the TS station is
found from the circle's centre on the angle bisector.

Run: /usr/bin/python3 rounded_heights.py (numpy 1.24)
"""
import numpy as np

stations = np.array([0.0, 200.0, 450.0, 700.0])
heights = np.array([100.0, 104.0, 101.0, 103.0])
radii = {1: 3000.0, 2: 2000.0}

grades = np.diff(heights) / np.diff(stations)


def parabola(i):
    r = radii[i]
    g1, g2 = grades[i - 1], grades[i]
    b = r * abs(g1 - g2) / 2.0
    offset = b * b / (2.0 * r)
    return heights[i] - offset if g2 < g1 else heights[i] + offset, b


def circle(i):
    r = radii[i]
    g1, g2 = grades[i - 1], grades[i]
    p = np.array([stations[i], heights[i]])
    u1 = -np.array([1.0, g1]) / np.hypot(1.0, g1)  # back along the incoming grade
    u2 = np.array([1.0, g2]) / np.hypot(1.0, g2)   # forward along the outgoing grade
    half = np.arccos(np.clip(np.dot(u1, u2), -1.0, 1.0)) / 2.0
    bisector = (u1 + u2) / np.linalg.norm(u1 + u2)
    centre = p + bisector * r / np.sin(half)
    dx = stations[i] - centre[0]
    dy = np.sqrt(r * r - dx * dx)
    h = centre[1] - dy if centre[1] > heights[i] else centre[1] + dy
    tangent = r / np.tan(half)  # along the grade line
    return h, tangent * u2[0]


for name, f in (("parabola", parabola), ("circle", circle)):
    for i in (1, 2):
        h, b = f(i)
        print(f"{name} ts {i}: axis height {h:.9f}  tangent (horizontal) {b:.9f}")
