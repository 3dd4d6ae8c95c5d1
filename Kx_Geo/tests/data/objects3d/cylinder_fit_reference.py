#!/usr/bin/python3
"""Noisy points on pillars and their least-squares cylinders from scipy, for the cylinder fit of the 3D objects
(KxO3DCylinderFitTest).

    /usr/bin/python3 cylinder_fit_reference.py > cylinder_fit_reference.txt

Each case is measured as a surveyor measures a pillar: all around it, or from one side only (an arc of the
mantle). The fit minimises the sum of squared distances of the points from the mantle, |(p - a) x d| - r, over
the axis (its point a at the height of the points' centroid, its direction d = (dx, dy, 1) normalised) and the
radius r, with scipy.optimize.least_squares started at the generating cylinder; the cost is compared with the
start at the generating cylinder moved by a few centimetres to show that it is the minimum.

Printed per case: "case NAME N", then N lines "P x y z" (m), then "E ax ay az bearing zenith radius rms" with
the axis point on the axis at the centroid's height (m), bearing and zenith of the axis (gon, the axis pointing
up), the radius and the root mean square of the distances (m).
"""
import numpy as np
from scipy.optimize import least_squares

GON = 200.0 / np.pi
SIGMA = 0.002


def direction(bearing, zenith):
    a, z = bearing / GON, zenith / GON
    return np.array([np.sin(z) * np.sin(a), np.sin(z) * np.cos(a), np.cos(z)])


def pillar(rng, centre, bearing, zenith, radius, height, n, arc):
    d = direction(bearing, zenith)
    e1 = np.cross(d, [0.3, 0.7, 0.1])
    e1 /= np.linalg.norm(e1)
    e2 = np.cross(d, e1)
    s = rng.uniform(0.0, height, n)
    phi = rng.uniform(0.0, arc / GON, n)
    return (np.asarray(centre) + s[:, None] * d + radius * (np.cos(phi)[:, None] * e1 + np.sin(phi)[:, None] * e2)
            + rng.normal(0.0, SIGMA, (n, 3)))


def residuals(p, pts, z0):
    d = np.array([p[2], p[3], 1.0])
    d /= np.linalg.norm(d)
    rel = pts - np.array([p[0], p[1], z0])
    return np.linalg.norm(np.cross(rel, d), axis=1) - p[4]


def fit(pts, start):
    z0 = pts[:, 2].mean()
    result = least_squares(residuals, start, args=(pts, z0), xtol=1e-15, ftol=1e-15, gtol=1e-15)
    moved = least_squares(residuals, np.asarray(start) + [0.03, -0.02, 0.01, 0.01, 0.05], args=(pts, z0),
                          xtol=1e-15, ftol=1e-15, gtol=1e-15)
    assert abs(moved.cost - result.cost) < 1e-12, (moved.cost, result.cost)
    p = result.x
    d = np.array([p[2], p[3], 1.0])
    d /= np.linalg.norm(d)
    bearing = np.arctan2(d[0], d[1]) * GON % 400.0
    zenith = np.arctan2(np.hypot(d[0], d[1]), d[2]) * GON
    rms = np.sqrt(np.mean(residuals(p, pts, z0) ** 2))
    return [p[0], p[1], z0, bearing, zenith, p[4], rms]


def start_of(centre, bearing, zenith, radius, pts):
    d = direction(bearing, zenith)
    z0 = pts[:, 2].mean()
    a = np.asarray(centre) + (z0 - centre[2]) / d[2] * d
    return [a[0], a[1], d[0] / d[2], d[1] / d[2], radius]


CASES = [
    # name, centre of the foot, bearing, zenith, radius, height, points, arc (gon)
    ("PFEILER-rundum", (1020.0, 2035.0, 101.5), 30.0, 0.0, 0.4, 3.0, 60, 400.0),
    ("PFEILER-einseitig", (1020.0, 2035.0, 101.5), 130.0, 2.0, 0.4, 3.0, 60, 160.0),
    ("ROHR-geneigt", (500.0, 800.0, 20.0), 48.0, 62.0, 0.8, 10.0, 80, 400.0),
]

if __name__ == "__main__":
    rng = np.random.default_rng(218)
    for name, centre, bearing, zenith, radius, height, n, arc in CASES:
        # The points as printed, to the micrometre, are the ones fitted.
        pts = np.round(pillar(rng, centre, bearing, zenith, radius, height, n, arc), 6)
        expected = fit(pts, start_of(centre, bearing, zenith, radius, pts))
        print("case", name, n)
        for p in pts:
            print("P %.6f %.6f %.6f" % tuple(p))
        print("E " + " ".join("%.12f" % v for v in expected))
