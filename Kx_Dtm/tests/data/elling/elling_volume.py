"""Section values and Elling totals of cross sections, computed independently with numpy (shoelace sums, segment
lengths, trapezoid sum) and checked per line against GDAL/ogr Area, Centroid and Length.

Argument: one JSON object with "kind" (0 volumes of closed lines, 1 surfaces of open lines), "radius" (the
constant signed radius of the alignment, 0 for none or a straight) and "sections": a list of
{"station": s, "lines": [[x1, y1, x2, y2, ...], ...], "zero": null or the centroid offset of a zero profile, or
"neighbour" for one without distance}.
Output: one line per section "S cx cy ogrS ogrCx ogrCy", then "total V".
"""
import json
import sys

from kx_numpy import np
import kx_ogr


def shoelace(xs, ys):
    """Signed area (positive clockwise, x right, y up) and centroid of a ring; the edge from its last point back
    to its first one is counted too (nothing when they coincide)."""
    x, y = xs, ys
    xn, yn = np.roll(x, -1), np.roll(y, -1)
    cross = x * yn - xn * y
    area = -0.5 * np.sum(cross)
    if abs(area) < 1e-8:
        return area, 0.0, 0.0
    cx = np.sum((x + xn) * cross) / (6.0 * -area)
    cy = np.sum((y + yn) * cross) / (6.0 * -area)
    return area, cx, cy


def polyline(xs, ys):
    seg = np.hypot(np.diff(xs), np.diff(ys))
    length = np.sum(seg)
    if length < 0.005:
        return length, xs[0], ys[0]
    return length, np.sum(seg * (xs[:-1] + xs[1:]) / 2) / length, np.sum(seg * (ys[:-1] + ys[1:]) / 2) / length


def ogr_measure(points, kind):
    if kind == 0:
        geometry = kx_ogr.polygon(points)
        centroid = geometry.Centroid()
        return geometry.GetArea(), centroid.GetX(), centroid.GetY()
    geometry = kx_ogr.line_string(points)
    centroid = geometry.Centroid()
    return geometry.Length(), centroid.GetX(), centroid.GetY()


def section_value(section, kind):
    if section["zero"] is not None:
        return 0.0, 0.0, 0.0, 0.0, 0.0, 0.0
    total = sx = sy = 0.0
    ogr_total = osx = osy = 0.0
    for flat in section["lines"]:
        xs = np.array(flat[0::2], dtype=float)
        ys = np.array(flat[1::2], dtype=float)
        if kind == 0:
            area, cx, cy = shoelace(xs, ys)
            value = abs(area)
        else:
            value, cx, cy = polyline(xs, ys)
        total += value
        sx += value * cx
        sy += value * cy
        ov, ocx, ocy = ogr_measure(list(zip(flat[0::2], flat[1::2])), kind)
        ogr_total += ov
        osx += ov * ocx
        osy += ov * ocy
    return total, sx / total, sy / total, ogr_total, osx / ogr_total, osy / ogr_total


def main():
    data = json.loads(sys.argv[1])
    kind, radius = data["kind"], data["radius"]
    sections = data["sections"]
    values, offsets = [], []
    for section in sections:
        s, cx, cy, os_, ocx, ocy = section_value(section, kind)
        print("%.12f %.12f %.12f %.12f %.12f %.12f" % (s, cx, cy, os_, ocx, ocy))
        zero = section["zero"]
        values.append(s)
        offsets.append(None if zero == "neighbour" else (zero if zero is not None else cx))
    n = len(offsets)
    for i in range(n):
        if offsets[i] is None:
            offsets[i] = offsets[i + 1] if i == 0 else offsets[i - 1]
    e = np.array(offsets, dtype=float)
    k = (radius - e) / radius if abs(radius) > 0.001 else np.ones(n)
    s = np.array([section["station"] for section in sections], dtype=float)
    S = np.array(values, dtype=float)
    total = np.sum((S[1:] + S[:-1]) / 2 * np.diff(s) * (k[1:] + k[:-1]) / 2) if n > 1 else 0.0
    print("total %.12f" % total)


main()
