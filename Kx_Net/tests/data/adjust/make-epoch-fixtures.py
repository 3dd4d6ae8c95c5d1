#!/usr/bin/python3
# Writes epoch-<name>.txt for the networks levelling.txt, plan.txt, free.txt and free-datum-pair.txt adjusted as one
# epoch of a deformation analysis: no control record takes part (every coordinate is an unknown, unknown number =
# slot), the horizontal-distance scale (kind 8) is off, the other additional unknowns stay as the fixture sets them.
# One linearisation at the point-store coordinates with the rows and weights of make-network-fixtures.py; the normal
# equations N x = n are inverted whole with numpy.linalg.pinv (the Moore-Penrose inverse; numpy.linalg.inv when N is
# regular), x = Q n, [pvv] = [pll] - n.x, k = numpy.linalg.matrix_rank(N), c = u - k and the redundancy counts c like
# datum conditions.
# Run in this folder: /usr/bin/python3 make-epoch-fixtures.py
#
# File layout: "u", "rank k", "redundancy r", "pll", "pvv", "ratio s0/sigma0" (s0 = sqrt([pvv] / r)),
# "normal i j value" (i <= j, unknowns from 1), "rhs i value", "inverse i j value" (i <= j), "solution i value".
import importlib.util

import numpy as np

module_spec = importlib.util.spec_from_file_location("netfixtures", "make-network-fixtures.py")
fx = importlib.util.module_from_spec(module_spec)
module_spec.loader.exec_module(fx)


def epoch(name):
    net, sigma0 = fx.read_network(name)
    net.obs = [o for o in net.obs if o[0] != 1]
    net.settings[8] = 0
    net.sigma0 = sigma0
    net.setup()
    rows = net.rows([list(p) for p in net.store])
    u = net.u
    A, l, w = net.design(rows, sigma0)
    N = A.T @ (w[:, None] * A)
    n = A.T @ (w * l)
    pll = float(l @ (w * l))
    k = int(np.linalg.matrix_rank(N))
    Q = np.linalg.inv(N) if k == u else np.linalg.pinv(N)
    x = Q @ n
    pvv = max(pll - float(n @ x), 0.0)
    count = lambda t: sum(1 for o in net.obs if o[0] == t)
    points = len(net.names)
    c = u - k
    if net.d == 1:
        r = c + count(6) + count(7) - points
    else:
        r = c + count(3) + count(4) + count(5) - 2 * points - net.R - net.S - net.C
    with open("epoch-" + name, "w") as out:
        out.write("# written by make-epoch-fixtures.py: /usr/bin/python3 make-epoch-fixtures.py\n")
        out.write("u %d\nrank %d\nredundancy %d\npll %.17g\npvv %.17g\n" % (u, k, r, pll, pvv))
        out.write("ratio %.17g\n" % (np.sqrt(pvv / r) / sigma0))
        for i in range(u):
            for j in range(i, u):
                out.write("normal %d %d %.17g\n" % (i + 1, j + 1, N[i, j]))
        for i in range(u):
            out.write("rhs %d %.17g\n" % (i + 1, n[i]))
        for i in range(u):
            for j in range(i, u):
                out.write("inverse %d %d %.17g\n" % (i + 1, j + 1, Q[i, j]))
        for i in range(u):
            out.write("solution %d %.17g\n" % (i + 1, x[i]))


if __name__ == "__main__":
    for fixture in ("levelling.txt", "plan.txt", "free.txt", "free-datum-pair.txt"):
        epoch(fixture)
