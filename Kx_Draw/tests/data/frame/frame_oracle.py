#!/usr/bin/env python3
"""Plan frame polygons and grid crosses computed here from the frame's layout rules, compared with OGR (python3-gdal)
and numpy.

Every case argument starts with the frame parameters "R1=1.0,R2=2.5,..." (R numbers as in the frame file; pens as
numbers, -1 for "not drawn"; missing ones count as 0), then fields separated by ";".

Usage:
  frame_oracle.py polygon "PARAMS;WHICH;PLACE;X1 Y1 X2 Y2 ..." ...
      WHICH is "inner", "plan" or "clip" (the clip polygon: the inner frame when it is drawn, else the plan frame);
      PLACE is "" for sheet coordinates or "AX AY THETA" when the frame was moved onto the plan: its map area's
      lower-left corner onto the plan point (AX, AY), then turned by THETA degrees about that point (at the
      drawing store's 57.2957795 degrees per radian).
      One line per case: the area of the OGR SymDifference of the given polygon and the one built here.
  frame_oracle.py grid "PARAMS;K ALPHA;OX OY;X1 Y1 X2 Y2 ..."
      a plan of K sheet centimetres per metre turned by ALPHA degrees whose plan origin is the world point (OX, OY),
      framed with the map area's lower-left corner at the plan origin; the points are the centres of drawn arms.
      Lines "W E N": the world point of each given centre (numpy's inverse of the grid transformation); lines
      "A X1 Y1 X2 Y2": every piece of a grid cross arm (R33 interval, R34 arm length) that OGR's Intersection of
      the unclipped arm with the map area leaves, for the crosses of the world grid.

Exit code 2 when osgeo.ogr or numpy cannot be imported, with the reason on stderr.
"""
import math
import sys

from kx_ogr import coordinates, line_string, ogr, polygon

try:
    import numpy
except ImportError as error:
    sys.stderr.write("numpy is missing: %s\n" % error)
    sys.exit(2)


# The drawing store turns elements by degrees at this many per radian.
DEGREES_PER_RADIAN = 57.2957795


def parameters(text):
    values = {}
    for item in text.split(","):
        if item:
            key, value = item.split("=")
            values[int(key[1:])] = float(value)
    return lambda n: values.get(n, 0.0)


def has_grid_margin(R):
    return R(61) != 1 and (R(31) != -1 or R(32) != -1)


def layout(R):
    """m, o, r, t of the plan frame and the grid margins (zero without a grid margin)."""
    margins = (R(26), R(27), R(28), R(29)) if has_grid_margin(R) else (0.0, 0.0, 0.0, 0.0)
    top, bottom, left, right = margins
    w = abs(R(21)) + left + right
    h = abs(R(22)) + top + bottom
    m = R(4) + R(2)
    r = R(7) + R(6)
    return m, m + w, r, r + h, h, margins


def slope(a, b, c, d):
    return a if c == 0 else a + (b - a) * d / c


def frame_vertices(R, which):
    m, o, r, t, h, (top, bottom, left, right) = layout(R)
    lu, lo, ru, ro = R(46), R(47), R(48), R(49)
    raw = (lu, lo, ru, ro)
    if which == "inner":
        m, o, r, t = m + left, o - right, r + bottom, t - top
        lu, lo = slope(raw[0], raw[1], h, bottom), slope(raw[0], raw[1], h, h - top)
        ru, ro = slope(raw[2], raw[3], h, bottom), slope(raw[2], raw[3], h, h - top)
    lb = (m, r)
    lt = (m + lo - lu, t)
    rt = (o - lu - ro, t)
    rb = (o - lu - ru, r)
    plain = [lb, lt, rt, rb]
    position, sw, sh = int(R(53)), R(54), R(55)
    if position not in (1, 2, 3, 4) or sw <= 0 or sh <= 0 or sw > abs(o - m) or sh > abs(t - r):
        return plain
    side = raw[0:2] if position in (1, 2) else raw[2:4]
    if side[0] > 0 or side[1] > 0:
        return plain
    full = o - (m + sw) < 0.001
    if position == 1:
        return ([] if full else [(m + sw, r)]) + [(m + sw, r + sh), (m, r + sh), lt, rt] + ([] if full else [rb])
    if position == 2:
        return [lb, (lt[0], t - sh), (lt[0] + sw, t - sh)] + ([] if full else [(lt[0] + sw, t), rt]) + [rb]
    if position == 3:
        return [lb] + ([] if full else [lt, (rt[0] - sw, t)]) + [(rt[0] - sw, t - sh), (rt[0], t - sh), rb]
    return ([] if full else [lb]) + [lt, rt, (rb[0], r + sh), (rb[0] - sw, r + sh)] + ([] if full else [(rb[0] - sw, r)])


