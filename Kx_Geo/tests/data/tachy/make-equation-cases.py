#!/usr/bin/python3
"""Values of the observation equations and of a packed inverse for the estimation tests (numpy).

Run: /usr/bin/python3 make-equation-cases.py   (prints the C++ table rows of KxTargetEstimationTest.cpp)
Slope distance: S^2 = E^2 + D^2 + E^2 (IH2 + TH2) / R + E^2 h1 h2 / R^2 + EC^2 - E^4 (1 + (IH2 + TH2) / R) / (12 R^2),
D = TH2 - IH2 + dH, h1 = IH2 - dH / 2, h2 = dH / 2 + TH2 (a lateral prism offset EC lengthens the distance).
Zenith: 100 - atan(q) rho - E / R rho k / 2, q = D1 / E / ((dH / 2 + TH1) / R + 1) - E / (2 R) + D1 E / (6 R^2)
- (E / R)^3 / 24, D1 = TH1 - IH1 + dH.
"""
import numpy as np

RHO = 63.66197723
R = 6371000.0
cases = [  # E, dH, IH1, IH2, TH1, TH2, EC, k
    (3.0, 0.5, 1.7, 1.6, 1.5, 1.5, 0.1, 0.13),
    (250.0, -12.0, 1.55, 1.56, 1.3, 1.3, 0.0, 0.13),
    (1500.0, 40.0, 1.6, 1.6, 2.0, 1.9, 0.03, -0.2),
]
for e, dh, ih1, ih2, th1, th2, ec, k in cases:
    d = th2 - ih2 + dh
    h1, h2 = ih2 - dh / 2, dh / 2 + th2
    hs = ih2 + th2
    s = np.sqrt(e * e + d * d + e * e * hs / R + e * e * h1 * h2 / R ** 2 + ec * ec - e ** 4 * (1 + hs / R) / (12 * R * R))
    d1 = th1 - ih1 + dh
    c = e / R
    q = d1 / e / ((dh / 2 + th1) / R + 1) - e / (2 * R) + d1 * e / (6 * R * R) - c ** 3 / 24
    z = 100 - np.arctan(q) * RHO - c * RHO * 0.5 * k
    print(f"        {{{e}, {dh}, {ih1}, {ih2}, {th1}, {th2}, {ec}, {k}, {s:.10f}, {z:.10f}}},")
m = np.array([[4.0, 1.0, 0.5], [1.0, 3.0, 0.2], [0.5, 0.2, 2.0]])
inv = np.linalg.inv(m)
print("    // inverse, lower triangle row by row:", ", ".join(f"{inv[i][j]:.15f}" for i in range(3) for j in range(i + 1)))
