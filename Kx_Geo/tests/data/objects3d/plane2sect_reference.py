#!/usr/bin/python3
"""Expected values of the two-plane intersection dialog's tests, from numpy.

    /usr/bin/python3 plane2sect_reference.py

Each plane moved along its unit normal by its offset; the common point of both moved planes nearest the first
plane's origin by numpy's linear solve of n1.X = n1.O1 + a, n2.X = n2.O2 + b, d.X = d.O1 with d = n1 x n2 / |n1 x n2|;
each plane's extent along the line from its outline: the trace's u range between corners 1 and 2 when it runs more
along u than v, else its v range between corners 1 and 3; the line spans the union. The angle is
200 - arccos(n1.n2) gon; angles through the suite's 63.66197723 gon per radian. Frames as in oracle.py.
"""
import numpy as np

from oracle import RHO, frame

# Name, origin, bearing and zenith of the normal, corners (u, v) 1 to 4: the records of the test.
PLANES = {
    "Dach": ((4567100.0, 5432100.0, 120.5), 75.0, 30.0, [(-5, -2.5), (5, -2.5), (5, 2.5), (-5, 2.5)]),
    "Wand": ((4567105.0, 5432098.0, 121.0), 210.0, 80.0, [(-40, -3), (40, -3), (40, 3), (-40, 3)]),
}


def extent(origin, u, v, corners, p, d):
    du, dv = u @ d, v @ d
    us, vs = u @ (p - origin), v @ (p - origin)
    if abs(du) > abs(dv):
        t = [(corners[0][0] - us) / du, (corners[1][0] - us) / du]
    else:
        t = [(corners[0][1] - vs) / dv, (corners[2][1] - vs) / dv]
    return min(t), max(t)


def intersect(first, second, a, b):
    (o1, az1, z1, c1), (o2, az2, z2, c2) = PLANES[first], PLANES[second]
    o1, o2 = np.array(o1), np.array(o2)
    u1, v1, n1 = frame(2, az1, z1)
    u2, v2, n2 = frame(2, az2, z2)
    d = np.cross(n1, n2)
    d /= np.linalg.norm(d)
    p = np.linalg.solve(np.array([n1, n2, d]), np.array([n1 @ o1 + a, n2 @ o2 + b, d @ o1]))
    e1, e2 = extent(o1, u1, v1, c1, p, d), extent(o2, u2, v2, c2, p, d)
    t0, t1 = min(e1[0], e2[0]), max(e1[1], e2[1])
    start, end = p + t0 * d, p + t1 * d
    # The direction's angles through the suite's gon per radian, as the line reports them.
    bearing = np.arctan2(d[0], d[1]) * RHO % 400.0
    zenith = np.arctan2(np.hypot(d[0], d[1]), d[2]) * RHO
    angle = 200.0 - np.arccos(np.clip(n1 @ n2, -1, 1)) * RHO
    return start, end, np.linalg.norm(end - start), bearing, zenith, angle


def main():
    start, end, length, bearing, zenith, angle = intersect("Dach", "Wand", 0.5, -0.25)
    print("// Dach with 0.5, Wand with -0.25: start, end, length, bearing, zenith, angle")
    print("const double kStart[3] = {%.17g, %.17g, %.17g};" % tuple(start))
    print("const double kEnd[3] = {%.17g, %.17g, %.17g};" % tuple(end))
    print("const double kLength = %.17g, kBearing = %.17g, kZenith = %.17g, kAngle = %.17g;"
          % (length, bearing, zenith, angle))


if __name__ == "__main__":
    main()
