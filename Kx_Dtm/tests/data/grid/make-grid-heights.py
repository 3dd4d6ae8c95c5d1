#!/usr/bin/env python3
# Writes "grid-heights.txt": the nodes of a rotated grid over the model ../heights/random-delaunay.G with the heights
# that scipy's LinearNDInterpolator gives on its triangles (qhull's Delaunay of the same points, as the model file
# was made); "row column x y z" per node, z "nan" outside the model. Grid: origin (3.3, 2.2), extents 190 x 140 m,
# steps 7.5 x 6.25 m, rotation 12.5 gon; node (j, i) at x0 + dx cos r j + dy sin r i, y0 - dx sin r j + dy cos r i.
# Run: /usr/bin/python3 make-grid-heights.py   (python3-numpy, python3-scipy)
import math
import struct
from pathlib import Path

import numpy as np
from scipy.interpolate import LinearNDInterpolator
from scipy.spatial import Delaunay

HERE = Path(__file__).resolve().parent
data = (HERE.parent / "heights" / "random-delaunay.G").read_bytes()
npts = struct.unpack_from("<i", data, 28)[0]
pts = np.array([struct.unpack_from("<ddd", data, 36 + 40 * k + 16) for k in range(npts)])
tri = Delaunay(pts[:, :2])
interpolate = LinearNDInterpolator(tri, pts[:, 2])

x0, y0, e1, e2, dx, dy, gon = 3.3, 2.2, 190.0, 140.0, 7.5, 6.25, 12.5
r = gon / 63.66197723
columns = int(e1 / dx + 1e-4)
rows = int(e2 / dy + 1e-4)
with open(HERE / "grid-heights.txt", "w") as f:
    for i in range(rows + 1):
        for j in range(columns + 1):
            x = x0 + dx * math.cos(r) * j + dy * math.sin(r) * i
            y = y0 - dx * math.sin(r) * j + dy * math.cos(r) * i
            # The hull is the rectangle [0, 200] x [0, 150]; keep nodes clear of its edges.
            assert min(abs(x), abs(x - 200.0), abs(y), abs(y - 150.0)) > 0.01
            z = float(interpolate([[x, y]])[0])
            f.write(f"{i} {j} {x:.17g} {y:.17g} {'nan' if math.isnan(z) else format(z, '.17g')}\n")
