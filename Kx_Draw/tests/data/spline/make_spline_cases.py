#!/usr/bin/env python3
"""Writes spline_cases.txt: polylines and their smoothed vertices from scipy's cubic spline.

    /usr/bin/python3 Kx_Draw/tests/data/spline/make_spline_cases.py   (scipy 1.10.1)

The spline runs through the vertices, parametrised by the cumulative chord length (in the plane): natural end
conditions for an open line, periodic ones for a closed line (last vertex on the first). Each segment gets the
points at a quarter, half and three quarters of its parameter interval; heights are linear along the segment.
Format: "case NAME", then "in x y z" per vertex, then "out x y z" per expected vertex.
"""
import os

import numpy as np
from scipy.interpolate import CubicSpline

HERE = os.path.dirname(os.path.abspath(__file__))

CASES = {
    "open": [(0.0, 0.0, 0.0), (3.0, 1.0, 1.0), (5.0, 4.0, 2.0), (9.0, 4.5, 3.0), (12.0, 0.0, 4.0)],
    "closed_square": [(0.0, 0.0, 0.0), (10.0, 0.0, 1.0), (10.0, 10.0, 2.0), (0.0, 10.0, 3.0), (0.0, 0.0, 0.0)],
    "closed_irregular": [(0.0, 0.0, 5.0), (7.0, -1.0, 5.0), (9.0, 6.0, 6.0), (2.0, 8.0, 7.0), (-3.0, 3.0, 6.0),
                         (0.0, 0.0, 5.0)],
    "collinear": [(0.0, 0.0, 0.0), (4.0, 2.0, 2.0), (10.0, 5.0, 8.0)],
}


def smooth(points):
    p = np.array(points, dtype=float)
    chords = np.hypot(np.diff(p[:, 0]), np.diff(p[:, 1]))
    t = np.concatenate([[0.0], np.cumsum(chords)])
    closed = np.hypot(p[-1, 0] - p[0, 0], p[-1, 1] - p[0, 1]) <= 1e-4
    bc = "periodic" if closed else "natural"
    if closed:
        p[-1, :2] = p[0, :2]
    sx = CubicSpline(t, p[:, 0], bc_type=bc)
    sy = CubicSpline(t, p[:, 1], bc_type=bc)
    out = []
    for k in range(len(p) - 1):
        out.append(tuple(p[k]))
        for q in (1, 2, 3):
            s = t[k] + chords[k] * q / 4.0
            z = p[k, 2] + (p[k + 1, 2] - p[k, 2]) * q / 4.0
            out.append((float(sx(s)), float(sy(s)), z))
    out.append(tuple(p[-1]))
    return out


def main():
    with open(os.path.join(HERE, "spline_cases.txt"), "w") as f:
        for name, points in CASES.items():
            f.write(f"case {name}\n")
            for x, y, z in points:
                f.write(f"in {x!r} {y!r} {z!r}\n")
            for x, y, z in smooth(points):
                f.write(f"out {x!r} {y!r} {z!r}\n")


if __name__ == "__main__":
    main()
