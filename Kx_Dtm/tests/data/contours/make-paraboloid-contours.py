#!/usr/bin/env python3
# Writes the contour fixtures of this folder: jittered grid points on the paraboloid z = (x^2 + y^2) / 100, their
# Delaunay triangles from scipy (qhull) as a native terrain-model file "paraboloid.G" (tag "DTM+", rows of first
# point, second point, the third points on either side, information word 0), and for a few levels every crossing of
# the level with a triangle side, computed per triangle with numpy ("paraboloid-crossings.txt": level x y per line,
# each side once). The levels carry a fifth decimal, so that no level meets a point height (heights have four).
# Run: /usr/bin/python3 make-paraboloid-contours.py   (python3-numpy, python3-scipy)
import sys
from pathlib import Path

import numpy as np

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))
from kx_dtm_native import write_delaunay_model  # noqa: E402

rng = np.random.default_rng(7531)

g = np.arange(-50.0, 50.0 + 1e-9, 5.0)
xy = np.array([[x, y] for x in g for y in g])
inner = (np.abs(xy[:, 0]) < 49.0) & (np.abs(xy[:, 1]) < 49.0)
xy[inner] += rng.uniform(-1.5, 1.5, (inner.sum(), 2))
xy = np.round(xy, 4)
order = np.lexsort((xy[:, 1], xy[:, 0]))
xy = xy[order]
z = np.round((xy[:, 0] ** 2 + xy[:, 1] ** 2) / 100.0, 4)

tri = write_delaunay_model(HERE / "paraboloid.G", xy, z)

levels = [5.00005, 10.00005, 15.00005]
with open(HERE / "paraboloid-crossings.txt", "w") as f:
    for level in levels:
        seen = set()
        for simplex in tri.simplices:
            for i, j in ((0, 1), (1, 2), (0, 2)):
                a, b = sorted((simplex[i], simplex[j]))
                if (a, b) in seen:
                    continue
                za, zb = z[a], z[b]
                if not (min(za, zb) < level < max(za, zb)):
                    continue
                seen.add((a, b))
                t = (level - za) / (zb - za)
                p = xy[a] + t * (xy[b] - xy[a])
                f.write(f"{level:.5f} {p[0]:.17g} {p[1]:.17g}\n")
