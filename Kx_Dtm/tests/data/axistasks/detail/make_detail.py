#!/usr/bin/python3
"""Prints the expected values of KxAxisDetailPointsTest (written into the test's tables; "detail_reference.txt"
holds this script's output).

Plan alignment "M" (metres, bearings in gon clockwise from north, curvature positive to the right, offsets positive
to the right): straight 0..60 from (1000, 2000) at 50 gon; right arc of R 200 m 60..120; clothoid from 1/200 to 0
over 120..180; straight 180..250. Positions by scipy quad of the heading (scipy.special.fresnel gives the same
clothoid). Per detail point (station, offset): the alignment point, the point at the offset and the bearing there.

Spatial alignment "G": straight from (500, 800) at 100 gon (due east), stations 1000..1300; gradient through the
tangent points (1000, 100), (1150, 106), (1300, 100) (+4 %, -4 %) with a parabolic rounding of R 2000 m at 1150
(tangent length 80 m). Per (Lambda, Mue, Nue): the station whose length in space along the rounded gradient from
1000 is Lambda (scipy quad of sqrt(1 + grade^2), scipy brentq), the alignment point with its height, the point Mue
to the right, and the point moved by Nue along the upward normal of the gradient in the vertical plane of the
tangent. Also the gradient heights at a few stations.

Run: /usr/bin/python3 make_detail.py > detail_reference.txt   (python3-numpy, python3-scipy)
"""
import numpy as np
from scipy.integrate import quad
from scipy.optimize import brentq

GON = 200.0 / np.pi

# ---- Plan alignment M --------------------------------------------------------------------------------------------
PHI0 = 50.0 / GON
P0 = np.array([1000.0, 2000.0])


def heading(s):
    if s <= 60.0:
        return PHI0
    if s <= 120.0:
        return PHI0 + (s - 60.0) / 200.0
    phi120 = PHI0 + 60.0 / 200.0
    u = min(s, 180.0) - 120.0
    return phi120 + u / 200.0 - u * u / (2.0 * 200.0 * 60.0)


def plan(s):
    breaks = [b for b in (60.0, 120.0, 180.0) if b < s]
    e = quad(lambda u: np.sin(heading(u)), 0.0, s, points=breaks or None, epsabs=1e-13, limit=200)[0]
    n = quad(lambda u: np.cos(heading(u)), 0.0, s, points=breaks or None, epsabs=1e-13, limit=200)[0]
    phi = heading(s)
    return P0 + np.array([e, n]), np.array([np.sin(phi), np.cos(phi)])


print("# M: station offset axisE axisN E N bearing")
for s, q in [(0.0, 2.5), (10.0, 5.0), (75.5, -3.25), (130.0, 12.0), (165.25, -7.5), (200.0, 0.0), (250.0, -1.0)]:
    p, t = plan(s)
    r = p + q * np.array([t[1], -t[0]])
    bearing = (np.arctan2(t[0], t[1]) * GON) % 400.0
    print(f"{s:.3f} {q:.3f} {p[0]:.9f} {p[1]:.9f} {r[0]:.9f} {r[1]:.9f} {bearing:.9f}")

# ---- Spatial alignment G -----------------------------------------------------------------------------------------
S0, TI, S1 = 1000.0, 1150.0, 1300.0
G1, G2 = 0.04, -0.04
T = 2000.0 * abs(G2 - G1) / 2.0


def grade(s):
    if s <= TI - T:
        return G1
    if s >= TI + T:
        return G2
    return G1 + (G2 - G1) * (s - (TI - T)) / (2.0 * T)


def height(s):
    if s <= TI - T:
        return 100.0 + G1 * (s - S0)
    if s >= TI + T:
        return 106.0 + G2 * (s - TI)
    x = s - (TI - T)
    return 100.0 + G1 * (TI - T - S0) + G1 * x + (G2 - G1) * x * x / (4.0 * T)


def length3d(s):
    pts = [b for b in (TI - T, TI + T) if S0 < b < s]
    return quad(lambda u: np.sqrt(1.0 + grade(u) ** 2), S0, s, points=pts or None, epsabs=1e-13, limit=200)[0]


print("# G heights: station height")
for s in (1020.0, 1100.0, 1150.0, 1200.5):
    print(f"{s:.3f} {height(s):.9f}")

print("# G: lambda mue nue station axisE axisN axisZ offE offN E N Z")
for lam, mue, nue in [(50.0, 2.0, 0.0), (150.0, -3.5, 0.5), (160.123, 4.0, -1.25), (250.0, 0.0, 2.0)]:
    s = brentq(lambda u: length3d(u) - lam, S0, S1 + 10.0, xtol=1e-13)
    e, n, z = 500.0 + (s - S0), 800.0, height(s)
    alpha = np.arctan(grade(s))
    te, tn = 1.0, 0.0
    oe, on = e + mue * tn, n - mue * te
    fe, fn, fz = oe - nue * np.sin(alpha) * te, on - nue * np.sin(alpha) * tn, z + nue * np.cos(alpha)
    print(f"{lam:.3f} {mue:.3f} {nue:.3f} {s:.9f} {e:.9f} {n:.9f} {z:.9f} {oe:.9f} {on:.9f} {fe:.9f} {fn:.9f} "
          f"{fz:.9f}")

print("# G: station of lambda (for the click): station lambda")
for s in (1040.0, 1180.0):
    print(f"{s:.3f} {length3d(s):.9f}")
