#!/usr/bin/env python3
"""Writes the MAS80 fixtures from the record layout with the default columns (counted from 1): "1" in column 1,
the record number right-aligned in 2-5, "G" in 7, the name left-aligned in 9-16, the code left-aligned in 17-20
(a "-" in column 17 before the code of a vertex that another vertex follows), the height in 22-29 ("####.###"),
the easting in 58-67 and the northing in 69-78 ("######.###"), three decimals rounded half away from zero,
trailing blanks dropped, CR LF line ends.

written.mas, as the writer writes it: P0 and PA before any polyline (code 3, P0 without height), the polyline V1 V2 V3 of code 7
("-" on V1 and V2), the polyline W1 W2 of code 9 ("-" on W1), each record numbered in writing order.
cut.mas: a name of 10 characters cut to its first 8, and the code ABCD of a vertex that another vertex follows
cut to "-ABC"; attributes 1 and 2 in columns 31-35 and 36-40.
read.mas: a point, a polyline of three records (two with "-"), two plain points, two records without name
(LEER_001, LEER_002; one with a decimal comma), a record without height, a line of 60 characters and a line not
beginning with "1".
"""
import os
from decimal import Decimal, ROUND_HALF_UP

HERE = os.path.dirname(os.path.abspath(__file__))


def fixed(value, width):
    text = str(Decimal(repr(value)).quantize(Decimal('0.001'), rounding=ROUND_HALF_UP))
    assert len(text) <= width
    return text.rjust(width)


def put(line, first, text):
    """Enters text from column `first` (from 1)."""
    line[first - 1:first - 1 + len(text)] = list(text)


def rec(number, name, x, y, z, code='', dash=False, attrs=None):
    line = [' '] * 78
    put(line, 1, '1')
    if number is not None:
        put(line, 2, str(number).rjust(4))
    put(line, 7, 'G')
    put(line, 9, name[:8])
    put(line, 17, (('-' + code)[:4] if dash else code[:4]))
    if z is not None:
        put(line, 22, fixed(z, 8))
    put(line, 58, fixed(x, 10))
    put(line, 69, fixed(y, 10))
    for first, text in (attrs or []):
        put(line, first, text[:5])
    return ''.join(line).rstrip()


def write(name, lines):
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(''.join(line + '\r\n' for line in lines).encode('ascii'))


def main():
    write('written.mas', [
        rec(1, 'P0', 512345.6785, 412345.0004, None, '3'),
        rec(2, 'PA', 1.0, 2.0, 3.0, '3'),
        rec(3, 'V1', 10.0, 20.0, 1.5, '7', dash=True),
        rec(4, 'V2', 11.0, 21.0, 1.25, '7', dash=True),
        rec(5, 'V3', 12.0, 22.0, -1.0005, '7'),
        rec(6, 'W1', 30.0, 40.0, 2.0, '9', dash=True),
        rec(7, 'W2', 31.0, 41.0, 2.0, '9'),
    ])
    write('cut.mas', [
        rec(1, 'ABCDEFGHIJ', 1.0, 2.0, 3.0, 'ABCD', dash=True, attrs=[(31, 'a1'), (36, 'b2')]),
        rec(2, 'X2', 1.5, 2.5, 3.5, 'ABCD', attrs=[(31, 'a1')]),
    ])
    comma = list(rec(None, '', 2.25, 3.0, 4.0, '5'))
    put(comma, 58, '     2,250')
    write('read.mas', [
        rec(None, 'P1', 100.0, 200.0, 10.0, '3'),
        rec(None, 'V1', 1.0, 2.0, 3.0, '7', dash=True),
        rec(None, 'V2', 1.5, 2.5, 3.0, '7', dash=True),
        rec(None, 'V3', 2.0, 3.0, 3.0, '7'),
        rec(None, 'Q1', 5.0, 6.0, 7.0, '5'),
        rec(None, 'Q2', 5.5, 6.5, 7.5, '5'),
        rec(None, '', 1.125, 3.0, 4.0, '5'),
        ''.join(comma).rstrip(),
        rec(None, 'N1', 8.0, 9.0, None, ''),
        '1' + 'x' * 59,
        '2   G  NOREC  ' + ' ' * 60,
    ])


if __name__ == '__main__':
    main()
