#!/usr/bin/env python3
"""The vertices Douglas-Peucker keeps, from GEOS through shapely (python3-shapely), for the line thinning tests.

Usage:
  simplify_oracle.py TOLERANCE "X1 Y1 X2 Y2 ..." ["X1 Y1 ..." ...]
      one line per line string: the numbers (from 0) of the input vertices that
      LineString.simplify(TOLERANCE, preserve_topology=False) keeps, separated by blanks

Exit code 2 when shapely cannot be imported, with the reason on stderr.
"""
import sys

try:
    from shapely.geometry import LineString
except ImportError as error:
    sys.stderr.write("shapely is missing: %s\n" % error)
    sys.exit(2)


def kept_numbers(points, simplified):
    numbers = []
    k = 0
    for coordinate in simplified:
        while points[k] != coordinate:
            k += 1
        numbers.append(k)
        k += 1
    return numbers


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 3
    tolerance = float(argv[1])
    for text in argv[2:]:
        values = [float(v) for v in text.split()]
        points = list(zip(values[0::2], values[1::2]))
        simplified = list(LineString(points).simplify(tolerance, preserve_topology=False).coords)
        print(" ".join(str(n) for n in kept_numbers(points, simplified)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
