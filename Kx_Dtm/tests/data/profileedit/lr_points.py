"""Points beside a start point of a cross-section line, computed with numpy vectors from the construction rules.

Argument: one JSON list of cases {"start": [x0, y0], "side": -1 or 1, "mode": 0 or 1, "kinds": [k0, k1],
"values": [v0, v1, v2, v3], "horizon": true or false}; mode 0 with the horizontal kinds 0 (slope distance) and
1 (horizontal distance) and the vertical kinds 0 (height difference) and 1 (absolute elevation); mode 1 with the
slope given and the construction kinds 0 (slope distance), 1 (horizontal distance), 2 (axis distance), 3 (height
difference) and 4 (absolute elevation, second slope tried).
Output: one line per case, "x y", or "none" when no point can be made.
"""
import json
import sys

from kx_numpy import np

STEEP = 1e20
ASIDE = 0.001


def distances(case):
    start = np.array(case["start"], dtype=float)
    side = case["side"]
    (hk, vk), v = case["kinds"], case["values"]
    rise = v[1] if vk == 0 else v[1] - start[1]
    if hk == 0:
        # The slope distance is the hypotenuse over the rise.
        if abs(v[0]) < abs(rise):
            return None
        run = np.sqrt(np.square(v[0]) - np.square(rise))
    else:
        run = v[0]
    return start + np.array([side * run, rise])


def along_slope(start, side, slope, kind, d, horizon):
    steep = abs(slope) >= STEEP
    up = 1.0 if slope >= 0 else -1.0
    if steep and horizon and kind in (0, 3):
        return start + np.array([side * ASIDE, up * d])
    direction = np.array([side, slope], dtype=float)
    if kind == 0:
        return start + d * direction / np.linalg.norm(direction)
    if steep:
        return None
    if kind == 1:
        return start + d * direction
    if kind == 2:
        run = d - start[0]
        return None if run * side <= 0 else start + abs(run) * direction
    if kind == 3:
        if abs(slope) <= 1e-5:
            return None
        # The height difference is taken in the slope's sense, the run always towards the side.
        return start + np.array([side * abs(d / slope), d * up])
    if kind == 4:
        rise = d - start[1]
        if slope * rise <= 0:
            return None
        return start + (rise / slope) * direction
    return None


def slope(case):
    start = np.array(case["start"], dtype=float)
    v = case["values"]
    kind = case["kinds"][1]
    point = along_slope(start, case["side"], v[0], kind, v[1], case["horizon"])
    if point is None and kind == 4 and v[3] != 1e100:
        point = along_slope(start, case["side"], v[3], kind, v[1], case["horizon"])
    return point


def main():
    for case in json.loads(sys.argv[1]):
        point = distances(case) if case["mode"] == 0 else slope(case)
        print("none" if point is None else "%.12f %.12f" % (point[0], point[1]))


if __name__ == "__main__":
    main()
