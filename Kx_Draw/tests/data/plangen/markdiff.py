#!/usr/bin/env python3
# Reference of the scale bar's tick spacing: for each scale number the spacing on paper (cm), the step in the
# chosen unit and the unit index (0 metres, 1 decimetres, 3 millimetres), written as markdiff.txt.
# The rule: the first of the 1-2-5 spacings (nature, mm) that is more than 0.5 cm apart on paper, its metres
# multiplied by ten until they reach 1 (at most three times; twice means once more and millimetres).
spacings = [0.01, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000, 50000,
            100000]

def mark_diff(x):
    for c in spacings:
        v = c / 1000.0
        d = v * 100.0 / x
        if d > 0.5:
            break
    s = v
    if v >= 0.99999:
        return d, s, 0
    n = 0
    while n < 3 and s < 0.99999:
        s *= 10.0
        n += 1
    if n == 1:
        return d, s, 1
    if n == 2:
        s *= 10.0
    return d, s, 3

scales = [1, 2, 5, 10, 20, 25, 50, 100, 200, 250, 500, 750, 1000, 1500, 2000, 2500, 5000, 10000, 25000, 50000,
          100000, 250000, 500000, 1000000]
with open('markdiff.txt', 'w') as out:
    out.write('# scale number, spacing (cm), step, unit index: written by markdiff.py\n')
    for x in scales:
        d, s, u = mark_diff(x)
        out.write('%d %.12g %.12g %d\n' % (x, d, s, u))
