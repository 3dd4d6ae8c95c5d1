#!/usr/bin/env python3
"""Writes the Naumann fixtures from the record layout (columns counted from 1): leading part of the point number
1-4, the last 8 characters of the name 5-12, easting and northing less the offsets 13-22 and 23-32 ("######.###"),
the height 33-40 ("####.###", 0 without height), division 41-44, symbol prefix 45, symbol 46-48, team 49-51,
instrument 52-54, year 55-57, month 58-59, day 60-61, terrain-model mark 62-63, line mark 64-65, change note 66-67,
project zone 68-72, origin 73-75; every text right-aligned, numbers with three decimals rounded half away from zero,
trailing blanks dropped, CR LF line ends.

The entries' defaults: division 875, prefix "*", symbol "#1" (the object code, widened by the prefix "*" to
columns 45-48), team 11, instrument 46, date 13.12.99 (written 99, 12, 13), origin 14. The project's points lie
around easting 3512345.234 and northing 5854263.234, so the offsets are 3000000 and 5000000.

default.dby: P1 (code 12, height), NAME1234 of the name LONGNAME1234 (code 7, no height), H1 (height only: easting
and northing 0), a code of five characters cut to its last four.
symex.dby: prefix B, symbol #1: "B" in column 45, the code in 46-48.
group.dby: team #3: attribute index 1 ("a2") in 49-51.
dated.dby: day #2: attribute index 0 (a date 030127 as day, month, year) written as year, month, day in 55-61.
"""
import os
from decimal import Decimal, ROUND_HALF_UP

HERE = os.path.dirname(os.path.abspath(__file__))
X_OFFSET = 3000000.0
Y_OFFSET = 5000000.0


def fixed(value, width):
    text = str(Decimal(repr(value)).quantize(Decimal('0.001'), rounding=ROUND_HALF_UP))
    assert len(text) <= width
    return text.rjust(width)


def right(line, first, last, text):
    width = last - first + 1
    line[first - 1:last] = list(text[-width:].rjust(width))


def template(scope='875', prefix='*', symbol='001', group='11', instr='46', year='99', month='12', day='13',
             orig='14'):
    line = [' '] * 75
    right(line, 41, 44, scope)
    right(line, 45, 45, prefix)
    right(line, 46, 48, symbol)
    right(line, 49, 51, group)
    right(line, 52, 54, instr)
    right(line, 55, 57, year)
    right(line, 58, 59, month)
    right(line, 60, 61, day)
    right(line, 73, 75, orig)
    return line


def rec(base, name, x, y, z, infos):
    line = list(base)
    right(line, 5, 12, name[-8:])
    right(line, 13, 22, fixed(x - X_OFFSET if x is not None else 0.0, 10))
    right(line, 23, 32, fixed(y - Y_OFFSET if y is not None else 0.0, 10))
    right(line, 33, 40, fixed(z if z is not None else 0.0, 8))
    for (first, last), text in infos.items():
        line[first - 1:last] = list(' ' * (last - first + 1))
        right(line, first, last, text)
    return ''.join(line).rstrip()


def write(name, lines):
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(''.join(line + '\r\n' for line in lines).encode('ascii'))


def main():
    code = (45, 48)
    base = template()
    write('default.dby', [
        rec(base, 'P1', 3512000.0, 5854000.0, 45.6785, {code: '12'}),
        rec(base, 'LONGNAME1234', 3512690.468, 5854526.468, None, {code: '7'}),
        rec(base, 'H1', None, None, 12.5, {code: ''}),
        rec(base, 'P5', 3512100.0, 5854100.0, 1.0, {code: '12345'}),
    ])
    write('symex.dby', [
        rec(template(prefix='B'), 'P1', 3512000.0, 5854000.0, 45.6785, {(46, 48): '12'}),
    ])
    write('group.dby', [
        rec(base, 'P1', 3512000.0, 5854000.0, 45.6785, {code: '12', (49, 51): 'a2'}),
    ])
    write('dated.dby', [
        rec(base, 'P1', 3512000.0, 5854000.0, 45.6785, {code: '12', (55, 61): '270103'}),
    ])


if __name__ == '__main__':
    main()
