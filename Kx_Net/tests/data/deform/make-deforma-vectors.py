#!/usr/bin/python3
"""The vector diagrams of the deformation wizard for the test's points, worked with numpy.

Three epochs (all at midnight) of the points A and B; B is missing in the second epoch. Plan displacements in
millimetres since the previous epoch holding the point, vector scale 1 : 0.5, plan scale 1 : 1000, symbol size
0.25 cm. Prints, for the single-point diagram of A, the sheet's width and height, the first position on the sheet
and the end of each leg; for the vector plan of A and B (plan vectors), the sheet's size, the placement's origin and
the ends of each point's legs; for the plan of heights of the same points (mask 7, plan and upright height legs),
the ends of B's upright height leg.
"""
import numpy as np

points = [
    {"A": (1000.000, 2000.000, 100.000), "B": (1030.000, 2040.000, 50.000)},
    {"A": (1000.004, 2000.003, 99.998)},
    {"A": (1000.010, 2000.003, 99.995), "B": (1030.000, 2040.008, 50.006)},
]
vector_scale, plan_scale = 0.5, 1000.0
n = len(points)
f = 0.5 * n + 0.7
g = f + 0.5


def sheet(mm):
    """Sheet centimetres of millimetres at the vector scale."""
    return mm / 10.0 / vector_scale


def stops(name):
    return [np.array(e[name]) for e in points if name in e]


def path_extent(name, height=False):
    s = stops(name)
    sums = np.cumsum([(b - a) * 1000.0 for a, b in zip(s, s[1:])], axis=0)
    pts = np.vstack([[0, 0], sums[:, [2, 2]] * [0, 1] if height else sums[:, :2]])
    return pts.min(axis=0), pts.max(axis=0)


def chain(name, start, height=False):
    """The ends of the legs on the sheet from the start (cm)."""
    s = stops(name)
    ends, end = [], np.array(start, dtype=float)
    for a, b in zip(s, s[1:]):
        d = (b - a)[:2] if not height else np.array([0.0, b[2] - a[2]])
        length = np.hypot(*d)
        end = end + sheet(length * 1000.0) * d / length
        ends.append(end)
    return ends


lo, hi = path_extent("A")
width = max(17.4, sheet(hi[0] - lo[0]) + 1)
d = g + sheet(hi[1] - lo[1]) + 1
height = d + 2.5
first = np.array([width / 2 + 0.5, g + 0.5 - sheet(lo[1])])
print("single %.10f %.10f %.10f %.10f" % (width, height, first[0], first[1]))
for end in chain("A", first):
    print("single-end %.10f %.10f" % tuple(end))

firsts = np.array([stops(p)[0][:2] for p in "AB"])
plo, phi = firsts.min(axis=0), firsts.max(axis=0)
lows, highs = zip(*(path_extent(p) for p in "AB"))
mlo = np.minimum(np.min(lows, axis=0), 0)
mhi = np.maximum(np.max(highs, axis=0), 0)
factor = 100.0 / plan_scale
width = max(17.4, (phi[0] - plo[0]) * factor + sheet(mhi[0] - mlo[0]) + 1)
d = g + (phi[1] - plo[1]) * factor + sheet(mhi[1] - mlo[1]) + 1
height = d + 3.5
origin = plo - np.array([0.5 - sheet(mlo[0]), g + 0.5 - sheet(mlo[1])]) / factor
print("plan %.10f %.10f %.10f %.10f" % (width, height, origin[0], origin[1]))
for p in "AB":
    start = (stops(p)[0][:2] - origin) * factor
    for end in chain(p, start):
        print("plan-end %s %.10f %.10f" % (p, end[0], end[1]))

# Mask 7: the extent of both forms, the height legs upright from the first position.
lows, highs = zip(*(e for p in "AB" for e in (path_extent(p), path_extent(p, True))))
mlo = np.minimum(np.min(lows, axis=0), 0)
mhi = np.maximum(np.max(highs, axis=0), 0)
origin = plo - np.array([0.5 - sheet(mlo[0]), g + 0.5 - sheet(mlo[1])]) / factor
start = (stops("B")[0][:2] - origin) * factor
for end in chain("B", start, height=True):
    print("height-end B %.10f %.10f" % tuple(end))
