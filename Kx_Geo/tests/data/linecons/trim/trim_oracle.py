#!/usr/bin/env python3
"""Expected values of the trim and extend tests (KxTrimSolutionTest, KxTrimRunTest, KxTrimLineDialogTest).

Crossings on the segments: shapely's LineString.intersection, stations by LineString.project. Crossings on the
prolonged end segments (extend mode, cutting line always prolonged): the closed form of two straight lines with
numpy. Heights: linear along the stations of the segment (numpy.interp on the two vertices; beyond the ends the
straight through the last two vertices). Run: /usr/bin/python3 trim_oracle.py > trim_oracle.out
"""
import numpy as np
from shapely.geometry import LineString, Point

# The cutting line K and the line L crossing it twice (heights on L's vertices, none on K).
K = [(47.3, -12.1), (51.2, 10.4), (55.6, 33.7)]
L = [(0.0, 0.0), (100.0, 3.0), (104.0, 21.0), (-2.0, 25.0)]
LZ = [100.0, 103.0, 110.0, 96.0]
KZ = [50.0, 60.0, 80.0]  # the heights K gets in the height test

def crossings(a, b):
    la, lb = LineString(a), LineString(b)
    pts = la.intersection(lb)
    pts = [pts] if pts.geom_type == 'Point' else list(pts.geoms)
    out = [(p.x, p.y, la.project(p), lb.project(p)) for p in pts]
    return sorted(out, key=lambda c: c[2])

def stations(line):
    xy = np.array(line)
    return np.concatenate([[0.0], np.cumsum(np.hypot(*np.diff(xy, axis=0).T))])

def height(line, z, t):
    s = stations(line)
    k = int(np.clip(np.searchsorted(s, t) - 1, 0, len(s) - 2))
    return z[k] + (z[k + 1] - z[k]) * (t - s[k]) / (s[k + 1] - s[k])

print("# L x K: x y station-on-L station-on-K height-along-L height-along-K")
for x, y, sl, sk in crossings(L, K):
    print("%.12f %.12f %.12f %.12f %.12f %.12f" % (x, y, sl, sk, height(L, LZ, sl), height(K, KZ, sk)))
print("# length of L %.12f" % stations(L)[-1])

def line_cross(p1, p2, q1, q2):
    p1, p2, q1, q2 = map(np.array, (p1, p2, q1, q2))
    d, e = p2 - p1, q2 - q1
    t, u = np.linalg.solve(np.array([d, -e]).T, q1 - p1)
    return p1 + t * d, t, u

# Extending: the U-shaped cutting line and the line G inside it.
U = [(0.0, -10.0), (0.0, 10.0), (30.0, 10.0), (30.0, -10.0)]
G = [(5.0, 2.0), (25.0, 3.0)]
g = LineString(G).length
for q1, q2, name in ((U[0], U[1], "before the start"), (U[2], U[3], "beyond the end")):
    p, t, u = line_cross(G[0], G[1], q1, q2)
    print("# G extended %s: %.12f %.12f station %.12f" % (name, p[0], p[1], t * g))
