#!/usr/bin/python3
"""Expected offsets of points from a spatial line, a plane and a cylinder, from numpy.

    /usr/bin/python3 offsets_reference.py

Line: e the unit vector from start to end, f = (e_y, -e_x, 0) / |e_xy| horizontal to the right, t = f x e across and
upwards; lambda, mu, nu the projections of the point's difference from the start; STATHZ the station of the point's
plan position along the line's plan direction and HDIFF the point's height above the line there (found from the plan
geometry, not from lambda and nu). Plane and cylinder in their frames of oracle.py; the cylinder's angle from v
towards u in gon; its foot point on the mantle at the point's bearing about the axis.
"""
import numpy as np

from oracle import RHO, frame

START, END = np.array([1000.0, 2000.0, 100.0]), np.array([1030.0, 2040.0, 112.5])
POINTS = [(1012.5, 2021.25, 108.0), (990.0, 1985.0, 97.5), (1041.0, 2047.5, 121.25)]
PLANE = ((4567100.0, 5432100.0, 120.5), 75.0, 30.0)
CYLINDER = ((100.0, 200.0, 50.0), 30.0, 70.0, 1.5)
CYLINDER_POINTS = [(101.0, 203.0, 52.5), (99.2, 198.5, 49.0)]


def line():
    d = END - START
    e = d / np.linalg.norm(d)
    h = np.hypot(e[0], e[1])
    f = np.array([e[1], -e[0], 0.0]) / h
    t = np.cross(f, e)
    plan = d[:2] / np.linalg.norm(d[:2])
    rise = d[2] / np.linalg.norm(d[:2])
    print("// line: lambda, mu, nu, lamhz, radius, stathz, hdiff")
    for p in POINTS:
        q = np.array(p) - START
        lam, mu, nu = q @ e, q @ f, q @ t
        stathz = q[:2] @ plan
        hdiff = q[2] - stathz * rise
        print("{%.17g, %.17g, %.17g, %.17g, %.17g, %.17g, %.17g}," % (lam, mu, nu, lam * h, np.hypot(mu, nu), stathz, hdiff))


def plane():
    o, az, ze = PLANE
    u, v, w = frame(2, az, ze)
    print("// plane: u, v, w, foot east, north, height")
    for p in [(4567101.25, 5432101.5, 121.125), (4567095.0, 5432104.0, 118.0)]:
        q = np.array(p) - np.array(o)
        a, b, c = q @ u, q @ v, q @ w
        foot = np.array(o) + a * u + b * v
        print("{%.17g, %.17g, %.17g, %.17g, %.17g, %.17g}," % (a, b, c, *foot))


def cylinder():
    o, az, ze, r = CYLINDER
    u, v, w = frame(4, az, ze)
    print("// cylinder: u, v, w, angle, radial, foot east, north, height")
    for p in CYLINDER_POINTS + [tuple(np.array(o) + 4.0 * w)]:
        q = np.array(p) - np.array(o)
        a, b, c = q @ u, q @ v, q @ w
        rho = np.hypot(a, b)
        fa, fb = (a * r / rho, b * r / rho) if rho > 1e-6 else (r, 0.0)
        foot = np.array(o) + fa * u + fb * v + c * w
        angle = np.arctan2(a, b) * RHO % 400.0
        print("{%.17g, %.17g, %.17g, %.17g, %.17g, %.17g, %.17g, %.17g}," % (a, b, c, angle, rho - r, *foot))


if __name__ == "__main__":
    line()
    plane()
    cylinder()
