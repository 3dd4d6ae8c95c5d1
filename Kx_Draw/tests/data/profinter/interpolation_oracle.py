#!/usr/bin/env python3
"""Intermediate cross sections and crossings of interpolation lines in plan, for the interpolation tests.

Usage:
  interpolation_oracle.py points S1 S2 G0 G1 "E1 E2 ..." "D1 H1 D2 H2 ..."
      numpy: per station E (one line each) the points of the lines "D1 H1 D2 H2" joined from S1 to S2,
      "d h d h ...", each height plus the gradient G0 + G1 (E - S1) (give 0 0 for absolute heights)
  interpolation_oracle.py crossings "X1 Y1 X2 Y2 ..." ["X1 Y1 X2 Y2 ..." ...]
      GDAL/ogr: one line "count first" for the segments (four numbers each) of each argument: the pairs i < j
      whose segments intersect (ogr Intersects) at a point farther than 0.001 from both ends of segment i, and the
      first i with one (-1 for none)

Exit code 2 when numpy or osgeo.ogr cannot be imported, with the reason on stderr.
"""
import sys

from kx_numpy import np


def points(argv):
    s1, s2, g0, g1 = (float(v) for v in argv[:4])
    stations = np.array([float(v) for v in argv[4].split()])
    lines = np.array([float(v) for v in argv[5].split()]).reshape(-1, 4)
    t = (stations - s1) / (s2 - s1)
    distances = lines[:, 0][None, :] + np.outer(t, lines[:, 2] - lines[:, 0])
    heights = lines[:, 1][None, :] + np.outer(t, lines[:, 3] - lines[:, 1])
    heights += (g0 + g1 * (stations - s1))[:, None]
    for d, h in zip(distances, heights):
        print(" ".join("%.9f %.9f" % pair for pair in zip(d, h)))


def crossings(texts):
    from kx_ogr import ogr, line_string, point
    for text in texts:
        values = [float(v) for v in text.split()]
        segments = [values[k:k + 4] for k in range(0, len(values), 4)]
        count = 0
        first = -1
        for i, a in enumerate(segments):
            one = line_string([(a[0], a[1]), (a[2], a[3])])
            for b in segments[i + 1:]:
                other = line_string([(b[0], b[1]), (b[2], b[3])])
                if not one.Intersects(other):
                    continue
                meet = one.Intersection(other)
                if meet.GetGeometryType() != ogr.wkbPoint:
                    continue
                if meet.Distance(point(a[0], a[1])) <= 0.001 or meet.Distance(point(a[2], a[3])) <= 0.001:
                    continue
                count += 1
                if first < 0:
                    first = i
        print("%d %d" % (count, first))


def main(argv):
    if len(argv) == 8 and argv[1] == "points":
        points(argv[2:])
        return 0
    if len(argv) >= 3 and argv[1] == "crossings":
        crossings(argv[2:])
        return 0
    sys.stderr.write(__doc__)
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
