#!/usr/bin/python3
# Writes a levelling and a plan network as ".N" network files (levelling.N, plan.N) and, in the layout of
# ../adjust/make-network-fixtures.py, numpy's results of adjusting exactly the values the files hold
# (levelling.txt, plan.txt): every number is rounded to the text written into the file before numpy adjusts.
# planobs.txt is the plan network without its gyro azimuths (what a set-up from the project's observations gives);
# spatialobs.txt a spatial network of horizontal distances, direction sets, levelled height differences and zenith
# angles with plan and height control, as a set-up from the project's observations gives it; baselines.txt a spatial
# network of GNSS baselines and horizontal distances in DHDN / Gauss-Krueger zone 3, the grid converted to WGS 84
# cartesian coordinates by PROJ (CCT below: the seven parameters of the reference system, which holds rotations in
# the coordinate frame convention; heights ellipsoidal),
# the rows' derivatives by central differences of 1 cm; its "wgs" lines the stored points in WGS 84 the same way.
# baselines-geoid.txt is that network with heights above a plane geoid (GEOID below): each point's undulation,
# taken at its stored easting and northing, is added to its height before the conversion.
# Run in this folder: /usr/bin/python3 make-network-files.py
import importlib.util
import os
import subprocess

import numpy as np
from scipy import stats

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location("fixtures", os.path.join(HERE, "..", "adjust",
                                                                       "make-network-fixtures.py"))
fixtures = importlib.util.module_from_spec(spec)
spec.loader.exec_module(fixtures)
rng = np.random.default_rng(20261220)
LETTERS = {1: "F", 2: "D", 3: "E", 4: "R", 5: "K", 6: "L", 7: "H", 8: "V"}


def text(value, width, decimals):
    return ("%" + str(width) + "." + str(decimals) + "f") % value


def rounded(value, width, decimals):
    return float(text(value, width, decimals))


def write_file(net, path, measured=True):
    lines = ["!" + "-" * 85, "! The points and observations of a test network.", "!" + "-" * 85,
             "!     Punkt-Name W    Rechtswert      Hochwert         Hoehe |Objektart|Attribute...", "!" + "-" * 85]
    for name, p in zip(net.names, net.store):
        lines.append("%16s 7%s%s%s |" % (name, text(p[0], 14, 6), text(p[1], 14, 6), text(p[2], 13, 6)))
    lines += ["", "T", net.title, ""]
    direction = 0
    for kind in sorted(LETTERS):
        records = [o for o in net.obs if o[0] == kind]
        if not records:
            continue
        letter = LETTERS[kind] if measured else LETTERS[kind].lower()
        if kind == 4:
            lines.append(letter)
            for size in net.sets:
                chunk = records[direction:direction + size]
                direction += size
                lines.append("%16s" % net.names[chunk[0][2] - 1])
                for o in chunk:
                    lines.append("%16s%16s%s%s" % ("", net.names[o[3] - 1], text(o[4], 12, 6), text(o[5], 10, 7)))
            lines.append("")
            continue
        for group in sorted({o[1] for o in records}):
            lines.append(letter + (str(group) if group else ""))
            for o in (o for o in records if o[1] == group):
                if kind == 1:
                    sigma = text(o[5], 10, 7) if o[5] else ""
                    lines.append("%16s%16d%12s%s" % (net.names[o[2] - 1], o[3], "", sigma))
                else:
                    lines.append("%16s%16s%s%s" % (net.names[o[2] - 1], net.names[o[3] - 1], text(o[4], 12, 6),
                                                   text(o[5], 10, 7)))
            lines.append("")
    with open(path, "w", newline="") as out:
        out.write("\r\n".join(lines) + "\r\n")


def round_to_file(net):
    net.store = [[rounded(p[0], 14, 6), rounded(p[1], 14, 6), rounded(p[2], 13, 6)] for p in net.store]
    net.obs = [(o[0], o[1], o[2], o[3], 0.0 if o[0] == 1 else rounded(o[4], 12, 6), rounded(o[5], 10, 7))
               for o in net.obs]


