#!/usr/bin/env python3
# Writes the plane-height fixtures of this folder: random points (fixed seed) on a curved ground, their Delaunay
# triangles from scipy (qhull) as a native terrain-model file "random-delaunay.G" (tag "DTM+", rows of first point,
# second point, the third points on either side, information word 0), and positions with the heights that scipy's
# LinearNDInterpolator gives on those triangles ("random-heights.txt": x y z per line).
# Run: /usr/bin/python3 make-plane-heights.py   (python3-numpy, python3-scipy)
import struct
from pathlib import Path

import numpy as np
from scipy.interpolate import LinearNDInterpolator
from scipy.spatial import Delaunay

HERE = Path(__file__).resolve().parent
rng = np.random.default_rng(20261219)

# Corners make the hull a square; the store keeps positions to 0.1 mm, so the points lie on that grid.
xy = np.vstack([[[0.0, 0.0], [200.0, 0.0], [0.0, 150.0], [200.0, 150.0]], rng.uniform(1.0, 149.0, (150, 2)) * [200 / 150, 1]])
xy = np.round(xy, 4)
order = np.lexsort((xy[:, 1], xy[:, 0]))
xy = xy[order]
z = np.round(50.0 + 8.0 * np.sin(xy[:, 0] / 23.0) + 0.002 * (xy[:, 1] - 60.0) ** 2, 4)

tri = Delaunay(xy)
sides = {}
for a, b, c in tri.simplices:
    for p, q, r in ((a, b, c), (b, c, a), (c, a, b)):
        key = (min(p, q) + 1, max(p, q) + 1)
        sides.setdefault(key, []).append(r + 1)
rows = [(a, b, (t + [0, 0])[0], (t + [0, 0])[1], 0) for (a, b), t in sorted(sides.items())]

out = b"DTM+" + b" " * 24 + struct.pack("<ii", len(xy), len(rows))
for k, ((x, y), h) in enumerate(zip(xy, z)):
    out += str(k + 1).encode("ascii").ljust(16, b"\0") + struct.pack("<ddd", x, y, h)
for row in rows:
    out += struct.pack("<iiiii", *row)
(HERE / "random-delaunay.G").write_bytes(out)

queries = rng.uniform([0.0, 0.0], [200.0, 150.0], (400, 2))
heights = LinearNDInterpolator(tri, z)(queries)
with open(HERE / "random-heights.txt", "w") as f:
    for (x, y), h in zip(queries, heights):
        f.write(f"{x:.17g} {y:.17g} {h:.17g}\n")
