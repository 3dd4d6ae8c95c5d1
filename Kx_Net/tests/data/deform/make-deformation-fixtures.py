#!/usr/bin/python3
# Writes two epochs of a levelling network (10 benchmarks) and of a plan network (12 points, distances and
# directions), each epoch a network file in the layout of ../adjust/make-network-fixtures.py, with one point moved
# 8 mm in epoch 2, and the deformation analysis of the two epochs computed with numpy/scipy: both epochs linearised
# at epoch 1's point-store coordinates (a point only epoch 2 has keeps its own), free networks without control
# records, unknowns numbered as the network numbers them (coordinate components in network order, then the
# orientations of the direction sets). Then:
# - the reduced systems: the unknowns of the homologous points kept in pair order, the others eliminated (Schur
#   complement N_hh - N_ho inv(N_oo) N_oh, n_h - N_ho inv(N_oo) n_o);
# - Q = numpy.linalg.pinv of each reduced N, x = Q n, Qdd = Q1 + Q2, Pdd = pinv(Qdd), d = x2 - x1, Omega = d'Pdd d,
#   h = n - D, theta2 = Omega / h, T = theta2 / sigma^2 with the pooled sigma, F = scipy.stats.f.ppf(1 - alpha);
# - the equal-accuracy test (s1^2 / s2^2 against f.ppf(alpha / 2) and f.ppf(1 - alpha / 2));
# - the localisation: per step the contribution w = dB'PBB dB of each remaining point (dB = d_B + inv(PBB) PBS d_S),
#   the largest removed (the Schur complement on the rest), its test T = R / u / sigma^2 against F(u, f1 + f2);
# - the displacements of the displaced points in the datum of the stable ones, their cofactors QBB, the relative
#   confidence ellipses (factor sqrt(2 F(2, f1 + f2, 1 - alpha))).
# Run in this folder: /usr/bin/python3 make-deformation-fixtures.py
#
# - with reference points (deform-<name>-objects.txt: epoch 1's control records name them), the other pairs as
#   object points: removed first and always passed on, flagged by their ratio against scipy.stats.t.ppf;
# - the scale check of the plan networks: epoch 2's distances against epoch 1's coordinates in ppm, weighted means.
#
# Result layout (deform-<name>.txt): "alpha a", "pairs p", "defect D", "redundancy f1 f2", "sigma s1 s2 pooled",
# "accuracy T Flow Fhigh", "omega value", "theta2 value", "test T F", "objects name ...", "step name w R u T F
# flag" (removal order, the listed steps), "displaced name ..." (the points passed on, name order), "flag name
# ratio Y|N", "shift name dx dy dz", "sigmas name sx sy sz", "ellipse name bearing A B", "reduced1 i j value" /
# "reduced2 ..." (i <= j, from 0), "rhs1 i value" / "rhs2 ...", "distance A B DCALC DMEAS DPPM stable",
# "scale SCALE1 SIGMA1 SCALE2 SIGMA2".
import importlib.util

import numpy as np
from scipy import stats

spec = importlib.util.spec_from_file_location("netfixtures", "../adjust/make-network-fixtures.py")
fx = importlib.util.module_from_spec(spec)
spec.loader.exec_module(fx)

RHO = 63.66197723
ALPHA = 0.05
rng = np.random.default_rng(20270103)


def write_network(net, path):
    # epoch 1 names its reference points by control records (which a free epoch adjustment leaves out)
    with open(path, "w") as out:
        out.write("# written by make-deformation-fixtures.py: /usr/bin/python3 make-deformation-fixtures.py\n")
        out.write("dimension %d\ntitle %s\nsigma0 %.17g\n" % (net.d, net.title, 0.001))
        out.write("defects 0 0 0 0 0 0 0\n")
        for name, p in zip(net.names, net.store):
            out.write("point %s %.17g %.17g %.17g\n" % (name, p[0], p[1], p[2]))
        for name in getattr(net, "reference", []):
            for c in ([3] if net.d == 1 else [1, 2]):
                out.write("obs 1 0 %d %d 0 0\n" % (net.names.index(name) + 1, c))
        for o in net.obs:
            out.write("obs %d %d %d %d %.17g %.17g\n" % o)
        if net.sets:
            out.write("sets %s\n" % " ".join(str(s) for s in net.sets))


