#!/usr/bin/env python3
"""Writes the GSI coordinate fixtures from the word layout and prints the points a reader must find.

A word: two digits word index, four information characters (the last the unit digit), the sign, the value
right-aligned and zero-padded (8 digits GSI-8, 16 GSI-16), one blank. GSI-16 lines begin with "*"."""
from fractions import Fraction as F
from pathlib import Path

HERE = Path(__file__).resolve().parent
UNITS = {'0': F(1, 1000), '1': F(3048006096, 10**13), '6': F(1, 10000), '7': F(3048006096, 10**14)}


def word(index, info, value, gsi16):
    sign = '-' if value.startswith('-') else '+'
    digits = value.lstrip('-')
    return f"{index:02d}{info}{sign}{digits.rjust(16 if gsi16 else 8, '0')} "


def line(words, gsi16):
    return ('*' if gsi16 else '') + ''.join(word(i, info, v, gsi16) for i, info, v in words)


def metres(info, value):
    return float(int(value) * UNITS[info[-1]])


G16 = [
    [(11, '0001', 'P100'), (81, '..16', '12345678'), (82, '..16', '87654321'), (83, '..16', '123456')],
    [(11, '0002', '101'), (71, '....', '2-BA000000000000'), (81, '..10', '1000000'), (82, '..10', '-500000')],
    None,  # a GSI-8 line, which a GSI-16 file skips
    [(11, '0004', '103'), (84, '..17', '10000'), (85, '..17', '20000'), (86, '..17', '3000')],
    [(11, '0005', '104'), (81, '..11', '1000'), (84, '..10', '9999999'), (82, '..11', '2000'), (85, '..10', '8888888')],
    [(11, '0006', '105'), (84, '..10', '1000'), (85, '..10', '2000'), (81, '..10', '3000'), (82, '..10', '4000')],
    [(81, '..10', '5000'), (82, '..10', '6000'), (83, '..10', '7000')],  # no word 11: the name of the line before
]
GSI8_IN_16 = line([(11, '0003', '102'), (81, '..10', '1000'), (82, '..10', '2000')], False)

G8 = [
    [(11, '0001', 'P200'), (81, '..10', '1234567'), (82, '..10', '-765432'), (83, '..10', '12345')],
    [(41, '0002', '10'), (42, '....', 'ABCD')],
    [(11, '0003', '201'), (71, '....', '2-KA0000'), (81, '..10', '1000'), (82, '..10', '2000')],
]


def write(name, rows, gsi16):
    text = ''.join((line(r, gsi16) if r is not None else GSI8_IN_16) + '\r\n' for r in rows)
    (HERE / name).write_bytes(text.encode('ascii'))


def expected(rows):
    name = None
    for r in rows:
        if r is None:
            continue
        found = {}
        for index, info, value in r:
            if index == 11:
                name = value.lstrip('0')
            elif 81 <= index <= 86:
                found.setdefault(81 + (index - 81) % 3, metres(info, value))
        if found:
            print(name, [found.get(k) for k in (81, 82, 83)])


write('READ16.GSI', G16, True)
write('READ8.GSI', G8, False)
expected(G16)
expected(G8)
