#!/usr/bin/env python3
# Writes g1_stderror_cases.txt: per-component weighted standard errors of a GNSS baseline (m), computed with
# numpy as the diagonal of R^T diag(h, h, v^2) R (R the east-north-up rotation at the start's longitude and
# geocentric latitude), plus a^2 + f^2 s^2, each at least 2e-5 m.
# Run: /usr/bin/python3 g1_stderror_cases.py > g1_stderror_cases.txt
import numpy as np

start = np.array([4077985.57220, 622016.02160, 4866258.62940])  # an ETRS89/UTM 32 point, geocentric
cases = [
    # mode, rule[6], vector dX dY dZ, sigmas sX sY sZ
    (1, [0, 0, 0, 0, 0, 0], [100.0, 200.0, -50.0], [0.001, 0.002, 0.003]),
    (0, [2, 0, 0, 0, 0, 0], [100.0, 200.0, -50.0], [0.001, 0.002, 0.00001]),
    (1, [0, 1, 0, 0, 0, 0], [600.0, 0.0, 800.0], [0, 0, 0]),
    (1, [3, 0, 1, 0, 0, 0], [2000.0, -1500.0, 700.0], [0, 0, 0]),
    (1, [0, 0, 0, 2, 1.5, 2.5], [5000.0, 3000.0, -4000.0], [0, 0, 0]),
    (0, [1.5, 0, 0, 0, 2, 3], [-350.0, 420.0, 260.0], [0.004, 0.003, 0.005]),
]
print("# mode rule0..rule5 dX dY dZ sX sY sZ -> sigmaX sigmaY sigmaZ   (numpy %s)" % np.__version__)
for mode, rule, d, s in cases:
    d = np.array(d); s = np.array(s)
    lam = np.arctan2(start[1], start[0])
    phi = np.arctan2(start[2], np.hypot(start[0], start[1]))
    R = np.array([[-np.sin(lam), np.cos(lam), 0],
                  [-np.sin(phi) * np.cos(lam), -np.sin(phi) * np.sin(lam), np.cos(phi)],
                  [np.cos(phi) * np.cos(lam), np.cos(phi) * np.sin(lam), np.sin(phi)]])
    h = (rule[4] / 1000) ** 2
    v = rule[5] / 1000
    C = R.T @ np.diag([h, h, v * v]) @ R
    L = np.linalg.norm(d)
    if mode != 0:
        a = rule[0] / 1000 + rule[1] / (1000 * np.sqrt(1000)) * np.sqrt(L) + rule[2] / 1e6 * L + rule[3] / 1e9 * L * L
        f = 0
    else:
        a = 0
        f = rule[0]
    var = np.diag(C) + a * a + f * f * s * s
    sig = np.maximum(np.sqrt(var), 2e-5)
    print(mode, *rule, *d, *s, "->", *("%.12e" % x for x in sig))
