#!/usr/bin/python3
# Oracle of the areas and label points of polygons (KxProfilePlanAnnotationsTest).
#   area X1 Y1 X2 Y2 ... [| X1 Y1 ...]: per polygon "signed_area shapely_area centroid_x centroid_y", the signed
#     area by numpy's shoelace sum (positive counter-clockwise), the area and centroid by shapely.
#   inside PX PY X1 Y1 X2 Y2 ...: "contains boundary_distance" of the point against the polygon, by shapely.
import sys

try:
    import numpy as np
    from shapely.geometry import Point, Polygon
except ImportError as error:
    print(error, file=sys.stderr)
    sys.exit(2)


def ring(values):
    numbers = [float(v) for v in values]
    return list(zip(numbers[0::2], numbers[1::2]))


def shoelace(points):
    x, y = np.array(points).T
    return 0.5 * float(np.sum(x * np.roll(y, -1) - np.roll(x, -1) * y))


mode, rest = sys.argv[1], sys.argv[2:]
if mode == "area":
    polygons, current = [], []
    for value in rest:
        if value == "|":
            polygons.append(current)
            current = []
        else:
            current.append(value)
    polygons.append(current)
    for values in polygons:
        points = ring(values)
        polygon = Polygon(points)
        c = polygon.centroid
        print("%.12f %.12f %.12f %.12f" % (shoelace(points), polygon.area, c.x, c.y))
elif mode == "inside":
    point = Point(float(rest[0]), float(rest[1]))
    polygon = Polygon(ring(rest[2:]))
    print("%d %.12f" % (1 if polygon.contains(point) else 0, polygon.exterior.distance(point)))
else:
    sys.exit("unknown mode " + mode)
