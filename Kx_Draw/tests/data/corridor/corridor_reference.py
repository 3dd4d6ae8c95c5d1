#!/usr/bin/python3
"""Writes corridor_points.txt: points around a polyline with the station and signed offset that shapely gives
(LineString.project and LineString.distance; the sign from the leg of the nearest point, positive to the right of
the line's direction) and whether the corridor of -10 to +10 m takes each point, without and with the height band
(-1 m, +1 m), both bounds strict, heights of the line interpolated linearly along the stations.

Run: /usr/bin/python3 corridor_reference.py > corridor_points.txt   (python3-shapely 1.8.5, python3-numpy)

Rules beyond shapely, as the corridor search has them: a point before the start or beyond the end of the open line
is taken only within 1 mm of the end (its foot then lies on the prolongation of the end leg, where the line has no
height); a point farther beyond an end has no foot.
"""
import random

import numpy as np
from shapely.geometry import LineString, Point

LINE = [(1000.0, 2000.0, 100.0), (1100.0, 2000.0, 102.0), (1100.0, 2080.0, 101.0), (1040.0, 2120.0, 105.0)]
LEFT, RIGHT, HMIN, HMAX = -10.0, 10.0, -1.0, 1.0

xy = [(x, y) for x, y, _ in LINE]
line = LineString(xy)
stations = np.concatenate([[0.0], np.cumsum([np.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(xy, xy[1:])])])
heights = np.array([z for _, _, z in LINE])
length = stations[-1]


def unit(a, b):
    d = np.array(b) - np.array(a)
    return d / np.linalg.norm(d)


def signed(p, station):
    k = min(int(np.searchsorted(stations, station, side="right")) - 1, len(xy) - 2)
    k = max(k, 0)
    u = unit(xy[k], xy[k + 1])
    v = np.array(p) - np.array(xy[k])
    # At a corner the nearest point is the vertex; both legs give the same side for a point in the outer wedge.
    return 1.0 if v[0] * u[1] - v[1] * u[0] >= 0.0 else -1.0


def corridor(p, z):
    pt = Point(p)
    station = line.project(pt)
    offset = signed(p, station) * line.distance(pt)
    t0 = unit(xy[0], xy[1])
    t1 = unit(xy[-2], xy[-1])
    before = float(np.dot(np.array(p) - np.array(xy[0]), t0))
    beyond = float(np.dot(np.array(p) - np.array(xy[-1]), t1))
    on_prolongation = before < 0.0 or beyond > 0.0
    if on_prolongation:
        if before < -0.001 or beyond > 0.001:
            return station, offset, 0, 0
        a, u = (xy[0], t0) if before < 0.0 else (xy[-1], t1)
        v = np.array(p) - np.array(a)
        perpendicular = v[0] * u[1] - v[1] * u[0]
        return station, offset, int(LEFT <= perpendicular <= RIGHT), 0
    taken = LEFT <= offset <= RIGHT
    dz = z - float(np.interp(station, stations, heights))
    return station, offset, int(taken), int(taken and HMIN < dz < HMAX)


random.seed(19)
points = []
for i in range(500):
    s = random.uniform(-15.0, length + 15.0)
    x = random.uniform(975.0, 1125.0)
    y = random.uniform(1975.0, 2145.0)
    points.append((x, y, 100.0 + random.uniform(-2.0, 7.0)))
# Close to the line: heights near the band's edges.
for i in range(200):
    s = random.uniform(0.0, length)
    k = min(int(np.searchsorted(stations, s, side="right")) - 1, len(xy) - 2)
    t = (s - stations[k]) / (stations[k + 1] - stations[k])
    bx = xy[k][0] + t * (xy[k + 1][0] - xy[k][0])
    by = xy[k][1] + t * (xy[k + 1][1] - xy[k][1])
    h = float(np.interp(s, stations, heights))
    points.append((bx + random.uniform(-12.0, 12.0), by + random.uniform(-12.0, 12.0), h + random.uniform(-1.3, 1.3)))
# The wedges outside both corners, an offset of exactly 10 m, the ends and the strict height bounds.
points += [
    (1104.0, 1996.0, 102.0), (1107.0, 1993.0, 102.5), (1102.0, 2086.0, 101.0),
    (1050.0, 1990.0, 101.0), (1050.0, 2010.0, 101.0),
    (999.9995, 2003.0, 100.0), (999.5, 2003.0, 100.0), (1040.0, 2120.0, 105.0),
    (1050.0, 2002.0, 102.0), (1050.0, 2002.0, 100.0), (1050.0, 2002.0, 101.999), (1050.0, 2002.0, 100.001),
]

print("# corridor_reference.py: name x y z station offset taken taken_with_heights")
print("# line " + " ".join(f"{x:.3f} {y:.3f} {z:.3f}" for x, y, z in LINE))
for i, (x, y, z) in enumerate(points):
    station, offset, taken, taken3d = corridor((x, y), z)
    print(f"P{i + 1} {x:.17g} {y:.17g} {z:.17g} {station:.12f} {offset:.12f} {taken} {taken3d}")
