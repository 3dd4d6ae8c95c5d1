#!/usr/bin/env python3
# The oracle of the design heights in KxSurfaceHeightsTest. Run: /usr/bin/python3 heights-oracle.py (the system
# python3 with python3-numpy).
#
# Alignment: straight east from (1000, 2000) over stations 0..50, then a right arc of R = 100 m (centre (1050,
# 1900)) over 50..110; gradient 100 m at 0 rising 10 %. The point at station s and offset o (positive right): on the
# straight (1000 + s, 2000 - o), on the arc centre + (100 - o) (sin t, cos t) with t = (s - 50) / 100.
# Book: right lane 1 widening 3.5 -> 4.0 m and crossfall -2.5 -> 1.0 % over 0..100 (carries the gradient, so
# heights are relative to its outer edge), right lane 2 0.5 m at 4 %, left lane 1 3.0 m at -2 %. Across a lane the
# rise runs linearly from its inner to its outer edge (numpy.interp over the edges); beyond the outermost lane the
# crossfall of that lane continues (extension). Height = gradient + shift (0.1) + rise(o) - rise(edge of lane 1).
import numpy as np

shift = 0.1


def lanes(s):
    right = [(np.interp(s, [0, 100], [3.5, 4.0]), np.interp(s, [0, 100], [-2.5, 1.0]) / 100.0), (0.5, 0.04)]
    left = [(3.0, -0.02)]
    return right, left


def edges(side):
    distance, rise = [0.0], [0.0]
    for width, crossfall in side:
        distance.append(distance[-1] + width)
        rise.append(rise[-1] + width * crossfall)
    return np.array(distance), np.array(rise)


def rise(s, o):
    right, left = lanes(s)
    side = right if o >= 0 else left
    d, r = edges(side)
    distance = abs(o)
    if distance > d[-1]:  # continues in the outermost lane's crossfall
        return r[-1] + (distance - d[-1]) * side[-1][1]
    return np.interp(distance, d, r)


def position(s, o):
    if s <= 50.0:
        return 1000.0 + s, 2000.0 - o
    t = (s - 50.0) / 100.0
    return 1050.0 + (100.0 - o) * np.sin(t), 1900.0 + (100.0 - o) * np.cos(t)


for s in [5.0, 25.0, 45.0, 65.0, 85.0]:
    for o in [-3.2, -1.0, 0.0, 1.7, 3.9, 4.3]:
        x, y = position(s, o)
        right, _ = lanes(s)
        height = 100.0 + 0.1 * s + shift + rise(s, o) - right[0][0] * right[0][1]
        print("{%.1f, %.1f, %.12f, %.12f, %.12f}," % (s, o, x, y, height))
