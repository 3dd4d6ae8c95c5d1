#!/usr/bin/python3
# Writes prognosis-<name>.txt for the networks levelling.txt, plan.txt, spatial.txt and free.txt taken as planned
# networks: numpy builds the design only, once, at the point-store coordinates (the rows A and weights
# P = sigma0^2 / sigma^2 as make-network-fixtures.py makes them, Qxx the inverse of A' P A bordered by the datum
# conditions, or its pseudo-inverse for the free network) and computes for every observation that has a row
#   "obs record aprio apost r quality nabla infinite"
#       aprio = |sigma|, qll = (A Qxx A')ii, apost = sqrt(max(0, qll)) sigma0, r = 1 - p qll (values between -0.001
#       and 0 become 0, above 9.99 become 9.99), quality 3 for r > 0.3, 2 for r > 0.1, 1 for r > 0.01, else 0,
#       nabla = (3.29 + 0.84) sigma / sqrt(max(r, 1e-6)), infinite when nabla > 1000 |sigma|
#   "point i east north height"  predicted standard errors sqrt(Qxx) sigma0 of the point's unknown components
#       (-1 for a component that is no unknown)
#   "qvv record value"  (Qvv)ii = (Qll - A Qxx A')ii, the cofactor of the residual, for the check r = p Qvv
# Run in this folder: /usr/bin/python3 make-prognosis-fixtures.py
import importlib.util

import numpy as np

spec = importlib.util.spec_from_file_location("netfixtures", "make-network-fixtures.py")
fx = importlib.util.module_from_spec(spec)
spec.loader.exec_module(fx)


def prognosis(name, out):
    net, sigma0 = fx.read_network(name + ".txt")
    net.adjust(sigma0, runs=1)
    out.write("sigma0 %.17g\n" % sigma0)
    for r, (rec, row, dl, sigma) in enumerate(net.last_rows):
        a = net.A[r]
        p = net.w[r]
        qll = float(a @ net.Q @ a)
        qvv = sigma**2 / sigma0**2 - qll
        red = 1.0 - p * qll
        if -0.001 < red < 0:
            red = 0.0
        red = min(red, 9.99)
        quality = 3 if red > 0.3 else 2 if red > 0.1 else 1 if red > 0.01 else 0
        nabla = (3.29 + 0.84) * abs(sigma) / np.sqrt(max(red, 1e-6))
        infinite = 1 if nabla > 1000 * abs(sigma) else 0
        out.write("obs %d %.17g %.17g %.17g %d %.17g %d\n" % (
            rec, abs(sigma), np.sqrt(max(0.0, qll)) * sigma0, red, quality, nabla, infinite))
        out.write("qvv %d %.17g\n" % (rec, qvv))
    d = net.d
    for i in range(len(net.names)):
        figures = []
        for c in fx.components(d):
            slot = i + 1 if d == 1 else d * i + c + 1
            u = net.unknown(slot)
            figures.append(np.sqrt(net.Q[u - 1, u - 1]) * sigma0 if u else -1.0)
        while len(figures) < 3:
            figures.insert(0, -1.0) if d == 1 else figures.append(-1.0)
        out.write("point %d %.17g %.17g %.17g\n" % (i, figures[0], figures[1], figures[2]))


for name in ("levelling", "plan", "spatial", "free"):
    with open("prognosis-%s.txt" % name, "w") as out:
        out.write("# written by make-prognosis-fixtures.py: /usr/bin/python3 make-prognosis-fixtures.py\n")
        prognosis(name, out)
