#!/usr/bin/python3
"""The development of cylinder mantles, from numpy. Prints cylinder_development.out beside this script:
    /usr/bin/python3 cylinder_development_reference.py > cylinder_development.out
A tilted cylinder "Rohr" (its frame as in oracle.py) and an upright one "Walze" of radius 1; the points are placed
at chosen angles (gon from v towards u), radial distances and axis positions and handed over as world coordinates.
X<c>_<k> the world point k of cylinder c; D<case>_<k> east, north, height and the index of the source point of the
k-th developed point; D<case>_COUNT their number; CIRC<c> the circumference.
"""
import numpy as np

from oracle import frame

GON = 200.0 / np.pi  # gon per radian

CYLINDERS = [((100.0, 200.0, 50.0), 30.0, 70.0, 1.5, 20.0), ((10.0, 20.0, 5.0), 0.0, 0.0, 1.0, 3.0)]
# angle (gon), distance from the axis, axis position
PLACES = [[(37.5, 1.8, 2.0), (120.0, 1.2, 7.5), (250.0, 1.5, 12.25), (399.0, 0.4, 19.0), (300.0, 2.1, 4.0)],
          [(0.0, 1.3, 1.0), (5.0, 0.9, 1.5), (395.0, 1.1, 2.0), (100.0, 1.0, 0.5), (200.0, 1.05, 2.5), (0.0, 0.0, 1.2)]]
# cylinder, cut angle, overlap (gon), counter-clockwise, inside positive
CASES = [(0, 0.0, 0.0, 0, 0), (0, 200.0, 0.0, 1, 1), (0, 137.25, 0.0, 0, 0), (1, 0.0, 10.0, 0, 0),
         (1, 0.0, 10.0, 1, 0)]

worlds = []
for c, ((o, az, ze, r, length), places) in enumerate(zip(CYLINDERS, PLACES)):
    u, v, w = frame(4, az, ze)
    pts = []
    for k, (ang, rho, along) in enumerate(places):
        a = ang / GON
        p = np.array(o) + rho * np.sin(a) * u + rho * np.cos(a) * v + along * w
        if c == 1 and ang == 0.0:
            p[0] = o[0]  # exactly on the cut line
        if rho == 0.0:
            p[:2] = o[:2]  # exactly on the axis: it counts as lying towards the apex
        pts.append(p)
        print("X%d_%d {%.17g, %.17g, %.17g}" % (c, k, *p))
    print("CIRC%d {%.17g}" % (c, 2 * np.pi * r))
    worlds.append((np.array(o), u, v, w, r, pts))

for n, (c, cut, overlap, ccw, inside) in enumerate(CASES):
    o, u, v, w, r, pts = worlds[c]
    circ, band = 2 * np.pi * r, overlap / GON * r
    out = []
    for k, p in enumerate(pts):
        q = p - o
        a, b, h = q @ u, q @ v, q @ w
        ang = (np.arctan2(a, b) * GON - cut) % 400.0
        if ccw:
            ang = 400.0 - ang
        east = ang / GON * r
        height = (np.hypot(a, b) - r) * (-1.0 if inside else 1.0)
        out.append((east, h, height, k))
        if band and band > east:
            out.append((east + circ, h, height, k))
        if band and band > circ - east:
            out.append((east - circ, h, height, k))
    for i, d in enumerate(out):
        print("D%d_%d {%.17g, %.17g, %.17g, %d}" % (n, i, *d))
    print("D%d_COUNT {%d}" % (n, len(out)))
