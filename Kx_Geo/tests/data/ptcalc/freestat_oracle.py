#!/usr/bin/env python3
"""References of the free station tests.

Five known targets and a free station at (512.3, 388.9); distances (2 mm) and directions (0.5 mgon, orientation
123.4 gon) with noise from a fixed seed. Prints the observations ("OBS target distance direction") and two
references: "LSQ east north" from scipy.optimize.least_squares of the distances and directions with the sigmas of
the rows (0.01 m, 0.001 gon; the orientation an unknown), and "HELMERT east north" from numpy's lstsq of the plane
similarity that maps the polar points (e sin r, e cos r) onto the targets (x' = tx + a x + b y, y' = ty - b x + a y).
"""
import math
import sys

try:
    import numpy as np
    from scipy.optimize import least_squares
except ImportError as exc:  # pragma: no cover
    sys.stderr.write("missing module: %s\n" % exc)
    sys.exit(2)

RHO = 63.66197723
TARGETS = {
    "T1": (300.0, 600.0),
    "T2": (800.0, 520.0),
    "T3": (760.0, 120.0),
    "T4": (350.0, 150.0),
    "T5": (520.0, 800.0),
}
STATION = (512.3, 388.9)
rng = np.random.default_rng(112)


def bearing(a, b):
    t = math.atan2(b[0] - a[0], b[1] - a[1]) * RHO
    return t + 400 if t < 0 else t


rows = []
for name, p in TARGETS.items():
    d = math.hypot(p[0] - STATION[0], p[1] - STATION[1]) + rng.normal(0, 0.002)
    r = (bearing(STATION, p) - 123.4 + rng.normal(0, 0.0005)) % 400
    rows.append((name, d, r))


def residuals(x):
    res = []
    for name, d, r in rows:
        p = TARGETS[name]
        res.append((d - math.hypot(p[0] - x[0], p[1] - x[1])) / 0.01)
        v = r + x[2] - bearing(x[:2], p)
        res.append(((v + 200) % 400 - 200) / 0.001)
    return np.array(res)


fit = least_squares(residuals, [STATION[0] + 1, STATION[1] - 1, 123.4], xtol=1e-15, ftol=1e-15, gtol=1e-15)
a_rows, rhs = [], []
for name, d, r in rows:
    x, y = d * math.sin(r / RHO), d * math.cos(r / RHO)
    p = TARGETS[name]
    a_rows.append([1, 0, x, y])
    rhs.append(p[0])
    a_rows.append([0, 1, y, -x])
    rhs.append(p[1])
sol = np.linalg.lstsq(np.array(a_rows), np.array(rhs), rcond=None)[0]
for name, d, r in rows:
    print("OBS %s %.17g %.17g" % (name, d, r))
print("LSQ %.10f %.10f" % (fit.x[0], fit.x[1]))
print("HELMERT %.10f %.10f" % (sol[0], sol[1]))