def levelling_epoch(epoch, true, moved):
    names = sorted(true) + (["B11"] if epoch == 1 else ["B12"])
    heights = dict(true)
    heights["B11"] = 101.25
    heights["B12"] = 97.80
    if epoch == 2:
        heights[moved] += 0.008
    net = fx.Network(1, "Levelling%d" % epoch)
    for k in names:
        # epoch 2's store lies a few millimetres off epoch 1's: the alignment has something to move
        off = rng.uniform(-0.03, 0.03) if epoch == 1 else rng.uniform(-0.004, 0.004)
        net.point(k, 0.0, 0.0, heights[k] + off)
    idx = {k: i + 1 for i, k in enumerate(names)}
    extra = names[-1]
    legs = [("B01", "B02"), ("B02", "B03"), ("B03", "B04"), ("B04", "B05"), ("B05", "B06"), ("B06", "B07"),
            ("B07", "B08"), ("B08", "B09"), ("B09", "B10"), ("B10", "B01"), ("B01", "B05"), ("B03", "B08"),
            ("B02", "B07"), ("B04", "B09"), ("B06", "B10"), ("B01", extra), ("B06", extra)]
    for a, b in sorted(legs, key=lambda ab: (idx[ab[0]], idx[ab[1]])):
        sigma = 0.0008 + 0.0006 * rng.random()
        net.obs.append((6, 0, idx[a], idx[b], heights[b] - heights[a] + rng.normal(0, sigma), sigma))
    return net


def plan_epoch(epoch, true, moved):
    names = sorted(true)
    pos = {k: list(v) for k, v in true.items()}
    if epoch == 2:
        pos[moved][0] += 0.0048
        pos[moved][1] -= 0.0064
    net = fx.Network(2, "Plan%d" % epoch)
    for k in names:
        s = 0.05 if epoch == 1 else 0.004
        net.point(k, pos[k][0] + rng.uniform(-s, s), pos[k][1] + rng.uniform(-s, s), 0.0)
    idx = {k: i + 1 for i, k in enumerate(names)}
    near = {}
    for a in names:
        others = sorted((np.hypot(pos[b][0] - pos[a][0], pos[b][1] - pos[a][1]), b) for b in names if b != a)
        near[a] = [b for _, b in others[:5]]
    dists = sorted({tuple(sorted((a, b))) for a in names for b in near[a][:4]}, key=lambda t: (idx[t[0]], idx[t[1]]))
    for a, b in dists:
        d = np.hypot(pos[b][0] - pos[a][0], pos[b][1] - pos[a][1])
        net.obs.append((3, 0, idx[a], idx[b], d + rng.normal(0, 0.0015), 0.0015))
    for k, station in enumerate(names):
        orientation = 23.0 * k + 7.5
        for t in near[station]:
            value = (fx.bearing(pos[t][0] - pos[station][0], pos[t][1] - pos[station][1]) - orientation
                     + rng.normal(0, 0.0004)) % 400.0
            net.obs.append((4, 0, idx[station], idx[t], value, 0.0004))
        net.sets.append(len(near[station]))
    return net


def normals(net, P):
    net.setup()
    rows = net.rows(P)
    A, l, w = net.design(rows, 0.001)
    N = A.T @ (w[:, None] * A)
    n = A.T @ (w * l)
    pll = float(l @ (w * l))
    return N, n, pll


def redundancy(net, c):
    count = lambda t: sum(1 for o in net.obs if o[0] == t)
    if net.d == 1:
        return c + count(6) - len(net.names)
    return c + count(3) + count(4) - 2 * len(net.names) - net.R


def epoch_system(net, P, pairs):
    N, n, pll = normals(net, P)
    u = N.shape[0]
    k = int(np.linalg.matrix_rank(N))
    Q = np.linalg.pinv(N)
    x = Q @ n
    pvv = max(pll - float(n @ x), 0.0)
    r = redundancy(net, u - k)
    d = net.d
    keep = [d * p + c for p in pairs for c in range(d)]
    other = [i for i in range(u) if i not in keep]
    Nhh, Nho, Noo = N[np.ix_(keep, keep)], N[np.ix_(keep, other)], N[np.ix_(other, other)]
    B = np.linalg.inv(Noo) if other else np.zeros((0, 0))
    Nr = Nhh - Nho @ B @ Nho.T if other else Nhh
    nr = n[keep] - Nho @ B @ n[other] if other else n[keep]
    return Nr, nr, np.sqrt(pvv / r), r, u - k


def largest_contribution(P, dv, i, dim, objects=()):
    best, best_w = 0, 0.0
    best_object, object_w = -1, 0.0
    for e in range(i):
        b = list(range(e * dim, e * dim + dim))
        s = [j for j in range(i * dim) if j not in b]
        Pbb = P[np.ix_(b, b)]
        dB = dv[b] + np.linalg.inv(Pbb) @ P[np.ix_(b, s)] @ dv[s]
        w = float(dB @ Pbb @ dB)
        if w > best_w:
            best, best_w = e, w
        if e in objects and w > object_w:
            best_object, object_w = e, w
    if best_object >= 0 and best_object != best:
        return best_object, object_w
    return best, best_w


