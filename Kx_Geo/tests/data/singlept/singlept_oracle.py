#!/usr/bin/env python3
"""Reference values of the single-point fixture of KxSinglePtCalcTest / KxSinglePtDialogTest.

The new point N is tied to the known points A, B, C, D by a direction set measured at N (one unknown
orientation), distances from N, a levelled height difference from A, another height difference from B and
a GNSS baseline C -> N. The distance N-D carries a 0.6 m blunder (switched off when the point opens), the
distance N-C 0.05 m (kept; switching it off moves the point).

Position: weighted least squares of east, north and the set's orientation, iterated to convergence
(numpy.linalg.lstsq on the whitened equations), with the engine's weight model: distance sigma
0.004 m + 4 ppm, direction sigma 0.15 / d + 0.0003 gon, baseline components 4 * 0.005 + 0.003 m, weights
9e-6 / sigma^2; rho = 63.66197723 gon per radian. Height: the weighted mean (1 / weight value: 0.001
levelled, 0.01 other, 0.01 GNSS) and its standard deviation from the scatter (weights 1 / weight value^2).

Run: python3 singlept_oracle.py   (numpy only; prints the numbers written into the tests)
"""
import numpy as np

RHO = 63.66197723
known = {1: (1000.0, 2000.0, 100.0), 2: (1200.0, 2050.0, 102.0), 3: (1100.0, 1800.0, 98.0),
         4: (900.0, 1900.0, 101.0)}
true = np.array([1080.0, 1950.0, 101.5])
orient = 37.1234


def bearing(dx, dy):
    return (np.arctan2(dx, dy) * RHO) % 400.0


def obs_values():
    dist_noise = {1: 0.004, 2: -0.003, 3: 0.050, 4: 0.600}
    dir_noise = {1: 0.0010, 2: -0.0008, 3: 0.0005, 4: -0.0012}
    dists, dirs = {}, {}
    for k, (x, y, _z) in known.items():
        dx, dy = x - true[0], y - true[1]
        dists[k] = round(np.hypot(dx, dy) + dist_noise[k], 4)
        dirs[k] = round((bearing(dx, dy) - orient + dir_noise[k]) % 400.0, 5)
    base = (round(true[0] - known[3][0] + 0.006, 4), round(true[1] - known[3][1] - 0.004, 4),
            round(true[2] - known[3][2] + 0.010, 4))
    return dists, dirs, 1.502, -0.530, base


def adjust(dists, dirs, base, use_dist):
    x = np.array([1080.01, 1949.99])
    o = None
    for _ in range(20):
        rows, rhs, sig = [], [], []
        for k in use_dist:
            px, py, _ = known[k]
            dx, dy = x[0] - px, x[1] - py
            d = np.hypot(dx, dy)
            rows.append([dx / d, dy / d, 0.0]); rhs.append(dists[k] - d); sig.append(0.004 + 4e-6 * d)
        if o is None:
            px, py, _ = known[1]
            o = (bearing(px - x[0], py - x[1]) - dirs[1]) % 400.0
        for k in (1, 2, 3, 4):
            px, py, _ = known[k]
            dx, dy = x[0] - px, x[1] - py
            d = np.hypot(dx, dy)
            t = bearing(-dx, -dy)
            v = (dirs[k] + o - t + 200.0) % 400.0 - 200.0
            # direction = t(x) - o with t the bearing from N to P (dx, dy = N - P)
            rows.append([RHO * dy / d**2, -RHO * dx / d**2, -1.0]); rhs.append(v); sig.append(0.15 / max(1, d) + 0.0003)
        cx, cy, _ = known[3]
        rows.append([1.0, 0.0, 0.0]); rhs.append(base[0] - (x[0] - cx)); sig.append(0.023)
        rows.append([0.0, 1.0, 0.0]); rhs.append(base[1] - (x[1] - cy)); sig.append(0.023)
        A, l = np.array(rows), np.array(rhs)
        p = 9e-6 / np.maximum(3e-5, np.array(sig)) ** 2
        w = np.sqrt(p)
        sol = np.linalg.lstsq(A * w[:, None], l * w, rcond=None)[0]
        x = x + sol[:2]
        o = o + sol[2]
        if np.hypot(*sol[:2]) < 1e-10:
            break
    n, u = len(l), 3
    Q = np.linalg.inv((A * p[:, None]).T @ A)
    # at the converged point the correction is ~0 and the misclosures are the residuals
    s0 = np.sqrt(np.sum(p * l ** 2) / (n - u))
    return x, s0, s0 * np.sqrt(Q[0, 0]), s0 * np.sqrt(Q[1, 1])


def height(h6, h7, base, use6=True):
    cands = ([(known[1][2] + h6, 0.001)] if use6 else []) + [(known[2][2] + h7, 0.01), (known[3][2] + base[2], 0.01)]
    h = np.array([c[0] for c in cands]); wv = np.array([c[1] for c in cands])
    mean = np.sum(h / wv) / np.sum(1 / wv)
    w2 = 1 / wv ** 2
    m2 = np.sum(w2 * h) / np.sum(w2)
    sigma = np.sqrt(np.sum(w2 * (m2 - h) ** 2) / np.sum(w2) / (len(h) - 1))
    return mean, sigma


def rows_at(x, z, dists, dirs, h6, h7, base, active_dirs=(1, 2, 3, 4)):
    print("  rows at the point (measured, computed, difference[, reduced]):")
    for k in (1, 2, 3, 4):
        px, py, _ = known[k]
        d = np.hypot(px - x[0], py - x[1])
        print(f"    dist {k}: {dists[k]:.4f} {d:.6f} {dists[k] - d:.6f}")
    mean = np.mean([((bearing(known[k][0] - x[0], known[k][1] - x[1]) - dirs[k] + 200) % 400) - 200 for k in active_dirs])
    for k in (1, 2, 3, 4):
        px, py, _ = known[k]
        t = bearing(px - x[0], py - x[1])
        val = (dirs[k] + mean) % 400.0
        diff = (val - t + 200) % 400 - 200
        d = np.hypot(px - x[0], py - x[1])
        print(f"    dir {k}: {val:.6f} {t:.6f} {diff:.6f} {diff * d / RHO:.6f}")
    print(f"    dh6 A: {h6:.4f} {z - known[1][2]:.6f} {h6 - (z - known[1][2]):.6f}")
    print(f"    dh7 B: {h7:.4f} {z - known[2][2]:.6f} {h7 - (z - known[2][2]):.6f}")
    c = (x[0] - known[3][0], x[1] - known[3][1], z - known[3][2])
    for i in range(3):
        print(f"    gnss {i + 1}: {base[i]:.4f} {c[i]:.6f} {base[i] - c[i]:.6f}")


dists, dirs, h6, h7, base = obs_values()
print("distances", dists)
print("directions", dirs)
print("levelled A->N", h6, "other B->N", h7, "baseline C->N", base)
for label, use in (("N-C on", (1, 2, 3)), ("N-C off", (1, 2))):
    x, s0, sx, sy = adjust(dists, dirs, base, use)
    print(f"{label}: east {x[0]:.6f} north {x[1]:.6f} s0 {s0:.6f} sx {sx:.6f} sy {sy:.6f}")
z, sz = height(h6, h7, base)
print(f"height {z:.6f} sigma {sz:.6f}")
z2, sz2 = height(h6, h7, base, use6=False)
print(f"height without the levelled difference {z2:.6f} sigma {sz2:.6f}")
x, *_ = adjust(dists, dirs, base, (1, 2, 3))
rows_at(x, z, dists, dirs, h6, h7, base)
