#!/usr/bin/env python3
"""Corners of sheet cuts from numpy, and the symmetric difference of polygon pairs from OGR (python3-gdal).

Usage:
  sheet_cut_corners_oracle.py corners "X Y R N W H LO LU RO RU" ...
      one line per cut "X0 Y0 X1 Y1 X2 Y2 X3 Y3": the corners in counter-clockwise order of the cut with the
      lower-left point (X, Y) in world metres, the rotation R of its bottom edge in degrees counter-clockwise from
      east, the scale number N and the width, height and indentations in centimetres on paper at 1 : N:
      P + LU u, P + (W - RU) u, P + (W - RO) u + H v, P + LO u + H v with u = (cos R, sin R), v = (-sin R, cos R)
      and every paper length times N / 100.
  sheet_cut_corners_oracle.py symdifference "X1 Y1 X2 Y2 ..." "X1 Y1 X2 Y2 ..." ...
      one line per pair of rings (closed here when open): the area of their symmetric difference.

Exit code 2 when numpy or osgeo.ogr cannot be imported, with the reason on stderr.
"""
import sys

try:
    import numpy as np
except ImportError as error:
    sys.stderr.write("python3-numpy is missing: %s\n" % error)
    sys.exit(2)


def corners(text):
    x, y, r, n, w, h, lo, lu, ro, ru = (float(v) for v in text.split())
    k = n / 100.0
    t = np.radians(r)
    u = np.array([np.cos(t), np.sin(t)])
    v = np.array([-np.sin(t), np.cos(t)])
    p = np.array([x, y])
    along = np.array([lu, w - ru, w - ro, lo]) * k
    up = np.array([0.0, 0.0, h, h]) * k
    points = p + np.outer(along, u) + np.outer(up, v)
    return " ".join("%.17g" % c for c in points.ravel())


def main(argv):
    if len(argv) >= 2 and argv[1] == "corners":
        for cut in argv[2:]:
            print(corners(cut))
        return 0
    if len(argv) >= 2 and argv[1] == "symdifference" and len(argv) % 2 == 0:
        from kx_ogr import coordinates, polygon

        for first, second in zip(argv[2::2], argv[3::2]):
            a = polygon(coordinates(first))
            b = polygon(coordinates(second))
            print("%.17g" % a.SymDifference(b).GetArea())
        return 0
    sys.stderr.write(__doc__)
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
