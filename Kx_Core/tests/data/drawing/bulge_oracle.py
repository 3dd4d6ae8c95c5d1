#!/usr/bin/env python3
"""Arc reference values from ezdxf.math for the bulge and arc tests.

Usage:
  bulge_oracle.py arc X1 Y1 X2 Y2 BULGE [X1 Y1 X2 Y2 BULGE ...]
      one line per case: centre x, centre y, start angle, end angle (radians, counter-clockwise,
      ezdxf's bulge_to_arc), radius (bulge_radius), centre x, centre y (bulge_center)
  bulge_oracle.py bulge CX CY START END RADIUS [...]
      one line per case (angles in radians): start x, start y, end x, end y, bulge (arc_to_bulge)

Exit code 2 when ezdxf cannot be imported, with the reason on stderr.
"""
import sys

try:
    from ezdxf.math import arc_to_bulge, bulge_center, bulge_radius, bulge_to_arc
except ImportError as error:
    sys.stderr.write("ezdxf is missing: %s\n" % error)
    sys.exit(2)


def groups(values, size):
    numbers = [float(v) for v in values]
    if len(numbers) % size:
        sys.stderr.write("expected groups of %d numbers\n" % size)
        sys.exit(3)
    return [numbers[i:i + size] for i in range(0, len(numbers), size)]


def main(argv):
    if len(argv) < 2 or argv[1] not in ("arc", "bulge"):
        sys.stderr.write(__doc__)
        return 3
    if argv[1] == "arc":
        for x1, y1, x2, y2, b in groups(argv[2:], 5):
            centre, start, end, radius = bulge_to_arc((x1, y1), (x2, y2), b)
            other = bulge_center((x1, y1), (x2, y2), b)
            print(" ".join(repr(v) for v in (centre.x, centre.y, start, end,
                                             bulge_radius((x1, y1), (x2, y2), b), other.x, other.y)))
    else:
        for cx, cy, start, end, radius in groups(argv[2:], 5):
            p1, p2, b = arc_to_bulge((cx, cy), start, end, radius)
            print(" ".join(repr(v) for v in (p1.x, p1.y, p2.x, p2.y, b)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
