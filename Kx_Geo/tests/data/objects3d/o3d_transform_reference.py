#!/usr/bin/python3
"""A conformal 3D transformation (Helmert: scale 1.5, a turn of 0.3 rad about (1, 2, 3), a shift) applied to the
points that define 3D objects, for the transformation dialog of the 3D objects (Kx3DtransDialogTest).

    /usr/bin/python3 o3d_transform_reference.py

x' = t + M x with M = 1.5 R. Printed: the twelve parameters in the suite's order tx, ty, tz, a11, a12, a21, a22,
a33, a13, a23, a31, a32; then per point "name x' y' z'" with 12 decimals. The points: the start (12.5, -7.25, 3)
and end of a line with bearing 37.5 gon, zenith 70 gon and length 40.25 m; its end after the transformation
without scale (start' + 40.25 M w / 1.5); the centre (-4, 8, 2) of a sphere.
"""
import numpy as np

GON = 200.0 / np.pi
axis = np.array([1.0, 2.0, 3.0]) / np.sqrt(14.0)
k = np.array([[0, -axis[2], axis[1]], [axis[2], 0, -axis[0]], [-axis[1], axis[0], 0]])
R = np.eye(3) + np.sin(0.3) * k + (1 - np.cos(0.3)) * k @ k
M = 1.5 * R
t = np.array([1000.0, 2000.0, 30.0])
print("params", " ".join("%.17g" % v for v in [t[0], t[1], t[2], M[0, 0], M[0, 1], M[1, 0], M[1, 1], M[2, 2],
                                                 M[0, 2], M[1, 2], M[2, 0], M[2, 1]]))
T = lambda p: t + M @ p


def direction(bearing, zenith):
    a, z = bearing / GON, zenith / GON
    return np.array([np.sin(z) * np.sin(a), np.sin(z) * np.cos(a), np.cos(z)])


start = np.array([12.5, -7.25, 3.0])
w = direction(37.5, 70.0)
for name, p in [("start", T(start)), ("end-scaled", T(start + 40.25 * w)),
                ("end-unscaled", T(start) + 40.25 * (M @ w) / 1.5), ("sphere", T(np.array([-4.0, 8.0, 2.0])))]:
    print(name, " ".join("%.12f" % v for v in p))
