#!/usr/bin/env python3
"""Expected places of the appended alignment in the join tests (numpy).

Reference: the polyline (1000, 2000) -> (1100, 2000) -> 100 m on bearing 150 gon. Appended: the polyline
(0, 0) -> (0, 50) -> (30, 90). Bearings are in gon, clockwise from north; x is east, y north. With both switches
the appended polyline is turned about its start by the reference's end bearing minus its own start bearing and
moved to the reference's end point. With only the direction switch it is turned about its own start.
"""
import numpy as np

GON = np.pi / 200.0


def bearing(d):
    return np.arctan2(d[0], d[1]) / GON % 400.0


def turn(v, gon):
    a = gon * GON
    c, s = np.cos(a), np.sin(a)
    return np.array([v[0] * c + v[1] * s, -v[0] * s + v[1] * c])


ref = [np.array([1000.0, 2000.0]), np.array([1100.0, 2000.0])]
ref.append(ref[1] + 100.0 * np.array([np.sin(150 * GON), np.cos(150 * GON)]))
app = [np.array([0.0, 0.0]), np.array([0.0, 50.0]), np.array([30.0, 90.0])]

end_bearing = bearing(ref[2] - ref[1])
start_bearing = bearing(app[1] - app[0])
rotation = end_bearing - start_bearing
print("reference end %.10f %.10f bearing %.10f" % (ref[2][0], ref[2][1], end_bearing))
both = [ref[2] + turn(p - app[0], rotation) for p in app]
print("both switches: vertex 1 %.10f %.10f end %.10f %.10f" % (both[1][0], both[1][1], both[2][0], both[2][1]))
print("end bearing both %.10f" % bearing(both[2] - both[1]))
only_dir = [app[0] + turn(p - app[0], rotation) for p in app]
print("direction only: end %.10f %.10f" % (only_dir[2][0], only_dir[2][1]))
