#!/usr/bin/python3
# Writes the fixtures of the matrix file and of the non-observed distances with numpy:
#   matrix-plan.txt   a plan network of four points (one with weighted easting and northing control records, two
#                     direction sets, distances) in the layout of make-network-fixtures.py, and the equations of its
#                     first Gauss-Newton step: "A r a1 .. au" (row r of the design matrix in the order the network
#                     library builds its rows: control records, distances, directions set by set, gyro azimuths), "w r weight",
#                     "l r misclosure", "N i n1 .. nu" (N = A' P A), "n i value" (A' P l), "Q i q1 .. qu" (N^-1),
#                     "x i value" (Q n), "R r record" (the table record of row r).
#   matrix-spatial.txt the same for the first step of spatial.txt (slope distances with their scale, directions,
#                     a levelled height difference, zenith angles; numpy's rows in its own order of the kinds).
#   nonobserved-<name>.txt for plan.txt and spatial.txt adjusted as make-network-fixtures.py does (two steps):
#                     "s0 value" (sqrt([pvv] / f)), "factor p k" (sqrt(2 F(2, f; p)) from scipy.stats), then per pair
#                     "pair first second kind distance sigma qff" with g the kind's observation row between the
#                     adjusted points (group 0: constant and scale of group 0 included) and qff = g' Q g, and for
#                     horizontal pairs "ellipse first second major minor bearing" of the 2x2 cofactor matrix of the
#                     coordinate difference by numpy.linalg.eigh (standard ellipse with s0; bearing of the major
#                     eigenvector clockwise from north, gon 0 to 200).
# Run in this folder: /usr/bin/python3 make-matrix-fixtures.py
import importlib.util

import numpy as np
from scipy import stats

spec = importlib.util.spec_from_file_location("netfixtures", "make-network-fixtures.py")
fx = importlib.util.module_from_spec(spec)
spec.loader.exec_module(fx)
RHO = fx.RHO
HEADER = "# written by make-matrix-fixtures.py: /usr/bin/python3 make-matrix-fixtures.py\n"


def matrix_plan():
    net = fx.Network(2, "Matrix")
    true = {"A": (500.0, 800.0), "B": (860.0, 760.0), "C": (910.0, 1130.0), "D": (540.0, 1210.0)}
    off = {"A": (0.0, 0.0), "B": (0.031, -0.012), "C": (-0.022, 0.027), "D": (0.015, 0.019)}
    for k, (e, n) in true.items():
        net.point(k, e + off[k][0], n + off[k][1], 0.0)
    idx = {k: i + 1 for i, k in enumerate(true)}
    net.obs.append((1, 0, idx["A"], 1, 0.0, 0.005))
    net.obs.append((1, 0, idx["A"], 2, 0.0, 0.005))
    rng = np.random.default_rng(71)
    for a, b in (("A", "B"), ("A", "C"), ("A", "D"), ("B", "C"), ("C", "D")):
        (ea, na), (eb, nb) = true[a], true[b]
        net.obs.append((3, 0, idx[a], idx[b], np.hypot(eb - ea, nb - na) + rng.normal(0, 0.002), 0.002))
    for k, (station, targets) in enumerate((("A", ["B", "C", "D"]), ("C", ["D", "A", "B"]))):
        orientation = 53.21 + 101.0 * k
        es, ns = true[station]
        for t in targets:
            et, nt = true[t]
            value = (fx.bearing(et - es, nt - ns) - orientation + rng.normal(0, 0.0005)) % 400.0
            net.obs.append((4, 0, idx[station], idx[t], value, 0.0005))
        net.sets.append(len(targets))
    # A gyro azimuth fixes the rotation that one control point and the direction sets leave open.
    (ea, na), (eb, nb) = true["A"], true["B"]
    net.obs.append((5, 0, idx["A"], idx["B"], fx.bearing(eb - ea, nb - na) + rng.normal(0, 0.001), 0.001))
    write_first_run(net, 0.001, "matrix-plan.txt")


def write_first_run(net, sigma0, path):
    net.adjust(sigma0, runs=1)
    rows = net.last_rows
    A, w = net.A, net.w
    l = np.array([dl for _, _, dl, _ in rows])
    N = A.T @ (w[:, None] * A)
    n = A.T @ (w * l)
    assert np.linalg.cond(N) < 1e10
    Q = np.linalg.inv(N)
    x = Q @ n
    with open(path, "w") as out:
        out.write(HEADER)
        out.write("dimension %d\ntitle %s\nsigma0 %.17g\ndefects 0 0 0 0 0 0 0\n" % (net.d, net.title, sigma0))
        for k, v in sorted(net.settings.items()):
            out.write("setting %d %d\n" % (k, v))
        for name, p in zip(net.names, net.store):
            out.write("point %s %.17g %.17g %.17g\n" % (name, p[0], p[1], p[2]))
        for o in net.obs:
            out.write("obs %d %d %d %d %.17g %.17g\n" % o)
        if net.sets:
            out.write("sets %s\n" % " ".join(str(s) for s in net.sets))
        out.write("u %d\n" % net.u)
        for r in range(A.shape[0]):
            out.write("R %d %d\n" % (r + 1, rows[r][0]))
            out.write("A %d %s\n" % (r + 1, " ".join("%.17g" % v for v in A[r])))
            out.write("w %d %.17g\n" % (r + 1, w[r]))
            out.write("l %d %.17g\n" % (r + 1, l[r]))
        for i in range(net.u):
            out.write("N %d %s\n" % (i + 1, " ".join("%.17g" % v for v in N[i])))
            out.write("n %d %.17g\n" % (i + 1, n[i]))
            out.write("Q %d %s\n" % (i + 1, " ".join("%.17g" % v for v in Q[i])))
            out.write("x %d %.17g\n" % (i + 1, x[i]))


