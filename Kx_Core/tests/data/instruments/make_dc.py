#!/usr/bin/env python3
"""Writes the DC coordinate fixtures from the record layout and prints the points a reader must find.

Header (record 00): "00" 0-1, "SC" 4-5, version 6-19, unit in character 41 ("2" international foot, "3" US survey
foot, else metres), order in character 44 ("1" north in 20-35 and east in 36-51, else swapped). Point record 69:
name 4-19, the two coordinates, height 52-67, code 68-83."""
from fractions import Fraction as F
from pathlib import Path

HERE = Path(__file__).resolve().parent
UNIT = {'1': F(1), '2': F(3048, 10000), '3': F(3048006096, 10**10)}


def header(version, unit, order):
    text = list('00NMSC' + version.rjust(14)[:14] + ' ' * 26)
    text[40:46] = '2' + unit + '11' + order + '1'
    return ''.join(text).rstrip()


def point(name, first, second, height, code=''):
    return '69KI' + name.ljust(16) + first.ljust(16) + second.ljust(16) + height.ljust(16) + code.ljust(16) + '11'


def attribute(kind, text):
    return f'{kind}KI'.ljust(68) + text.ljust(16)


FILES = {
    'READ.DC': (('V10-70', '1', '1'), [point('1001', '5805930.250', '3512060.125', '45.5', 'BA'),
                                       attribute(88, 'NOTE'),
                                       point('1002', '100', '200', '-1.25'),
                                       '13KI some other record']),
    'FEET.DC': (('V07-70', '2', '0'), [point('F1', '1000', '2000', '10')]),
    'USFEET.DC': (('V10', '3', '1'), [point('U1', '1000', '2000', '10')]),
    'ORPHAN.DC': (('V10-70', '1', '1'), [attribute(88, 'LOST'), point('P1', '1', '2', '3')]),
}

for name, ((version, unit, order), records) in FILES.items():
    lines = [header(version, unit, order)] + records
    (HERE / name).write_bytes(''.join(line + '\r\n' for line in lines).encode('ascii'))
    for record in records:
        if not record.startswith('69'):
            continue
        a, b, h = (F(record[s:s + 16].strip()) * UNIT[unit] for s in (20, 36, 52))
        north, east = (a, b) if order == '1' else (b, a)
        print(name, record[4:20].strip(), float(east), float(north), float(h))
