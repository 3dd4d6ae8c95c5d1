#!/usr/bin/python3
# Writes reliability-<name>.txt for the networks levelling.txt, plan.txt, spatial.txt and free.txt: numpy adjusts
# each again as make-network-fixtures.py does (two Gauss-Newton steps) and, with the rows A, weights P and cofactors
# Q of the second step, computes
#   "sigma posterior"            sqrt([pvv] / f)
#   "factors k95chi k95f delta0" sqrt(chi2(2; 0.95)), sqrt(2 F(2, f; 0.95)), t(0.80) + t(0.9995) at 10000 degrees
#   "ellipse i bearing a b h flags"  the standard ellipse of point i from numpy.linalg.eigh of its 2x2 Qxx block
#                                    with the a-posteriori s0 (bearing of the major eigenvector, gon 0 to 200)
#   "obs record number qll r v"  qll = (A Q A')ii, r = (Qvv P)ii = 1 - p qll (unclamped), residual v
#   "point i bearing plan planObs across acrossObs vertical verticalObs"  the external reliability with delta0 = 1:
#       for every observation the displacement Q A' p nabla0 with nabla0 = sigma / sqrt(max(1e-6, r)), merged per
#       point (largest plan displacement with its bearing, pass 2 the largest part across that bearing, height),
#       then figures above 8 (across 4) times the average of the points' largest displacements made infinite (1e100)
# Run in this folder: /usr/bin/python3 make-reliability-fixtures.py
import importlib.util

import numpy as np
from scipy import stats

spec = importlib.util.spec_from_file_location("netfixtures", "make-network-fixtures.py")
fx = importlib.util.module_from_spec(spec)
spec.loader.exec_module(fx)
RHO = fx.RHO
INF = 1e100


def read(name):
    net, sigma0 = fx.read_network(name)
    net.adjust(sigma0)
    return net


def slot_unknowns(net):
    d, n = net.d, len(net.names)
    return [net.unknown(j + 1) for j in range(d * n)]


def replace(rec, key, value, number):
    if value <= rec[key] and value != INF:
        return False
    rec[key] = value
    rec[key + "Obs"] = number
    return True


def reliability(net, out):
    d, n = net.d, len(net.names)
    U = slot_unknowns(net)
    order = sorted(range(len(net.last_rows)), key=lambda r: net.last_rows[r][0])
    points = [dict(bearing=0.0, plan=0.0, planObs=0, across=0.0, acrossObs=0, vertical=0.0, verticalObs=0)
              for _ in range(n)]
    for pass_ in (1, 2) if d > 1 else (1,):
        number = 0
        for r in order:
            rec, row, dl, sigma = net.last_rows[r]
            if not net.obs[rec][5] > 1e-7:
                continue
            number += 1
            a = net.A[r]
            p = net.w[r]
            qa = net.Q @ a
            qll = float(a @ qa)
            red = 1.0 - p * qll
            if -0.001 < red < 0:
                red = 0.0
            if red > 1.01:
                red = min(red, 9.99)
            nabla0 = sigma / np.sqrt(max(1e-6, red))  # delta0 = 1
            uncontrolled = nabla0 * 4.13 > 1000 * sigma
            disp = np.array([qa[u - 1] if u else 0.0 for u in U]) * p * nabla0
            if pass_ == 1:
                v = net.residuals[rec]
                out.write("obs %d %d %.17g %.17g %.17g\n" % (rec, number, qll, 1.0 - p * qll, v))
            for i in range(n):
                c = disp[d * i:d * i + d]
                fig = (lambda x: INF) if uncontrolled else (lambda x: x)
                P = points[i]
                if pass_ == 2:
                    t = P["bearing"] / RHO
                    x = abs(np.cos(t) * c[0] - np.sin(t) * c[1])
                    if x > 1e-6:
                        replace(P, "across", fig(x), number)
                    continue
                if d != 1:
                    e = np.hypot(c[0], c[1])
                    if e > 1e-6 and replace(P, "plan", fig(e), number):
                        P["bearing"] = fx.bearing(c[0], c[1])
                if d != 2 and abs(c[d - 1]) > 1e-6:
                    replace(P, "vertical", fig(abs(c[d - 1])), number)

    def average(key):
        vals = [P[key] for P in points if P[key + "Obs"] > 0 and P[key] != INF]
        return np.mean(vals) if vals else INF

    A, H = average("plan"), average("vertical")
    for P in points:
        if A != INF and P["planObs"] > 0 and P["acrossObs"] > 0:
            if P["plan"] != INF and P["plan"] > 8 * A:
                P["plan"] = INF
            if P["across"] != INF and P["across"] > 4 * A:
                P["across"] = INF
        if H != INF and P["verticalObs"] > 0 and P["vertical"] != INF and P["vertical"] > 8 * H:
            P["vertical"] = INF
    for i, P in enumerate(points):
        out.write("point %d %.17g %.17g %d %.17g %d %.17g %d\n" % (
            i, P["bearing"], P["plan"], P["planObs"], P["across"], P["acrossObs"], P["vertical"], P["verticalObs"]))


def ellipses(net, s, out):
    d, n = net.d, len(net.names)
    for i in range(n):
        flags, bearing_, a, b, h = 0, 0.0, 0.0, 0.0, 0.0
        if d != 1:
            ux, uy = net.unknown(d * i + 1), net.unknown(d * i + 2)
            if ux or uy:
                q = np.zeros((2, 2))
                for m, um in enumerate((ux, uy)):
                    for k, uk in enumerate((ux, uy)):
                        if um and uk:
                            q[m, k] = net.Q[um - 1, uk - 1]
                values, vectors = np.linalg.eigh(q)
                a, b = np.sqrt(max(0.0, values[1])) * s, np.sqrt(max(0.0, values[0])) * s
                bearing_ = fx.bearing(vectors[0, 1], vectors[1, 1]) % 200.0
                flags = 3
        if d != 2:
            uz = net.unknown(d * (i + 1))
            if uz:
                h = np.sqrt(net.Q[uz - 1, uz - 1]) * s
                flags |= 4
        if flags:
            out.write("ellipse %d %.17g %.17g %.17g %.17g %d\n" % (i, bearing_, a, b, h, flags))


for name in ("levelling", "plan", "spatial", "free"):
    net = read(name + ".txt")
    s = np.sqrt(net.pvv / net.r)
    with open("reliability-%s.txt" % name, "w") as out:
        out.write("# written by make-reliability-fixtures.py: /usr/bin/python3 make-reliability-fixtures.py\n")
        out.write("sigma %.17g\n" % s)
        out.write("factors %.17g %.17g %.17g\n" % (np.sqrt(stats.chi2.ppf(0.95, 2)),
                                                   np.sqrt(2 * stats.f.ppf(0.95, 2, net.r)),
                                                   stats.t.ppf(0.80, 10000) + stats.t.ppf(0.9995, 10000)))
        ellipses(net, s, out)
        reliability(net, out)
