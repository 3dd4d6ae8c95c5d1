#!/usr/bin/python3
"""The planarity check of a slab of 6 x 5 points, computed with numpy: the plane by SVD, the grid, the nearest
node per point and the chord statistics of every cell. Prints planarity.out beside this script:
    /usr/bin/python3 planarity_reference.py > planarity.out
Each line is a label and a braced list. P<i> are the candidates (east, north, height, control); NORMAL the upward
unit normal; W the distances from the plane; GRID rows, positions; NODE<i> row and position (-1 none); LOSERS the
control points without a node; S<mode>_<row>_<pos> DIST12, DIST1, DIST2, IDEAL, REAL, DIFF, DH12 of an occupied cell.
"""
import numpy as np

rng = np.random.default_rng(7)
phi = 0.4  # the rows' direction, radians from east
points = []
for b in range(5):
    for a in range(6):
        ja, jb = rng.uniform(-0.3, 0.3, 2)
        if (a, b) == (2, 2):
            ja, jb = 0.2, 0.15  # far from its node: the competitor X1 takes it
        dev = rng.uniform(-0.02, 0.02)
        points.append((2.0 * a + ja, 2.0 * b + jb, dev, 1))
points[0] = (0.0, 0.0, points[0][2], 1)       # the origin P01 on its node
points[5] = (10.0, 0.05, points[5][2], 1)     # the direction point P06
points.append((4.05, 3.96, 0.004, 1))          # X1: nearer to the node of row 2, position 2
points.append((30.0, 40.0, 5.0, 0))            # Z9: a candidate that is not ticked

cand = []
for a, b, dev, control in points:
    e = 500.0 + a * np.cos(phi) - b * np.sin(phi)
    n = 800.0 + a * np.sin(phi) + b * np.cos(phi)
    h = 50.0 + 0.015 * a - 0.008 * b + dev
    cand.append((e, n, h, control))
P = np.array([c[:3] for c in cand])
ctrl = np.array([c[3] for c in cand])
for i, c in enumerate(cand):
    print("P%d {%.17g, %.17g, %.17g, %d}" % (i, *c))

used = P[ctrl == 1]
centre = used.mean(axis=0)
normal = np.linalg.svd(used - centre)[2][2]
if normal[2] < 0:
    normal = -normal
print("NORMAL {%.17g, %.17g, %.17g}" % tuple(normal))
w = (P - centre) @ normal
print("W {%s}" % ", ".join("%.17g" % x for x in w))

def along_plane(d):
    return d - (d @ normal) * normal

O, D = 0, 5
ex = along_plane(P[D] - P[O])
ex /= np.linalg.norm(ex)
ey = np.cross(normal, ex)
gx = (P - P[O]) @ ex
gy = (P - P[O]) @ ey

def rnd(x):
    return int(np.sign(x) * np.floor(abs(x) + 0.5))

d1 = d2 = 2.0
left, right = gx[ctrl == 1].min(), gx[ctrl == 1].max()
bottom, top = gy[ctrl == 1].min(), gy[ctrl == 1].max()
g1 = -rnd(-left / d1) * d1
g2 = -rnd(-bottom / d2) * d2
rows = rnd((top - bottom) / d2) + 1
positions = rnd((right - left) / d1) + 1
print("GRID {%d, %d}" % (rows, positions))
gx -= g1
gy -= g2

cells = -np.ones((rows, positions), dtype=int)
node = -np.ones((len(P), 2), dtype=int)
for i in range(len(P)):
    if not ctrl[i]:
        continue
    r, p = rnd(gy[i] / d2), rnd(gx[i] / d1)
    if not (0 <= r < rows and 0 <= p < positions):
        continue
    j = cells[r, p]
    near = lambda k: np.hypot(gx[k] - p * d1, gy[k] - r * d2)
    if j >= 0 and near(j) < near(i):
        continue
    if j >= 0:
        node[j] = (-1, -1)
    cells[r, p] = i
    node[i] = (r, p)
for i in range(len(P)):
    print("NODE%d {%d, %d}" % (i, node[i][0], node[i][1]))
print("LOSERS {%d}" % int(sum(1 for i in range(len(P)) if ctrl[i] and node[i][0] < 0)))

def cell(r, p):
    return cells[r, p] if 0 <= r < rows and 0 <= p < positions else -1

