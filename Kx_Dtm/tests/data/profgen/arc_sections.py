#!/usr/bin/python3
"""Writes arc_sections.txt: the cross sections that a grid of points gives on a right-turning arc.

The alignment: one arc from (0, 0), starting due north (bearing 0 gon) at station 0, radius 100 m turning right
(centre (100, 0)), to station 150. The points: a grid every 2.5 m over east -20 .. 120 and north -20 .. 120, point
i = column * 57 + row at (-20 + 2.5 column, -20 + 2.5 row), height 100 + 0.01 east. A cross section at station m
runs from offset a = -15 to b = 15 across the arc; a point is taken when its foot on that line lies on it, its
distance p to the right of the line (towards the lower stations) is at most t = 2, and it then gets offset o = q + a
(q along the line from its left end) and station m - p / (1 - o k), k = 0.01.

Each line of the output: station m, point index, offset, station (11 decimals), in order of offset per section.
Run: /usr/bin/python3 arc_sections.py > arc_sections.txt
"""
import numpy as np

R, K = 100.0, 0.01
A, B, T = -15.0, 15.0, 2.0
STATIONS = [20.0, 60.0, 100.0, 140.0]

cols = np.arange(57)
east = np.repeat(-20.0 + 2.5 * cols, 57)
north = np.tile(-20.0 + 2.5 * cols, 57)
pts = np.stack([east, north], axis=1)

print("# m index offset station (numpy, arc_sections.py)")
for m in STATIONS:
    theta = m / R
    centre = np.array([R, 0.0])
    p0 = centre + R * np.array([-np.cos(theta), np.sin(theta)])
    tangent = np.array([np.sin(theta), np.cos(theta)])
    right = np.array([np.cos(theta), -np.sin(theta)])
    start = p0 + A * right
    d = pts - start
    q = d @ right                      # along the line from its left end
    p = d @ (-tangent)                 # right of the line (left -> right across the alignment) = towards lower stations
    length = B - A
    o = q + A
    keep = (q >= 0.0) & (q <= length) & (np.abs(p) <= T)
    factor = 1.0 - o * K
    with np.errstate(divide="ignore", invalid="ignore"):
        s = np.where(np.abs(factor) > 0.01, m - p / factor, m - p)
    idx = np.nonzero(keep)[0]
    order = idx[np.argsort(o[idx], kind="stable")]
    for i in order:
        print(f"{m:.1f} {i} {o[i]:.11f} {s[i]:.11f}")
