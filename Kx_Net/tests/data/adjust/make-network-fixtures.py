#!/usr/bin/python3
# Writes the networks levelling.txt, plan.txt and free.txt and the results of adjusting each with numpy: two
# Gauss-Newton steps from the same provisional coordinates (the point-store coordinates), observation rows as the
# network library defines them (rho = 63.66197723 gon per radian, bearings clockwise from north), weights
# sigma0^2/sigma^2, a weighted control component observing its point-store value (misclosure given minus
# provisional, linearised where the point is), and for the free network the minimum-norm solution
# numpy.linalg.pinv(N) @ n in each step. weighted-plan.txt is a plan network whose weighted control points stand
# decimetres from where the observations put them: Gauss-Newton steps until the coordinates stand still, checked
# against scipy.optimize.least_squares on the same observations (the same minimum of [pvv]).
# Run in this folder: /usr/bin/python3 make-network-fixtures.py
#
# File layout: "dimension d", "title t", "sigma0 s", "setting kind value", "defects f1 .. f7" (the datum conditions
# to add), "point name east north height" (point-store coordinates), "obs type group from to value sigma" (from and to
# network index + 1; for type 1 `to` is the component), "sets n1 n2 ..." (direction-set sizes); then the results:
# "u", "redundancy", "pvv", "s0", "bounds lower upper" (global test at alpha 0.05, scipy.stats.chi2; "bounds10" at
# alpha 0.10),
# "coord name east north height" (after the two steps), "residual record v" (of the second step),
# "cofactor k m q" (unknowns from 1; the inverse or pseudo-inverse of N of the second step).
import numpy as np
from scipy import stats

RHO = 63.66197723
rng = np.random.default_rng(20261219)


def bearing(de, dn):
    if abs(de) <= 1e-18 and abs(dn) <= 1e-18:
        return 0.0
    a = np.arctan2(de, dn) * RHO
    return a + 400.0 if a < 0 else a


def reduce_angle(x):
    return x - 400.0 * np.round(x / 400.0)


def components(d):
    return {1: [2], 2: [0, 1], 3: [0, 1, 2]}[d]


