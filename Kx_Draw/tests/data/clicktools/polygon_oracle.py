#!/usr/bin/env python3
"""Areas of polygons and the points inside them, from shapely (python3-shapely), for the click-tool tests.

Usage:
  polygon_oracle.py area "X1 Y1 X2 Y2 ..." ["X1 Y1 ..." ...]
      one line per ring (closed here): "area perimeter"
  polygon_oracle.py inside "X1 Y1 X2 Y2 ..." "PX1 PY1 PX2 PY2 ..." TOLERANCE
      one line: the indices (from 0) of the points that the polygon contains or that lie within TOLERANCE of its
      boundary, blank-separated

Exit code 2 when shapely cannot be imported, with the reason on stderr.
"""
import sys

try:
    from shapely.geometry import Point, Polygon
except ImportError as error:  # pragma: no cover - depends on the machine
    sys.stderr.write("python3-shapely is missing: %s" % error)
    sys.exit(2)


def pairs(text):
    values = [float(v) for v in text.split()]
    return list(zip(values[0::2], values[1::2]))


def main(argv):
    if len(argv) >= 3 and argv[1] == "area":
        for text in argv[2:]:
            shape = Polygon(pairs(text))
            print("%.9f %.9f" % (shape.area, shape.length))
        return 0
    if len(argv) == 5 and argv[1] == "inside":
        shape = Polygon(pairs(argv[2]))
        tolerance = float(argv[4])
        inside = [str(i) for i, (x, y) in enumerate(pairs(argv[3]))
                  if shape.contains(Point(x, y)) or shape.exterior.distance(Point(x, y)) <= tolerance]
        print(" ".join(inside))
        return 0
    sys.stderr.write(__doc__)
    return 3


if __name__ == "__main__":
    sys.exit(main(sys.argv))