def finish(net, name, cofactors):
    round_to_file(net)
    if not name.endswith("obs"):
        write_file(net, name + ".N")
    net.adjust()
    net.write(name + ".txt", cofactors)
    with open(name + ".txt") as f:
        body = f.read().split("\n", 1)[1]
    with open(name + ".txt", "w") as f:
        f.write("# written by make-network-files.py: /usr/bin/python3 make-network-files.py\n" + body)


def levelling():
    net = fixtures.Network(1, "Nivellement")
    true = {"H1": 312.406, "H2": 309.117, "H3": 315.882, "H4": 311.054, "H5": 307.739, "H6": 313.671, "H7": 310.248}
    offsets = {"H1": 0.0, "H2": 0.0, "H3": -0.021, "H4": 0.044, "H5": 0.013, "H6": -0.037, "H7": 0.052}
    for i, k in enumerate(true):
        net.point(k, 3000.0 + 40.0 * i, 5000.0 - 30.0 * i, true[k] + offsets[k])
    index = {k: i + 1 for i, k in enumerate(true)}
    net.obs.append((1, 0, index["H1"], 3, 0.0, 0.0))
    net.obs.append((1, 0, index["H2"], 3, 0.0, 0.004))
    legs = [("H1", "H3"), ("H1", "H4"), ("H2", "H4"), ("H2", "H5"), ("H3", "H6"), ("H4", "H3"), ("H4", "H7"),
            ("H5", "H7"), ("H6", "H7"), ("H7", "H1"), ("H6", "H4")]
    for a, b in sorted(legs, key=lambda ab: (index[ab[0]], index[ab[1]])):
        sigma = 0.0008 + 0.0008 * rng.random()
        net.obs.append((6, 0, index[a], index[b], true[b] - true[a] + rng.normal(0, sigma), sigma))
    finish(net, "levelling", [(1, 1), (2, 4), (5, 5)])


def plan(name, azimuths):
    net = fixtures.Network(2, "Lagenetz")
    true = {"K1": (4210.0, 7350.0), "K2": (4830.0, 7410.0), "N1": (4390.0, 7720.0), "N2": (4700.0, 7810.0),
            "N3": (4520.0, 8090.0), "N4": (4120.0, 7960.0), "N5": (4950.0, 7990.0)}
    off = {"K1": (0, 0), "K2": (0, 0), "N1": (0.08, -0.05), "N2": (-0.11, 0.06), "N3": (0.05, 0.12),
           "N4": (-0.07, -0.09), "N5": (0.10, 0.04)}
    for k, (e, n) in true.items():
        net.point(k, e + off[k][0], n + off[k][1], 0.0)
    idx = {k: i + 1 for i, k in enumerate(true)}
    for k in ("K1", "K2"):
        net.obs.append((1, 0, idx[k], 1, 0.0, 0.0))
        net.obs.append((1, 0, idx[k], 2, 0.0, 0.0))
    net.obs.append((1, 0, idx["N3"], 1, 0.0, 0.02))
    net.obs.append((1, 0, idx["N3"], 2, 0.0, 0.015))
    dists = [("K1", "N1"), ("K1", "N4"), ("K2", "N2"), ("K2", "N5"), ("N1", "N2"), ("N1", "N3"), ("N2", "N3"),
             ("N2", "N5"), ("N3", "N4"), ("N3", "N5")]
    for a, b in dists:
        ea, na = true[a]
        eb, nb = true[b]
        net.obs.append((3, 0, idx[a], idx[b], np.hypot(eb - ea, nb - na) + rng.normal(0, 0.003), 0.003))
    sets = [("K1", ["K2", "N1", "N4"]), ("K2", ["N5", "N2", "K1"]), ("N1", ["K1", "N2", "N3", "N4"]),
            ("N2", ["N1", "K2", "N5", "N3"]), ("N3", ["N4", "N1", "N2", "N5"]), ("N4", ["K1", "N3"]),
            ("N5", ["N3", "N2", "K2"])]
    for k, (station, targets) in enumerate(sets):
        orientation = 53.0 * k + 7.5
        es, ns = true[station]
        for t in targets:
            et, nt = true[t]
            value = (fixtures.bearing(et - es, nt - ns) - orientation + rng.normal(0, 0.0005)) % 400.0
            net.obs.append((4, 0, idx[station], idx[t], value, 0.0005))
        net.sets.append(len(targets))
    for a, b in (("N1", "N3"), ("N5", "N2")) if azimuths else ():
        ea, na = true[a]
        eb, nb = true[b]
        net.obs.append((5, 0, idx[a], idx[b], fixtures.bearing(eb - ea, nb - na) + rng.normal(0, 0.001), 0.001))
    finish(net, name, [(1, 1), (2, 3), (5, 7)])


