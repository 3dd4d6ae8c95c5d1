#!/usr/bin/python3
"""Side lengths, stations and totals of the polyline of KxLineLengthLabelsTest at 1 : 500 (plan cm -> m x 5),
and the arc of its radius case, by numpy.

Run: /usr/bin/python3 line_length_oracle.py
"""
import numpy as np

plan = np.array([[0.0, 0.0], [3.0, 4.0], [3.0, 4.005], [9.0, 12.0], [9.0, 20.0]])
sides = np.hypot(*np.diff(plan, axis=0).T) * 5.0
print("sides", [f"{s:.3f}" for s in sides])
print("stations from 100 m", [f"{s:.3f}" for s in 100.0 + np.cumsum(sides)])
print("total", f"{sides.sum():.3f}")

# Arc from (0, 0) to (10, 0) with bulge 0.5: sweep 4 atan(0.5), radius chord / (2 sin(sweep / 2)).
sweep = 4.0 * np.arctan(0.5)
radius = 10.0 / (2.0 * np.sin(sweep / 2.0))
print("arc length m", f"{radius * sweep * 5.0:.3f}", "radius m", f"{radius * 5.0:.3f}",
      "sagitta cm", f"{-10.0 / 2.0 * 0.5:.3f}")
