#!/usr/bin/python3
"""The time-distance diagrams of the deformation wizard for the test's three epochs, worked with numpy.

Points A, B, C in three epochs (B missing in the second); elevation changes in millimetres at 1 : 1. Prints, for
the diagram of all rows on a calendar axis, the sheet height, the height of change 0 and each row's curve in sheet
centimetres; for the single diagram of A on a logarithmic axis the time positions of the epochs; and the plan
distance velocities of B and the elevation velocities of A (mm per year, since the previous epoch holding the
point).
"""
import datetime
import numpy as np

points = [
    {"A": (0.0, 0.0, 100.000), "B": (10.0, 0.0, 100.010), "C": (20.0, 5.0, 50.000)},
    {"A": (0.003, 0.004, 99.998), "C": (20.0, 5.0, 50.004)},
    {"A": (0.006, 0.008, 99.995), "B": (10.006, 0.008, 100.001), "C": (20.0, 5.0, 50.006)},
]
dates = [datetime.date(2021, 5, 3), datetime.date(2022, 5, 3), datetime.date(2023, 5, 2)]
days = np.array([(d - dates[0]).days for d in dates], dtype=float)
rows = ["A", "B", "C"]


def sheet(mm):
    return mm / 10.0  # 1 : 1, millimetres to sheet centimetres


first = {r: next(p[r] for p in points if r in p) for r in rows}
changes = {r: [(e, (p[r][2] - first[r][2]) * 1000.0) for e, p in enumerate(points) if r in p] for r in rows}
lo = min(0.0, min(c for r in rows for _, c in changes[r]))
hi = max(0.0, max(c for r in rows for _, c in changes[r]))
ch = sheet(hi - lo)
if ch < 2:
    step = 1e-5 if hi - lo < 1e-5 else 0.1 * (hi - lo)
    k = int(np.ceil((2 - ch) / sheet(2 * step)))
    lo, hi = lo - k * step, hi + k * step
    ch = sheet(hi - lo)
ch += 2
e = 0.5 * (len(rows) - 1) + 0.3 + 0.9
foot = e + 5.0
top = foot + ch
zero = foot + 1 - sheet(lo)
t0 = days[0] - 0.05 * (days[-1] - days[0])
t1 = days[-1] + 0.05 * (days[-1] - t0)
axis = (t1 - t0) / 16.4 * 100
x = 1 + (days - t0) * 100 / axis
print(f"calendar height {top + 2.5:.12g} zero {zero:.12g} lo {lo:.12g} hi {hi:.12g} days/100cm {axis:.12g}")
for r in rows:
    print(r, " ".join("(%.12g %.12g)" % (x[ep], zero + sheet(c)) for ep, c in changes[r]))
t0 = days[0]
t1 = days[-1] + 0.05 * (days[-1] - t0)
factor = 16.4 / np.log10(t1 - t0)
xl = [1.0] + [1 + factor * np.log10(d - t0) for d in days[1:]]
print("log A", " ".join("%.12g" % v for v in xl))
held = [(days[ep], np.array(p["B"][:2])) for ep, p in enumerate(points) if "B" in p]
v = [np.linalg.norm(b[1] - a[1]) * 1000.0 / ((b[0] - a[0]) / 365.25) for a, b in zip(held, held[1:])]
print("velocity B 2D", " ".join("%.12g" % s for s in v))
za = [p["A"][2] for p in points]
va = [(b - a) * 1000.0 / ((db - da) / 365.25) for a, b, da, db in zip(za, za[1:], days, days[1:])]
print("velocity A elevation", " ".join("%.12g" % s for s in va))
