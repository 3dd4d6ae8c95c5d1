#!/usr/bin/python3
# The line diagram of the pipe comparison worked with numpy: the line P1-P2-P3 of the standard site, elevation
# changes against the first epoch in mm (point k of epoch e at z = 300 + 0.5 k + 0.0015 e^2 (k mod 4)), longitudinal
# scale 1:1000, vertical scale 1:0.5 (1 mm of change is 0.2 cm of paper), three epochs.
# The band: the change range b plus 1 cm; the box from 0.5 above the legend (0.5 N + 0.7) with 3.654 cm of rows; the
# title 2 cm above it with 0.5 between; distance 0 at x = 1, the smallest change 1 cm above the rows.
# Lines: "record x0 y0 m11 m22 width height" and "curve epoch x y" per point (sheet cm).
# Run in this folder: /usr/bin/python3 pipe-lines.py > pipe-lines.txt
import numpy as np

ls, hs = 1000.0, 0.5
k = np.array([1, 2, 3])
# Distances along the line are those of the current project, the second epoch (e = 1).
xy = np.stack([1000 + 10 * (k % 8) + 0.001 * (k % 5), 2000 + 10 * (k // 8) - 0.002 * (k % 3)], axis=1)
chainage = np.concatenate([[0], np.cumsum(np.linalg.norm(np.diff(xy, axis=0), axis=1))])
changes = np.array([1.5 * e * e * (k % 4) for e in range(3)])
m0, m1 = min(0, changes.min()), max(0, changes.max())
band = (m1 - m0) * 0.001 * 100 / hs + 1
legend = 0.5 * 3 + 0.7
t = legend + 0.5
v = t + 3.654
u = v + band
width = max(17.4, chainage[-1] * 100 / ls + 2)
zero = v + 1 - m0 * 0.001 * 100 / hs
print("record", *("%.12g" % x for x in (-ls / 100, -zero * hs / 100, 100 / ls, 100 / hs, width, u + 2.5)))
for e in range(3):
    for d, c in zip(chainage, changes[e]):
        print("curve", e, "%.12g" % (1 + d * 100 / ls), "%.12g" % (zero + c * 0.001 * 100 / hs))