def spatial_first_run():
    net, sigma0 = fx.read_network("spatial.txt")
    write_first_run(net, sigma0, "matrix-spatial.txt")


def pair_row(net, P, a, b, kind):
    # The row of the kind's observation between network points a and b (from 1) at the coordinates P.
    d = net.d
    de = P[b - 1][0] - P[a - 1][0]
    dn = P[b - 1][1] - P[a - 1][1]
    dh = P[b - 1][2] - P[a - 1][2] if d != 2 else 0.0
    hd = np.hypot(de, dn)
    s = np.sqrt(hd * hd + dh * dh)
    base = d * len(net.names)
    extra = []
    if kind == 1:
        c = [0.0, 0.0, -1.0]
    elif kind == 2:
        c = [-de / hd, -dn / hd, 0.0]
        if net.const.get(0, 0):
            extra.append((base + net.const[0], -1.0))
        if net.scale.get(0, 0):
            extra.append((base + net.C + net.scale[0], -hd / 1000.0))
    elif kind == 3:
        c = [-de / s, -dn / s, -dh / s]
        if net.slope.get(0, 0):
            extra.append((base + net.C + net.S + net.R + net.slope[0], -s / 1000.0))
    elif kind == 4:
        c = [-1.0, 0.0, 0.0]
    else:
        c = [0.0, -1.0, 0.0]
    g = np.zeros(net.u)
    comps = [2] if d == 1 else list(range(d))
    for k in comps:
        for point, sign in ((a, 1.0), (b, -1.0)):
            slot = point if d == 1 else d * (point - 1) + k + 1
            u = net.unknown(slot)
            if u:
                g[u - 1] += sign * c[k]
    for slot, value in extra:
        u = net.unknown(slot)
        if u:
            g[u - 1] += value
    dist = {1: abs(dh), 2: hd, 3: s, 4: abs(de), 5: abs(dn)}[kind]
    return g, dist


def nonobserved(name, pairs, level):
    net, sigma0 = fx.read_network(name)
    net.adjust(sigma0)
    P, Q = net.final, net.Q
    s0 = np.sqrt(net.pvv / net.r)
    k = np.sqrt(2 * stats.f.ppf(level, 2, net.r))
    with open("nonobserved-" + name, "w") as out:
        out.write(HEADER)
        out.write("s0 %.17g\nfactor %.17g %.17g\n" % (s0, level, k))
        for a, b, kind in pairs:
            g, dist = pair_row(net, P, a, b, kind)
            qff = float(g @ Q @ g)
            out.write("pair %d %d %d %.17g %.17g %.17g\n" % (a, b, kind, dist, s0 * np.sqrt(qff), qff))
            if kind != 2:
                continue
            # The 2x2 cofactors of the coordinate difference (east, north) from the difference operator.
            D = np.zeros((2, net.u))
            for c in range(2):
                for point, sign in ((a, -1.0), (b, 1.0)):
                    u = net.unknown(net.d * (point - 1) + c + 1)
                    if u:
                        D[c, u - 1] += sign
            C = D @ Q @ D.T
            values, vectors = np.linalg.eigh(C)
            ve, vn = vectors[0, 1], vectors[1, 1]
            bearing = (np.arctan2(ve, vn) * RHO) % 200.0
            major, minor = np.sqrt(max(values[1], 0.0)) * s0, np.sqrt(max(values[0], 0.0)) * s0
            out.write("ellipse %d %d %.17g %.17g %.17g\n" % (a, b, major, minor, bearing))


if __name__ == "__main__":
    matrix_plan()
    spatial_first_run()
    # plan.txt: P1 and P2 fixed, P3 weighted; P6 lies west of P4.
    nonobserved("plan.txt", [(1, 2, 2), (3, 5, 2), (4, 6, 2), (4, 6, 4), (4, 6, 5), (2, 5, 2)], 0.95)
    nonobserved("spatial.txt", [(1, 4, 1), (3, 5, 3), (2, 4, 3), (4, 5, 2)], 0.95)