def analyse(name, nets, pair_names, reference=None):
    # reference None: mode 1 (every pair alike); else mode 2 with the other pairs as object points
    e1, e2 = nets
    dim = e1.d
    index1 = {k: i for i, k in enumerate(e1.names)}
    index2 = {k: i for i, k in enumerate(e2.names)}
    pairs1 = [index1[k] for k in pair_names]
    pairs2 = [index2[k] for k in pair_names]
    P1 = [list(p) for p in e1.store]
    P2 = [list(p) for p in e2.store]
    for k in pair_names:  # the alignment: epoch 2's homologous points take epoch 1's coordinates
        P2[index2[k]] = list(P1[index1[k]])
    N1, n1, s1, f1, D = epoch_system(e1, P1, pairs1)
    N2, n2, s2, f2, _ = epoch_system(e2, P2, pairs2)
    T0 = s1**2 / s2**2
    flow, fhigh = stats.f.ppf(ALPHA / 2, f1, f2), stats.f.ppf(1 - ALPHA / 2, f1, f2)
    sigma = np.sqrt((s1**2 * f1 + s2**2 * f2) / (f1 + f2))
    Q1, Q2 = np.linalg.pinv(N1), np.linalg.pinv(N2)
    x1, x2 = Q1 @ n1, Q2 @ n2
    Pdd = np.linalg.pinv(Q1 + Q2)
    dv = x2 - x1
    omega = float(dv @ Pdd @ dv)
    nu = dim * len(pair_names)
    h = nu - D
    theta2 = omega / h
    T = theta2 / sigma**2
    F = stats.f.ppf(1 - ALPHA, h, f1 + f2)
    objects = [k for k in pair_names if reference is not None and k not in reference]
    out = open("deform-%s.txt" % name, "w")
    out.write("# written by make-deformation-fixtures.py: /usr/bin/python3 make-deformation-fixtures.py\n")
    out.write("alpha %.17g\npairs %d\ndefect %d\nredundancy %d %d\n" % (ALPHA, len(pair_names), D, f1, f2))
    out.write("sigma %.17g %.17g %.17g\n" % (s1, s2, sigma))
    out.write("accuracy %.17g %.17g %.17g\n" % (T0, flow, fhigh))
    out.write("omega %.17g\ntheta2 %.17g\ntest %.17g %.17g\n" % (omega, theta2, T, F))
    out.write("objects %s\n" % " ".join(objects))
    for tag, N, n in (("1", N1, n1), ("2", N2, n2)):
        for i in range(nu):
            for j in range(i, nu):
                out.write("reduced%s %d %d %.17g\n" % (tag, i, j, N[i, j]))
        for i in range(nu):
            out.write("rhs%s %d %.17g\n" % (tag, i, n[i]))
    # localisation: object points first (their steps are not listed), then the reference points
    P, d, names = Pdd.copy(), dv.copy(), list(pair_names)
    R = omega
    displaced, passed = [], []
    for r in range(len(pair_names)):
        i = len(pair_names) - r
        v, w = largest_contribution(P, d, i, dim, [j for j, k in enumerate(names) if k in objects])
        u = i * dim - D
        Tst, Fst = (R / u / sigma**2, stats.f.ppf(1 - ALPHA, u, f1 + f2)) if u >= 1 else (0.0, 0.0)
        flag = "Y" if Tst > Fst else "N"
        if flag == "Y":
            displaced.append(names[v])
        if flag == "Y" or names[v] in objects:
            passed.append(names[v])
        if r >= len(objects):
            out.write("step %s %.17g %.17g %d %.17g %.17g %s\n" % (names[v], w, R, u, Tst, Fst, flag))
        b = list(range(v * dim, v * dim + dim))
        s = [j for j in range(i * dim) if j not in b]
        P = P[np.ix_(s, s)] - P[np.ix_(s, b)] @ np.linalg.inv(P[np.ix_(b, b)]) @ P[np.ix_(b, s)]
        d = d[s]
        names = names[:v] + names[v + 1:]
        R -= w
    passed.sort()
    out.write("displaced %s\n" % " ".join(passed))
    t = stats.t.ppf(1 - ALPHA / 2, f1 + f2)
    if passed:
        B = [dim * pair_names.index(k) + c for k in passed for c in range(dim)]
        S = [j for j in range(nu) if j not in B]
        Qbb = np.linalg.inv(Pdd[np.ix_(B, B)])
        dB = dv[B] + Qbb @ Pdd[np.ix_(B, S)] @ dv[S]
        E = np.sqrt(2 * stats.f.ppf(1 - ALPHA, 2, f1 + f2))
        for j, k in enumerate(passed):
            c = [dB[j * dim + m] for m in range(dim)]
            sd = [sigma * np.sqrt(Qbb[j * dim + m, j * dim + m]) for m in range(dim)]
            if dim == 1:
                ratio = abs(c[0]) / sd[0]
            else:
                L = np.hypot(c[0], c[1])
                ratio = L / np.sqrt((c[0]**2 * sd[0]**2 + c[1]**2 * sd[1]**2) / L**2)
            flag = ("Y" if ratio > t else "N") if k in objects else ("Y" if k in displaced else "N")
            out.write("flag %s %.17g %s\n" % (k, ratio, flag))
            if dim == 1:
                out.write("shift %s 0 0 %.17g\nsigmas %s 0 0 %.17g\n" % (k, c[0], k, sd[0]))
                out.write("ellipse %s 0 %.17g %.17g\n" % (k, sd[0] * E, sd[0] * E))
                continue
            out.write("shift %s %.17g %.17g 0\nsigmas %s %.17g %.17g 0\n" % (k, c[0], c[1], k, sd[0], sd[1]))
            qxx, qyy, qxy = Qbb[j * 2, j * 2], Qbb[j * 2 + 1, j * 2 + 1], Qbb[j * 2, j * 2 + 1]
            wq = np.sqrt(4 * qxy**2 + (qxx - qyy)**2)
            A = sigma * np.sqrt((qxx + qyy + wq) / 2) * E
            Bm = sigma * np.sqrt(max((qxx + qyy - wq) / 2, 0.0)) * E
            phi = fx.bearing(2 * qxy, qyy - qxx) / 2
            out.write("ellipse %s %.17g %.17g %.17g\n" % (k, phi, A, Bm))
    if dim == 2:
        scale_check(out, e2, P1, index1, passed, objects)
    out.close()


