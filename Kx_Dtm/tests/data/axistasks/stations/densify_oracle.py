#!/usr/bin/python3
"""Expected stations of the curve densification of the station list.

Alignment: straight 0..50 m heading east, arc R = 100 m (right turn) 50..110 m, straight 110..200 m.
Range 0..200 m, interval step 20 m, sagitta 0.1 m.
The chord whose sagitta is 0.1 m on R 100 is sqrt(8 * 0.1 * 100); the arc of 60 m is cut into
n = ceil(60 / chord) equal parts. The sagitta of each part's chord (c = 2 R sin(s / 2R)) is
R - sqrt(R^2 - c^2 / 4) and must stay <= 0.1 m.
"""
import math

import numpy as np

R, L, w = 100.0, 60.0, 0.1
chord = math.sqrt(8 * w * R)
n = math.ceil(L / chord)
step = L / n
stations = 50.0 + step * np.arange(n + 1)
c = 2 * R * np.sin(np.diff(stations) / (2 * R))
sagitta = R - np.sqrt(R**2 - c**2 / 4)
print("chord %.6f n %d step %.6f" % (chord, n, step))
print("stations", " ".join("%.6f" % s for s in stations))
print("max sagitta %.6f" % sagitta.max())
# Mode 2 (largest step 5) on a 23 m curve: n = ceil(23 / 5), step 23 / n.
print("mode 2 step %.6f" % (23.0 / math.ceil(23.0 / 5.0)))
