#!/usr/bin/env python3
# Writes "paraboloid-classes.txt": the plan and surface area of every elevation class of the colour-gradient ramp
# with a step of 2.3 m over the paraboloid model of ../contours/paraboloid.G, from its own rows (the same
# triangles): each triangle clipped with numpy at the class levels (Sutherland-Hodgman on the plane's height).
# Class k lies between level k-1 and level k (class 0 below the first level, the last above the last level); the
# levels run from the smallest multiple of 2.3 not below the lowest point height, each below the highest. Lines:
# "k plan surface"; the last line "total plan surface" of all triangles.
# Run: /usr/bin/python3 make-class-areas.py   (python3-numpy)
import struct
from pathlib import Path

import numpy as np

HERE = Path(__file__).resolve().parent
data = (HERE.parent / "contours" / "paraboloid.G").read_bytes()
npts, nrows = struct.unpack_from("<ii", data, 28)
pos = 36
pts = np.zeros((npts, 3))
for k in range(npts):
    pts[k] = struct.unpack_from("<ddd", data, pos + 16)
    pos += 40
rows = [struct.unpack_from("<iiiii", data, pos + 20 * k) for k in range(nrows)]
triangles = [(a - 1, b - 1, t - 1) for a, b, t1, t2, _ in rows for t in (t1, t2) if t > b]

step = 2.3
low, high = pts[:, 2].min(), pts[:, 2].max()
first = np.ceil(low / step) * step
levels = []
while first + len(levels) * step < high:
    levels.append(first + len(levels) * step)
assert np.min(np.abs(pts[:, 2][:, None] - np.array(levels)[None, :])) > 1e-5


def clip(poly, level, keep_below):
    out = []
    for i in range(len(poly)):
        p, q = poly[i], poly[(i + 1) % len(poly)]
        pin = p[2] <= level if keep_below else p[2] >= level
        qin = q[2] <= level if keep_below else q[2] >= level
        if pin:
            out.append(p)
        if pin != qin:
            t = (level - p[2]) / (q[2] - p[2])
            out.append(p + t * (q - p))
    return out


def plan_area(poly):
    if len(poly) < 3:
        return 0.0
    x = np.array([p[0] for p in poly])
    y = np.array([p[1] for p in poly])
    return 0.5 * abs(np.dot(x, np.roll(y, -1)) - np.dot(y, np.roll(x, -1)))


bounds = [-np.inf] + levels + [np.inf]
plan = np.zeros(len(levels) + 1)
surface = np.zeros(len(levels) + 1)
total = np.zeros(2)
for a, b, c in triangles:
    tri = [pts[a], pts[b], pts[c]]
    n = np.cross(tri[1] - tri[0], tri[2] - tri[0])
    factor = np.linalg.norm(n) / abs(n[2])
    total += [0.5 * abs(n[2]), 0.5 * np.linalg.norm(n)]
    for k in range(len(levels) + 1):
        poly = tri
        if np.isfinite(bounds[k]):
            poly = clip(poly, bounds[k], False)
        if poly and np.isfinite(bounds[k + 1]):
            poly = clip(poly, bounds[k + 1], True)
        area = plan_area(poly)
        plan[k] += area
        surface[k] += area * factor
with open(HERE / "paraboloid-classes.txt", "w") as f:
    for k in range(len(levels) + 1):
        f.write(f"{k} {plan[k]:.17g} {surface[k]:.17g}\n")
    f.write(f"total {total[0]:.17g} {total[1]:.17g}\n")
