#!/usr/bin/python3
"""Reference values of the spatial alignment tests (KxAxisSpatialTest.cpp), computed independently with numpy/scipy.

Plan: a straight from (1000, 2000) at bearing 50 gon over stations 0..100, a right-turning arc of radius 200 m over
100..250, a straight over 250..400. Gradient: vertices (0, 100), (120, 106), (260, 99), (300, 101) with parabolic
roundings of radius 1500 m and 600 m at the inner vertices. Lengths in space are scipy.integrate.quad of
sqrt(1 + z'^2); the perpendicular feet are brentq roots of the tangent component in space.
Run: /usr/bin/python3 spatial_make_reference.py > spatial_reference.txt
"""
import numpy as np
from scipy.integrate import quad
from scipy.optimize import brentq

GON = 200.0 / np.pi
P0 = np.array([1000.0, 2000.0])
PHI0 = 50.0 / GON
R = 200.0
V = [(0.0, 100.0), (120.0, 106.0), (260.0, 99.0), (300.0, 101.0)]
RADII = {1: 1500.0, 2: 600.0}


def plan(s):
    """Point and unit tangent (east, north) at station s."""
    if s <= 100.0:
        t = np.array([np.sin(PHI0), np.cos(PHI0)])
        return P0 + s * t, t
    p100 = P0 + 100.0 * np.array([np.sin(PHI0), np.cos(PHI0)])
    u = min(s, 250.0) - 100.0
    phi = PHI0 + u / R
    p = p100 + R * np.array([np.cos(PHI0) - np.cos(phi), np.sin(phi) - np.sin(PHI0)])
    t = np.array([np.sin(phi), np.cos(phi)])
    if s > 250.0:
        p = p + (s - 250.0) * t
    return p, t


def grades():
    return [(V[i + 1][1] - V[i][1]) / (V[i + 1][0] - V[i][0]) for i in range(len(V) - 1)]


def slope(s):
    """dz/ds on the rounded gradient."""
    g = grades()
    for j, radius in RADII.items():
        t = abs(g[j] - g[j - 1]) / 2.0 * radius
        if V[j][0] - t <= s <= V[j][0] + t:
            return g[j - 1] + (s - (V[j][0] - t)) / (2.0 * t) * (g[j] - g[j - 1])
    for i in range(len(g)):
        if s <= V[i + 1][0]:
            return g[i]
    return g[-1]


def elevation(s):
    g = grades()
    i = min(max(np.searchsorted([v[0] for v in V], s) - 1, 0), len(g) - 1)
    z = V[i][1] + g[i] * (s - V[i][0])
    for j, radius in RADII.items():
        t = abs(g[j] - g[j - 1]) / 2.0 * radius
        a = V[j][0] - t
        if a <= s <= V[j][0] + t:
            z = V[j - 1][1] + g[j - 1] * (s - V[j - 1][0]) + (g[j] - g[j - 1]) * (s - a) ** 2 / (4.0 * t)
    return z


def length3d(s):
    if s <= 0.0:
        return s
    breaks = [b for b in (45.0, 120.0, 195.0, 230.0, 260.0, 290.0) if b < min(s, 300.0)]
    value = quad(lambda u: np.sqrt(1.0 + slope(u) ** 2), 0.0, min(s, 300.0), points=breaks or None,
                 epsabs=1e-12, epsrel=1e-13, limit=200)[0]
    return value + max(0.0, s - 300.0)


def frame(s):
    p, t = plan(s)
    a = np.arctan(slope(s))
    tangent = np.array([np.cos(a) * t[0], np.cos(a) * t[1], np.sin(a)])
    up = np.array([-np.sin(a) * t[0], -np.sin(a) * t[1], np.cos(a)])
    return np.array([p[0], p[1], elevation(s)]), t, tangent, up


print("# the plain 10 % gradient of 100 m: length at 50, 100, 105")
for s in (50.0, 100.0, 105.0):
    print("plain %.1f %.10f" % (s, quad(lambda u: np.sqrt(1.01), 0.0, min(s, 100.0))[0] + max(0.0, s - 100.0)))
print("# station length3d on the rounded gradient")
for s in (-5.0, 10.0, 45.0, 80.0, 120.0, 150.0, 195.0, 229.0, 259.0, 275.0, 300.0, 310.0):
    print("length %.1f %.10f" % (s, length3d(s)))
print("# length3d offset height -> station x y z x6 y7 z8 x9 y10 z11")
for L, b, c in ((60.0, 0.0, 1.0), (170.0, -3.5, 2.0), (280.0, 4.25, -1.5)):
    s = brentq(lambda u: length3d(u) - L, 0.0, 300.0, xtol=1e-12)
    A, t, _, up = frame(s)
    side = A + b * np.array([t[1], -t[0], 0.0])
    top = side + c * up
    print("trans %.2f %.2f %.2f %.9f %s %s %s" % (L, b, c, s, " ".join("%.9f" % v for v in A),
                                                  " ".join("%.9f" % v for v in side), " ".join("%.9f" % v for v in top)))
print("# point x y z -> station offset height distance")
for s0, b, c in ((70.0, 6.0, 2.5), (180.0, -8.0, -1.0), (240.0, 3.0, 4.0)):
    A, t, _, up = frame(s0)
    P = A + b * np.array([t[1], -t[0], 0.0]) + c * up
    f = lambda u: float(np.dot(P - frame(u)[0], frame(u)[2]))
    s = brentq(f, s0 - 20.0, s0 + 20.0, xtol=1e-12)
    A, t, _, up = frame(s)
    d = P - A
    print("foot %.9f %.9f %.9f %.9f %.9f %.9f %.9f" % (P[0], P[1], P[2], s, d[0] * t[1] - d[1] * t[0],
                                                     float(np.dot(d, up)), float(np.linalg.norm(d))))

# The first straight placed in UTM zone 32 at E 650 000 (32 650 000 with the zone), N 5 500 000: its length on the
# GRS 80 ellipsoid between the unprojected ends (PROJ's invproj, GeographicLib's GeodSolve), lifted to the mean
# gradient elevation of its ends with the earth radius 6371000 m of the datum: the ground length of that element.
import subprocess


def geographic(e, n):
    out = subprocess.run(["invproj", "-f", "%.12f", "+proj=utm", "+zone=32", "+ellps=GRS80"],
                         input="%.6f %.6f\n" % (e, n), capture_output=True, text=True, check=True).stdout.split()
    return float(out[1]), float(out[0])


start = np.array([650000.0, 5500000.0])
end = start + 100.0 * np.array([np.sin(PHI0), np.cos(PHI0)])
(lat1, lon1), (lat2, lon2) = geographic(*start), geographic(*end)
s12 = float(subprocess.run(["GeodSolve", "-i", "-p", "9", "-E"], input="%.12f %.12f %.12f %.12f\n" %
                           (lat1, lon1, lat2, lon2), capture_output=True, text=True, check=True).stdout.split()[2])
H = 0.5 * (elevation(0.0) + elevation(100.0))
print("# ellipsoid length of the first straight, mean elevation, ground length")
print("ground %.9f %.9f %.9f" % (s12, H, s12 * (1.0 + H / (H + 6371000.0))))
