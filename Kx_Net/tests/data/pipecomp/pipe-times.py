#!/usr/bin/python3
# The time-distance diagram of all points of the pipe comparison worked with numpy: points P11 and P12 of the
# standard site, elevation changes against their first epoch in mm (z = 300 + 0.5 k + 0.0015 e^2 (k mod 4)),
# distance scale 1:0.5 (1 mm is 0.2 cm), epochs on 2020-01-01, 2020-07-01 12:00 and 2021-01-01.
# Linear axis: t0 moved back by 5 % of the span, t1 forward by 5 % of the new span, elapsed 0 at x = 1 and t1 at 17.4.
# Logarithmic axis: only t1 moved forward; x = 1 + k log10(elapsed days), k = 16.4 / log10(t1 - t0), 1 at elapsed 0.
# The band: legend 0.5 n + 0.7, value band from 5.75 above it (the epochs have a time of day), change 0 at 1 cm.
# Lines: "AXIS POINT epoch x y" (sheet cm) and "height H" (the sheet height).
# Run in this folder: /usr/bin/python3 pipe-times.py > pipe-times.txt
from datetime import datetime
import numpy as np

times = np.array([(d - datetime(2020, 1, 1)).total_seconds() / 86400
                  for d in (datetime(2020, 1, 1), datetime(2020, 7, 1, 12), datetime(2021, 1, 1))])
ds = 0.5
cm_per_mm = 0.001 * 100 / ds
changes = {k: 1.5 * np.arange(3) ** 2 * (k % 4) for k in (11, 12)}
a = min(0, min(c.min() for c in changes.values()))
b = max(0, max(c.max() for c in changes.values()))
c = (b - a) * cm_per_mm
assert c >= 2
legend = 0.5 * 2 + 0.7
f = legend + 5.75
zero = f + 1 - a * cm_per_mm
print("height", "%.12g" % (f + c + 2 + 2.5))
t0, t1 = times[0], times[-1]
lin0 = t0 - 0.05 * (t1 - t0)
lin1 = t1 + 0.05 * (t1 - lin0)
log1 = t1 + 0.05 * (t1 - t0)
k = 16.4 / np.log10(log1 - t0)
for k_point, ch in changes.items():
    for e, (t, v) in enumerate(zip(times, ch)):
        y = zero + v * cm_per_mm
        print("linear", "P%d" % k_point, e, "%.12g" % (1 + (t - lin0) * 16.4 / (lin1 - lin0)), "%.12g" % y)
        elapsed = t - t0
        print("log", "P%d" % k_point, e, "%.12g" % (1 + k * np.log10(elapsed) if elapsed > 0 else 1), "%.12g" % y)