def spatial():
    net = fixtures.Network(3, "Raumnetz")
    true = {"A1": (7100.0, 3200.0, 412.30), "A2": (7480.0, 3260.0, 418.95), "B1": (7230.0, 3540.0, 431.12),
            "B2": (7520.0, 3610.0, 425.48), "B3": (7350.0, 3890.0, 440.07)}
    off = {"A1": (0, 0, 0), "A2": (0, 0, 0.004), "B1": (0.06, -0.04, 0.03), "B2": (-0.05, 0.07, -0.02),
           "B3": (0.04, 0.05, 0.05)}
    for k, p in true.items():
        net.point(k, p[0] + off[k][0], p[1] + off[k][1], p[2] + off[k][2])
    idx = {k: i + 1 for i, k in enumerate(true)}
    # control records in the network's order: by point, then component
    for k, height in (("A1", 0.0), ("A2", 0.005)):
        net.obs.append((1, 0, idx[k], 1, 0.0, 0.0))
        net.obs.append((1, 0, idx[k], 2, 0.0, 0.0))
        net.obs.append((1, 0, idx[k], 3, 0.0, height))

    def delta(a, b):
        return [true[b][c] - true[a][c] for c in range(3)]

    for a, b in (("A1", "A2"), ("A1", "B1"), ("A2", "B2"), ("B1", "B2"), ("B1", "B3"), ("B2", "B3")):
        de, dn, dh = delta(a, b)
        net.obs.append((3, 0, idx[a], idx[b], np.hypot(de, dn) + rng.normal(0, 0.002), 0.002))
    sets = [("A1", ["A2", "B1", "B2"]), ("A2", ["B2", "B1", "A1"]), ("B1", ["A1", "B3", "B2"]),
            ("B3", ["B1", "B2"])]
    for k, (station, targets) in enumerate(sets):
        for t in targets:
            de, dn, dh = delta(station, t)
            value = (fixtures.bearing(de, dn) - 61.0 * k - 4.2 + rng.normal(0, 0.0004)) % 400.0
            net.obs.append((4, 0, idx[station], idx[t], value, 0.0004))
        net.sets.append(len(targets))
    for a, b in (("A1", "B1"), ("A2", "B2"), ("B1", "B3")):
        net.obs.append((6, 0, idx[a], idx[b], delta(a, b)[2] + rng.normal(0, 0.001), 0.001))
    for a, b in (("A1", "B2"), ("B2", "B3"), ("B3", "A2")):
        de, dn, dh = delta(a, b)
        z = 100.0 - np.arctan2(dh, np.hypot(de, dn)) * fixtures.RHO
        net.obs.append((8, 0, idx[a], idx[b], z + rng.normal(0, 0.0006), 0.0006))
    finish(net, "spatialobs", [(1, 1), (2, 3), (6, 6)])


CCT = ["cct", "-d", "8", "+proj=pipeline", "+step", "+inv", "+proj=tmerc", "+lon_0=9", "+k=1", "+x_0=3500000",
       "+ellps=bessel", "+step", "+proj=cart", "+ellps=bessel", "+step", "+proj=helmert", "+x=598.1", "+y=73.7",
       "+z=418.2", "+rx=-0.202", "+ry=-0.045", "+rz=2.455", "+s=6.7", "+convention=coordinate_frame"]


def to_wgs(points):
    text = "".join("%.6f %.6f %.6f\n" % tuple(p) for p in points)
    out = subprocess.run(CCT, input=text, capture_output=True, text=True, check=True).stdout.split("\n")
    return [[float(v) for v in line.split()[:3]] for line in out if line.strip()]


