#!/usr/bin/python3
"""Reference values of the best-fit straight and circle of the alignment constructions.

Writes construct_reference.txt beside this script:
  point <set> <x> <y> <weight>      the noisy input points (fixed seed)
  line  <set> <px> <py> <bearing gon> <smallest> <largest>
        the weighted principal-axis line (numpy SVD of the weighted, centred points); bearing clockwise from
        north, oriented from the first towards the last point; smallest/largest: distance along the line of the
        projected points from (px, py), the weighted centroid
  circle <set> <cx> <cy> <r>        the weighted geometric circle: scipy.optimize.least_squares of
                                    sqrt(w)·(|P - C| - r), started from the centroid and the mean distance
Run: python3 construct_make_reference.py
"""
import math
import os

import numpy as np
from scipy.optimize import least_squares

rng = np.random.default_rng(20261231)
out = []


def emit_points(name, x, y, w):
    for xi, yi, wi in zip(x, y, w):
        out.append(f"point {name} {xi:.6f} {yi:.6f} {wi:.3f}")
    # The values below are computed from the rounded points written here.
    return (np.array([float(f"{v:.6f}") for v in x]), np.array([float(f"{v:.6f}") for v in y]),
            np.array([float(f"{v:.3f}") for v in w]))


def line_reference(name, x, y, w):
    x, y, w = emit_points(name, x, y, w)
    c = np.array([np.sum(w * x), np.sum(w * y)]) / np.sum(w)
    a = np.sqrt(w)[:, None] * (np.column_stack([x, y]) - c)
    _, _, vt = np.linalg.svd(a, full_matrices=False)
    d = vt[0]
    if np.dot(np.array([x[-1] - x[0], y[-1] - y[0]]), d) < 0:
        d = -d
    t = (np.column_stack([x, y]) - c) @ d
    bearing = math.atan2(d[0], d[1]) * 200.0 / math.pi % 400.0
    out.append(f"line {name} {c[0]:.9f} {c[1]:.9f} {bearing:.10f} {t.min():.9f} {t.max():.9f}")


def circle_reference(name, x, y, w):
    x, y, w = emit_points(name, x, y, w)
    c0 = np.array([np.mean(x), np.mean(y)])
    r0 = np.mean(np.hypot(x - c0[0], y - c0[1]))
    res = least_squares(lambda p: np.sqrt(w) * (np.hypot(x - p[0], y - p[1]) - p[2]),
                        [c0[0], c0[1], r0], xtol=1e-15, ftol=1e-15, gtol=1e-15)
    cx, cy, r = res.x
    out.append(f"circle {name} {cx:.9f} {cy:.9f} {r:.9f}")


# A straight of about 120 m at bearing ~ 70 gon with 2 cm noise, unit weights.
t = np.linspace(0.0, 120.0, 13)
b = 70.0 * math.pi / 200.0
line_reference("road", 5000.0 + t * math.sin(b) + rng.normal(0, 0.02, t.size),
               3000.0 + t * math.cos(b) + rng.normal(0, 0.02, t.size), np.ones(t.size))
# A straight heading south-west with uneven weights.
t = np.linspace(0.0, 60.0, 9)
b = 260.0 * math.pi / 200.0
line_reference("weighted", 100.0 + t * math.sin(b) + rng.normal(0, 0.05, t.size),
               200.0 + t * math.cos(b) + rng.normal(0, 0.05, t.size), rng.uniform(0.5, 3.0, t.size))
# A circle of radius 35 m about (2000, 1000) from points on 300 degrees of it, 1 cm noise.
a = np.linspace(0.0, 5.2, 15)
circle_reference("ring", 2000.0 + 35.0 * np.cos(a) + rng.normal(0, 0.01, a.size),
                 1000.0 + 35.0 * np.sin(a) + rng.normal(0, 0.01, a.size), np.ones(a.size))
# A flat arc of radius 400 m over 40 gon, 3 cm noise, uneven weights.
a = np.linspace(0.3, 0.3 + 40.0 * math.pi / 200.0, 11)
circle_reference("flat", -400.0 * np.cos(a) + rng.normal(0, 0.03, a.size),
                 400.0 * np.sin(a) + rng.normal(0, 0.03, a.size), rng.uniform(0.5, 2.0, a.size))

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "construct_reference.txt"), "w") as f:
    f.write("# Written by construct_make_reference.py (numpy SVD, scipy.optimize.least_squares)\n")
    f.write("\n".join(out) + "\n")
