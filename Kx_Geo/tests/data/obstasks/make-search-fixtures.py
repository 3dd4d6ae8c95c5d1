#!/usr/bin/python3
# Writes search.txt: 2,000 random points (mm coordinates, some without height or position) with planted pairs, and
# for each search case every match found by brute force over all pairs with numpy (python3-numpy).
# Run in this folder: /usr/bin/python3 make-search-fixtures.py
# Lines: "P x y z validity" per point (index = line order); "C kind value tolerance reference [extra] | matches",
# matches separated by ';', each "first second value deviation" (direction: "point -1 along across angle").
# Kinds: hz (plan distance), slope, height, vector (extra "dy dz ty tz"; value/tolerance are dx/tx), azimuth
# (reference = station, value = bearing in gon). Heights are whole millimetres, so the height cases search
# values and bounds off the millimetre, where no rise lies on a bound. Order: the sweep order of the searches - by the first point's
# rank in easting (distances, vectors: x) or height, then the second's; with a reference point by point index.
import numpy as np

rng = np.random.default_rng(7802)
N = 2000
x = np.round(rng.uniform(5000.0, 6500.0, N), 3)
y = np.round(rng.uniform(2000.0, 3500.0, N), 3)
z = np.round(rng.uniform(100.0, 150.0, N), 3)
v = np.full(N, 7)
v[rng.choice(N, 100, replace=False)] = 3  # no height
v[rng.choice(N, 40, replace=False)] = 4   # height only


def plant(a, b, dx, dy, dz):
    x[b], y[b], z[b] = x[a] + dx, y[a] + dy, z[a] + dz
    v[a] = v[b] = 7


# planted pairs: plan 100 m, slope 100 m, rise 15 m, a vector, points on a sight, two coincident points
for k in range(10):
    plant(100 + 2 * k, 101 + 2 * k, 60.0, 80.0 + 0.001 * (k - 5), 0.0)
for k in range(6):
    plant(17, 300 + k, 100.0 * np.sin(k), 100.0 * np.cos(k) - 0.002 * k, 0.0)
for k in range(5):
    plant(400 + 2 * k, 401 + 2 * k, 0.0, 99.0, 14.1067 - 0.01 * k)
for k in range(5):
    plant(500 + 2 * k, 501 + 2 * k, 30.0 + 0.01 * k, -40.0, 2.5)
plant(600, 601, 0.01, 0.0, 0.0)
x[5], y[5], v[5] = 5700.0, 2700.0, 7
for k in range(6):
    b = 700 + k
    along, across = 50.0 * (k + 1), (-0.4, 0.0, 0.3, 0.49, -0.2, 0.1)[k]
    sight = 50.0 * np.pi / 200.0
    x[b] = np.round(x[5] + along * np.sin(sight) + across * np.cos(sight), 3)
    y[b] = np.round(y[5] + along * np.cos(sight) - across * np.sin(sight), 3)
    v[b] = 7
x, y, z = np.round(x, 3), np.round(y, 3), np.round(z, 3)


def has(mask):
    return (v & mask) == mask


def rank_by(key, mask):
    order = [i for i in np.argsort(key, kind="stable") if has(mask)[i]]
    rank = np.full(N, -1)
    rank[order] = np.arange(len(order))
    return order, rank


def distance_case(D, T, ref, spatial):
    mask = 7 if spatial else 3
    lo, hi = (0.0 if D < T else D - T), D + T
    dz = (z[None, :] - z[:, None]) if spatial else 0.0
    d = np.sqrt((x[None, :] - x[:, None]) ** 2 + (y[None, :] - y[:, None]) ** 2 + dz ** 2)
    ok = (d >= lo) & (d <= hi) & has(mask)[:, None] & has(mask)[None, :]
    np.fill_diagonal(ok, False)
    if ref >= 0:
        return [(ref, b, d[ref, b], D - d[ref, b]) for b in range(N) if ok[ref, b]]
    _, rank = rank_by(x, mask)
    pairs = [(a, b) for a, b in zip(*np.nonzero(ok)) if rank[b] > rank[a]]
    pairs.sort(key=lambda p: (rank[p[0]], rank[p[1]]))
    return [(a, b, d[a, b], D - d[a, b]) for a, b in pairs]


