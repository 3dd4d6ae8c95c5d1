#!/usr/bin/python3
# Writes compensation.txt: control pairs with weights and factors, further source points, and for each of the six
# methods the corrections (east, north, m) at every transformed source point, evaluated here in numpy from the
# formulas of the residual interpolation: the plane Helmert fit by numpy.linalg.lstsq over the active pairs,
# residuals r = target - transformed source times the factor, then
#   0: inverse-distance mean of the nearest control point of each quadrant (one nearer than 0.1 m: its value),
#   1, 2, 3: inverse-distance mean over all control points with the weights 1/s, 1/s^2, 1/s^1.5 (s >= 1e-4),
#   4: mean + sum c(s_i)·k_i with c(s) = max(0, 1 - s/200), k = C^-1 (r - mean), C_ii = 1,
#   5: linear interpolation on scipy.spatial.Delaunay of the control points (points inside their hull only).
# Run in this folder (Debian python3-scipy):   /usr/bin/python3 make-compensation-fixtures.py
import numpy as np
from scipy.spatial import Delaunay

rng = np.random.default_rng(72104)
n = 7
src = np.round(np.column_stack([385200.0 + rng.uniform(0, 400, n), 5712300.0 + rng.uniform(0, 400, n)]), 6)
a, b = 0.99997 * np.cos(0.02), 0.99997 * np.sin(0.02)
dst = np.column_stack([150.0 + a * src[:, 0] + b * src[:, 1], -80.0 - b * src[:, 0] + a * src[:, 1]])
dst = np.round(dst + rng.normal(0, 0.01, (n, 2)), 6)
weights = np.array([1.0, 1.0, 2.0, 1.0, -1.0, 1.0, 1.0])
factors = np.array([1.0, 1.0, 0.5, 1.0, 1.0, 0.0, 1.0])
act = weights > 1e-6

hull = Delaunay(src[act])
extra = []
while len(extra) < 6:
    p = np.round(np.array([385200.0 + rng.uniform(0, 400), 5712300.0 + rng.uniform(0, 400)]), 6)
    if hull.find_simplex(p) >= 0:
        extra.append(p)
extra = np.array(extra)
points = np.vstack([src, extra])

# the Helmert fit about fixed origins
origin = np.array([385000.0, 5712000.0])
torigin = np.round(dst.mean(axis=0), 0)
s, t, w = src[act] - origin, dst[act] - torigin, np.sqrt(np.concatenate([weights[act], weights[act]]))
rows = np.vstack([np.column_stack([s[:, 0], s[:, 1], np.ones(len(s)), np.zeros(len(s))]),
                  np.column_stack([s[:, 1], -s[:, 0], np.zeros(len(s)), np.ones(len(s))])])
fa, fb, x0, y0 = np.linalg.lstsq(rows * w[:, None], np.concatenate([t[:, 0], t[:, 1]]) * w, rcond=None)[0]


def moved(p):
    q = p - origin
    return np.column_stack([torigin[0] + x0 + fa * q[:, 0] + fb * q[:, 1],
                            torigin[1] + y0 - fb * q[:, 0] + fa * q[:, 1]])


ctrl = moved(src[act])
values = (dst[act] - ctrl) * factors[act][:, None]
at = moved(points)


def quadrant(dx, dy):
    if dx > 0:
        return 0 if dy > 0 else 1
    return 2 if dy < 0 else 3


def linear(p):
    nearest, kept = [1e20] * 4, [-1] * 4
    for i, c in enumerate(ctrl):
        q = quadrant(c[0] - p[0], c[1] - p[1])
        d = np.hypot(*(c - p))
        if d < nearest[q]:
            nearest[q], kept[q] = d, i
    for q in range(4):
        if kept[q] >= 0 and nearest[q] < 0.1:
            return values[kept[q]]
    ws = np.array([1 / nearest[q] for q in range(4) if kept[q] >= 0])
    vs = np.array([values[kept[q]] for q in range(4) if kept[q] >= 0])
    return (ws[:, None] * vs).sum(axis=0) / ws.sum()


def weighted(p, power):
    h = np.maximum(np.hypot(ctrl[:, 0] - p[0], ctrl[:, 1] - p[1]), 1e-4)
    ws = 1.0 / h ** power
    return (ws[:, None] * values).sum(axis=0) / ws.sum()


def covariance(d):
    return np.maximum(0.0, 1.0 - d / 200.0)


dist = np.hypot(ctrl[:, None, 0] - ctrl[None, :, 0], ctrl[:, None, 1] - ctrl[None, :, 1])
cmat = covariance(dist)
np.fill_diagonal(cmat, 1.0)
mean = values.mean(axis=0)
coef = np.linalg.solve(cmat, values - mean)


def multiquadric(p):
    return mean + covariance(np.hypot(ctrl[:, 0] - p[0], ctrl[:, 1] - p[1])) @ coef


tri = Delaunay(ctrl)


def triangulated(p):
    k = tri.find_simplex(p)
    bary = tri.transform[k, :2] @ (p - tri.transform[k, 2])
    lam = np.append(bary, 1 - bary.sum())
    return lam @ values[tri.simplices[k]]


methods = [linear, lambda p: weighted(p, 1), lambda p: weighted(p, 2), lambda p: weighted(p, 1.5), multiquadric,
           triangulated]
with open("compensation.txt", "w") as out:
    out.write("# written by: /usr/bin/python3 make-compensation-fixtures.py (the formulas in its head)\n")
    out.write("# pair name source-east source-north target-east target-north weight factor\n")
    for i in range(n):
        out.write("pair C%d %.6f %.6f %.6f %.6f %.1f %.1f\n" % (i + 1, *src[i], *dst[i], weights[i], factors[i]))
    out.write("# point name east north: further source points (inside the hull of the active control points)\n")
    for i, p in enumerate(extra):
        out.write("point Q%d %.6f %.6f\n" % (i + 1, *p))
    out.write("# expect method name correction-east correction-north, for every source point\n")
    names = ["C%d" % (i + 1) for i in range(n)] + ["Q%d" % (i + 1) for i in range(len(extra))]
    for m, f in enumerate(methods):
        for name, p in zip(names, at):
            if m == 5 and tri.find_simplex(p) < 0:
                continue  # outside the hull our hull rule applies, which this evaluation does not restate
            out.write("expect %d %s %.9f %.9f\n" % (m, name, *f(p)))
