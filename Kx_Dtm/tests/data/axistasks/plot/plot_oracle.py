#!/usr/bin/python3
"""Expected numbers of the gradient plot tests (KxAxisPlotTest.cpp).

The gradient: vertices (0, 101.2), (100, 105.2), (200, 103.0), the crest rounded by a parabola of R = 2000 m.
Standard layout rows used (sheet cm): profile 28 = 7.5, 29 = 1.5, 30 = 1.0, 34 = 5.0; axis 51 = 5.0 (grade band),
53 = 0.7 (headroom), 71 = 10.0 (curvature band), 85 = 16.0 (crossfall band, also the width band).
Run: /usr/bin/python3 plot_oracle.py (numpy); its output:
  proposed reference: 96.0
  lowest 20..180 at whole metres: 102.000000000
  (1000, 100, 0, 200, 96, grade) W 29.0, U 24.05, x0 -75.0, y0 91.0, a 0.1, d 1.0, top 109.05
  (500, 50, 20, 180, 95, all bands) W 41.0, U 81.1, x0 -17.5, y0 71.5, a 0.2, d 2.0, bands 42
  (2000, 200, 20, 180, 100, crossfall only) W 17.0, U 26.525, x0 -130.0, y0 58.0, a 0.05, d 0.5, bands 16
"""
import numpy as np

S = np.array([0.0, 100.0, 200.0])
H = np.array([101.2, 105.2, 103.0])
R = 2000.0


def gradient(s):
    g1 = (H[1] - H[0]) / (S[1] - S[0])
    g2 = (H[2] - H[1]) / (S[2] - S[1])
    t = R * abs(g2 - g1) / 2.0
    line = np.where(s <= S[1], H[0] + g1 * (s - S[0]), H[1] + g2 * (s - S[1]))
    inside = np.abs(s - S[1]) < t
    x = s - (S[1] - t)
    parabola = (H[1] - g1 * t) + g1 * x + (g2 - g1) / (4.0 * t) * x * x
    return np.where(inside, parabola, line)


def proposed_reference(low, high):
    if high - low < 10.0:
        low -= (10.0 - (high - low)) / 2.0
    k = low - 1.5
    k = int(np.floor(k + 0.5)) if k >= 0 else -int(np.floor(-k + 0.5))
    if k > 0 and k % 2 == 1:
        k -= 1
    return float(k)


def layout(scale1, scale2, s1, s2, h, grade, curvature, crossfall, width):
    e, f = 1.0 / scale1, 1.0 / scale2
    low, high = H.min(), H.max()
    top = high + 0.7 + 1.0
    if top - low < 10.0:
        top += (10.0 - (top - low)) / 2.0
    c = (10.0 if curvature else 0.0) + (16.0 if crossfall else 0.0) + (16.0 if width else 0.0)
    w = (s2 - s1) * e / 0.01 + 7.5 + 1.5
    u = (top - h) * f / 0.01 + 1.0 + 5.0 + c + (5.0 if grade else 0.0)
    x0 = s1 - 0.01 / e * 7.5
    y0 = h - (c + 5.0) * 0.01 / f
    return dict(top=top, bands=c, W=w, U=u, x0=x0, y0=y0, a=100 * e, d=100 * f)


print("proposed reference:", proposed_reference(101.2, 105.2))
stations = np.arange(20.0, 180.0 + 0.001, 1.0)
print("lowest 20..180 at whole metres: %.9f" % gradient(stations).min())
for args in [(1000.0, 100.0, 0.0, 200.0, 96.0, 1, 0, 0, 0), (500.0, 50.0, 20.0, 180.0, 95.0, 1, 1, 1, 1),
             (2000.0, 200.0, 20.0, 180.0, 100.0, 0, 0, 1, 0)]:
    print(args, {k: round(v, 9) for k, v in layout(*args).items()})