class Network:
    def __init__(self, d, title):
        self.d, self.title = d, title
        self.names, self.store = [], []
        self.obs = []  # (type, group, from, to, value, sigma)
        self.sets = []
        self.settings = {}
        self.defects = [0] * 7
        self.datum = None  # the datum points of the conditions (indices from 0); None for all points

    def point(self, name, e, n, h):
        self.names.append(name)
        self.store.append([e, n, h])

    # --- numbering ---
    def setup(self):
        d, n = self.d, len(self.names)
        controls = [o for o in self.obs if o[0] == 1]
        self.fixed = sorted(self.control_slot(o) for o in controls if abs(o[5]) < 1e-6)
        self.first_control = {}
        for i, o in enumerate(self.obs):
            if o[0] == 1:
                self.first_control.setdefault(self.control_slot(o), i)
        groups = sorted({o[1] for o in self.obs if o[0] == 3})
        self.const = {g: (1 if self.settings.get(7, 0) else 0) for g in groups}
        self.scale = {g: (1 if self.settings.get(8, 0) else 0) for g in groups}
        self.C = max(self.const.values(), default=0)
        self.S = max(self.scale.values(), default=0)
        self.R = len(self.sets) if d > 1 else 0
        slope_groups = sorted({o[1] for o in self.obs if o[0] == 2}) if d == 3 else []
        self.slope = {g: (1 if self.settings.get(13, 0) else 0) for g in slope_groups}
        self.D = max(self.slope.values(), default=0)
        self.slots = d * n + self.C + self.S + self.R + self.D
        self.u = self.slots - len(self.fixed)

    def control_slot(self, o):
        return o[2] if self.d == 1 else self.d * (o[2] - 1) + o[3]

    def unknown(self, slot):
        if slot in self.fixed:
            return 0
        return slot - sum(1 for f in self.fixed if f < slot)

    def coord_slot(self, point, c):  # point from 1, c 1..d
        return self.d * (point - 1) + c

    # --- rows ---
    def rows(self, P):
        d, n = self.d, len(self.names)
        out = []  # (record, {unknown: coef}, dl, sigma)

        def geom(a, b):
            de = P[b - 1][0] - P[a - 1][0]
            dn = P[b - 1][1] - P[a - 1][1]
            dh = P[b - 1][2] - P[a - 1][2] if d != 2 else 0.0
            t = bearing(de, dn)
            hd = np.hypot(de, dn)
            if hd < 1e-6:
                de = dn = 0.7071
                hd = 1.0
            return de, dn, dh, hd, np.sqrt(hd * hd + dh * dh), t

        def add(record, a, b, coefs, extra, dl):
            coefs = list(coefs) + [0.0] * (d - len(coefs))
            row = {}
            for k in range(d):
                for point, sign in ((a, 1.0), (b, -1.0)):
                    u = self.unknown(self.coord_slot(point, k + 1))
                    if u:
                        row[u] = row.get(u, 0.0) + sign * coefs[k]
            for slot, c in extra:
                u = self.unknown(slot)
                if u:
                    row[u] = row.get(u, 0.0) + c
            out.append((record, row, dl, abs(self.obs[record][5])))

        for slot in range(1, d * n + 1):
            i = self.first_control.get(slot)
            if i is not None and abs(self.obs[i][5]) > 1e-6:
                # a weighted control component observes the point-store value: given minus provisional
                point, c = (slot - 1, 2) if d == 1 else ((slot - 1) // d, (slot - 1) % d)
                dl = self.store[point][c] - P[point][c]
                out.append((i, {self.unknown(slot): 1.0}, dl, abs(self.obs[i][5])))
        base = d * n
        if d > 1:
            for i, o in enumerate(self.obs):
                if o[0] != 3:
                    continue
                de, dn, dh, hd, s, t = geom(o[2], o[3])
                extra = []
                if self.const.get(o[1], 0):
                    extra.append((base + self.const[o[1]], -1.0))
                if self.scale.get(o[1], 0):
                    extra.append((base + self.C + self.scale[o[1]], -hd / 1000.0))
                add(i, o[2], o[3], [-de / hd, -dn / hd], extra, o[4] - hd)
            first = next((i for i, o in enumerate(self.obs) if o[0] == 4), 0)
            for k, size in enumerate(self.sets):
                orient = None
                for i in range(first, first + size):
                    o = self.obs[i]
                    de, dn, dh, hd, s, t = geom(o[2], o[3])
                    if orient is None:
                        orient = t - o[4]
                    c = [-RHO * dn / hd**2, RHO * de / hd**2]
                    add(i, o[2], o[3], c, [(base + self.C + self.S + k + 1, -1.0)],
                        reduce_angle(o[4] - t + orient))
                first += size
            for i, o in enumerate(self.obs):
                if o[0] == 5:
                    de, dn, dh, hd, s, t = geom(o[2], o[3])
                    add(i, o[2], o[3], [-RHO * dn / hd**2, RHO * de / hd**2], [], reduce_angle(o[4] - t))
        if d == 3:
            for i, o in enumerate(self.obs):
                if o[0] == 2:
                    de, dn, dh, hd, s, t = geom(o[2], o[3])
                    extra = []
                    if self.slope.get(o[1], 0):
                        extra.append((base + self.C + self.S + self.R + self.slope[o[1]], -s / 1000.0))
                    add(i, o[2], o[3], [-de / s, -dn / s, -dh / s], extra, o[4] - s)
                elif o[0] == 8:
                    de, dn, dh, hd, s, t = geom(o[2], o[3])
                    z = 100.0 - np.arctan2(dh, hd) * RHO
                    z += 400.0 * np.round((o[4] - z) / 400.0)
                    c = [-RHO * de * dh / (hd * s * s), -RHO * dn * dh / (hd * s * s), RHO * hd / (s * s)]
                    add(i, o[2], o[3], c, [], o[4] - z)
        if d != 2:
            for kind in (6, 7):
                for i, o in enumerate(self.obs):
                    if o[0] != kind:
                        continue
                    de, dn, dh, hd, s, t = geom(o[2], o[3])
                    c = [-1.0] if d == 1 else [0.0, 0.0, -1.0]
                    add(i, o[2], o[3], c, [], o[4] - dh)
        return out

    # --- the datum conditions of a free network over its datum points (all points without a list) ---
    def conditions(self, P):
        d, n = self.d, len(self.names)
        points = self.datum if self.datum is not None else list(range(n))
        comps = [2] if d == 1 else [0, 1]
        mean = {c: np.mean([P[i][c] for i in points]) for c in comps}
        rng_ = {c: np.ptp([P[i][c] for i in points]) for c in comps}
        f = rng_[2] / 4 if d == 1 else (rng_[0] + rng_[1]) / 4
        rows = []
        for k, flag in enumerate(self.defects):
            if not flag:
                continue
            row = np.zeros(self.u)
            for i in points:
                e = (P[i][0] - mean.get(0, 0)) / f
                nn = (P[i][1] - mean.get(1, 0)) / f
                h = (P[i][2] - mean.get(2, 0)) / f
                for c in comps:
                    slot = i + 1 if d == 1 else d * i + (c + 1)
                    u = self.unknown(slot)
                    if not u:
                        continue
                    value = {0: (1.0 if c == 0 else None), 1: (1.0 if c == 1 else None),
                             2: (1.0 if c == 2 else None), 3: [e, nn, h][c],
                             4: (nn if c == 0 else (-e if c == 1 else None))}[k]
                    if value is not None:
                        row[u - 1] = value
            rows.append(row)
        return rows

    # The design matrix A (unknowns from 1 in column 0), the misclosures l and the weights sigma0^2/sigma^2 of rows.
    def design(self, rows, sigma0):
        A = np.zeros((len(rows), self.u))
        l = np.zeros(len(rows))
        w = np.zeros(len(rows))
        for r, (rec, row, dl, sigma) in enumerate(rows):
            for u, c in row.items():
                A[r, u - 1] += c
            l[r] = dl
            w[r] = sigma0**2 / sigma**2
        return A, l, w

    def adjust(self, sigma0=0.001, runs=2, start=None):
        # Two runs from the point store, or more runs going on from the coordinates `start` of an earlier one.
        self.sigma0 = sigma0
        self.setup()
        P = [list(p) for p in (start if start is not None else self.store)]
        for run in range(runs):
            rows = self.rows(P)
            A, l, w = self.design(rows, sigma0)
            N = A.T @ (w[:, None] * A)
            nn = A.T @ (w * l)
            cond = self.conditions(P) if any(self.defects) else []
            if cond and self.datum is not None:
                # the conditions over the chosen datum points: the bordered system [N G'; G 0]
                G = np.array(cond)
                K = np.block([[N, G.T], [G, np.zeros((len(cond), len(cond)))]])
                Q = np.linalg.inv(K)[:self.u, :self.u]
                x = np.linalg.solve(K, np.concatenate([nn, np.zeros(len(cond))]))[:self.u]
            else:
                Q = np.linalg.pinv(N) if cond else np.linalg.inv(N)
                x = Q @ nn
            v = A @ x - l
            self.pvv = float(v @ (w * v))
            self.residuals = {rows[r][0]: v[r] for r in range(len(rows))}
            self.Q = Q
            self.x = x
            self.A, self.w, self.last_rows = A, w, rows
            self.c = len(cond)
            for i in range(len(self.names)):
                for c in components(self.d):
                    slot = i + 1 if self.d == 1 else self.d * i + c + 1
                    u = self.unknown(slot)
                    if u:
                        P[i][c] += x[u - 1]
        self.final = P
        F = sum(1 for o in self.obs if o[0] == 1)
        count = lambda t: sum(1 for o in self.obs if o[0] == t)
        n = len(self.names)
        if self.d == 1:
            self.r = F + self.c + count(6) + count(7) - n
        elif self.d == 3:
            self.r = (F + self.c + count(2) + count(3) + count(4) + count(5) + count(6) + count(7) + count(8)
                      - 3 * n - self.R - self.S - self.C - self.D)
        else:
            self.r = F + self.c + count(3) + count(4) + count(5) - 2 * n - self.R - self.S - self.C

    def write(self, path, cofactor_pairs):
        with open(path, "w") as out:
            out.write("# written by make-network-fixtures.py: /usr/bin/python3 make-network-fixtures.py\n")
            out.write("dimension %d\ntitle %s\nsigma0 %.17g\n" % (self.d, self.title, self.sigma0))
            for k, v in sorted(self.settings.items()):
                out.write("setting %d %d\n" % (k, v))
            out.write("defects %s\n" % " ".join(str(f) for f in self.defects))
            if self.datum is not None:
                out.write("datum %s\n" % " ".join(str(i) for i in self.datum))
            for name, p in zip(self.names, self.store):
                out.write("point %s %.17g %.17g %.17g\n" % (name, p[0], p[1], p[2]))
            for o in self.obs:
                out.write("obs %d %d %d %d %.17g %.17g\n" % o)
            if self.sets:
                out.write("sets %s\n" % " ".join(str(s) for s in self.sets))
            out.write("u %d\nredundancy %d\npvv %.17g\n" % (self.u, self.r, self.pvv))
            s0 = np.sqrt(self.pvv / self.r)
            out.write("s0 %.17g\n" % s0)
            out.write("bounds %.17g %.17g\n" % (np.sqrt(stats.chi2.ppf(0.025, self.r) / self.r),
                                                 np.sqrt(stats.chi2.ppf(0.975, self.r) / self.r)))
            out.write("bounds10 %.17g %.17g\n" % (np.sqrt(stats.chi2.ppf(0.05, self.r) / self.r),
                                                   np.sqrt(stats.chi2.ppf(0.95, self.r) / self.r)))
            for name, p in zip(self.names, self.final):
                out.write("coord %s %.17g %.17g %.17g\n" % (name, p[0], p[1], p[2]))
            for rec in sorted(self.residuals):
                out.write("residual %d %.17g\n" % (rec, self.residuals[rec]))
            for k, m in cofactor_pairs:
                out.write("cofactor %d %d %.17g\n" % (k, m, self.Q[k - 1, m - 1]))
            self.write_summaries(out, s0)

    def write_summaries(self, out, s0):
        # Constants (m) and scales (ppm) per group with their a-priori standard errors and significance classes.
        d, n = self.d, len(self.names)
        highly, significant = stats.t.ppf(0.995, self.r), stats.t.ppf(0.975, self.r)
        for name, table, offset, unit in (("constant", self.const, 0, 1.0), ("scale", self.scale, self.C, 1000.0)):
            for g in sorted(table):
                if not table[g]:
                    continue
                u = self.unknown(d * n + offset + table[g])
                value = self.x[u - 1] * unit
                sigma = np.sqrt(self.Q[u - 1, u - 1]) * self.sigma0 * unit
                t = abs(value) / sigma
                cls = 0 if t >= highly else (1 if t >= significant else 2)
                out.write("%s %d %.17g %.17g %d\n" % (name, g, value, sigma, cls))
        # Averages and maxima of the points' standard errors with s0 a posteriori: easting, northing, height,
        # position.
        sig = []
        for i in range(n):
            row = [None] * 4
            for c in components(d):
                slot = i + 1 if d == 1 else d * i + c + 1
                u = self.unknown(slot)
                if u:
                    q = self.Q[u - 1, u - 1]
                    row[c] = np.sqrt(q) * s0 if q > 0 else 0.0
            if row[0] is not None or row[1] is not None:
                row[3] = np.hypot(row[0] or 0.0, row[1] or 0.0)
            sig.append(row)
        for c in range(4):
            values = [(r[c], i + 1) for i, r in enumerate(sig) if r[c] is not None]
            if not values:
                continue
            average = np.mean([v for v, _ in values])
            best = max(v for v, _ in values)
            point = next(i for v, i in values if v == best)
            out.write("accuracy %d %.17g %.17g %d\n" % (c, average, best, point))


def levelling():
    net = Network(1, "Levelling")
    true = {"A": 102.500, "B": 98.731, "C": 105.112, "D": 101.003, "E": 96.420, "F": 99.876}
    offsets = {"A": 0.0, "B": 0.004, "C": 0.035, "D": -0.042, "E": 0.061, "F": -0.027}
    for k in true:
        net.point(k, 0.0, 0.0, true[k] + offsets[k])
    index = {k: i + 1 for i, k in enumerate(true)}
    net.obs.append((1, 0, index["A"], 3, 0.0, 0.0))
    net.obs.append((1, 0, index["B"], 3, 0.0, 0.005))
    legs = [("A", "C"), ("A", "D"), ("B", "C"), ("B", "E"), ("C", "D"), ("C", "F"), ("D", "E"), ("D", "F"),
            ("E", "F"), ("F", "A")]
    for a, b in sorted(legs, key=lambda ab: (index[ab[0]], index[ab[1]])):
        sigma = 0.001 + 0.001 * rng.random()
        net.obs.append((6, 0, index[a], index[b], true[b] - true[a] + rng.normal(0, sigma), sigma))
    net.adjust()
    net.write("levelling.txt", [(1, 1), (1, 3), (2, 4), (5, 5), (3, 5)])


def plan():
    net = Network(2, "Plan")
    true = {"P1": (1000.0, 2000.0), "P2": (1620.0, 2110.0), "P3": (1410.0, 2680.0), "P4": (1250.0, 2330.0),
            "P5": (1705.0, 2460.0), "P6": (960.0, 2520.0)}
    off = {"P1": (0, 0), "P2": (0, 0), "P3": (0.006, -0.004), "P4": (0.12, -0.08), "P5": (-0.09, 0.11),
           "P6": (0.07, 0.15)}
    for k, (e, n) in true.items():
        net.point(k, e + off[k][0], n + off[k][1], 0.0)
    idx = {k: i + 1 for i, k in enumerate(true)}
    for k, sigma in (("P1", 0.0), ("P2", 0.0), ("P3", 0.01)):
        net.obs.append((1, 0, idx[k], 1, 0.0, sigma))
        net.obs.append((1, 0, idx[k], 2, 0.0, sigma))
    constant, scale = 0.004, 25e-6
    dists = [("P1", "P4", 0), ("P1", "P6", 0), ("P2", "P4", 0), ("P2", "P5", 0), ("P3", "P4", 1), ("P3", "P5", 1),
             ("P3", "P6", 1), ("P4", "P5", 1), ("P4", "P6", 0), ("P1", "P2", 1)]
    for a, b, g in sorted(dists, key=lambda t: (idx[t[0]], idx[t[1]])):
        ea, na = true[a]
        eb, nb = true[b]
        d = np.hypot(eb - ea, nb - na)
        net.obs.append((3, g, idx[a], idx[b], d * (1 + scale) + constant + rng.normal(0, 0.002), 0.002))
    sets = [("P1", ["P2", "P4", "P6", "P3"]), ("P2", ["P5", "P4", "P1"]), ("P3", ["P6", "P4", "P5"]),
            ("P4", ["P1", "P2", "P5", "P3", "P6"]), ("P5", ["P3", "P4", "P2"]), ("P6", ["P1", "P4", "P3"])]
    for k, (station, targets) in enumerate(sets):
        orientation = 37.0 * k + 12.345
        es, ns = true[station]
        for t in targets:
            et, nt = true[t]
            value = (bearing(et - es, nt - ns) - orientation + rng.normal(0, 0.0003)) % 400.0
            net.obs.append((4, 0, idx[station], idx[t], value, 0.0003))
        net.sets.append(len(targets))
    net.settings = {7: 1, 8: 1}
    net.adjust()
    net.write("plan.txt", [(1, 1), (1, 2), (3, 4), (5, 7), (8, 8), (9, 9), (10, 10), (11, 1)])


def free():
    net = Network(2, "Free")
    true = {"F1": (500.0, 800.0), "F2": (830.0, 760.0), "F3": (900.0, 1120.0), "F4": (610.0, 1210.0),
            "F5": (700.0, 990.0)}
    off = {"F1": (0.05, -0.03), "F2": (-0.04, 0.08), "F3": (0.02, 0.06), "F4": (-0.07, -0.05), "F5": (0.09, 0.01)}
    for k, (e, n) in true.items():
        net.point(k, e + off[k][0], n + off[k][1], 0.0)
    idx = {k: i + 1 for i, k in enumerate(true)}
    pairs = [("F1", "F2"), ("F1", "F4"), ("F1", "F5"), ("F2", "F3"), ("F2", "F5"), ("F3", "F4"), ("F3", "F5"),
             ("F4", "F5"), ("F1", "F3")]
    for a, b in sorted(pairs, key=lambda t: (idx[t[0]], idx[t[1]])):
        ea, na = true[a]
        eb, nb = true[b]
        net.obs.append((3, 0, idx[a], idx[b], np.hypot(eb - ea, nb - na) + rng.normal(0, 0.002), 0.002))
    net.defects = [1, 1, 0, 0, 1, 0, 0]
    net.adjust()
    net.write("free.txt", [(1, 1), (1, 2), (2, 5), (4, 9), (10, 10), (7, 3)])


def spatial():
    net = Network(3, "Spatial")
    true = {"S1": (2000.0, 3000.0, 410.0), "S2": (2450.0, 3120.0, 455.5), "S3": (2280.0, 3480.0, 432.2),
            "S4": (1950.0, 3390.0, 470.8), "S5": (2200.0, 3250.0, 421.4)}
    off = {"S1": (0, 0, 0), "S2": (0, 0, 0), "S3": (0.06, -0.05, 0.0), "S4": (-0.08, 0.04, 0.07),
           "S5": (0.05, 0.09, -0.06)}
    for k, (e, n, h) in true.items():
        net.point(k, e + off[k][0], n + off[k][1], h + off[k][2])
    idx = {k: i + 1 for i, k in enumerate(true)}
    for k in ("S1", "S2"):
        for mark in (1, 2, 3):
            net.obs.append((1, 0, idx[k], mark, 0.0, 0.0))
    net.obs.append((1, 0, idx["S3"], 3, 0.0, 0.0))
    scale = 30e-6

    def delta(a, b):
        return [true[b][c] - true[a][c] for c in range(3)]

    pairs = [("S1", "S3"), ("S1", "S4"), ("S1", "S5"), ("S2", "S3"), ("S2", "S5"), ("S3", "S4"), ("S3", "S5"),
             ("S4", "S5")]
    for a, b in sorted(pairs, key=lambda t: (idx[t[0]], idx[t[1]])):
        de, dn, dh = delta(a, b)
        s = np.sqrt(de * de + dn * dn + dh * dh)
        net.obs.append((2, 0, idx[a], idx[b], s * (1 + scale) + rng.normal(0, 0.002), 0.002))
    sets = [("S1", ["S2", "S5", "S3", "S4"]), ("S2", ["S1", "S5", "S3"]), ("S5", ["S1", "S2", "S3", "S4"])]
    for k, (station, targets) in enumerate(sets):
        for t in targets:
            de, dn, dh = delta(station, t)
            value = (bearing(de, dn) - 50.0 * k - 3.21 + rng.normal(0, 0.0003)) % 400.0
            net.obs.append((4, 0, idx[station], idx[t], value, 0.0003))
        net.sets.append(len(targets))
    net.obs.append((6, 0, idx["S1"], idx["S5"], true["S5"][2] - true["S1"][2] + rng.normal(0, 0.001), 0.001))
    for a, b in sorted([("S1", "S4"), ("S2", "S3"), ("S5", "S4"), ("S5", "S3"), ("S3", "S4")],
                       key=lambda t: (idx[t[0]], idx[t[1]])):
        de, dn, dh = delta(a, b)
        z = 100.0 - np.arctan2(dh, np.hypot(de, dn)) * RHO
        net.obs.append((8, 0, idx[a], idx[b], z + rng.normal(0, 0.0005), 0.0005))
    net.settings = {13: 1}
    net.adjust()
    net.write("spatial.txt", [(1, 1), (2, 6), (7, 9), (10, 10), (12, 12), (12, 1)])


# The network of a fixture file (its input lines) and its sigma0, for the scripts that build on these fixtures.
def read_network(name):
    net, sigma0 = None, 0.001
    for line in open(name):
        p = line.split()
        if not p or p[0].startswith("#"):
            continue
        if p[0] == "dimension":
            net = Network(int(p[1]), p[1])
        elif p[0] == "title":
            net.title = p[1]
        elif p[0] == "setting":
            net.settings[int(p[1])] = int(float(p[2]))
        elif p[0] == "defects":
            net.defects = [int(v) for v in p[1:8]]
        elif p[0] == "point":
            net.point(p[1], float(p[2]), float(p[3]), float(p[4]))
        elif p[0] == "obs":
            net.obs.append((int(p[1]), int(p[2]), int(p[3]), int(p[4]), float(p[5]), float(p[6])))
        elif p[0] == "sets":
            net.sets = [int(v) for v in p[1:]]
        elif p[0] == "sigma0":
            sigma0 = float(p[1])
    return net, sigma0


def free_datum_pair():
    # A free plan network (distances and direction sets) whose two datum points A and B share a northing: the
    # northing-shift and rotation conditions reach only the northings of A and B.
    net = Network(2, "FreePair")
    true = {"A": (1000.0, 2000.0), "B": (1180.0, 2000.0), "C": (1050.0, 2150.0), "D": (1210.0, 2135.0),
            "E": (1095.0, 2062.0)}
    off = {"A": (0.03, 0.0), "B": (-0.02, 0.0), "C": (0.05, -0.04), "D": (-0.06, 0.03), "E": (0.04, 0.05)}
    for k, (e, n) in true.items():
        net.point(k, e + off[k][0], n + off[k][1], 0.0)
    idx = {k: i + 1 for i, k in enumerate(true)}
    pairs = [("A", "B"), ("A", "C"), ("A", "E"), ("B", "D"), ("B", "E"), ("C", "D"), ("C", "E"), ("D", "E")]
    for a, b in sorted(pairs, key=lambda t: (idx[t[0]], idx[t[1]])):
        ea, na = true[a]
        eb, nb = true[b]
        net.obs.append((3, 0, idx[a], idx[b], np.hypot(eb - ea, nb - na) + rng.normal(0, 0.002), 0.002))
    sets = [("A", ["B", "E", "C"]), ("B", ["D", "E", "A"]), ("C", ["A", "E", "D"]), ("D", ["C", "E", "B"])]
    for k, (station, targets) in enumerate(sets):
        es, ns = true[station]
        for t in targets:
            et, nt = true[t]
            value = (bearing(et - es, nt - ns) - 41.0 * k - 7.5 + rng.normal(0, 0.0003)) % 400.0
            net.obs.append((4, 0, idx[station], idx[t], value, 0.0003))
        net.sets.append(len(targets))
    net.defects = [1, 1, 0, 0, 1, 0, 0]
    net.datum = [0, 1]
    net.adjust()
    net.write("free-datum-pair.txt",
              [(1, 1), (1, 3), (3, 3), (5, 6), (6, 6), (7, 10), (10, 10), (11, 12), (14, 14), (2, 6)])


def weighted_plan():
    # Two fixed points, two weighted control points (1 m) whose given coordinates are 0.3 to 0.6 m off, three new
    # points; distances and direction sets. Gauss-Newton steps until the corrections vanish; scipy's least_squares
    # on the same observations must reach the same [pvv].
    from scipy import optimize
    local = np.random.default_rng(20261230)
    net = Network(2, "WeightedPlan")
    true = {"A": (1000.0, 1000.0), "B": (1800.0, 1050.0), "C": (1750.0, 1700.0), "D": (1050.0, 1650.0),
            "N1": (1300.0, 1250.0), "N2": (1520.0, 1430.0), "N3": (1400.0, 1780.0)}
    off = {"A": (0, 0), "B": (0, 0), "C": (0.42, -0.31), "D": (-0.35, 0.56), "N1": (0.04, -0.03),
           "N2": (-0.05, 0.02), "N3": (0.03, 0.06)}
    for k, (e, n) in true.items():
        net.point(k, e + off[k][0], n + off[k][1], 0.0)
    idx = {k: i + 1 for i, k in enumerate(true)}
    for k, sigma in (("A", 0.0), ("B", 0.0), ("C", 1.0), ("D", 1.0)):
        net.obs.append((1, 0, idx[k], 1, 0.0, sigma))
        net.obs.append((1, 0, idx[k], 2, 0.0, sigma))
    dists = [("A", "N1"), ("A", "D"), ("B", "N2"), ("B", "C"), ("C", "N2"), ("C", "N3"), ("D", "N1"), ("D", "N3"),
             ("N1", "N2"), ("N2", "N3"), ("A", "N2")]
    for a, b in sorted(dists, key=lambda t: (idx[t[0]], idx[t[1]])):
        ea, na = true[a]
        eb, nb = true[b]
        net.obs.append((3, 0, idx[a], idx[b], np.hypot(eb - ea, nb - na) + local.normal(0, 0.002), 0.002))
    sets = [("A", ["B", "N2", "N1", "D"]), ("B", ["C", "N2", "A"]), ("C", ["D", "N3", "N2", "B"]),
            ("D", ["A", "N1", "N3", "C"]), ("N2", ["A", "B", "C", "N3", "N1"])]
    for k, (station, targets) in enumerate(sets):
        es, ns = true[station]
        for t in targets:
            et, nt = true[t]
            value = (bearing(et - es, nt - ns) - 23.0 * k - 4.5 + local.normal(0, 0.0003)) % 400.0
            net.obs.append((4, 0, idx[station], idx[t], value, 0.0003))
        net.sets.append(len(targets))
    net.adjust(0.001, runs=12)
    coordinates = 2 * len(true) - len(net.fixed)
    assert max(abs(v) for v in net.x[:coordinates]) < 1e-9, "the steps converged"

    # The same observations as a nonlinear least-squares problem: the free coordinates and one orientation per set.
    free = [(i, c) for i, k in enumerate(true) for c in (0, 1) if k not in ("A", "B")]
    base = [list(p) for p in net.store]

    def residuals(params):
        P = [list(p) for p in base]
        for j, (i, c) in enumerate(free):
            P[i][c] = params[j]
        orient = params[len(free):]
        out = []
        for o in net.obs:
            if o[0] == 1 and o[5] > 1e-6:
                c = o[3] - 1
                out.append((P[o[2] - 1][c] - net.store[o[2] - 1][c]) * 0.001 / o[5])
        first = 0
        for o in net.obs:
            if o[0] == 3:
                a, b = P[o[2] - 1], P[o[3] - 1]
                out.append((np.hypot(b[0] - a[0], b[1] - a[1]) - o[4]) * 0.001 / o[5])
        k, left = -1, 0
        for o in net.obs:
            if o[0] != 4:
                continue
            if left == 0:
                k += 1
                left = net.sets[k]
            left -= 1
            a, b = P[o[2] - 1], P[o[3] - 1]
            out.append(reduce_angle(bearing(b[0] - a[0], b[1] - a[1]) - orient[k] - o[4]) * 0.001 / o[5])
        return np.array(out)

    start = [net.store[i][c] for i, c in free]
    orientations = []
    first = 0
    for size in net.sets:
        o = net.obs[next(i for i, r in enumerate(net.obs) if r[0] == 4) + first]
        a, b = net.store[o[2] - 1], net.store[o[3] - 1]
        orientations.append(bearing(b[0] - a[0], b[1] - a[1]) - o[4])
        first += size
    fit = optimize.least_squares(residuals, np.array(start + orientations), method="lm", xtol=1e-15, ftol=1e-15,
                                 gtol=1e-15, x_scale="jac")
    minimum = float(fit.fun @ fit.fun)
    assert abs(minimum - net.pvv) < 1e-10 * net.pvv, (minimum, net.pvv)
    net.write("weighted-plan.txt", [(1, 1), (5, 5), (9, 10)])


if __name__ == "__main__":
    levelling()
    plan()
    free()
    spatial()
    free_datum_pair()
    weighted_plan()
