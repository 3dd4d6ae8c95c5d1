#!/usr/bin/env python3
# The oracle of the width roundings and of the radii found from tangent lengths in KxSurfaceModelTest.
# Run: /usr/bin/python3 rounding-oracle.py (the system python3 with python3-numpy).
#
# A lane widens from 3 m at station 0 to 3.5 m at station 20 and keeps 3.5 m to station 60 (a crest in the plane of
# station and width), then narrows to 3.0 m at station 100 (a crest again at 60, turning down; the radius at 60
# joins a level run to a falling one). The circle of radius R at a point is found as the point at distance R from
# both runs on their concave side (numpy.linalg.solve); the widths on it and the tangent length along the station
# are printed. For the tangent lengths entered by the user, the radius whose circle meets both runs at that
# distance from the point is found by bisection on the same construction (an oracle independent of the closed
# formula).
import numpy as np

stations = np.array([0.0, 20.0, 60.0, 100.0])
widths = np.array([3.0, 3.5, 3.5, 3.0])


def circle(k, radius):
    """Centre, side sign (+1 centre above the runs: sag) and the tangent length at point k."""
    a_in = np.arctan((widths[k] - widths[k - 1]) / (stations[k] - stations[k - 1]))
    a_out = np.arctan((widths[k + 1] - widths[k]) / (stations[k + 1] - stations[k]))
    side = 1.0 if a_out > a_in else -1.0
    n_in = np.array([-np.sin(a_in), np.cos(a_in)])
    n_out = np.array([-np.sin(a_out), np.cos(a_out)])
    vertex = np.array([stations[k], widths[k]])
    centre = np.linalg.solve(np.array([n_in, n_out]), side * np.array([radius, radius])) + vertex
    touch_out = centre - side * radius * n_out
    return centre, side, touch_out[0] - stations[k]


def on_arc(centre, side, radius, s):
    return centre[1] - side * np.sqrt(radius ** 2 - (s - centre[0]) ** 2)


radius = 400.0
centre, side, tangent = circle(1, radius)
print("tangent at 20, R 400:", repr(tangent))
for s in [20.0 - tangent / 2.0, 20.0, 20.0 + tangent / 2.0, 20.0 + tangent + 1.0]:
    value = on_arc(centre, side, radius, s) if abs(s - 20.0) <= tangent else np.interp(s, stations, widths)
    print("station", repr(s), "width", repr(value))

for k, entered in [(1, 2.5), (2, 3.0)]:
    lo, hi = 1e-3, 1e6
    for _ in range(200):
        mid = 0.5 * (lo + hi)
        if circle(k, mid)[2] < entered:
            lo = mid
        else:
            hi = mid
    print("point", k, "tangent", entered, "radius", repr(0.5 * (lo + hi)))
