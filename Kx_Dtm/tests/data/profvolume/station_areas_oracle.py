#!/usr/bin/env python3
"""Oracle of the station areas between an upper and a lower horizon: GDAL/OGR nodes both lines, polygonizes them,
and every face counts as area when the upper line lies above the lower one inside it, else as negative area.

Input file: one case a line, "x y x y ..." of the upper line, ";", "x y x y ..." of the lower one, optionally
followed by ";" and the left side line and ";" and the right one (either may be empty). Side lines take part in
the noding, and a face whose inner point lies left of the left line or right of the right one is left out.
Output: one line a case, "area negative centroid_x centroid_y" (the centroid of the positive faces, else of the
negative ones, else 0 0).
"""
import sys

try:
    from osgeo import ogr
except ImportError as missing:
    print(missing, file=sys.stderr)
    sys.exit(2)


def line_of(values):
    g = ogr.Geometry(ogr.wkbLineString)
    for k in range(0, len(values), 2):
        g.AddPoint_2D(values[k], values[k + 1])
    return g


def height(values, x):
    xs, ys = values[0::2], values[1::2]
    for k in range(len(xs) - 1):
        if xs[k] <= x <= xs[k + 1] and xs[k + 1] > xs[k]:
            return ys[k] + (ys[k + 1] - ys[k]) * (x - xs[k]) / (xs[k + 1] - xs[k])
    return None


def side_x(values, y):
    """The side line's offset at the elevation, None outside it."""
    xs, ys = values[0::2], values[1::2]
    for k in range(len(xs) - 1):
        low, high = min(ys[k], ys[k + 1]), max(ys[k], ys[k + 1])
        if low <= y <= high and high > low:
            return xs[k] + (xs[k + 1] - xs[k]) * (y - ys[k]) / (ys[k + 1] - ys[k])
    return None


def outside(point, left, right):
    x, y = point.GetX(), point.GetY()
    at_left = side_x(left, y) if left else None
    at_right = side_x(right, y) if right else None
    return (at_left is not None and x < at_left) or (at_right is not None and x > at_right)


def faces(upper, lower, left, right):
    """(area, negative area, centroid x, centroid y) of the faces between the lines (flat lists x y x y ...)."""
    noded = line_of(upper).Union(line_of(lower))
    for side in (left, right):
        if side:
            noded = noded.Union(line_of(side))
    polygons = noded.Polygonize()
    sums = {True: [0.0, 0.0, 0.0], False: [0.0, 0.0, 0.0]}
    for k in range(polygons.GetGeometryCount() if polygons else 0):
        face = polygons.GetGeometryRef(k)
        inside = face.PointOnSurface()
        if outside(inside, left, right):
            continue
        hu, hl = height(upper, inside.GetX()), height(lower, inside.GetX())
        above = hu is not None and hl is not None and hu > hl
        area = face.GetArea()
        centroid = face.Centroid()
        sums[above][0] += area
        sums[above][1] += area * centroid.GetX()
        sums[above][2] += area * centroid.GetY()
    chosen = sums[True] if sums[True][0] > 1e-8 else sums[False]
    cx = chosen[1] / chosen[0] if chosen[0] > 1e-8 else 0.0
    cy = chosen[2] / chosen[0] if chosen[0] > 1e-8 else 0.0
    return sums[True][0], sums[False][0], cx, cy


def main():
    for text in open(sys.argv[1]):
        upper_text, lower_text, *side_texts = text.split(";") + ["", ""]
        values = [[float(v) for v in part.split()] for part in (upper_text, lower_text, side_texts[0], side_texts[1])]
        print("%.12f %.12f %.12f %.12f" % faces(*values))


if __name__ == "__main__":
    main()
