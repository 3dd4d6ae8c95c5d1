#!/usr/bin/python3
# Expected values of KxContourLabelsTest: where the auxiliary line (0, 0)-(10, 0) crosses the fixture's lines (plan
# units), the crossed line's height there (linear along the line) and its direction in degrees counter-clockwise.
#   /usr/bin/python3 contour_labels_oracle.py
import numpy as np

aux = np.array([[0.0, 0.0], [10.0, 0.0]])
lines = {
    "contour 100": [(2, -5, 100), (3, 5, 100)],
    "contour 101": [(5, -5, 101), (5, 5, 101)],
    "contour 102": [(8, 5, 102), (7, -5, 102)],
    "3D": [(6, -4, 50), (6.5, 4, 54)],
    "partly 0": [(9, -2, 0), (9, 2, 10)],
}
for name, pts in lines.items():
    p = np.array(pts, dtype=float)
    a, b = p[0, :2], p[1, :2]
    m = np.array([aux[1] - aux[0], a - b]).T
    t, q = np.linalg.solve(m, a - aux[0])
    x = aux[0] + (aux[1] - aux[0]) * t
    z = p[0, 2] + (p[1, 2] - p[0, 2]) * q
    d = np.degrees(np.arctan2(*(b - a)[::-1]))
    print("%-12s x %.12f y %.12f height %.12f direction %.12f station %.12f" % (name, x[0], x[1], z, d, t * 10))
