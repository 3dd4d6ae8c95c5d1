#!/usr/bin/python3
"""Writes three calibrated staves and the reductions of a table of readings on them.

Run: /usr/bin/python3 make-reduction-cases.py
(writes reduce/STAVES.DAT, reduce/NL0001.DAT to reduce/NL0003.DAT and reduce/reduction-cases.txt beside itself)

The calibration correction at a reading is numpy.interp over the calibrated marks (constant beyond the bottom and
top marks); the rest is the staff arithmetic: the reading times the factor plus the correction in 1/100 mm
(1e-5 m per unit), the thermal term coefficient * 0.001 * (t - 20) * length of the first reading, the mean of two
readings, and for a staff whose right scale starts higher (negative staff constant) the two sides swapped. A
negative first reading is reduced by its absolute value and the result given its sign.
"""
import os

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "reduce")

# number: (factor, temperature coefficient, left marks, left corrections, right marks, right corrections)
STAVES = {
    1: (1.0, 0.0, [0.0, 0.5, 1.2, 2.0, 3.0], [0.0, 1.5, -0.8, 2.25, 3.0], [], []),
    2: (0.01, 0.018, [10.0, 100.0, 200.0, 300.0], [0.0, 2.0, 1.0, -1.5], [], []),
    3: (0.5, 0.01, [0.0, 1.5, 3.0, 6.0], [0.0, 1.2, -2.5, 0.4], [6.05, 7.55, 9.05, 12.05], [0.0, -0.8, 1.1, 2.0]),
}

# name, staff, first reading, second reading, two readings, temperature
CASES = [
    ("between-marks", 1, 0.25, 0.0, 0, -999.0),
    ("on-a-mark", 1, 1.2, 0.0, 0, -999.0),
    ("falling-stretch", 1, 0.9, 0.0, 0, -999.0),
    ("near-top", 1, 2.999, 0.0, 0, -999.0),
    ("above-top", 1, 3.5, 0.0, 0, -999.0),
    ("second-on-same-scale", 1, 1.75, 1.7501, 1, -999.0),
    ("negative-first", 1, -0.9, 0.0, 0, -999.0),
    ("below-bottom", 2, 5.0, 0.0, 0, 12.5),
    ("centimetres", 2, 150.5, 0.0, 0, 30.0),
    ("above-top-cold", 2, 310.0, 0.0, 0, -5.0),
    ("two-scales-swapped", 3, 1.0, 7.1, 1, 25.0),
    ("two-scales-high", 3, 5.2, 11.25, 1, 8.0),
    ("single-on-two-scales", 3, 2.2, 0.0, 0, -999.0),
    ("two-scales-negative", 3, -1.0, 7.1, 1, -999.0),
]


def write_lines(path, lines):
    with open(path, "wb") as f:
        for line in lines:
            f.write(line.encode("latin-1") + b"\r\n")


def mark(m, c):
    return "|%.8f|%.2f" % (m, c)


def calibration(number):
    factor, coeff, lm, lc, rm, rc = STAVES[number]
    scales = 2 if rm else 1
    lines = ["F|%.8f|%d|%.8f|%.8f" % (coeff, scales, factor, 0.5)]
    n = max(len(lm), len(rm))
    for i in range(n):
        letter = "U" if i == 0 else ("O" if i == n - 1 else "T")
        left = mark(lm[i], lc[i]) if i < len(lm) else "||"
        right = mark(rm[i], rc[i]) if i < len(rm) else "||"
        lines.append(letter + left + right)
    return lines


def reduce(staff, first, second, two, t):
    factor, coeff, lm, lc, rm, rc = STAVES[staff]
    scales = 2 if rm else 1
    dm, dc = (rm, rc) if scales == 2 else (lm, lc)
    obsl, obsr = abs(first), abs(second)
    corl = float(np.interp(obsl, lm, lc))
    corr = float(np.interp(obsr, dm, dc)) if two else 0.0
    lenl = obsl * factor + corl * 1e-5 - lc[0] * 1e-5
    lenr = obsr * factor + corr * 1e-5 - dc[0] * 1e-5 if two else 0.0
    leno = (lenl + lenr) * 0.5 if two else lenl
    temp = coeff * 0.001 * (t - 20.0) * lenl if -50.0 <= t <= 60.0 else 0.0
    values = [obsl, obsr, corl / factor, corr / factor, lenl, lenr, leno, temp, leno + temp]
    constant = ((lm[0] if lm else 0.0) - (rm[0] if rm else 0.0)) * factor
    if constant < 0:
        values[0], values[1] = values[1], values[0]
        values[2], values[3] = values[3], values[2]
        values[4], values[5] = values[5], values[4]
    if first < 0:
        values = [-v for v in values]
    return (2 if two else scales), values


def main():
    os.makedirs(OUT, exist_ok=True)
    write_lines(os.path.join(OUT, "STAVES.DAT"),
                ["%d|Mai-2019|NL%04d.DAT" % (n, n) for n in sorted(STAVES)])
    for number in STAVES:
        write_lines(os.path.join(OUT, "NL%04d.DAT" % number), calibration(number))
    rows = ["# /usr/bin/python3 make-reduction-cases.py (numpy %s)" % np.__version__,
            "# name staff first second two temperature | return OBSL OBSR CORL CORR LENL LENR LENO TEMP LEN"]
    for name, staff, first, second, two, t in CASES:
        result, values = reduce(staff, first, second, two, t)
        rows.append("%s %d %.6f %.6f %d %.1f | %d %s" % (name, staff, first, second, two, t, result,
                                                          " ".join("%.12f" % v for v in values)))
    with open(os.path.join(OUT, "reduction-cases.txt"), "w") as f:
        f.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
