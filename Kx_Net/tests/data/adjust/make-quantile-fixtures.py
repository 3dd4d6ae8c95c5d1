#!/usr/bin/python3
# Writes quantiles.txt: chi-square, Student t and Fisher F quantiles and distribution values from scipy.stats.
# Run in this folder: /usr/bin/python3 make-quantile-fixtures.py
# Lines "Q kind n1 n2 p x pdf" (quantile x of probability p and the density there; n2 = 0 for chi2 and t, a degree
# 0 of F stands for an infinite one) and "P kind n1 n2 x cdf" (the distribution function at x).
# For t the quantile is that of max(p, 1 - p), as the network library defines it.
import numpy as np
from scipy import stats

INF = 0


def dist(kind, n1, n2):
    if kind == "chi2":
        return stats.chi2(n1)
    if kind == "t":
        return stats.t(n1)
    if n2 == INF:
        # F(v1, inf) is chi2(v1) / v1
        return stats.chi2(n1, scale=1.0 / n1)
    return stats.f(n1, n2)


lines = []
# 1500 and more: the redundancies of large networks, where a plain chi-square series overflows.
for n in [1, 2, 3, 4, 5, 10, 30, 100, 1000, 1500, 5000, 20000, 80000]:
    for p in [0.001, 0.025, 0.05, 0.5, 0.95, 0.975, 0.999]:
        d = stats.chi2(n)
        x = d.ppf(p)
        lines.append("Q chi2 %d 0 %.10g %.17g %.17g" % (n, p, x, d.pdf(x)))
    for x in [0.5, 1.0, 0.9 * n, 1.1 * n, 2.0 * n]:
        lines.append("P chi2 %d 0 %.17g %.17g" % (n, x, stats.chi2(n).cdf(x)))
for n in [1, 2, 3, 4, 5, 10, 30, 100, 1000, 10000]:
    d = stats.t(n)
    for p in [0.0005, 0.025, 0.2, 0.8, 0.9, 0.975, 0.9995]:
        x = d.ppf(max(p, 1 - p))
        lines.append("Q t %d 0 %.10g %.17g %.17g" % (n, p, x, d.pdf(x)))
    for x in [-2.5, -0.3, 0.0, 0.7, 1.9, 4.0]:
        lines.append("P t %d 0 %.17g %.17g" % (n, x, d.cdf(x)))
for n1, n2 in [(1, 1), (1, 2), (1, 5), (2, 1), (2, 2), (2, 10), (3, 3), (3, 4), (4, 3), (5, 7), (7, 5),
               (10, 20), (2, 100), (2, INF), (3, INF)]:
    d = dist("f", n1, n2)
    for p in [0.05, 0.5, 0.9, 0.95, 0.99]:
        x = d.ppf(p)
        lines.append("Q f %d %d %.10g %.17g %.17g" % (n1, n2, p, x, d.pdf(x)))
    for x in [0.2, 0.8, 1.0, 2.5, 6.0]:
        lines.append("P f %d %d %.17g %.17g" % (n1, n2, x, d.cdf(x)))

with open("quantiles.txt", "w") as out:
    out.write("# written by make-quantile-fixtures.py (scipy %s)\n" % __import__("scipy").__version__)
    out.write("\n".join(lines) + "\n")
