#!/usr/bin/python3
"""Expected values of the best-fit line and circle tests (KxAxisBestFitTest.cpp).

Run: python3 bestfit_oracle.py  (numpy, scipy). The points are drawn with a fixed seed, rounded to 0.1 mm and
printed, then fitted: the line as the principal axis of the centred points (numpy svd), the circle as
scipy.optimize.least_squares of the geometric distances, free and with the target radius 25 m. Standard
deviations: s0 = sqrt(sum r^2 / (n - u)), sigma_i = s0 * sqrt(((J^T J)^-1)_ii) with the Jacobian at the solution.
"""
import numpy as np
from scipy.optimize import least_squares

rng = np.random.default_rng(149)

# Line: 12 points along bearing 62.5 gon from (500, 800), 1 cm noise across and along.
t = np.sort(rng.uniform(0.0, 80.0, 12))
b = 62.5 * np.pi / 200.0
lx = np.round(500.0 + t * np.sin(b) + rng.normal(0, 0.01, 12), 4)
ly = np.round(800.0 + t * np.cos(b) + rng.normal(0, 0.01, 12), 4)
c = np.array([lx.mean(), ly.mean()])
u, s, vt = np.linalg.svd(np.column_stack([lx, ly]) - c)
d = vt[0]
if (lx[-1] - lx[0]) * d[0] + (ly[-1] - ly[0]) * d[1] < 0:
    d = -d
bearing = np.arctan2(d[0], d[1]) * 200.0 / np.pi % 400.0
perp = (lx - c[0]) * d[1] - (ly - c[1]) * d[0]
along = (lx - c[0]) * d[0] + (ly - c[1]) * d[1]
sigma = np.sqrt((perp ** 2).sum() / (len(lx) - 2))
print("line points:")
for x, y in zip(lx, ly):
    print(f"    {{{x:.4f}, {y:.4f}}},")
print(f"line centroid {c[0]:.9f} {c[1]:.9f} bearing {bearing:.9f} gon sigma {sigma:.12f}")
print(f"line start {c[0] + along.min() * d[0]:.9f} {c[1] + along.min() * d[1]:.9f} length {along.max() - along.min():.9f}")

# Circle: 10 points on two thirds of a circle, centre (1000, 2000), radius 25.3, 1 cm noise in radius.
a = np.sort(rng.uniform(0.0, 4.0 / 3.0 * np.pi, 10))
rr = 25.3 + rng.normal(0, 0.01, 10)
cx = np.round(1000.0 + rr * np.sin(a), 4)
cy = np.round(2000.0 + rr * np.cos(a), 4)
print("circle points:")
for x, y in zip(cx, cy):
    print(f"    {{{x:.4f}, {y:.4f}}},")


def report(name, sol, unknowns):
    r = sol.fun
    s0 = np.sqrt((r ** 2).sum() / (len(r) - unknowns))
    cov = np.linalg.inv(sol.jac.T @ sol.jac) * s0 ** 2
    sig = np.sqrt(np.diag(cov))
    print(name, " ".join(f"{v:.9f}" for v in sol.x), f"s0 {s0:.12f}", "sigmas", " ".join(f"{v:.12f}" for v in sig))


free = least_squares(lambda p: np.hypot(cx - p[0], cy - p[1]) - p[2], [cx.mean(), cy.mean(), 20.0],
                     xtol=1e-15, ftol=1e-15, gtol=1e-15)
report("circle free", free, 3)
fixed = least_squares(lambda p: np.hypot(cx - p[0], cy - p[1]) - 25.0, [cx.mean(), cy.mean()],
                      xtol=1e-15, ftol=1e-15, gtol=1e-15)
report("circle fixed 25.0", fixed, 2)
