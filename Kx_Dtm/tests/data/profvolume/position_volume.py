#!/usr/bin/env python3
"""Oracle of the volume of a quantity position along the axis: GDAL/OGR polygonizes the upper and the lower horizon
of every station (area and centroid of the faces with the upper line above), numpy sums the mean areas between the
stations with the curvature factor (R - e) / R of each station's centroid offset e (R constant, 0 a straight), and
the calculation limits bring the area to 0 at their ends.

Input (argument): JSON {"radius": R, "intervals": [[begin, end], ...], "limits": [[begin, end], ...],
"stations": [{"station": s, "upper": [x, y, ...], "lower": [x, y, ...]}, ...]}.
Output: one line, JSON {"volume": V, "areas": [A, ...], "centroids": [e, ...], "trapezoid": T, "pappus": P}
(T: numpy trapezoid of the areas over the stations without correction; P: the first area times the length times
the first factor, the volume of a constant section along a circular axis).
"""
import json
import sys

import kx_ogr

try:
    import numpy as np
except ImportError as missing:
    print(missing, file=sys.stderr)
    sys.exit(2)


def pairs(values):
    return list(zip(values[0::2], values[1::2]))


def height(values, x):
    """The elevation of the line at the offset, None outside it."""
    xs, ys = np.asarray(values[0::2]), np.asarray(values[1::2])
    return float(np.interp(x, xs, ys)) if xs[0] <= x <= xs[-1] else None


def area_of(upper, lower):
    faces = kx_ogr.line_string(pairs(upper)).Union(kx_ogr.line_string(pairs(lower))).Polygonize()
    total, moment = 0.0, 0.0
    for k in range(faces.GetGeometryCount() if faces else 0):
        face = faces.GetGeometryRef(k)
        inner = face.PointOnSurface()
        hu, hl = height(upper, inner.GetX()), height(lower, inner.GetX())
        if hu is None or hl is None or hu <= hl:
            continue
        total += face.GetArea()
        moment += face.GetArea() * face.Centroid().GetX()
    return total, (moment / total if total > 0 else 0.0)


def main():
    case = json.loads(sys.argv[1])
    radius = case["radius"]
    factor = (lambda e: 1.0) if radius == 0 else (lambda e: (radius - e) / radius)
    intervals = case.get("intervals", [[-1e9, 1e9]])
    limits = list(case.get("limits", []))
    volume, previous_station, previous_area, previous_e, previous_factor = 0.0, None, 0.0, 0.0, 1.0
    used, computed, areas, centroids, stations = False, 0, [], [], []

    def close(at):
        nonlocal volume, previous_factor
        if previous_station is not None:
            volume += previous_area * 0.5 * (at - previous_station) * (factor(previous_e) + previous_factor) * 0.5
        previous_factor = factor(previous_e)

    for section in case["stations"]:
        s = section["station"]
        while limits and limits[0][0] < s:
            begin, end = limits.pop(0)
            used = True
            close(begin)
            previous_station, previous_area = begin, 0.0
            if end - begin > 1e-4:
                close(end)
            previous_station, previous_area = max(begin, end), 0.0
        if not any(b - 1e-4 <= s <= e + 1e-4 for b, e in intervals):
            previous_area, previous_station = 0.0, s
            continue
        area, e = area_of(section["upper"], section["lower"])
        areas.append(area)
        centroids.append(e)
        stations.append(s)
        if previous_area == 0.0 and used:
            previous_factor = factor(e)
        if computed == 0 and not used:
            previous_station = s
        volume += (area + previous_area) * 0.5 * (s - previous_station) * (factor(e) + previous_factor) * 0.5
        previous_factor = factor(e)
        computed += 1
        previous_station, previous_area, previous_e = s, area, e
    if limits and previous_station is not None and limits[0][0] > previous_station:
        close(limits[0][0])
    trapezoid = float(getattr(np, "trapezoid", getattr(np, "trapz", None))(areas, stations)) if len(areas) > 1 else 0.0
    pappus = areas[0] * (stations[-1] - stations[0]) * factor(centroids[0]) if areas else 0.0
    print(json.dumps({"volume": volume, "areas": areas, "centroids": centroids, "trapezoid": trapezoid,
                      "pappus": pappus}))


if __name__ == "__main__":
    main()
