#!/usr/bin/python3
# Writes obsset-stats.txt: weighted statistics of repeated measurements computed with numpy (weights 1/sigma^2).
# Run in this folder: /usr/bin/python3 make-obsset-fixtures.py
# Per case one line: factor | values | sigmas | mean meanSigma obsSigma effectiveSigma median medianIndex
# maxDiff maxDiffIndex mistakeIndex neutralisedCount meanAfterNeutralising
import numpy as np

rng = np.random.default_rng(20261219)


def statistics(x, s, factor):
    w = 1.0 / s**2
    W = w.sum()
    mean = (w * x).sum() / W
    d = mean - x
    T = (w * d**2).sum()
    n = len(x)
    mean_sigma = 0.0 if n <= 1 or T < 1e-16 else np.sqrt(T / W / (n - 1))
    obs_sigma = 0.0 if n <= 1 or T < 1e-16 else np.sqrt(T / (n - 1))
    eff = 1.0 / np.sqrt(W)
    cost = (np.abs(x[:, None] - x[None, :]) / s[None, :]).sum(axis=1)
    med_i = int(np.argmin(cost))
    median = x[med_i]
    max_i = int(np.argmax(np.abs(d))) if n > 1 else -1
    max_d = d[max_i] if n > 1 else 0.0
    off = np.abs(median - x)
    gross = (off > factor * s) & (np.arange(n) != med_i)
    if n <= 2 or not gross.any():
        mistake, count, kept = -1, 0, np.ones(n, bool)
    else:
        mistake = int(np.argmax(np.where(gross, off, -1.0)))
        count, kept = int(gross.sum()), ~gross
    after = (w[kept] * x[kept]).sum() / w[kept].sum()
    return [mean, mean_sigma, obs_sigma, eff, median, med_i, max_d, max_i, mistake, count, after]


cases = [
    (3.0, [100.002, 100.004, 100.000], [0.002, 0.002, 0.004]),
    (3.0, [12.5], [0.01]),
    (3.0, [10.0, 10.3], [0.01, 0.01]),
    (3.0, [50.0, 50.001, 49.999, 50.0005, 50.2], [0.001] * 5),
    (5.0, [5.0, 5.01, 4.99, 6.0, 3.5, 5.005], [0.01, 0.02, 0.01, 0.01, 0.05, 0.01]),
    (2.0, [1.0, 2.0, 3.0, 4.0], [1.0, 1.0, 1.0, 1.0]),
    (3.0, [7.0, 7.0, 7.0], [0.1, 0.2, 0.3]),
]
for n in (6, 9, 14):
    x = 200.0 + rng.normal(0.0, 0.003, n)
    x[n // 2] += 0.05
    s = rng.uniform(0.001, 0.004, n)
    cases.append((3.0, list(x), list(s)))

with open("obsset-stats.txt", "w") as out:
    out.write("# numpy: factor | values | sigmas | mean meanSigma obsSigma effSigma median medianIndex maxDiff "
              "maxDiffIndex mistakeIndex neutralised meanAfter\n")
    for factor, values, sigmas in cases:
        values = [float("%.12f" % v) for v in values]
        sigmas = [float("%.12f" % v) for v in sigmas]
        r = statistics(np.array(values), np.array(sigmas), factor)
        out.write("%.1f | %s | %s | %s\n" % (factor, " ".join("%.12f" % v for v in values),
                                             " ".join("%.12f" % v for v in sigmas),
                                             " ".join("%.15g" % v for v in r)))
