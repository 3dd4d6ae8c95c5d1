#!/usr/bin/python3
# Station and offset of the standard site's points along two alignments, found as feet of perpendiculars by a root
# search (scipy brentq on the tangent's dot product with the way to the point), independent of any closed form:
# "Gerade", the straight from (995, 2003) to (1085, 2009), and "Bogen", the circular arc about (1040, 1960) of radius
# 50 from 30 to 150 degrees, run counter-clockwise. Offsets are positive to the right of the direction of travel; a
# point lies in the corridor of offsets -5 to 5 when its foot lies inside the alignment and its offset within them.
# Point k of epoch e at x = 1000 + 10 (k mod 8) + 0.001 e (k mod 5), y = 2000 + 10 (k div 8) - 0.002 e (k mod 3),
# z = 300 + 0.5 k + 0.0015 e^2 (k mod 4).
# The corridor's plan view shows (station, -offset), its section view (station, z); the azimuth is the tangent's
# bearing in gon. A displacement leg of the vector plans at vector scale 1:1 in mm is 100 cm of paper per metre of
# change, so the markers of a point lie at its first marker plus the summed changes times 100.
# Lines: "AXIS foot k inside s o azimuth" (epoch 0) and "AXIS tip VIEW k epoch dx dy" (cm from the first marker; VIEW
# 0 plan, 1 section), for the points of the spatial comparison (P7 and P9 lack an epoch or a height).
# Run in this folder: /usr/bin/python3 pipe-corridor.py > pipe-corridor.txt
import numpy as np
from scipy.optimize import brentq

A = np.array([995.0, 2003.0])
E = np.array([1085.0, 2009.0])
C = np.array([1040.0, 1960.0])
R = 50.0
T0 = np.radians(30.0)
T1 = np.radians(150.0)


def straight(s):
    u = (E - A) / np.linalg.norm(E - A)
    return A + s * u, u


def arc(s):
    t = T0 + s / R
    return C + R * np.array([np.cos(t), np.sin(t)]), np.array([-np.sin(t), np.cos(t)])


AXES = (("Gerade", straight, np.linalg.norm(E - A)), ("Bogen", arc, R * (T1 - T0)))


def position(k, e):
    return np.array([1000 + 10 * (k % 8) + 0.001 * e * (k % 5), 2000 + 10 * (k // 8) - 0.002 * e * (k % 3),
                     300 + 0.5 * k + 0.0015 * e * e * (k % 4)])


def foot(curve, length, p):
    g = lambda s: np.dot(curve(s)[1], p[:2] - curve(s)[0])
    if g(0) * g(length) > 0:
        return None
    s = brentq(g, 0, length, xtol=1e-13, rtol=1e-15)
    c, t = curve(s)
    offset = np.dot(p[:2] - c, np.array([t[1], -t[0]]))
    azimuth = np.degrees(np.arctan2(t[0], t[1])) / 0.9 % 400
    return s, offset, azimuth


def inside(f):
    return f is not None and 0 < f[0] and abs(f[1]) <= 5


points = [k for k in range(1, 41) if k not in (7, 9)]
for name, curve, length in AXES:
    for k in points:
        f = foot(curve, length, position(k, 0))
        if f is None or abs(abs(f[1]) - 5) < 1e-3:
            continue
        print(name, "foot", k, int(inside(f)), "%.9f %.9f %.9f" % f)
    for k in points:
        feet = [foot(curve, length, position(k, e)) for e in range(3)]
        if not inside(feet[0]):
            continue
        for view in (0, 1):
            at = [np.array([f[0], -f[1] if view == 0 else position(k, e)[2]]) for e, f in enumerate(feet) if inside(f)]
            tips = np.cumsum(np.diff(np.array(at), axis=0) * 100, axis=0)
            for e, tip in enumerate(tips, start=1):
                print(name, "tip", view, k, e, "%.9f %.9f" % tuple(tip))
