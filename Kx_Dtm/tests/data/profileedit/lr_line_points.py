"""Points beside a start point of a cross-section line that need more than the start: a reference point, the
alignment's elevation, the line itself or a second profile line. numpy for the rules of distances, heights and
slopes, GDAL/ogr for the crossing with the other profile line.

Argument: one JSON list of cases {"start": [x0, y0], "side": -1 or 1, "mode": 0 to 3, "kinds": [k0, k1, k2],
"values": [v0, v1, v2, v3], "checkPos": 0 or 1, "line": [[x, y], ...] (the start's line in line order),
"ref": [x, y] (the reference point), "gradient": the alignment's elevation at the station, "target": [[x, y], ...]
(the other profile line)}.
Output: one line per case, "x y", or "none" when no point can be made.
"""
import json
import sys

from kx_numpy import np
import kx_ogr
import shapely.geometry

NONE = 1e100
RAY = 1000.0


def height_on(line, x):
    xs, ys = zip(*line)
    if x < min(xs) or x > max(xs):
        return None
    return float(np.interp(x, xs, ys))


def two_distances(case, start, ref):
    side, v, (hk, vk) = case["side"], case["values"], case["kinds"][:2]
    if vk == 0:
        rise = v[1]
    elif vk == 1:
        rise = v[1] - start[1]
    elif vk == 2:
        rise = ref[1] + v[1] - start[1]
    elif vk == 3:
        rise = case["gradient"] + v[1] - start[1]
    else:
        rise = None
    if hk == 0:
        if abs(v[0]) < abs(rise):
            return None
        run = side * np.sqrt(v[0] ** 2 - rise ** 2)
    elif hk == 1:
        run = side * v[0]
    elif hk == 2:
        run = ref[0] + v[0] - start[0]
    else:
        run = v[0] - start[0]
    if hk in (2, 3) and case["checkPos"] and side * run < 0:
        return None
    x = start[0] + run
    if vk == 4:
        z = height_on(case["line"], x)
        if z is None:
            return None
        rise = z + v[1] - start[1]
    return np.array([x, start[1] + rise])


def crossing(case, start, slope):
    """The first crossing of the ray from the start along the slope with the other line, shifted up by values[2]."""
    side, shift = case["side"], case["values"][2]
    direction = np.array([side, slope], dtype=float)
    ray = kx_ogr.line_string([tuple(start + 0.001 * direction), tuple(start + RAY * direction)])
    if case["kinds"][2] == 1 or abs(shift) <= 1e-4:
        shifted = [(x, y + shift) for x, y in case["target"]]
    else:
        # the parallel on the left of the line's direction (above a line that runs to the right)
        shifted = list(shapely.geometry.LineString(case["target"]).parallel_offset(shift, "left").coords)
    target = kx_ogr.line_string(shifted)
    hit = ray.Intersection(target)
    if hit is None or hit.IsEmpty() or hit.GetGeometryName() != "POINT":
        return None
    return np.array([hit.GetX(), hit.GetY()])


def slope_point(case, start, ref, slope):
    side, d, kind = case["side"], case["values"][1], case["kinds"][1]
    if kind == 5:
        return crossing(case, start, slope)
    if kind == 6:
        run = ref[0] + d - start[0]
        return None if side * run <= 0 else np.array([ref[0] + d, start[1] + abs(run) * slope])
    if kind == 7:
        rise = ref[1] + d - start[1]
        if slope * rise <= 0:
            return None
        return np.array([start[0] + side * rise / slope, ref[1] + d])
    if kind == 8:
        # a berm falls with the line's slope at its end: the end segment's gradient picks the first or second slope
        line = np.array(case["line"], dtype=float)
        end = line[-2:] if side > 0 else line[:2]
        gradient = (end[1][1] - end[0][1]) / (end[1][0] - end[0][0])
        berm = case["values"][0] if gradient < 0 else case["values"][3]
        return np.array([start[0] + side * d, start[1] + d * berm])
    return None


def along_line(case, start):
    """The point at the distance along the line from the start (a vertex of it)."""
    line = np.array(case["line"], dtype=float)
    lengths = np.linalg.norm(np.diff(line, axis=0), axis=1)
    stations = np.concatenate([[0.0], np.cumsum(lengths)])
    at = int(np.argmin(np.linalg.norm(line - start, axis=1)))
    target = stations[at] + case["side"] * abs(case["values"][0])
    if target < 0 or target > stations[-1]:
        return None
    k = min(int(np.searchsorted(stations, target, side="right")) - 1, len(lengths) - 1)
    t = (target - stations[k]) / lengths[k]
    return line[k] + t * (line[k + 1] - line[k])


def construct(case):
    start = np.array(case["start"], dtype=float)
    ref = case.get("ref")
    mode = case["mode"]
    if mode == 0:
        return two_distances(case, start, ref)
    if mode == 2:
        return along_line(case, start)
    if mode == 3:
        return np.array(case["line"][0], dtype=float)
    point = slope_point(case, start, ref, case["values"][0])
    if point is None and case["kinds"][1] in (5, 7) and case["values"][3] != NONE:
        point = slope_point(case, start, ref, case["values"][3])
    return point


def main():
    for case in json.loads(sys.argv[1]):
        point = construct(case)
        print("none" if point is None else "%.12f %.12f" % (point[0], point[1]))


if __name__ == "__main__":
    main()
