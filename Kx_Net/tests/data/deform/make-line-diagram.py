#!/usr/bin/python3
"""The line diagram of the deformation wizard for the test's polyline, worked with numpy.

Three epochs of four matched points A, B, C, D (D missing in the second epoch) along a polyline of the first
project that also runs over X, a point of the first epoch only. Elevation changes in millimetres since the first
epoch, longitudinal scale 1 : 1000, vertical scale 1 : 1. Prints the sheet's width and height, the height of change
0 and, per epoch, the legs of its change line in sheet centimetres; then the velocity of D's elevation in the last
epoch in mm per year since the previous epoch holding it.
"""
import datetime
import numpy as np

plan = {"A": (0, 0), "X": (10, 0), "B": (30, 40), "C": (60, 80), "D": (60, 110)}
line = ["A", "X", "B", "C", "D"]
heights = [
    {"A": 100.000, "X": 101.0, "B": 100.010, "C": 99.990, "D": 100.005},
    {"A": 99.998, "B": 100.004, "C": 99.991},
    {"A": 99.995, "B": 100.001, "C": 99.985, "D": 100.001},
]
dates = [datetime.date(2021, 5, 3), datetime.date(2022, 5, 3), datetime.date(2023, 5, 2)]
line_scale, change_scale = 1000.0, 1.0

vertices = [p for p in line if sum(p in h for h in heights) >= 2]
xy = np.array([plan[p] for p in vertices], dtype=float)
chainage = np.concatenate([[0.0], np.cumsum(np.hypot(*np.diff(xy, axis=0).T))])
first = {p: next(h[p] for h in heights if p in h) for p in vertices}
changes = [{p: (h[p] - first[p]) * 1000.0 for p in vertices if p in h} for h in heights]
values = [c for e in changes for c in e.values()]
lo, hi = min(0.0, min(values)), max(0.0, max(values))


def sheet(mm):
    """Sheet centimetres of millimetres at the vertical scale."""
    return mm / 10.0 / change_scale


h = sheet(hi - lo) + 1
assert h >= 2
n = len(heights)
u = 0.5 * n + 0.7
v = u + 0.5
s = v + 1.638
r = s + 2.016
p = r + h
width = max(17.4, chainage[-1] * 100 / line_scale + 2)
height = p + 2.5
zero = r + 1 - sheet(lo)
print(f"width {width:.12g} height {height:.12g} zero {zero:.12g}")
x = 1 + chainage * 100 / line_scale
for e, c in enumerate(changes):
    placed = [(x[k], zero + sheet(c[q])) for k, q in enumerate(vertices) if q in c]
    legs = [(*a, *b) for a, b in zip(placed, placed[1:])]
    print(f"epoch {e} " + " ".join("(%.12g %.12g %.12g %.12g)" % leg for leg in legs))
days = (dates[2] - dates[0]).days
print(f"velocity D {(heights[2]['D'] - heights[0]['D']) * 1000 / (days / 365.25):.12g}")
