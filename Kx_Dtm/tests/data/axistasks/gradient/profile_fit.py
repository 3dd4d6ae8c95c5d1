#!/usr/bin/python3
"""Reference grades of the fitted gradient from a longitudinal profile, for the gradient-from-profile tests.

The points of each run are fitted by least squares (numpy.polyfit, degree 1); a run's last point is the first
point of the next run, and the joint of two runs is the intersection of their lines. Run: /usr/bin/python3 profile_fit.py (numpy 1.24)
"""
import numpy as np

collinear = np.array([[0.0, 100.0], [50.0, 101.0], [100.0, 102.0]])
g, h0 = np.polyfit(collinear[:, 0], collinear[:, 1], 1)
print(f"collinear: grade {100 * g:.6f} %  height at 0 {h0:.6f}  at 100 {h0 + 100 * g:.6f}")

# Two runs: 2 % up to station 40, then -1 %, each point off its grade by at most 3 mm.
first = np.array([[0.0, 100.002], [20.0, 100.398], [40.0, 100.801]])
second = np.array([[40.0, 100.801], [60.0, 100.598], [80.0, 100.403], [100.0, 100.199]])
g1, c1 = np.polyfit(first[:, 0], first[:, 1], 1)
g2, c2 = np.polyfit(second[:, 0], second[:, 1], 1)
x = (c2 - c1) / (g1 - g2)
print(f"runs: grades {100 * g1:.6f} % and {100 * g2:.6f} %  joint at {x:.6f} / {c1 + g1 * x:.6f}")
print(f"      start {c1:.6f}  end {c2 + 100 * g2:.6f}")
