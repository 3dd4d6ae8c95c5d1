"""Intersections of two profile lines and rounding arcs, computed independently: the crossings with GDAL/ogr
Intersection of the two LineStrings, the arcs with numpy from the corner, the two arms and the size.

Argument: one JSON object, either
- {"kind": "cross", "line1": [x, y, ...], "line2": [...], "shift1": s (line 1 raised), "shift2": s,
  "parallel": 0/1 (line 2 raised by shift2, or moved to its parallel at shift2 to the left of its direction),
  "extend1": 0/1, "extend2": 0/1 (a line prolonged by 10000 along its end segments)}
  Output: one line "x y" per crossing, in the order of their distance along line 1.
- {"kind": "arc", "corner": [x, y] or null (then the crossing of the arm lines), "arm1": [[x, y], [x, y]],
  "arm2": [[x, y], [x, y]] (each arm from the corner side outwards: the tangent point lies along it),
  "size": ["radius" or "tangent", value], "division": [0 sagitta / 1 point distance / 2 count, value]}
- {"kind": "ditch", "t1": [x, y], "t2": [x, y], "depth": u, "division": [...]}
  Output of both: "centre cx cy r", "corner x y", then one line "x y" per arc point from the first tangent point
  to the second.
"""
import json
import math
import sys

from kx_numpy import np
import kx_ogr

PROLONGATION = 10000.0


def points_of(flat):
    return [(flat[k], flat[k + 1]) for k in range(0, len(flat), 2)]


def prolonged(points):
    a, b = np.array(points[0]), np.array(points[1])
    c, d = np.array(points[-2]), np.array(points[-1])
    start = a + (a - b) / np.linalg.norm(a - b) * PROLONGATION
    end = d + (d - c) / np.linalg.norm(d - c) * PROLONGATION
    return [tuple(start)] + points + [tuple(end)]


def left_parallel(points, distance):
    """The parallel at the distance to the left: each segment moved along its left normal, neighbours met."""
    p = np.array(points, dtype=float)
    normals = []
    for k in range(len(p) - 1):
        d = p[k + 1] - p[k]
        d /= np.linalg.norm(d)
        normals.append(np.array([-d[1], d[0]]))
    moved = [(p[k] + distance * normals[k], p[k + 1] + distance * normals[k]) for k in range(len(p) - 1)]
    result = [moved[0][0]]
    for k in range(1, len(moved)):
        a1, a2 = moved[k - 1]
        b1, b2 = moved[k]
        m = np.array([a2 - a1, b1 - b2]).T
        t = np.linalg.solve(m, b1 - a1)
        result.append(a1 + t[0] * (a2 - a1))
    result.append(moved[-1][1])
    return [tuple(v) for v in result]


def station_along(points, point):
    """The distance along the polyline of the point on it (its nearest segment)."""
    best, station, run = None, 0.0, 0.0
    for k in range(len(points) - 1):
        a, b = np.array(points[k]), np.array(points[k + 1])
        length = np.linalg.norm(b - a)
        t = np.clip(np.dot(point - a, b - a) / length, 0.0, length)
        off = np.linalg.norm(a + (b - a) * t / length - point)
        if best is None or off < best:
            best, station = off, run + t
        run += length
    return station


def crossings(case):
    line1 = [(x, y + case["shift1"]) for x, y in points_of(case["line1"])]
    line2 = points_of(case["line2"])
    if case["parallel"]:
        line2 = left_parallel(line2, case["shift2"])
    else:
        line2 = [(x, y + case["shift2"]) for x, y in line2]
    if case["extend1"]:
        line1 = prolonged(line1)
    if case["extend2"]:
        line2 = prolonged(line2)
    found = kx_ogr.line_string(line1).Intersection(kx_ogr.line_string(line2))
    points = []
    for k in range(found.GetGeometryCount() or 1):
        g = found.GetGeometryRef(k) if found.GetGeometryCount() else found
        if g is not None and not g.IsEmpty():
            points.append(np.array([g.GetX(), g.GetY()]))
    points.sort(key=lambda q: station_along(line1, q))
    for q in points:
        print("%.12f %.12f" % (q[0], q[1]))