def weighted(values):
    if not values:
        return None
    v = np.array([a for a, _ in values])
    w = 1 / np.array([max(s, 1.1e-7) for _, s in values])**2
    mean = float(w @ v / w.sum())
    t = float(w @ (v - mean)**2)
    sig = 0.0 if len(values) < 2 or t < 1e-16 else np.sqrt(t / w.sum() / (len(values) - 1))
    return mean, sig


def scale_check(out, e2, P1, index1, passed, objects):
    # the horizontal distances of epoch 2 against epoch 1's coordinates: ppm per record, weights s / D * 1000
    stable, every = [], []
    for o in e2.obs:
        if o[0] != 3:
            continue
        a, b = e2.names[o[2] - 1], e2.names[o[3] - 1]
        if a not in index1 or b not in index1 or a in objects or b in objects:
            continue
        pa, pb = P1[index1[a]], P1[index1[b]]
        dcalc = np.hypot(pb[0] - pa[0], pb[1] - pa[1])
        dppm = (dcalc - o[4]) / dcalc * 1e6
        weight = abs(o[5]) / dcalc * 1000
        fix = a not in passed and b not in passed
        every.append((dppm, weight))
        if fix:
            stable.append((dppm, weight))
        out.write("distance %s %s %.17g %.17g %.17g %d\n" % (a, b, dcalc, o[4], dppm, fix))
    out.write("scale %.17g %.17g %.17g %.17g\n" % (weighted(stable) + weighted(every)))


def main():
    true_h = {"B%02d" % (i + 1): 100.0 + 3.0 * np.sin(i) + 0.1 * i for i in range(10)}
    lev = [levelling_epoch(e, true_h, "B07") for e in (1, 2)]
    lev[0].reference = ["B01", "B02", "B03", "B04", "B05"]
    for e, net in enumerate(lev, 1):
        write_network(net, "level-%d.txt" % e)
    analyse("level", lev, sorted(true_h))
    analyse("level-objects", lev, sorted(true_h), lev[0].reference)
    true_p = {}
    for i in range(12):
        a = 2 * np.pi * i / 12
        r = 300.0 + 80.0 * (i % 3)
        true_p["P%02d" % (i + 1)] = (5000.0 + r * np.sin(a), 8000.0 + r * np.cos(a))
    plan = [plan_epoch(e, true_p, "P05") for e in (1, 2)]
    plan[0].reference = ["P01", "P02", "P03", "P04", "P05", "P06"]
    for e, net in enumerate(plan, 1):
        write_network(net, "plan-%d.txt" % e)
    analyse("plan", plan, sorted(true_p))
    analyse("plan-objects", plan, sorted(true_p), plan[0].reference)


if __name__ == "__main__":
    main()
