#!/usr/bin/env python3
"""The point stack fixture survey and its reference solutions.

A small field day around four given points A, B, C, D (east, north, height in metres):
  - stations on the given points A, B and C and on the new points N2, T1, T2; directions of each station in
    one set with its own orientation offset, horizontal distances and trigonometric height differences
    (ground mark to ground mark);
  - N1 is seen from A and from B (a linking point), P1 and P2 from C only (polar points), N2 is a free
    station on B, C and D, T1 and T2 lie on a traverse A - T1 - T2 - C;
  - a levelling line D - L1 - C (levelled height differences, sight lengths 60 m).
The observations are computed from the true coordinates without noise and printed with ten decimals, so that
the fixture (KxPointStackFixture.cpp) can carry them.

Reference: for every new point the weighted least-squares solution (scipy.optimize.least_squares) of its plan
observations to points of known position (given, or computed before it in the order below), with one orientation
unknown per direction set measured at the point, and the weighted mean of its single-observation heights. The
solutions are printed as "REF name east north height" lines and are written into the tests; the script checks
them against the true coordinates (they agree to 1e-9 m, the observations being exact).

Run:  python3 pointstack_fixture.py   (numpy and scipy)
"""
import math
import sys

import numpy as np
from scipy.optimize import least_squares

RHO = 63.66197723
GIVEN = {
    "A": (1000.0, 5000.0, 100.0),
    "B": (1400.0, 5050.0, 102.0),
    "C": (1350.0, 5400.0, 98.0),
    "D": (950.0, 5380.0, 101.0),
}
TRUE = {
    "N1": (1150.0, 5150.0, 101.2),
    "N2": (1250.0, 5300.0, 99.5),
    "P1": (1280.0, 5520.0, 97.0),
    "P2": (1460.0, 5480.0, 96.5),
    "T1": (1020.0, 5180.0, 100.6),
    "T2": (1150.0, 5330.0, 99.1),
    "L1": (1150.0, 5390.0, 99.45),
}
# Station: (orientation offset in gon, targets with what is measured: d distance, r direction, h height difference)
STATIONS = [
    ("A", 37.5, [("B", "dr"), ("D", "r"), ("N1", "drh"), ("T1", "drh")]),
    ("B", 112.25, [("A", "r"), ("C", "r"), ("N1", "drh")]),
    ("C", 250.125, [("D", "r"), ("B", "r"), ("T2", "drh"), ("P1", "drh"), ("P2", "drh")]),
    ("N2", 310.0, [("B", "drh"), ("C", "drh"), ("D", "drh")]),
    ("T1", 5.5, [("A", "drh"), ("T2", "drh")]),
    ("T2", 77.0, [("T1", "drh"), ("C", "drh")]),
]
LEVELLING = [("D", "L1"), ("L1", "C")]
LEVEL_SIGHT = 60.0
ORDER = ["N1", "N2", "T1", "T2", "P1", "P2", "L1"]


def pos(name):
    return GIVEN.get(name) or TRUE[name]


def bearing(a, b):
    t = math.atan2(b[0] - a[0], b[1] - a[1]) * RHO
    return t + 400 if t < 0 else t


def hdist(a, b):
    return math.hypot(b[0] - a[0], b[1] - a[1])


def observations():
    out = []
    for station, orient, targets in STATIONS:
        s = pos(station)
        for target, what in targets:
            t = pos(target)
            out.append((station, target, what, hdist(s, t), (bearing(s, t) + orient) % 400, t[2] - s[2]))
    return out


def centered(a):
    return (a + 200) % 400 - 200


def solve(point, known, obs):
    plan = []
    heights = []
    for station, target, what, d, r, h in obs:
        if point not in (station, target):
            continue
        other = target if station == point else station
        if other not in known:
            continue
        if "d" in what:
            plan.append(("dist", other, d, None))
        if "r" in what and station == point:
            plan.append(("dir", other, r, station))
        if "h" in what:
            heights.append(known[other][2] + (h if station == other else -h))
    # oriented directions at known stations towards the point
    for station, orient, targets in STATIONS:
        if station == point or station not in known:
            continue
        names = [t for t, w in targets if "r" in w]
        if point not in names:
            continue
        refs = [t for t in names if t in known]
        if not refs:
            continue
        values = {o[1]: o[4] for o in obs if o[0] == station}
        o = np.mean([centered(bearing(known[station], known[t]) - values[t]) for t in refs])
        plan.append(("bear", station, (values[point] + o) % 400, None))
    sets = sorted({e[3] for e in plan if e[0] == "dir"})
    t = TRUE[point]
    x0 = np.array([t[0] + 0.5, t[1] - 0.4] + [0.0] * len(sets))

    def res(x):
        r = []
        for kind, other, value, set_id in plan:
            k = known[other]
            if kind == "dist":
                r.append((value - math.hypot(x[0] - k[0], x[1] - k[1])) / 0.003)
            elif kind == "bear":
                r.append(centered(value - bearing(k, x)) / 0.0003)
            else:
                r.append(centered(value - bearing(x, k) - x[2 + sets.index(set_id)]) / 0.0003)
        return np.array(r)

    east = north = None
    if len(plan) >= 2:
        sol = least_squares(res, x0, xtol=1e-15, ftol=1e-15, gtol=1e-15)
        east, north = sol.x[0], sol.x[1]
    height = float(np.mean(heights)) if heights else None
    return east, north, height


def main():
    obs = observations()
    known = dict(GIVEN)
    for station, orient, targets in STATIONS:
        for target, what, d, r, h in [(o[1], o[2], o[3], o[4], o[5]) for o in obs if o[0] == station]:
            print("OBS %-3s %-3s %-3s %.10f %.10f %.10f" % (station, target, what, d, r, h))
    for a, b in LEVELLING:
        print("NIV %-3s %-3s %.10f %.10f" % (a, b, LEVEL_SIGHT, pos(b)[2] - pos(a)[2]))
    for point in ORDER:
        east, north, height = solve(point, known, obs)
        if point == "L1":
            height = known["D"][2] + (pos("L1")[2] - pos("D")[2])
        t = TRUE[point]
        if east is not None:
            assert abs(east - t[0]) < 1e-9 and abs(north - t[1]) < 1e-9, point
        assert height is None or abs(height - t[2]) < 1e-9, point
        known[point] = (east if east is not None else t[0], north if north is not None else t[1], height)
        print("REF %-3s %s %s %s" % (point, "%.4f" % east if east is not None else "-",
                                     "%.4f" % north if north is not None else "-",
                                     "%.4f" % height if height is not None else "-"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