def height_case(D, T, ref):
    T = abs(T)
    rise = z[None, :] - z[:, None]
    ok = (rise >= D - T) & (rise <= D + T) & has(4)[:, None] & has(4)[None, :]
    np.fill_diagonal(ok, False)
    if ref >= 0:
        return [(ref, b, rise[ref, b], D - rise[ref, b]) for b in range(N) if ok[ref, b]]
    _, rank = rank_by(z, 4)
    pairs = sorted(zip(*np.nonzero(ok)), key=lambda p: (rank[p[0]], rank[p[1]]))
    return [(a, b, rise[a, b], D - rise[a, b]) for a, b in pairs]


def vector_case(delta, tol, ref):
    tol = np.abs(tol)
    dev = [delta[i] - (c[None, :] - c[:, None]) for i, c in enumerate((x, y, z))]
    ok = has(7)[:, None] & has(7)[None, :]
    for i in range(3):
        ok &= np.abs(dev[i]) <= tol[i]
    np.fill_diagonal(ok, False)
    _, rank = rank_by(x, 7)
    pairs = [p for p in zip(*np.nonzero(ok)) if ref < 0 or p[0] == ref]
    pairs.sort(key=lambda p: (rank[p[0]], rank[p[1]]))
    return [(a, b, 0.0, np.sqrt(sum(dev[i][a, b] ** 2 for i in range(3)))) for a, b in pairs]


def azimuth_case(s, bearing, T):
    t = bearing * np.pi / 200.0
    dx, dy = x - x[s], y - y[s]
    along, across = dx * np.sin(t) + dy * np.cos(t), dx * np.cos(t) - dy * np.sin(t)
    rows = []
    for j in np.nonzero((along >= 0) & (np.abs(across) <= T) & has(3))[0]:
        if j == s:
            continue
        angle = -np.arctan2(across[j], along[j]) * 200.0 / np.pi
        rows.append((j, -1, np.hypot(along[j], across[j]), across[j], angle))
    return rows


def line(head, rows):
    return head + " | " + ";".join(" ".join("%.10f" % c if isinstance(c, float) else str(int(c)) for c in r)
                                   for r in rows)


with open("search.txt", "w") as out:
    out.write("# numpy %s brute force over all pairs; written by make-search-fixtures.py\n" % np.__version__)
    for i in range(N):
        out.write("P %.3f %.3f %.3f %d\n" % (x[i], y[i], z[i], v[i]))
    cases = [
        ("C hz 100 0.05 -1", distance_case(100.0, 0.05, -1, False)),
        ("C hz 100 0.05 17", distance_case(100.0, 0.05, 17, False)),
        ("C hz 0.02 0.05 -1", distance_case(0.02, 0.05, -1, False)),
        ("C slope 100 0.05 -1", distance_case(100.0, 0.05, -1, True)),
        ("C height 15.0002 0.005 -1", height_case(15.0002, 0.005, -1)),
        ("C height -15.0002 -0.005 -1", height_case(-15.0002, -0.005, -1)),
        ("C height 0.0004 0.003 -1", height_case(0.0004, 0.003, -1)),
        ("C height 15.0002 0.005 400", height_case(15.0002, 0.005, 400)),
        ("C vector 30 0.1 -1 -40 2.5 0.1 0.1", vector_case((30.0, -40.0, 2.5), (0.1, 0.1, 0.1), -1)),
        ("C vector 30 0.1 502 -40 2.5 0.1 0.1", vector_case((30.0, -40.0, 2.5), (0.1, 0.1, 0.1), 502)),
        ("C azimuth 50 0.5 5", azimuth_case(5, 50.0, 0.5)),
        ("C azimuth 250 0.5 5", azimuth_case(5, 250.0, 0.5)),
    ]
    for head, rows in cases:
        out.write(line(head, rows) + "\n")
        print(head, len(rows))
