#!/usr/bin/env python3
"""Exact readings of the GSI unit digits: metres for lengths, gon for angles.

The raw value is the signed integer of a word's sign and data places; each unit digit names the step of its
last digit. Printed with 17 significant digits for the word tests."""
from fractions import Fraction as F

GON_PER_DEGREE = F(400, 360)
GON_PER_MIL = F(400, 6400)


def sexagesimal_to_gon(v):
    # ddd.mmss with the seconds' decimals: v / 100000 is ddd.mmsss
    whole = abs(v)
    degrees, rest = divmod(whole, 100000)
    minutes, seconds = divmod(rest, 1000)
    gon = (degrees + F(minutes, 60) + F(seconds, 10 * 3600)) * GON_PER_DEGREE
    return gon if v >= 0 else -gon


def reading(unit, v):
    return {
        '0': F(v, 1000),
        '1': v * F(3048006096, 10**13),
        '2': F(v, 100000),
        '3': F(v, 100000) * GON_PER_DEGREE,
        '4': sexagesimal_to_gon(v),
        '5': F(v, 10000) * GON_PER_MIL,
        '6': F(v, 10000),
        '7': v * F(3048006096, 10**14),
        '8': F(v, 100000),
        '9': v / F(7874014, 100),
        '.': F(v, 1000),
    }[unit]


for unit, v in [('0', 1234567), ('1', 1000000), ('2', 10000000), ('3', 9000000), ('4', 9030000), ('5', 16000000),
                ('6', 1234567), ('7', -1000000), ('8', 12345678), ('9', 7874014), ('.', 4)]:
    print(f"{{u'{unit}', {v}, {float(reading(unit, v))!r}}},")
