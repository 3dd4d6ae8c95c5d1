#!/usr/bin/env python3
# Expected values of KxSpatialParamsTest and KxRotBaseCoordsTest, computed with numpy independently of the suite:
# the matrix B(a1, ax1)·B(a2, ax2)·B(a3, ax3)·m (angles in gon, radians = gon / 63.66197723) and a point through
# it, and a rotation about a point. Run: python3 spatial_oracle.py
import numpy as np

G = 63.66197723


def B(a, axis):
    c, s = np.cos(a / G), np.sin(a / G)
    if axis == 1:
        return np.array([[1, 0, 0], [0, c, -s], [0, s, c]])
    if axis == 2:
        return np.array([[c, 0, s], [0, 1, 0], [-s, 0, c]])
    return np.array([[c, -s, 0], [s, c, 0], [0, 0, 1]])


m = 1.00002
R = B(12.5, 3) @ B(-3.25, 2) @ B(30.0, 1) * m
print("matrix Z 12.5, Y -3.25, X 30, m 1.00002:")
for row in R:
    print(" ".join("%.17g" % v for v in row))
t = np.array([1000.0, 2000.0, 50.0])
p = np.array([123.456, -78.9, 12.3])
print("shift (1000, 2000, 50), point (123.456, -78.9, 12.3):", " ".join("%.17g" % v for v in t + R @ p))
print("det^(1/3):", "%.17g" % np.cbrt(np.linalg.det(R)))

x0, y0 = 512.3, 277.1
w = (312.25 - 37.5) % 400
c, s = np.cos(w / G), np.sin(w / G)
x, y = 600.0, 200.0
print("rotation about (512.3, 277.1) by", w, "gon, point (600, 200):",
      "%.17g %.17g" % (x0 + c * (x - x0) + s * (y - y0), y0 - s * (x - x0) + c * (y - y0)))
