#!/usr/bin/python3
"""The planarity check as its dialog runs it on a project, computed with numpy: the slab of 6 x 5 points of
planarity_reference.py without its competitor and its unticked candidate (so that every point keeps its node), named
P01 ... P30 row by row, the origin P01 and the direction point P06, spacings 2 m. Prints planarity_dialog.out:
    /usr/bin/python3 planarity_dialog_reference.py > planarity_dialog.out
Q<i> the points (east, north, height); DEV the distances from the plane by SVD; GRID rows, positions; then for each
control project case K<case>_<k> east, north, Z and height valid of its k-th point (rows outer, positions inner) and
K<case>_COUNT; BAND<case> the tolerance of the case in its unit.
"""
import numpy as np


def slab():
    rng = np.random.default_rng(7)
    phi = 0.4
    out = []
    for b in range(5):
        for a in range(6):
            ja, jb = rng.uniform(-0.3, 0.3, 2)
            if (a, b) == (2, 2):
                ja, jb = 0.2, 0.15
            dev = rng.uniform(-0.02, 0.02)
            out.append([2.0 * a + ja, 2.0 * b + jb, dev])
    out[0][:2] = 0.0, 0.0
    out[5][:2] = 10.0, 0.05
    return np.array([(500.0 + a * np.cos(phi) - b * np.sin(phi), 800.0 + a * np.sin(phi) + b * np.cos(phi),
                      50.0 + 0.015 * a - 0.008 * b + dev) for a, b, dev in out])


def half_away(x):
    return int(np.sign(x) * np.floor(abs(x) + 0.5))


P = slab()
for i, p in enumerate(P):
    print("Q%d {%.17g, %.17g, %.17g}" % (i, *p))
centre = P.mean(axis=0)
n = np.linalg.svd(P - centre)[2][2]
n = n if n[2] > 0 else -n
w = (P - centre) @ n
print("DEV {%s}" % ", ".join("%.17g" % x for x in w))

d = 2.0
ex = (P[5] - P[0]) - ((P[5] - P[0]) @ n) * n
ex /= np.linalg.norm(ex)
ey = np.cross(n, ex)
gx, gy = (P - P[0]) @ ex, (P - P[0]) @ ey
g1, g2 = -half_away(-gx.min() / d) * d, -half_away(-gy.min() / d) * d
rows, positions = half_away(np.ptp(gy) / d) + 1, half_away(np.ptp(gx) / d) + 1
print("GRID {%d, %d}" % (rows, positions))
gx, gy = gx - g1, gy - g2
grid = -np.ones((rows, positions), dtype=int)
for i in range(len(P)):
    grid[half_away(gy[i] / d), half_away(gx[i] / d)] = i


def at(r, p):
    return grid[r, p] if 0 <= r < rows and 0 <= p < positions else -1


def chord(i, a, b):
    if a < 0 or b < 0:
        return None
    da, db = np.linalg.norm(P[i] - P[a]), np.linalg.norm(P[b] - P[i])
    ideal = w[a] + da / (da + db) * (w[b] - w[a])
    return {"d12": np.linalg.norm(P[b] - P[a]), "diff": w[i] - ideal, "dh": P[b][2] - P[a][2]}


def value(i, r, p, source):
    mode = [1, 1, 2, 3, 1, 2, 3][source]
    rowwise = chord(i, at(r, p - 1), at(r, p + 1)) if mode != 2 else None
    colwise = chord(i, at(r - 1, p), at(r + 1, p)) if mode != 1 else None
    if rowwise and colwise:
        s = dict(colwise)
        s["diff"] = rowwise["diff"] if abs(rowwise["diff"]) >= abs(colwise["diff"]) else colwise["diff"]
        s["dh"] = rowwise["dh"] if abs(rowwise["dh"]) >= abs(colwise["dh"]) else colwise["dh"]
    else:
        s = rowwise or colwise or {"d12": 0.0, "diff": 0.0, "dh": 0.0}
    v = w[i] if source == 0 else (s["diff"] if source <= 3 else s["dh"])
    return v, s["d12"], mode


factor = [1000.0, 100.0, 10.0, 1.0, 1 / 0.0254, 1 / 0.3048, 1 / 0.9144]
# source, unit, beyond only, at nodes, local grid, tolerance 1, tolerance 2
cases = [(3, 4, 1, 1, 0, 0.005, 0.004), (1, 0, 0, 0, 1, 0.01, 0.01)]
for c, (source, unit, beyond, nodes, local, t1, t2) in enumerate(cases):
    k = 0
    for r in range(rows):
        for p in range(positions):
            i = at(r, p)
            if i < 0:
                continue
            v, d12, mode = value(i, r, p, source)
            t = {1: t1, 2: t2, 3: min(t1, t2)}[mode]
            if beyond and t >= abs(v):
                continue
            x, y = (p * d, r * d) if nodes else (gx[i], gy[i])
            g = P[0] - w[0] * n + (x + g1) * ex + (y + g2) * ey + w[i] * n
            east, north = (x, y) if local else (g[0], g[1])
            print("K%d_%d {%.17g, %.17g, %.17g, %d}" % (c, k, east, north, v * factor[unit],
                                                        0 if source >= 1 and d12 < 0.001 else 1))
            k += 1
    print("K%d_COUNT {%d}" % (c, k))
    print("BAND%d {%.17g}" % (c, {1: t1, 2: t2, 3: min(t1, t2)}[[1, 1, 2, 3, 1, 2, 3][source]] * factor[unit]))
