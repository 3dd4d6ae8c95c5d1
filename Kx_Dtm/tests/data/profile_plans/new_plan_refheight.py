#!/usr/bin/env python3
"""Reference heights of new cross-section plans with numpy. Each argument is "z0 grade n s1 s2 ...": a straight
gradient of elevation z0 at station 0 rising by grade (m/m), the height scale denominator n and the stations. Prints,
one line per argument with 3 decimals, the lowest gradient elevation over the stations minus (2 n / 100 + 2), plus
0.5, cut to a whole number (towards zero). Exits 2 without numpy."""
import sys

from kx_numpy import np


def main(arguments):
    for argument in arguments:
        values = [float(v) for v in argument.split()]
        z0, grade, n = values[:3]
        stations = np.array(values[3:], dtype=np.float64)
        lowest = np.min(z0 + grade * stations)
        print("%.3f" % np.trunc(lowest - (2.0 * n / 100.0 + 2.0) + 0.5))


if __name__ == "__main__":
    main(sys.argv[1:])
