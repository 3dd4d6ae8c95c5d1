#!/usr/bin/python3
# The single-pipe sheets of pipe R1 of the standard site, data type direction A, worked with numpy: the records of
# epoch e are 20 stations 1..20 m with direction A = 0.25 e (20 - i) mm. Displacement unit mm, free scale, the
# default frame (R2 1.5, R5 1.5, R6 0.5, window 18 x 25.5 cm).
# Kind 0 of the third epoch: its values; kind 2: the first epoch at zero, the others against the previous one.
# The extent: x from trunc(min) - 1 to trunc(max) + 1 (mm), lengths 0 to trunc(max) + 1 (m); the scales fill the
# window less 2 cm; the range is centred in the window and length 0 lies 1 cm below its top edge.
# Lines: "KIND record x0 y0 m11 m22 width height" and "KIND epoch k sheet-x sheet-y" per vertex.
# Run in this folder: /usr/bin/python3 pipe-plans.py > pipe-plans.txt
import numpy as np

r2, r5, r6, w, h = 1.5, 1.5, 0.5, 18.0, 25.5
stations = np.arange(1.0, 21.0)
i = np.arange(20)


def direction_a(e):
    return 0.25 * e * (20 - i)


def sheet(kind, curves):
    values = np.concatenate(curves)
    a, b = np.trunc(values.min()) - 1, np.trunc(values.max()) + 1
    c = np.trunc(stations.max()) + 1
    g = (b - a) / ((w - 2) * 0.01)
    s = c / ((h - 2) * 0.01)
    left = r2 + 1 + (w - 2 - (b - a) / (g / 100)) * 0.5
    x0 = a - left * g / 100
    y0 = -(h + r6 - 1) * s / 100
    print(kind, "record", *("%.12g" % v for v in (x0, y0, 100 / g, 100 / s, w + r2, h + r5 + r6)))
    for k, curve in enumerate(curves):
        for v, l in zip(curve, stations):
            print(kind, "epoch", k, "%.12g" % ((v - x0) * 100 / g), "%.12g" % ((-l - y0) * 100 / s))


sheet(0, [direction_a(2)])
sheet(2, [np.zeros(20), direction_a(1) - direction_a(0), direction_a(2) - direction_a(1)])
