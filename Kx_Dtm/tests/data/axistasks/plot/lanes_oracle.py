#!/usr/bin/env python3
"""Expected crossfall and width band lines of a gradient plot over a pavement book with two lanes each side.

The book (stations 0, 100, 200 m; widths in m, crossfalls in percent, linear between the points):
  R1 "Fahrbahn rechts"  widths 3.5 3.5 3.5     crossfalls -2.5 -2.5 -2.5
  R2 "Bankett rechts"   widths 1.5 2.0 1.0     crossfalls -6.0 -4.0 -8.0
  L1 "Fahrbahn links"   widths 3.25 3.25 3.25  crossfalls -2.5 -2.5 -2.5
  L2 "Bankett links"    widths 1.0 1.5 1.25    crossfalls  4.0  6.0  5.0
A band of height h draws each chosen lane's value v(s) at y = y0 + v(s) * 0.45 h / V, V the largest |v| at the
points of the chosen lanes (the crossfall as a fraction; the width negative on the right, positive on the left).
Printed: per case the normalised line values (y - y0) / (0.45 h) at the plotted stations 20, 100 and 180, the right
lane's line first.

Run: /usr/bin/python3 lanes_oracle.py
"""
import numpy as np

stations = np.array([0.0, 100.0, 200.0])
plotted = np.array([20.0, 100.0, 180.0])
lanes = {
    "R1": (np.array([3.5, 3.5, 3.5]), np.array([-2.5, -2.5, -2.5])),
    "R2": (np.array([1.5, 2.0, 1.0]), np.array([-6.0, -4.0, -8.0])),
    "L1": (np.array([3.25, 3.25, 3.25]), np.array([-2.5, -2.5, -2.5])),
    "L2": (np.array([1.0, 1.5, 1.25]), np.array([4.0, 6.0, 5.0])),
}


def values(name, crossfall):
    width, fall = lanes[name]
    if crossfall:
        return fall / 100.0
    return width if name.startswith("L") else -width


def case(crossfall, chosen):
    largest = max(np.max(np.abs(values(n, crossfall))) for n in chosen)
    return [np.interp(plotted, stations, values(n, crossfall)) / largest for n in chosen]


for title, crossfall, chosen in [
    ("crossfall, outer lanes", True, ["R2", "L2"]),
    ("crossfall, inner lanes", True, ["R1", "L1"]),
    ("width, outer right lane only", False, ["R2"]),
]:
    print(title)
    for line in case(crossfall, chosen):
        print("  ", np.array2string(line, precision=12, separator=", "))
