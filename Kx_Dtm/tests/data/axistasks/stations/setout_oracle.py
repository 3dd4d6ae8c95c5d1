#!/usr/bin/python3
"""Set-out points 2.5 m right of an alignment, checked by a foot-point search with scipy.

Alignment: straight from (0, 0) heading east (100 gon), stations 0..50; right arc R = 100 m, stations 50..110
(centre (50, -100)). A point at station s and offset d (right positive) is, on the straight, (s, -d); on the arc
centre + (R - d) (sin t, cos t) with t = (s - 50) / R. The foot-point search minimises the distance from the point
to the alignment over the station (scipy.optimize.minimize_scalar) and must give back s and d.
"""
import math

from scipy.optimize import minimize_scalar

R = 100.0


def on_axis(s):
    if s <= 50.0:
        return (s, 0.0)
    t = (s - 50.0) / R
    return (50.0 + R * math.sin(t), -100.0 + R * math.cos(t))


def set_out(s, d):
    if s <= 50.0:
        return (s, -d)
    t = (s - 50.0) / R
    return (50.0 + (R - d) * math.sin(t), -100.0 + (R - d) * math.cos(t))


for s in (0.0, 20.0, 50.0, 80.0, 110.0):
    x, y = set_out(s, 2.5)
    found = minimize_scalar(lambda q: math.dist(on_axis(q), (x, y)), bounds=(max(0.0, s - 5), min(110.0, s + 5)),
                            method="bounded", options={"xatol": 1e-10})
    print("%7.3f  %.9f %.9f  foot %.6f dist %.6f" % (s, x, y, found.x, math.dist(on_axis(found.x), (x, y))))
