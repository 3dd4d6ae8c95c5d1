#!/usr/bin/python3
# Expected tangential arcs of the vertex-list cases in KxDrawLineVerticesTest.cpp.
# Run: /usr/bin/python3 tangential.py > tangential.out
# Each case: the segment a -> b (bulge of its arc, 0 straight) and the clicked point e. The new arc starts at b
# tangential to the segment's end direction and runs to e. Its centre is the intersection of the normal at b and
# the perpendicular bisector of b and e (numpy.linalg.solve). Printed: the signed radius (positive clockwise), the
# large-arc flag (the arc spans more than a half circle) and the bulge tan(theta / 4), positive counter-clockwise.
import numpy as np

def end_tangent(a, b, bulge):
    chord = (b - a) / np.linalg.norm(b - a)
    if bulge == 0.0:
        return chord
    # centre of the arc a -> b: on the bisector, at the signed distance from the chord's middle
    theta = 4.0 * np.arctan(bulge)
    half = np.linalg.norm(b - a) / 2.0
    r = half / np.sin(abs(theta) / 2.0)
    middle = (a + b) / 2.0
    left = np.array([-chord[1], chord[0]])
    c = middle + left * np.sign(theta) * r * np.cos(theta / 2.0)
    radial = b - c
    t = np.array([-radial[1], radial[0]]) * np.sign(theta)
    return t / np.linalg.norm(t)

def tangential(a, b, bulge, e):
    t = end_tangent(a, b, bulge)
    n = np.array([-t[1], t[0]])
    m = (b + e) / 2.0
    d = e - b
    # b + s n = m + u (-d_y, d_x)
    s, u = np.linalg.solve(np.array([[n[0], d[1]], [n[1], -d[0]]]), m - b)
    c = b + s * n
    r = np.linalg.norm(c - b)
    ccw = np.cross(t, c - b) > 0
    a0 = np.arctan2(b[1] - c[1], b[0] - c[0])
    a1 = np.arctan2(e[1] - c[1], e[0] - c[0])
    sweep = (a1 - a0) % (2 * np.pi) if ccw else (a0 - a1) % (2 * np.pi)
    large = sweep > np.pi
    bulge_out = np.tan(sweep / 4.0) * (1 if ccw else -1)
    return (-r if ccw else r), int(large), bulge_out

cases = [
    # a, b, bulge of a -> b, e
    ((0.0, 0.0), (1000.0, 0.0), 0.0, (2000.0, 1000.0)),
    ((0.0, 0.0), (1000.0, 0.0), 0.0, (2000.0, -1000.0)),
    ((0.0, 0.0), (1000.0, 0.0), 0.0, (500.0, 500.0)),
    ((1000.0, 0.0), (2000.0, 1000.0), np.tan(np.pi / 8.0), (1000.0, 2000.0)),
    ((0.0, 0.0), (300.0, 400.0), -0.3, (900.0, 350.0)),
]
# Printed per case: a, b, the radius of a -> b (positive clockwise, 0 straight), e, then the new arc.
for a, b, bulge, e in cases:
    r, large, out = tangential(np.array(a), np.array(b), bulge, np.array(e))
    theta = 4.0 * np.arctan(bulge)
    previous = 0.0 if bulge == 0.0 else -np.sign(theta) * np.linalg.norm(np.subtract(b, a)) / 2.0 / np.sin(abs(theta) / 2.0)
    print("{%r, %r, %r, %r, %.17g, %r, %r, %.17g, %d, %.17g}," % (a[0], a[1], b[0], b[1], previous, e[0], e[1], r,
                                                                 large, out))
