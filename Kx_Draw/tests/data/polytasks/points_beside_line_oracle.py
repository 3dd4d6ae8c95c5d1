#!/usr/bin/env python3
"""Distance, station and side of points beside a line string, from shapely (GEOS), for the tests of the points
that the line tasks take into lines.

Usage:
  points_beside_line_oracle.py "X1 Y1 X2 Y2 ..." "PX1 PY1 PX2 PY2 ..."
      first line: the length of the line string; then one line per point: its distance to the line string
      (shapely distance), its station (shapely project) and its signed offset (right of the line positive)

Exit code 2 when shapely cannot be imported, with the reason on stderr.
"""
import sys

try:
    from shapely.geometry import LineString, Point
except ImportError as error:
    sys.stderr.write("shapely is missing: %s\n" % error)
    sys.exit(2)


def pairs(text):
    values = [float(v) for v in text.split()]
    return list(zip(values[0::2], values[1::2]))


def signed_offset(vertices, station, x, y, distance):
    running = 0.0
    for (ax, ay), (bx, by) in zip(vertices, vertices[1:]):
        leg = ((bx - ax) ** 2 + (by - ay) ** 2) ** 0.5
        if station <= running + leg or (bx, by) == vertices[-1]:
            cross = (bx - ax) * (y - ay) - (by - ay) * (x - ax)
            return -distance if cross > 0 else distance
        running += leg
    return distance


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 3
    vertices = pairs(argv[1])
    line = LineString(vertices)
    print(repr(line.length))
    for x, y in pairs(argv[2]):
        point = Point(x, y)
        distance = line.distance(point)
        station = line.project(point)
        print("%r %r %r" % (distance, station, signed_offset(vertices, station, x, y, distance)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
