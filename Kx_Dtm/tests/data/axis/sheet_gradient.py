#!/usr/bin/env python3
"""Reference values of the gradient sheet tests (KxAxisSheetTest.cpp), computed with numpy.

A gradient vertex of radius R between grades g1 and g2 (fractions) is rounded by the parabola
z(s) = z_v + g1 (s - s_v) + (s - s_v + T)^2 / (2 R) * sign, tangent length T = R |g2 - g1| / 2, from s_v - T to
s_v + T. The sheet samples a rounding of tangent length T in n = trunc(T / w + 1.5) equal steps, w = sqrt(2 e k),
e = 0.1 mm on paper in metres (0.0001 / vertical scale), and a straight in one step.

Run: python3 sheet_gradient.py
"""
import numpy as np


def roundings(vertices, radii):
    s = np.array([v[0] for v in vertices], float)
    z = np.array([v[1] for v in vertices], float)
    g = np.diff(z) / np.diff(s)
    out = []
    for i, r in enumerate(radii, start=1):
        t = r * abs(g[i] - g[i - 1]) / 2.0
        out.append((s[i], z[i], g[i - 1], g[i], t, r))
    return g, out


def rounded(station, vertices, radii):
    g, rs = roundings(vertices, radii)
    s = np.array([v[0] for v in vertices], float)
    z = np.array([v[1] for v in vertices], float)
    k = min(max(np.searchsorted(s, station) - 1, 0), len(g) - 1)
    value = z[k] + g[k] * (station - s[k])
    for sv, zv, g1, g2, t, r in rs:
        if sv - t <= station <= sv + t:
            sign = 1.0 if g2 > g1 else -1.0
            value = zv + g1 * (station - sv) + sign * (station - sv + t) ** 2 / (2.0 * r)
    return value


def main():
    standard = [(0, 102.4), (100, 112.4), (200, 106), (300, 109)]
    radii = [500.0, 600.0]
    g, rs = roundings(standard, radii)
    e = 0.0001 / 0.01
    print("standard grades (percent):", g * 100)
    count = 1
    for sv, zv, g1, g2, t, r in rs:
        w = np.sqrt(2.0 * e * r)
        n = int(np.trunc(t / w + 1.5))
        print(f"rounding at {sv:g}: T = {t:.6f}, steps {n}")
        count += 2 * n
    count += 3  # the three straights, one step each
    print("polyline points:", count)
    for station in (41.0, 80.0, 100.0, 130.0, 190.0, 250.0):
        print(f"rounded elevation at {station:g}: {rounded(station, standard, radii):.9f}")
    print("apex of the crest at 100:", 100 - 41 + 500 * 0.1, rounded(100 - 41 + 500 * 0.1, standard, radii))

    overlap = [(0, 100), (100, 105), (110, 104), (200, 110)]
    g, rs = roundings(overlap, [200.0, 200.0])
    t1, t2 = rs[0][4], rs[1][4]
    straight = 10.0 - t1 - t2
    cut = 0.0005 - straight / 2.0
    print(f"overlap: T1 = {t1:.6f}, T2 = {t2:.6f}, straight {straight:.6f}")
    print(f"shortened tangent points: {100 + t1 - cut:.6f} and {110 - (t2 - cut):.6f}")


if __name__ == "__main__":
    main()
