#!/usr/bin/env python3
"""Positions of the standard additions of a profile plan, from numpy, for the profile layout tests.

Usage:
  additions_oracle.py R29 R32 R33 R35 FOOT
      R29 the left free space of the profile zone, R32 its lower free space, R33 the left free space of the foot
      box, R35 the reference-line height (profile parameters, cm), FOOT the lowest foot line of the bands.
      Output, one line each "x y": the title box corners (lower left, upper left, upper right, lower right), then
      the text rows plan kind, alignment name, parallel distance or alignment name, scale, then the upright of the
      reference line (its foot and its top) and the reference-height marker.

The title box spans from x0 = R33 to x1 = R29 - 1, from yb = R35 + R32 + 5 to yt = yb + 4; its texts are centred
at xm = (x0 + x1) / 2, 1, 2, 2.8 and 3.4 below its top. The upright stands at x1 from FOOT to R35, the marker at
(R33, R35 + 0.3).

Exit code 2 when numpy cannot be imported, with the reason on stderr.
"""
import sys

try:
    import numpy as np
except ImportError as error:  # pragma: no cover - depends on the machine
    sys.stderr.write("python3-numpy is missing: %s" % error)
    sys.exit(2)


def main():
    r29, r32, r33, r35, foot = (float(v) for v in sys.argv[1:6])
    x = np.array([r33, r29 - 1.0])
    yb = r35 + r32 + 5.0
    yt = yb + 4.0
    xm = x.mean()
    box = np.array([[x[0], yb], [x[0], yt], [x[1], yt], [x[1], yb]])
    texts = np.column_stack([np.full(4, xm), yt - np.array([1.0, 2.0, 2.8, 3.4])])
    rest = np.array([[x[1], foot], [x[1], r35], [r33, r35 + 0.3]])
    for x_value, y_value in np.vstack([box, texts, rest]):
        print("%.9f %.9f" % (x_value, y_value))


if __name__ == "__main__":
    main()
