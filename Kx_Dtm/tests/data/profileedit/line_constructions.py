"""Oracles of the constructions on profile lines, independent of the suite.

Argument: a JSON object {"kind": ..., "cases": [...]}, one output line per case.
- "cover": a case is [old, new] (flat offset/elevation lists of as many vertices); the line gives, per segment k of
  the new line, the GDAL/ogr Distance of both its ends to old segment k extended by 1 m at either end (a parallel
  segment lies at the cover thickness from the line of its source), then the Distance of every new vertex to the
  old line (none lies closer than the cover; the vertex of a convex corner lies further).
- "ranges": a case is a flat list of elevations; the line gives their numpy minimum and maximum.
- "couple": a case is [first, second, shift1, shift2, lower]; the line gives the coupled course "x y joint ..."
  (joint 1 at a crossing): the line that begins further left up to the first crossing, between two crossings the
  line whose first point inside lies higher (upper) or lower (lower; a line without a point inside is judged by
  its height at the other's point), after the last crossing the other line. The crossings are the ogr Intersection
  of the raised lines; a case without crossings gives "none".
"""
import json
import sys

import numpy as np

import kx_ogr


def pairs(flat):
    return np.array(flat, dtype=float).reshape(-1, 2)


def points_of(geometry):
    if geometry.GetGeometryName() == "POINT":
        return [(geometry.GetX(), geometry.GetY())]
    found = []
    for i in range(geometry.GetGeometryCount()):
        found += points_of(geometry.GetGeometryRef(i))
    return found


def line(points):
    return kx_ogr.line_string([tuple(p) for p in points])


def extended(a, b, margin):
    direction = (b - a) / np.linalg.norm(b - a)
    return line([a - margin * direction, b + margin * direction])


def cover(old, new):
    old, new = pairs(old), pairs(new)
    distances = []
    for k in range(len(new) - 1):
        source = extended(old[k], old[k + 1], 1.0)
        distances += [kx_ogr.point(*new[k]).Distance(source), kx_ogr.point(*new[k + 1]).Distance(source)]
    reference = line(old)
    distances += [kx_ogr.point(x, y).Distance(reference) for x, y in new]
    return " ".join("%.12f" % d for d in distances)


def value_range(values):
    values = np.array(values, dtype=float)
    return "%.12f %.12f" % (values.min(), values.max())


def inside(points, start, end):
    return points[(points[:, 0] > start) & (points[:, 0] < end)]


def take_right(left, right, start, end, lower):
    in_left = inside(left, start, end)
    in_right = inside(right, start, end)
    if len(in_left) and len(in_right):
        y_left, y_right = in_left[0, 1], in_right[0, 1]
    elif len(in_left):
        y_left = in_left[0, 1]
        y_right = np.interp(in_left[0, 0], right[:, 0], right[:, 1])
    elif len(in_right):
        y_right = in_right[0, 1]
        y_left = np.interp(in_right[0, 0], left[:, 0], left[:, 1])
    else:
        return False
    return y_right < y_left if lower else y_right > y_left


def couple(first, second, shift1, shift2, lower):
    a = pairs(first) + [0.0, shift1]
    b = pairs(second) + [0.0, shift2]
    left, right = (a, b) if a[0, 0] <= b[0, 0] else (b, a)
    crossings = sorted(points_of(line(left).Intersection(line(right))))
    if not crossings:
        return "none"
    course = [(x, y, 0) for x, y in left if x <= crossings[0][0]]
    course.append((crossings[0][0], crossings[0][1], 1))
    for before, at in zip(crossings, crossings[1:]):
        chosen = right if take_right(left, right, before[0], at[0], lower) else left
        course += [(x, y, 0) for x, y in inside(chosen, before[0], at[0])]
        course.append((at[0], at[1], 1))
    course += [(x, y, 0) for x, y in right if x >= crossings[-1][0]]
    return " ".join("%.12f %.12f %d" % p for p in course)


def main():
    request = json.loads(sys.argv[1])
    kind = request["kind"]
    for case in request["cases"]:
        if kind == "cover":
            print(cover(*case))
        elif kind == "ranges":
            print(value_range(case))
        else:
            print(couple(*case))


if __name__ == "__main__":
    main()
