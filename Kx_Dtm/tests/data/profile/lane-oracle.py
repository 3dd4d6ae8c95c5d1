#!/usr/bin/env python3
# The oracle of the lane values in KxSurfaceTest. Run: /usr/bin/python3 lane-oracle.py (the system python3 with
# python3-numpy).
#
# 1. numpy's linear interpolation between a lane's points.
# 2. The rounding of the crossfall at a point with radius R: the circle of radius R tangent to both runs in the
#    plane of station and rise (crossfall / 100 * width), found as the point at distance R from both lines
#    (numpy.linalg.solve), and the crossfall on it; the tangent length is where the circle meets the run behind the
#    point, measured along the station.
# 3. Height differences turned into percent: 100 * height difference / width.
import numpy as np

stations = np.array([0.0, 40.0, 100.0])
widths = np.array([3.0, 3.5, 3.5])
crossfalls = np.array([-2.5, -2.5, 4.0])
queries = np.array([0.0, 20.0, 40.0, 70.0, 100.0])
print("width", np.interp(queries, stations, widths).tolist())
print("crossfall fraction", (np.interp(queries, stations, crossfalls) / 100.0).tolist())

width = 3.5
radius = 1000.0
rise = crossfalls / 100.0 * width
slope_in = (rise[1] - rise[0]) / 40.0
slope_out = (rise[2] - rise[1]) / 60.0
normal_in = np.array([-np.sin(np.arctan(slope_in)), np.cos(np.arctan(slope_in))])
normal_out = np.array([-np.sin(np.arctan(slope_out)), np.cos(np.arctan(slope_out))])
centre = np.linalg.solve(np.array([normal_in, normal_out]), np.array([radius, radius])) + np.array([40.0, rise[1]])
tangent = (centre - radius * normal_out)[0] - 40.0
print("tangent", repr(tangent))
for s in [40.0 - tangent / 2.0, 40.0, 40.0 + tangent / 2.0]:
    on_arc = centre[1] - np.sqrt(radius ** 2 - (s - centre[0]) ** 2)
    print("station", repr(s), "crossfall fraction", repr(on_arc / width))

print("percent", (100.0 * np.array([-0.075, -0.075, -0.06]) / np.array([3.0, 3.0, 3.0])).tolist(),
      "(the zero-width point takes the value before it)")
