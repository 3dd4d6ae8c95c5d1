#!/usr/bin/env python3
"""The legs of a flow line with numpy: reads the points as "x y z" arguments and prints for each point its plan
distance, rise and grade in percent from the previous point with three decimals ("%.3f %.3f %.3f"), an empty line
for the first point. Exits 2 without numpy."""
import sys

try:
    import numpy as np
except ImportError:
    print("python3-numpy is missing", file=sys.stderr)
    sys.exit(2)


def main(arguments):
    points = np.array([[float(v) for v in a.split()] for a in arguments])
    steps = np.diff(points, axis=0)
    distances = np.hypot(steps[:, 0], steps[:, 1])
    rises = steps[:, 2]
    grades = rises * 100.0 / distances
    print("")
    for d, r, g in zip(distances, rises, grades):
        print("%.3f %.3f %.3f" % (d, r, g))
    print("%.6f %.6f" % (distances.sum(), np.hypot(distances, rises).sum()))


if __name__ == "__main__":
    main(sys.argv[1:])
