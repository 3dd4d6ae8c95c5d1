#!/usr/bin/python3
# Writes snooping-<case>.txt: the levelling and plan networks of levelling.txt and plan.txt, clean and with one
# planted blunder (2 cm in a levelled height difference, 5 cm in a distance, 20 mgon in a direction), and the data
# snooping numpy does on them: each pass adjusts (two Gauss-Newton steps as make-network-fixtures.py), takes the
# redundancy numbers r = 1 - p (A Q A')ii and the normalized residuals NV = |v| / |sigma| / sqrt(max(1e-4, r)) of
# every observation in the order of the lists (control coordinates, distances, directions, height differences) and
# deweights the observation with the largest NV (the first of equal ones) to sigma = NV |sigma| while that NV is at
# least 3.29; after the first pass every run goes on from the coordinates of the one before, and a loop that
# deweighted adjusts once more for its last pass.
# Lines besides the network's: "planted record" (table index, -1 clean), "sr pass record value" (NV with the sign
# of the residual), "redundancy pass record r", "deweighted pass record nv newsigma", and the sums by kind and group
# of each pass "group pass code group count sum(r) sum(p v^2)" (group: a control coordinate's axis - 1).
# Run in this folder: /usr/bin/python3 make-snooping-fixtures.py
import importlib.util

import numpy as np

spec = importlib.util.spec_from_file_location("netfixtures", "make-network-fixtures.py")
fx = importlib.util.module_from_spec(spec)
spec.loader.exec_module(fx)

THRESHOLD = 3.29
LIST_ORDER = [1, 3, 4, 5, 6, 7, 8, 2]


def snoop(net, sigma0, out):
    # As the loop: two runs, then one more run from the last coordinates after each deweighting and one after the
    # last decision, whose pass is listed again.
    net.adjust(sigma0)
    final = False
    for pass_ in range(1, 20):
        if pass_ > 1:
            net.adjust(sigma0, 1, net.final)
        tests = []
        for r, (rec, row, dl, sigma) in enumerate(net.last_rows):
            a = net.A[r]
            red = 1.0 - net.w[r] * float(a @ net.Q @ a)
            if -0.001 < red < 0:
                red = 0.0
            v = net.residuals[rec]
            nv = abs(v) / sigma / np.sqrt(max(1e-4, red))
            tests.append((LIST_ORDER.index(net.obs[rec][0]), rec, nv, v, red))
        tests.sort()
        sums = {}
        for _, rec, nv, v, red in tests:
            o = net.obs[rec]
            key = (o[0], (2 if net.d == 1 else o[3] - 1) if o[0] == 1 else o[1])
            c = sums.setdefault(key, [0, 0.0, 0.0])
            c[0] += 1
            c[1] += red
            c[2] += sigma0**2 / o[5]**2 * v * v
        for (code, group), (count, sr, pvv) in sorted(sums.items()):
            out.write("group %d %d %d %d %.17g %.17g\n" % (pass_, code, group, count, sr, pvv))
        worst = None
        for _, rec, nv, v, red in tests:
            out.write("sr %d %d %.17g\n" % (pass_, rec, -nv if v < 0 else nv))
            out.write("redundancy %d %d %.17g\n" % (pass_, rec, red))
            if worst is None or nv > worst[1] * (1 + 1e-12):
                worst = (rec, nv)
        if final or (worst[1] < THRESHOLD and pass_ == 1):
            return
        if worst[1] < THRESHOLD:
            final = True
            continue
        rec, nv = worst
        o = net.obs[rec]
        out.write("deweighted %d %d %.17g %.17g\n" % (pass_, rec, nv, nv * abs(o[5])))
        net.obs[rec] = o[:5] + (-nv * abs(o[5]),)


def write_network(net, sigma0, out):
    out.write("dimension %d\ntitle %s\nsigma0 %.17g\n" % (net.d, net.title, sigma0))
    for k, v in sorted(net.settings.items()):
        out.write("setting %d %d\n" % (k, v))
    out.write("defects %s\n" % " ".join(str(f) for f in net.defects))
    for name, p in zip(net.names, net.store):
        out.write("point %s %.17g %.17g %.17g\n" % (name, p[0], p[1], p[2]))
    for o in net.obs:
        out.write("obs %d %d %d %d %.17g %.17g\n" % o)
    if net.sets:
        out.write("sets %s\n" % " ".join(str(s) for s in net.sets))


def case(name, source, kind, index, blunder, second=None):
    net, sigma0 = fx.read_network(source)
    planted = -1
    for k, (kind_, index_, blunder_) in enumerate([(kind, index, blunder)] + ([second] if second else [])):
        if not kind_:
            continue
        record = [i for i, o in enumerate(net.obs) if o[0] == kind_][index_]
        planted = record if k == 0 else planted
        o = net.obs[record]
        net.obs[record] = o[:4] + (o[4] + blunder_,) + o[5:]
    with open("snooping-%s.txt" % name, "w") as out:
        out.write("# written by make-snooping-fixtures.py: /usr/bin/python3 make-snooping-fixtures.py\n")
        write_network(net, sigma0, out)
        out.write("planted %d\n" % planted)
        snoop(net, sigma0, out)


case("levelling-clean", "levelling.txt", 0, 0, 0.0)
case("levelling-height", "levelling.txt", 6, 4, 0.02)
case("plan-clean", "plan.txt", 0, 0, 0.0)
case("plan-distance", "plan.txt", 3, 3, 0.05)
case("plan-direction", "plan.txt", 4, 9, 0.020)
case("plan-two", "plan.txt", 3, 3, 0.05, (4, 14, 0.020))
