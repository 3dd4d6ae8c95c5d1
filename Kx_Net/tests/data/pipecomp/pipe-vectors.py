#!/usr/bin/python3
# The single-point vector diagrams of the pipe comparison worked with numpy, for points P11 (every epoch) and P7
# (first and last epoch) of the standard site: point k of epoch e at x = 1000 + 10 (k mod 8) + 0.001 e (k mod 5),
# y = 2000 + 10 (k div 8) - 0.002 e (k mod 3), z = 300 + 0.5 k + 0.0015 e^2 (k mod 4). Spatial comparison,
# displacements in mm, vector scale 1:0.5 (1 mm of displacement is 0.2 cm of paper), three epochs.
# Each leg is the change to the previous epoch that holds the point; its paper length L is its true length in mm at
# the vector scale, drawn along its plan direction: tip = P + L (dx, dy) / D.
# The sheet: width max(17.4, path width + 1), legend 0.5 N + 0.7, box above it, title 2.5 cm; the first position at
# x = W / 2 + 0.5, the path's lowest point 0.5 cm above the box's bottom.
# The vector plan of both points in plan vectors (2D) at 1:500: its box holds the first positions at the plan scale
# and the paths' extents at the vector scale, so that the first positions' lowest corner lies 0.5 cm inside it less
# the paths' lowest legs; the title 3.5 cm.
# Lines: "NAME record x0 y0 scale width height" and "NAME tip epoch x y" (sheet cm); NAME "PLAN" for the plan, its
# tips "PLAN tip P11-epoch ...".
# Run in this folder: /usr/bin/python3 pipe-vectors.py > pipe-vectors.txt
import numpy as np

vs = 0.5
cm_per_mm = 0.001 * 100 / vs


def position(k, e):
    return np.array([1000 + 10 * (k % 8) + 0.001 * e * (k % 5), 2000 + 10 * (k // 8) - 0.002 * e * (k % 3),
                     300 + 0.5 * k + 0.0015 * e * e * (k % 4)])


for k, epochs in ((11, (0, 1, 2)), (7, (0, 2))):
    p = np.array([position(k, e) for e in epochs])
    d = np.diff(p, axis=0)
    sums = np.vstack([[0, 0], np.cumsum(d[:, :2] * 1000, axis=0)])
    lo, hi = sums.min(axis=0), sums.max(axis=0)
    w, h = (hi - lo) * cm_per_mm
    width = max(17.4, w + 1)
    legend = 0.5 * 3 + 0.7
    top = legend + 0.5 + h + 1
    q = lo[1] * cm_per_mm
    x0 = p[0, 0] - (width / 2 + 0.5) * vs / 100
    y0 = p[0, 1] + (q - 1 - legend) * vs / 100
    print("P%d" % k, "record", *("%.12g" % v for v in (x0, y0, 100 / vs, width, top + 2.5)))
    tip = (p[0, :2] - [x0, y0]) * 100 / vs
    print("P%d" % k, "tip", epochs[0], *("%.12g" % v for v in tip))
    for e, leg in zip(epochs[1:], d):
        length = np.linalg.norm(leg) * 1000 * cm_per_mm
        tip = tip + length * leg[:2] / np.linalg.norm(leg)
        print("P%d" % k, "tip", e, *("%.12g" % v for v in tip))

ps = 500
firsts, lows, highs, chains = [], [], [], []
for k, epochs in ((11, (0, 1, 2)), (7, (0, 2))):
    p = np.array([position(k, e) for e in epochs])
    d = np.diff(p, axis=0)[:, :2]
    sums = np.vstack([[0, 0], np.cumsum(d * 1000, axis=0)])
    lows.append(sums.min(axis=0))
    highs.append(sums.max(axis=0))
    firsts.append(p[0, :2])
    chains.append((k, epochs, d))
first_lo, first_hi = np.min(firsts, axis=0), np.max(firsts, axis=0)
q_lo, q_hi = np.min(lows, axis=0), np.max(highs, axis=0)
w, h = (q_hi - q_lo) * cm_per_mm
width = max(17.4, (first_hi - first_lo)[0] * 100 / ps + w + 1)
legend = 0.5 * 3 + 0.7
bottom = legend + 0.5
top = bottom + (first_hi - first_lo)[1] * 100 / ps + h + 1
x0 = first_lo[0] - (0.5 - q_lo[0] * cm_per_mm) * ps / 100
y0 = first_lo[1] - (bottom + 0.5 - q_lo[1] * cm_per_mm) * ps / 100
print("PLAN record", *("%.12g" % v for v in (x0, y0, 100 / ps, width, top + 3.5)))
for (k, epochs, d), start in zip(chains, firsts):
    tip = (start - [x0, y0]) * 100 / ps
    print("PLAN tip", "P%d-%d" % (k, epochs[0]), *("%.12g" % v for v in tip))
    for e, leg in zip(epochs[1:], d):
        tip = tip + np.linalg.norm(leg) * 1000 * cm_per_mm * leg / np.linalg.norm(leg)
        print("PLAN tip", "P%d-%d" % (k, e), *("%.12g" % v for v in tip))
