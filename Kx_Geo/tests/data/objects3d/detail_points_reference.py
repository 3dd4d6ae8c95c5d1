#!/usr/bin/python3
"""Expected values of the detail points on spatial lines, planes and cylinders, from numpy.

    /usr/bin/python3 detail_points_reference.py > detail_points_reference.txt

Lines hold a label and a braced list. The line's frame: L along the line, M horizontal to its right, N in its
vertical plane, upwards, all from numpy's atan2 of the coordinate differences. Plane and cylinder frames follow
the 3D objects' definition (oracle.py's frame): the points of local (u, v, w), and on the cylinder the point at
station lambda, angle a (gon from v towards u) and distance d outside the mantle of radius r:
origin + (r + d) sin a u + (r + d) cos a v + lambda w.
"""
import numpy as np

RHO = 63.66197723


def fmt(values):
    return "{" + ", ".join("%.17g" % v for v in np.ravel(values)) + "}"


def frame(kind, azimuth, zenith):
    a, z = azimuth / RHO, zenith / RHO
    w = np.array([np.sin(z) * np.sin(a), np.sin(z) * np.cos(a), np.cos(z)])
    h = np.hypot(w[0], w[1])
    u = np.array([w[1] / h, -w[0] / h, 0.0]) if h > 1e-6 else np.array([-np.cos(a), np.sin(a), 0.0])
    v = np.cross(w, u) if kind in (2, 3, 5) else np.cross(u, w)
    if v[2] < -1e-8:
        u, v = -u, -v
    return u, v, w


# start, end; entries lambda, mu, nu, vertical
LINES = [
    ((4567100.0, 5432100.0, 120.5), (4567130.25, 5432141.5, 128.75)),
    ((1000.0, 2000.0, 50.0), (995.5, 1990.25, 41.0)),
    ((300.0, 400.0, 10.0), (300.0, 400.0, 25.0)),  # vertical
]
ENTRIES = [(0.0, 0.0, 0.0, 0), (12.5, 1.25, -0.5, 0), (7.0, -2.0, 1.5, 1), (-3.0, 0.4, 2.0, 0)]


def line_cases():
    for k, (s, e) in enumerate(LINES):
        s, e = np.array(s), np.array(e)
        d = e - s
        t, z = np.arctan2(d[0], d[1]), np.arctan2(np.hypot(d[0], d[1]), d[2])
        L = np.array([np.sin(t) * np.sin(z), np.cos(t) * np.sin(z), np.cos(z)])
        M = np.array([np.cos(t), -np.sin(t), 0.0])
        N = np.cross(M, L)  # perpendicular to both, upwards
        print("line%d ends" % k, fmt(np.concatenate([s, e])))
        print("line%d frame" % k, fmt(np.concatenate([L, M, N])))
        points = []
        for lam, mu, nu, vertical in ENTRIES:
            p = s + lam * L + mu * M + (np.array([0.0, 0.0, nu]) if vertical else nu * N)
            points.append(p)
        print("line%d points" % k, fmt(points))
        print("line%d feet" % k, fmt([s + ((p - s) @ L) * L for p in points]))


def plane_case():
    o = np.array([20.0, 10.0, 5.0])
    u, v, w = frame(2, 75.0, 30.0)
    entries = [(0.0, 0.0, 0.0), (2.5, -1.25, 0.3), (-4.0, 3.0, -0.02)]
    print("plane entries", fmt(entries))
    print("plane points", fmt([o + a * u + b * v + c * w for a, b, c in entries]))


def cylinder_case():
    o, r = np.array([50.0, 60.0, 1.0]), 0.75
    u, v, w = frame(4, 120.0, 100.0)
    entries = [(0.0, 0.0, 0.0), (3.5, 100.0, 0.05), (7.25, 250.0, -0.1), (1.0, 399.0, 0.0)]
    print("cylinder entries", fmt(entries))
    points = [o + (r + d) * np.sin(a / RHO) * u + (r + d) * np.cos(a / RHO) * v + lam * w for lam, a, d in entries]
    print("cylinder points", fmt(points))


print("// detail points on spatial lines, planes and cylinders")
line_cases()
plane_case()
cylinder_case()
