#!/usr/bin/python3
# The ticks of the logarithmic time axis of the time-distance diagrams, with numpy: a band from x0 = 2 cm, 15 cm
# wide, over 1000 days, so the factor is 15 / log10(1000) = 5 cm per decade. Days tick at 1, 2, ... 10, 20, ... 100,
# 200, ... 1000 days, months (30 days) at 1, 2, ... 10, 20, ... months, years (365 days) at 1, 2 years; each at
# x0 + log10(days) x factor.
# Run in this folder: /usr/bin/python3 epoch-time-axes.py
import numpy as np

x0, width, span = 2.0, 15.0, 1000.0
f = width / np.log10(span)
print("factor %.12f" % f)

def series(unit, limit):
    counts = []
    count, step, decade = 0, 1, 10
    while (count + step) * unit <= limit:
        count += step
        counts.append(count)
        if count >= decade:
            decade *= 10
            step *= 10
    return np.array(counts, dtype=float) * unit

for name, unit in (("days", 1), ("months", 30), ("years", 365)):
    xs = x0 + np.log10(series(unit, span)) * f
    print(name, " ".join("%.12f" % x for x in xs))