def pair(i, a, b):
    if a < 0 or b < 0:
        return None
    d12 = np.linalg.norm(P[b] - P[a])
    da = np.linalg.norm(P[i] - P[a])
    db = np.linalg.norm(P[b] - P[i])
    ideal = w[a] + da / (da + db) * (w[b] - w[a])
    return [d12, da, db, ideal, w[i], w[i] - ideal, P[b][2] - P[a][2]]

def statistics(i, r, p, mode):
    along = pair(i, cell(r, p - 1), cell(r, p + 1)) if mode != 2 else None
    across = pair(i, cell(r - 1, p), cell(r + 1, p)) if mode != 1 else None
    if along and across:
        s = list(across)
        if abs(along[5]) >= abs(across[5]):
            s[3], s[5] = along[3], along[5]
        if abs(along[6]) >= abs(across[6]):
            s[6] = along[6]
        return s
    return along or across or [0.0, 0.0, 0.0, 0.0, w[i], 0.0, 0.0]

for mode in (1, 2, 3):
    for r in range(rows):
        for p in range(positions):
            i = cell(r, p)
            if i < 0:
                continue
            s = statistics(i, r, p, mode)
            print("S%d_%d_%d {%s}" % (mode, r, p, ", ".join("%.17g" % x for x in s)))

# The control project: C<case>_<k> east, north, Z, height valid of its k-th point (rows outer, positions inner);
# C<case>_COUNT the number of points. CORNERS the global east and north of the grid's corner nodes in the plane.
foot_O = P[O] - w[O] * normal
unit_factor = {0: 1000.0, 1: 100.0, 2: 10.0, 3: 1.0, 4: 1 / 0.0254, 5: 1 / 0.3048, 6: 1 / 0.9144}
cases = [  # source, unit, beyond only, at nodes, local grid, tolerance 1, tolerance 2
    (0, 3, 0, 0, 0, 0.01, 0.01),
    (3, 4, 1, 1, 0, 0.005, 0.004),
    (5, 0, 0, 0, 1, 0.01, 0.01),
    (1, 5, 1, 1, 1, 0.003, 0.02),
    (0, 1, 1, 0, 0, 0.012, 0.001),
]
for c, (source, unit, beyond, at_nodes, local, t1, t2) in enumerate(cases):
    mode = {0: 1, 1: 1, 2: 2, 3: 3, 4: 1, 5: 2, 6: 3}[source]
    tol = {1: t1, 2: t2, 3: min(t1, t2)}[mode]
    k = 0
    for r in range(rows):
        for p in range(positions):
            i = cell(r, p)
            if i < 0:
                continue
            s = statistics(i, r, p, mode)
            value = s[4] if source == 0 else (s[5] if source <= 3 else s[6])
            if beyond and tol >= abs(value):
                continue
            x, y = (p * d1, r * d2) if at_nodes else (gx[i], gy[i])
            if local:
                east, north = x, y
            else:
                g = foot_O + (x + g1) * ex + (y + g2) * ey + w[i] * normal
                east, north = g[0], g[1]
            valid = 0 if source >= 1 and s[0] < 0.001 else 1
            print("C%d_%d {%.17g, %.17g, %.17g, %d}" % (c, k, east, north, value * unit_factor[unit], valid))
            k += 1
    print("C%d_COUNT {%d}" % (c, k))
corners = []
for x, y in ((0, 0), ((positions - 1) * d1, 0), ((positions - 1) * d1, (rows - 1) * d2), (0, (rows - 1) * d2)):
    g = foot_O + (x + g1) * ex + (y + g2) * ey
    corners += [g[0], g[1]]
print("CORNERS {%s}" % ", ".join("%.17g" % v for v in corners))

# The list's marks: EXC<mode> the cells with a pair whose difference and whose height difference exceed the
# tolerance (0.004 m along the rows, 0.006 m across) by more than 1e-9.
for mode, tol in ((1, 0.004), (2, 0.006)):
    n_diff = n_dh = 0
    for r in range(rows):
        for p in range(positions):
            i = cell(r, p)
            if i < 0:
                continue
            s = statistics(i, r, p, mode)
            if s[0] <= 0.001:
                continue
            n_diff += abs(s[5]) > tol + 1e-9
            n_dh += abs(s[6]) > tol + 1e-9
    print("EXC%d {%d, %d}" % (mode, n_diff, n_dh))
