#!/usr/bin/env python3
"""Writes rounding.txt: values rounded to a number of decimals by python3's decimal module, from the value written
with 15 significant digits, half up (DIN, ties away from zero) and half even (geodetic).

    python3 make-rounding-fixtures.py > rounding.txt
"""
from decimal import Decimal, ROUND_HALF_UP, ROUND_HALF_EVEN

CASES = [
    (1.23449, 3), (1.23451, 3), (1.2345, 3), (1.2355, 3), (-2.0005, 3), (-1.2345, 3),
    (0.5, 0), (1.5, 0), (2.5, 0), (-0.5, 0), (-2.5, 0), (0.125, 2), (0.375, 2), (2.675, 2), (5.55, 1),
    (1.0000000000000002, 3), (0.1 + 0.2, 1), (0.0004999, 3), (0.0005, 3), (0.00049999999999999, 3),
    (4500123.45650, 4), (4500123.4565, 3), (5600321.98765, 2), (5600321.995, 2), (5600321.985, 2),
    (1234567.8905, 3), (1234567.8915, 3), (-1234567.8905, 3), (99.9995, 3), (99.9985, 3), (-99.9995, 3),
    (312.1250000000001, 2), (312.125, 2), (0.0, 3), (-0.0004, 3), (7.0, 0), (123.456, 5), (2.0004999999, 3),
    (1e-7, 3), (45.65, 1), (45.75, 1), (45.85, 1), (0.045, 2), (0.055, 2),
]


def rounded(value, decimals, mode):
    return float(Decimal(f"{value:.15g}").quantize(Decimal(1).scaleb(-decimals), rounding=mode))


print("# value decimals DIN geodetic (python3 decimal, from f'{v:.15g}')")
for value, decimals in CASES:
    print(repr(value), decimals, repr(rounded(value, decimals, ROUND_HALF_UP)),
          repr(rounded(value, decimals, ROUND_HALF_EVEN)))
