#!/usr/bin/env python3
# Writes the plane-height fixtures of this folder: random points (fixed seed) on a curved ground, their Delaunay
# triangles from scipy (qhull) as a native terrain-model file "random-delaunay.G" (tag "DTM+", rows of first point,
# second point, the third points on either side, information word 0), and positions with the heights that scipy's
# LinearNDInterpolator gives on those triangles ("random-heights.txt": x y z per line), and plane points on the
# store's 0.1 mm grid with their heights ("plane-points.txt").
# Run: /usr/bin/python3 make-plane-heights.py   (python3-numpy, python3-scipy)
import sys
from pathlib import Path

import numpy as np
from scipy.interpolate import LinearNDInterpolator

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))
from kx_dtm_native import write_delaunay_model  # noqa: E402

rng = np.random.default_rng(20261219)

# Corners make the hull a square; the store keeps positions to 0.1 mm, so the points lie on that grid.
xy = np.vstack([[[0.0, 0.0], [200.0, 0.0], [0.0, 150.0], [200.0, 150.0]], rng.uniform(1.0, 149.0, (150, 2)) * [200 / 150, 1]])
xy = np.round(xy, 4)
order = np.lexsort((xy[:, 1], xy[:, 0]))
xy = xy[order]
z = np.round(50.0 + 8.0 * np.sin(xy[:, 0] / 23.0) + 0.002 * (xy[:, 1] - 60.0) ** 2, 4)

tri = write_delaunay_model(HERE / "random-delaunay.G", xy, z)

queries = rng.uniform([0.0, 0.0], [200.0, 150.0], (400, 2))
heights = LinearNDInterpolator(tri, z)(queries)
with open(HERE / "random-heights.txt", "w") as f:
    for (x, y), h in zip(queries, heights):
        f.write(f"{x:.17g} {y:.17g} {h:.17g}\n")

# Plane points for the heights of project points: positions on the store's 0.1 mm grid, so that the store keeps them
# exactly ("plane-points.txt": x y z per line).
points = np.round(rng.uniform([0.5, 0.5], [199.5, 149.5], (200, 2)), 4)
with open(HERE / "plane-points.txt", "w") as f:
    for (x, y), h in zip(points, LinearNDInterpolator(tri, z)(points)):
        f.write(f"{x:.4f} {y:.4f} {h:.17g}\n")