def segment_count(division, value, angle, radius):
    if division == 0:
        n = math.trunc(angle / (2.0 * math.asin(math.sqrt(radius ** 2 - (radius - value) ** 2) / radius)) + 0.5)
    elif division == 1:
        n = math.trunc(angle / (value / radius) + 1.0)
    else:
        n = math.trunc(value)
    return max(n, 1)


def print_arc(centre, radius, corner, t1, t2, sweep, n):
    start = math.atan2(t1[1] - centre[1], t1[0] - centre[0])
    print("centre %.12f %.12f %.12f" % (centre[0], centre[1], radius))
    print("corner %.12f %.12f" % (corner[0], corner[1]))
    print("%.12f %.12f" % (t1[0], t1[1]))
    for i in range(1, n):
        a = start + sweep * i / n
        print("%.12f %.12f" % (centre[0] + radius * math.cos(a), centre[1] + radius * math.sin(a)))
    print("%.12f %.12f" % (t2[0], t2[1]))


def arc(case):
    arm1 = [np.array(p, dtype=float) for p in case["arm1"]]
    arm2 = [np.array(p, dtype=float) for p in case["arm2"]]
    if case["corner"] is None:
        far1 = kx_ogr.line_string([tuple(prolonged([tuple(p) for p in arm1])[k]) for k in (0, -1)])
        far2 = kx_ogr.line_string([tuple(prolonged([tuple(p) for p in arm2])[k]) for k in (0, -1)])
        g = far1.Intersection(far2)
        corner = np.array([g.GetX(), g.GetY()])
    else:
        corner = np.array(case["corner"], dtype=float)
    u1 = arm1[1] - arm1[0]
    u1 /= np.linalg.norm(u1)
    u2 = arm2[1] - arm2[0]
    u2 /= np.linalg.norm(u2)
    theta = math.acos(np.clip(np.dot(u1, u2), -1.0, 1.0))
    kind, value = case["size"]
    if kind == "radius":
        radius = value
        tangent = radius / math.tan(theta / 2.0)
    else:
        tangent = value
        radius = tangent * math.tan(theta / 2.0)
    t1 = corner + tangent * u1
    t2 = corner + tangent * u2
    bisector = (u1 + u2) / np.linalg.norm(u1 + u2)
    centre = corner + bisector * radius / math.sin(theta / 2.0)
    deflection = math.pi - theta
    a1 = math.atan2(t1[1] - centre[1], t1[0] - centre[0])
    a2 = math.atan2(t2[1] - centre[1], t2[0] - centre[0])
    sweep = (a2 - a1 + math.pi) % (2.0 * math.pi) - math.pi
    n = segment_count(case["division"][0], case["division"][1], deflection, radius)
    print_arc(centre, radius, corner, t1, t2, sweep, n)


def ditch(case):
    t1, t2 = np.array(case["t1"], dtype=float), np.array(case["t2"], dtype=float)
    u = case["depth"]
    w = np.linalg.norm(t2 - t1)
    radius = (w * w / 4.0 + u * u) / (2.0 * u)
    mid = (t1 + t2) / 2.0
    centre = mid + np.array([0.0, radius - u])
    # The tangents at both ends are normal to their radii; they cross below the middle.
    r1, r2 = t1 - centre, t2 - centre
    m = np.array([[-r1[1], r2[1]], [r1[0], -r2[0]]])
    s = np.linalg.solve(m, t2 - t1)
    corner = t1 + s[0] * np.array([-r1[1], r1[0]])
    a1 = math.atan2(r1[1], r1[0])
    a2 = math.atan2(r2[1], r2[0])
    sweep = (a2 - a1 + math.pi) % (2.0 * math.pi) - math.pi
    n = segment_count(case["division"][0], case["division"][1], abs(sweep), radius)
    print_arc(centre, radius, corner, t1, t2, sweep, n)


def main():
    case = json.loads(sys.argv[1])
    {"cross": crossings, "arc": arc, "ditch": ditch}[case["kind"]](case)


if __name__ == "__main__":
    main()
