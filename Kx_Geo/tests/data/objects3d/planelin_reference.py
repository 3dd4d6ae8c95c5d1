#!/usr/bin/python3
"""Expected values of the plane-and-lines intersection dialog's tests, from numpy.

    /usr/bin/python3 planelin_reference.py

The plane moved by SHIFT along its normal w; each line moved by LIFT along its own v axis (the transverse axis that
points upwards in its vertical plane) and taken unbounded; O + a U + b V = P + t M solved by numpy's linear solve.
LAMBDA is the point's coordinate along the unmoved line from its base point. Frames as in oracle.py.
"""
import numpy as np

from oracle import RHO, frame

PLANE = ((4567100.0, 5432100.0, 120.5), 75.0, 30.0)
SHIFT, LIFT = 0.3, 0.2
# name, base point, bearing, zenith, length: the records of the test.
LINES = [
    ("Steil", (4567101.25, 5432101.5, 101.125), 12.5, 99.75, 12.0),
    ("Kurz", (4567090.0, 5432095.0, 140.0), 170.0, 160.0, 3.0),
]


def main():
    o, az, ze = PLANE
    u, v, w = frame(2, az, ze)
    origin = np.array(o) + SHIFT * w
    print("// plane shifted %.1f, lines lifted %.1f: name, u, v, east, north, height, lambda" % (SHIFT, LIFT))
    for name, p, bearing, zenith, length in LINES:
        lu, lv, lw = frame(1, bearing, zenith)
        moved = np.array(p) + LIFT * lv
        a, b, t = np.linalg.solve(np.array([u, v, -lw]).T, moved - origin)
        x = origin + a * u + b * v
        lam = (x - np.array(p)) @ lw
        print('{"%s", %.17g, %.17g, %.17g, %.17g, %.17g, %.17g},' % (name, a, b, x[0], x[1], x[2], lam))
    # a line along the plane's u axis: parallel to it
    d = u
    bearing = np.arctan2(d[0], d[1]) * RHO % 400.0
    zenith = np.arctan2(np.hypot(d[0], d[1]), d[2]) * RHO
    print("// along the plane: bearing %.12f zenith %.12f" % (bearing, zenith))


if __name__ == "__main__":
    main()
