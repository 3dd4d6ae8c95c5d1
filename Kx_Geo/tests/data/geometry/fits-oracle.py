"""Oracle of the weighted best fits: noisy points (sigma 5 mm, fixed seed) and the fitted element.

Usage: fits-oracle.py CASE with CASE one of line2d, line3d, plane, circle, sphere, cylinder.
Prints "E v1 v2 ..." (the expected values of the case) and then one "P x y z w" line per point.
Lines and the plane come from numpy's SVD of the weighted centred points; the circle, the sphere and the
cylinder from scipy.optimize.least_squares on the weighted distances. Angles are gon, bearings clockwise
from north, zenith angles from the upward vertical.
"""
import sys

try:
    import numpy as np
    from scipy.optimize import least_squares
except ImportError as missing:
    sys.stderr.write(f"python3 lacks {missing.name}")
    sys.exit(2)

RHO = 200.0 / np.pi
SIGMA = 0.005


def gon_bearing(d):
    return np.degrees(np.arctan2(d[0], d[1])) / 0.9 % 400.0


def gon_zenith(d):
    return np.degrees(np.arctan2(np.hypot(d[0], d[1]), d[2])) / 0.9


def weights(rng, n):
    return rng.uniform(0.5, 2.0, n)


def principal(points, w):
    centre = (w[:, None] * points).sum(axis=0) / w.sum()
    _, _, vt = np.linalg.svd(np.sqrt(w)[:, None] * (points - centre))
    return centre, vt


def line2d(rng):
    n = 20
    t = np.sort(rng.uniform(-30.0, 40.0, n))
    d = np.array([np.sin(63.2 / RHO), np.cos(63.2 / RHO)])
    pts = np.array([1000.0, 2000.0]) + t[:, None] * d + rng.normal(0.0, SIGMA, (n, 2))
    w = weights(rng, n)
    _, vt = principal(pts, w)
    axis = vt[0] if np.dot(vt[0], pts[-1] - pts[0]) > 0 else -vt[0]
    return [gon_bearing(axis)], np.column_stack([pts, np.zeros(n), w])


def line3d(rng):
    n = 25
    t = np.sort(rng.uniform(-20.0, 30.0, n))
    a, b = 312.4 / RHO, 71.9 / RHO
    d = np.array([np.sin(b) * np.sin(a), np.sin(b) * np.cos(a), np.cos(b)])
    pts = np.array([500.0, 800.0, 120.0]) + t[:, None] * d + rng.normal(0.0, SIGMA, (n, 3))
    w = weights(rng, n)
    _, vt = principal(pts, w)
    axis = vt[0] if vt[0][2] >= 0 else -vt[0]
    return [gon_bearing(axis), gon_zenith(axis)], np.column_stack([pts, w])


def plane(rng):
    n = 30
    uv = rng.uniform(-15.0, 15.0, (n, 2))
    a, b = 137.0 / RHO, 23.5 / RHO
    normal = np.array([np.sin(b) * np.sin(a), np.sin(b) * np.cos(a), np.cos(b)])
    e1 = np.cross(normal, [0.0, 0.0, 1.0])
    e1 /= np.linalg.norm(e1)
    e2 = np.cross(normal, e1)
    pts = np.array([200.0, 300.0, 50.0]) + uv[:, :1] * e1 + uv[:, 1:] * e2 + rng.normal(0.0, SIGMA, (n, 3))
    w = weights(rng, n)
    _, vt = principal(pts, w)
    up = vt[2] if vt[2][2] >= 0 else -vt[2]
    return [gon_bearing(up), gon_zenith(up)], np.column_stack([pts, w])


def circle(rng):
    n = 16
    phi = rng.uniform(0.0, 1.5 * np.pi, n)
    pts = np.array([30.0, -40.0]) + 12.5 * np.column_stack([np.cos(phi), np.sin(phi)]) + rng.normal(0.0, SIGMA, (n, 2))
    w = weights(rng, n)
    fit = least_squares(lambda p: np.sqrt(w) * (np.hypot(*(pts - p[:2]).T) - p[2]), [29.0, -41.0, 12.0],
                        xtol=1e-15, ftol=1e-15, gtol=1e-15)
    return list(fit.x), np.column_stack([pts, np.zeros(n), w])


def sphere(rng):
    n = 24
    u = rng.normal(size=(n, 3))
    u[:, 2] = np.abs(u[:, 2])
    u /= np.linalg.norm(u, axis=1)[:, None]
    pts = np.array([10.0, 20.0, 5.0]) + 3.2 * u + rng.normal(0.0, SIGMA, (n, 3))
    w = weights(rng, n)
    fit = least_squares(lambda p: np.sqrt(w) * (np.linalg.norm(pts - p[:3], axis=1) - p[3]),
                        [10.1, 20.1, 5.1, 3.0], xtol=1e-15, ftol=1e-15, gtol=1e-15)
    return list(fit.x), np.column_stack([pts, w])


def cylinder_direction(a, b):
    return np.array([np.sin(b / RHO) * np.sin(a / RHO), np.sin(b / RHO) * np.cos(a / RHO), np.cos(b / RHO)])


def cylinder(rng):
    n = 40
    d = cylinder_direction(48.0, 62.0)
    e1 = np.cross(d, [0.0, 0.0, 1.0])
    e1 /= np.linalg.norm(e1)
    e2 = np.cross(d, e1)
    s = rng.uniform(-4.0, 6.0, n)
    phi = rng.uniform(0.0, 2.0 * np.pi, n)
    centre = np.array([100.0, 200.0, 30.0])
    pts = (centre + s[:, None] * d + 0.8 * (np.cos(phi)[:, None] * e1 + np.sin(phi)[:, None] * e2)
           + rng.normal(0.0, SIGMA, (n, 3)))
    w = weights(rng, n)

    def residuals(p):
        axis = cylinder_direction(p[2], p[3])
        rel = pts - np.array([p[0], p[1], centre[2]])
        off = rel - (rel @ axis)[:, None] * axis
        return np.sqrt(w) * (np.linalg.norm(off, axis=1) - p[4])

    fit = least_squares(residuals, [100.05, 199.95, 47.0, 63.0, 0.75], xtol=1e-15, ftol=1e-15, gtol=1e-15)
    return [fit.x[0], fit.x[1], centre[2], fit.x[2], fit.x[3], fit.x[4]], np.column_stack([pts, w])


CASES = {"line2d": line2d, "line3d": line3d, "plane": plane, "circle": circle, "sphere": sphere,
         "cylinder": cylinder}

if __name__ == "__main__":
    rng = np.random.default_rng(104)
    expected, rows = CASES[sys.argv[1]](rng)
    print("E " + " ".join(repr(float(v)) for v in expected))
    for row in rows:
        print("P " + " ".join(repr(float(v)) for v in row))
