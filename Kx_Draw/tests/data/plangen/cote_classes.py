# Reference layer names of spot heights by height class, written into KxPlanCotesBuilderTest.cpp.
# Run: /usr/bin/python3 cote_classes.py
# Class rule: class height e (1 for a list of limits); with limits the first neighbouring pair (g, l), ordered,
# with g <= h < l, else no class; without limits g = floor(h / e + 1e-8) * e, l = g + e. Class number
# round_half_away(l / e) - round_half_away(lowest / e + 0.5); limits in mm rounded half away from zero.
import math


def half_away(v):
    return int(v + 0.5) if v >= 0 else -int(-v + 0.5)


def layer(h, lowest, e, limits):
    if limits:
        for a, b in zip(limits, limits[1:]):
            g, l = min(a, b), max(a, b)
            if g <= h < l:
                break
        else:
            return ""
    else:
        g = math.floor(h / e + 1e-8) * e
        l = g + e
    number = half_away(l / e) - half_away(lowest / e + 0.5)
    return "H_%03d_%d_%d" % (number, half_away(g * 1000), half_away(l * 1000))


cases = [
    (12.40, 10.2, 1.0, []), (13.00, 10.2, 1.0, []), (-2.0, 10.2, 1.0, []), (10.2, 10.2, 1.0, []),
    (12.40, 10.2, 0.5, []), (101.25, 98.7, 2.5, []), (0.0, -3.4, 0.25, []),
    (25.0, 0.0, 1.0, [10, 20, 30]), (35.0, 0.0, 1.0, [10, 20, 30]), (20.0, 0.0, 1.0, [10, 20, 30]),
    (15.0, 0.0, 1.0, [30, 20, 10]), (15.0, 0.0, 10.0, []), (15.0, 0.0, 1.0, [10]),
]
for h, lowest, e, limits in cases:
    print("%r %r %r %r -> %s" % (h, lowest, e, limits, layer(h, lowest, e, limits)))