class BaselineNetwork(fixtures.Network):
    STEP = 0.01

    def rows(self, P):
        out = super().rows(P)
        n = len(self.names)
        probes = []
        for p in P:
            probes.append(p)
            for c in range(3):
                for sign in (1, -1):
                    q = list(p)
                    q[c] += sign * self.STEP
                    probes.append(q)
        w = to_wgs(probes)
        wgs = [w[7 * i] for i in range(n)]
        jac = [[[(w[7 * i + 1 + 2 * c][k] - w[7 * i + 2 + 2 * c][k]) / (2 * self.STEP) for c in range(3)]
                for k in range(3)] for i in range(n)]
        for i, o in enumerate(self.obs):
            if o[0] != 9:
                continue
            k = self.component[i]
            a, b = o[2] - 1, o[3] - 1
            row = {}
            for c in range(3):
                for point, coef in ((a, -jac[a][k][c]), (b, jac[b][k][c])):
                    u = self.unknown(self.coord_slot(point + 1, c + 1))
                    if u:
                        row[u] = row.get(u, 0.0) + coef
            delta = [wgs[b][j] - wgs[a][j] for j in range(3)]
            for slot, coef in self.baseline_columns(o[1], k, delta):
                u = self.unknown(slot)
                if u:
                    row[u] = row.get(u, 0.0) + coef
            out.append((i, row, o[4] - delta[k], abs(o[5])))
        return out

    def baseline_columns(self, group, k, delta):
        return []


class GeoidBaselineNetwork(BaselineNetwork):
    # The heights of the points are above the geoid: the WGS conversion takes height + N, N of the point fixed at
    # its stored position.
    def rows(self, P):
        lifted = [[p[0], p[1], p[2] + geoid(s[0], s[1])] for p, s in zip(P, self.store)]
        return super().rows(lifted)


class GnssNetwork(BaselineNetwork):
    # The GNSS unknowns of the baseline groups: per kind (scale, rotations about WGS X, Y, Z) the unknown number
    # of each group. A baseline row of component k gets, with D the computed WGS difference: scale -D_k/1000,
    # X-rotation -DZ/1000 (dY row) and DY/1000 (dZ row), Y-rotation DZ/1000 (dX) and -DX/1000 (dZ), Z-rotation
    # -DY/1000 (dX) and DX/1000 (dY); scales in parts per thousand, rotations in milliradians.
    KINDS = ("scale", "rotx", "roty", "rotz")

    def setup(self):
        super().setup()
        self.G = [max(t.values(), default=0) for t in self.gnss]
        self.slots += sum(self.G)
        self.u = self.slots - len(self.fixed)

    def gnss_slot(self, kind, number):
        return self.d * len(self.names) + self.C + self.S + self.R + sum(self.G[:kind]) + number

    def baseline_columns(self, group, k, delta):
        dx, dy, dz = delta
        coefficients = ([-delta[k] / 1000.0], [None, -dz / 1000.0, dy / 1000.0], [dz / 1000.0, None, -dx / 1000.0],
                        [-dy / 1000.0, dx / 1000.0, None])
        out = []
        for kind, table in enumerate(self.gnss):
            number = table.get(group, 0)
            coefficient = coefficients[kind][0 if kind == 0 else k]
            if number and coefficient is not None:
                out.append((self.gnss_slot(kind, number), coefficient))
        return out


# The plane geoid: undulation (m) at a grid position.
GEOID = (47.25, 3.0e-5, -2.0e-5, 3512000.0, 5712000.0)


def geoid(e, n):
    n0, de, dn, e0, north0 = GEOID
    return n0 + de * (e - e0) + dn * (n - north0)