def clip_frame(R):
    inner_drawn = (R(30) > 0 and R(31) != -1) or R(32) != -1
    return "inner" if inner_drawn else "plan"


def map_corner(R):
    """Lower-left corner of the map area's clip rectangle."""
    _, _, _, _, _, (top, bottom, left, right) = layout(R)
    return R(4) + R(2) + left, R(7) + R(6) + bottom


def placed(points, R, place):
    """The sheet points moved so that the map area's corner lands on (AX, AY), turned by THETA degrees about it."""
    ax, ay, theta = (float(v) for v in place.split())
    cx, cy = map_corner(R)
    turn = theta / DEGREES_PER_RADIAN
    c, s = math.cos(turn), math.sin(turn)
    return [(ax + c * (x - cx) - s * (y - cy), ay + s * (x - cx) + c * (y - cy)) for x, y in points]


def polygon_case(text):
    spec, which, place, points = text.split(";")
    R = parameters(spec)
    expected = frame_vertices(R, clip_frame(R) if which == "clip" else which)
    if place:
        expected = placed(expected, R, place)
    return polygon(coordinates(points)).SymDifference(polygon(expected)).GetArea()


def grid_matrix(k, alpha):
    """Plan (sheet) offsets of world offsets: the plan turned by alpha degrees, k centimetres per metre."""
    c, s = math.cos(math.radians(alpha)), math.sin(math.radians(alpha))
    return k * numpy.array([[c, s], [-s, c]])


def segments(geometry):
    kind = geometry.GetGeometryType()
    if kind == ogr.wkbLineString:
        yield [geometry.GetPoint_2D(i) for i in range(geometry.GetPointCount())]
    elif kind in (ogr.wkbMultiLineString, ogr.wkbGeometryCollection):
        for i in range(geometry.GetGeometryCount()):
            yield from segments(geometry.GetGeometryRef(i))


def grid_case(text, out):
    spec, scale, origin, centres = text.split(";")
    R = parameters(spec)
    k, alpha = (float(v) for v in scale.split())
    world_origin = numpy.array([float(v) for v in origin.split()])
    corner = numpy.array(map_corner(R))
    matrix = grid_matrix(k, alpha)
    for x, y in coordinates(centres):
        world = world_origin + numpy.linalg.solve(matrix, numpy.array([x, y]) - corner)
        out.append("W %.9f %.9f" % (world[0], world[1]))
    area = polygon(frame_vertices(R, "inner"))
    interval = R(33) / k
    arm = R(34)
    sheet = [numpy.array(p) for p in ((0, 0), (200, 0), (0, 200), (200, 200))]
    worlds = [world_origin + numpy.linalg.solve(matrix, p - corner) for p in sheet]
    east = [w[0] for w in worlds]
    north = [w[1] for w in worlds]
    directions = [matrix @ numpy.array([1.0, 0.0]), matrix @ numpy.array([0.0, 1.0])]
    directions = [d / numpy.linalg.norm(d) for d in directions]
    for i in range(math.floor(min(east) / interval) - 1, math.ceil(max(east) / interval) + 2):
        for j in range(math.floor(min(north) / interval) - 1, math.ceil(max(north) / interval) + 2):
            centre = matrix @ (numpy.array([i * interval, j * interval]) - world_origin) + corner
            for u in directions:
                start, end = centre - arm * u, centre + arm * u
                piece = line_string([tuple(start), tuple(end)]).Intersection(area)
                for points in segments(piece):
                    if len(points) >= 2 and math.dist(points[0], points[-1]) > 1e-9:
                        out.append("A %.12f %.12f %.12f %.12f" % (points[0] + points[-1]))


def main(argv):
    if len(argv) < 3 or argv[1] not in ("polygon", "grid"):
        sys.stderr.write(__doc__)
        return 3
    if argv[1] == "polygon":
        for text in argv[2:]:
            print("%.3e" % polygon_case(text))
        return 0
    out = []
    grid_case(argv[2], out)
    print("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
