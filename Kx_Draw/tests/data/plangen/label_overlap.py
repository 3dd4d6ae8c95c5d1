#!/usr/bin/env python3
"""Overlap of each label box with the union of the boxes before it, from shapely (python3-shapely), for the tests
of labels kept apart on a site plan (Kx_Draw/tests/KxPlanLabelOverlapTest.cpp).

Usage:
  label_overlap.py "X Y H N ANGLE ALIGN" ["X Y H N ANGLE ALIGN" ...]
      one label per argument, in the order written: reference point (plan cm), text height, characters, angle
      (degrees counter-clockwise) and two-digit alignment (tens digit vertical: 1 bottom, 2 middle, 3 top; units
      digit horizontal: 1 left, 2 centre, 3 right). The box is N x 0.7 x H long and H high, placed by the
      alignment and turned by the angle about the reference point.
      One line per label: "area overlap", the area of its box and the area of its intersection with the union of
      the boxes of all labels before it.

Exit code 2 when shapely cannot be imported, with the reason on stderr.
"""
import sys

try:
    from shapely.affinity import rotate
    from shapely.geometry import box
    from shapely.ops import unary_union
except ImportError as error:  # pragma: no cover - depends on the machine
    sys.stderr.write("python3-shapely is missing: %s" % error)
    sys.exit(2)


def label_box(x, y, h, n, angle, align):
    length = n * 0.7 * h
    left = x - (align % 10 - 1) * length / 2.0
    bottom = y - (align // 10 - 1) * h / 2.0
    return rotate(box(left, bottom, left + length, bottom + h), angle, origin=(x, y), use_radians=False)


def main(argv):
    if len(argv) < 2:
        sys.stderr.write(__doc__)
        return 3
    before = None
    for text in argv[1:]:
        x, y, h, n, angle, align = text.split()
        shape = label_box(float(x), float(y), float(h), int(n), float(angle), int(align))
        overlap = shape.intersection(before).area if before is not None else 0.0
        print("%.12f %.12f" % (shape.area, overlap))
        before = shape if before is None else unary_union([before, shape])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