def observe_baselines(net, heights, lift):
    # The four points of the baseline networks (true heights given, stored ones a few centimetres off), G1 fixed,
    # two horizontal distances and five baselines observed from the true points, whose heights lift(e, n, h) makes
    # ellipsoidal.
    true = {k: p + (h,) for (k, p), h in zip((("G1", (3512345.120, 5712345.340)), ("G2", (3513210.480, 5712511.870)),
                                              ("G3", (3512770.950, 5713402.610)), ("G4", (3511980.330, 5713120.180))),
                                             heights)}
    off = {"G1": (0, 0, 0), "G2": (0.05, -0.03, 0.04), "G3": (-0.04, 0.06, -0.05), "G4": (0.03, 0.04, 0.06)}
    for k, p in true.items():
        net.point(k, p[0] + off[k][0], p[1] + off[k][1], p[2] + off[k][2])
    idx = {k: i + 1 for i, k in enumerate(true)}
    for c in (1, 2, 3):
        net.obs.append((1, 0, idx["G1"], c, 0.0, 0.0))
    for a, b in (("G1", "G2"), ("G2", "G3")):
        de, dn = (true[b][c] - true[a][c] for c in range(2))
        net.obs.append((3, 0, idx[a], idx[b], np.hypot(de, dn) + rng.normal(0, 0.002), 0.002))
    wgs = dict(zip(true, to_wgs([(p[0], p[1], lift(*p)) for p in true.values()])))
    net.component = {}
    for a, b in (("G1", "G2"), ("G1", "G3"), ("G2", "G3"), ("G2", "G4"), ("G3", "G4")):
        for k in range(3):
            net.component[len(net.obs)] = k
            net.obs.append((9, 0, idx[a], idx[b], wgs[b][k] - wgs[a][k] + rng.normal(0, 0.003), 0.003))
    net.adjust()
    net.r += sum(1 for o in net.obs if o[0] == 9)


def baselines():
    net = BaselineNetwork(3, "GNSS")
    observe_baselines(net, (112.50, 118.20, 131.75, 125.05), lambda e, n, h: h)
    net.write("baselines.txt", [(1, 1), (2, 5), (9, 9)])
    with open("baselines.txt") as f:
        body = f.read().split("\n", 1)[1]
    with open("baselines.txt", "w") as f:
        f.write("# written by make-network-files.py: /usr/bin/python3 make-network-files.py\n# " + " ".join(CCT) +
                "\n" + body)
        # The WGS 84 cartesian coordinates of the points as stored (the set-up's WGS list).
        for name, xyz in zip(net.names, to_wgs(net.store)):
            f.write("wgs %s %.8f %.8f %.8f\n" % (name, xyz[0], xyz[1], xyz[2]))
        # The adjusted coordinates (after the two steps) in WGS 84 the same way (the loop's WGS point list).
        for name, xyz in zip(net.names, to_wgs(net.final)):
            f.write("wgsadjusted %s %.8f %.8f %.8f\n" % (name, xyz[0], xyz[1], xyz[2]))


def gnss_unknowns():
    # Baselines of two groups between five points in DHDN / Gauss-Krueger zone 3, observed with a scale of +20 ppm
    # (group 0) and -30 ppm (group 1) and common rotations of 0.05, -0.04 and 0.06 mrad about WGS X, Y and Z: each
    # group has a scale of its own, both share the three rotations. G1 fixed, G2 and G3 weighted in all components.
    net = GnssNetwork(3, "GNSS-Unbekannte")
    true = {"G1": (3512345.120, 5712345.340, 112.50), "G2": (3513210.480, 5712511.870, 118.20),
            "G3": (3512770.950, 5713402.610, 131.75), "G4": (3511980.330, 5713120.180, 125.05),
            "G5": (3512160.720, 5711790.460, 108.35)}
    off = {"G1": (0, 0, 0), "G2": (0.004, -0.003, 0.005), "G3": (-0.004, 0.006, -0.005), "G4": (0.03, 0.04, 0.06),
           "G5": (-0.05, 0.02, -0.04)}
    for k, p in true.items():
        net.point(k, p[0] + off[k][0], p[1] + off[k][1], p[2] + off[k][2])
    idx = {k: i + 1 for i, k in enumerate(true)}
    for c in (1, 2, 3):
        net.obs.append((1, 0, idx["G1"], c, 0.0, 0.0))
    for k in ("G2", "G3"):
        for c in (1, 2, 3):
            net.obs.append((1, 0, idx[k], c, 0.0, 0.005))
    wgs = dict(zip(true, to_wgs([true[k] for k in true])))
    scales = {0: 0.020, 1: -0.030}
    rx, ry, rz = 0.05, -0.04, 0.06
    net.component = {}
    pairs = {0: (("G1", "G2"), ("G1", "G3"), ("G2", "G4"), ("G3", "G5"), ("G1", "G5")),
             1: (("G2", "G3"), ("G3", "G4"), ("G4", "G5"), ("G2", "G5"))}
    for group in (0, 1):
        s = scales[group]
        for a, b in pairs[group]:
            dx, dy, dz = (wgs[b][k] - wgs[a][k] for k in range(3))
            t = (-s * dx - rz * dy + ry * dz, rz * dx - s * dy - rx * dz, -s * dz - ry * dx + rx * dy)
            for k, delta in enumerate((dx, dy, dz)):
                net.component[len(net.obs)] = k
                net.obs.append((9, group, idx[a], idx[b], delta + t[k] / 1000.0 + rng.normal(0, 0.003), 0.003))
    net.gnss = [{0: 1, 1: 2}, {0: 1, 1: 1}, {0: 1, 1: 1}, {0: 1, 1: 1}]
    net.adjust()
    net.r += sum(1 for o in net.obs if o[0] == 9) - sum(net.G)
    net.write("baselines-gnss.txt", [(13, 13), (14, 14), (15, 15), (13, 16)])
    with open("baselines-gnss.txt") as f:
        body = f.read().split("\n", 1)[1]
    with open("baselines-gnss.txt", "w") as f:
        f.write("# written by make-network-files.py: /usr/bin/python3 make-network-files.py\n# " + " ".join(CCT) +
                "\n" + body)
        # The GNSS unknowns: kind (0 scale, 1 to 3 rotations about X, Y, Z), group, value (parts per thousand or
        # milliradians) and standard error from sigma0 a priori, significance class by scipy.stats.t at 99.5 and
        # 97.5 % with the redundancy as degrees of freedom (0 highly significant, 1 significant, 2 not).
        highly, significant = stats.t.ppf(0.995, net.r), stats.t.ppf(0.975, net.r)
        for kind, table in enumerate(net.gnss):
            for group, number in sorted(table.items()):
                u = net.unknown(net.gnss_slot(kind, number))
                value = net.x[u - 1]
                sigma = np.sqrt(net.Q[u - 1, u - 1]) * net.sigma0
                ratio = abs(value) / sigma if sigma > 1e-6 else 1000.0
                cls = 0 if ratio >= highly else (1 if ratio >= significant else 2)
                f.write("gnss %d %d %.17g %.17g %d\n" % (kind, group, value, sigma, cls))
        # The standardized residual of each baseline component of the second step: v / sigma / sqrt(r) with the
        # sign of v, r = 1 - p (A Q A')_ii the redundancy number.
        for r, (record, row, dl, sigma) in enumerate(net.last_rows):
            if net.obs[record][0] != 9:
                continue
            a = net.A[r]
            redundancy = 1.0 - net.w[r] * float(a @ net.Q @ a)
            v = net.residuals[record]
            f.write("sr %d %.17g %.17g\n" % (record, np.sign(v) * abs(v) / sigma / np.sqrt(redundancy), redundancy))


def geoid_baselines():
    # The network of baselines() with heights above the geoid; the observed baselines come from the ellipsoidal
    # heights of the true points, the undulation taken at the true position.
    net = GeoidBaselineNetwork(3, "GNSS-Geoid")
    observe_baselines(net, (64.80, 70.10, 84.35, 77.95), lambda e, n, h: h + geoid(e, n))
    net.write("baselines-geoid.txt", [(1, 1), (2, 5), (9, 9)])
    with open("baselines-geoid.txt") as f:
        body = f.read().split("\n", 1)[1]
    with open("baselines-geoid.txt", "w") as f:
        f.write("# written by make-network-files.py: /usr/bin/python3 make-network-files.py\n# " + " ".join(CCT) +
                "\n# geoid N = %.2f + %.1e (E - %.1f) + %.1e (N - %.1f)\n" % (GEOID[0], GEOID[1], GEOID[3],
                                                                                GEOID[2], GEOID[4]) + body)
        # Each point's undulation at its stored position.
        for name, p in zip(net.names, net.store):
            f.write("undulation %s %.17g\n" % (name, geoid(p[0], p[1])))


if __name__ == "__main__":
    levelling()
    plan("plan", True)
    plan("planobs", False)
    spatial()
    baselines()
    gnss_unknowns()
    geoid_baselines()
