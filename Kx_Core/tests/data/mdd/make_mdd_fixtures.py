#!/usr/bin/env python3
"""Writes the MDD fixtures from the record columns (from 1) and prints the signed radius of the arc of written.mdd.

Record: polyline code number 1-3 and point code 4-6 with leading zeros, vertex kind 7, name 10-19 (right-aligned),
x 21-31 and y 33-43 ("########.##"), the height 45-51 ("####.##", only with a height), a blank and attribute 0 from
column 53; trailing blanks dropped. A header line is "* " and the group's name. Halves go away from zero; every
line ends with CR LF.

written.mdd, as the writer writes it: group G1 with the points P1 (attribute 0 "A0", height 12.5) and P2 (no
height), then the polyline of code 12: A (kind 1), B (kind 4, the middle of an arc), C (kind 3); group G2 with P3,
whose height 1234.56 fills column 45 and whose northing 5600000.25 must read unchanged.
closed.mdd: a header, a line with a blank name, the polyline of code 7 Q1 (kind 1), Q2 (kind 2), Q3 (kind 9:
closing back to Q1), a record of 52 characters (no attribute), and the polyline of code 8 R1 (kind 1), R2 (kind
4 without a vertex after it).
radius.txt: the signed radius of the circle through A, B and C (positive when A, B, C turn clockwise), numpy.
"""
import os
from decimal import Decimal, ROUND_HALF_UP

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))


def number(value, width):
    text = str(Decimal(str(value)).quantize(Decimal('0.01'), rounding=ROUND_HALF_UP))
    assert len(text) <= width, text
    return text.rjust(width)


def record(line_code, code, kind, name, x, y, z=None, attribute=''):
    text = '%03d%03d%d' % (line_code, code, kind) + '  ' + name[-10:].rjust(10) + ' ' + number(x, 11) + ' ' + \
        number(y, 11) + ' ' + (number(z, 7) if z is not None else ' ' * 7)
    return (text + ' ' + attribute).rstrip()


def write(name, lines):
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(''.join(line + '\r\n' for line in lines).encode('ascii'))


def signed_radius(a, b, c):
    a, b, c = (np.asarray(p, dtype=float) for p in (a, b, c))
    ab, bc, ca = np.linalg.norm(b - a), np.linalg.norm(c - b), np.linalg.norm(a - c)
    cross = (b - a)[0] * (c - b)[1] - (b - a)[1] * (c - b)[0]
    radius = ab * bc * ca / (2.0 * abs(cross))
    return radius if cross < 0 else -radius


def main():
    a, b, c = (100.0, 200.0), (110.0, 207.0), (125.0, 204.0)
    write('written.mdd', [
        '* G1',
        record(0, 3, 0, 'P1', 4500000.125, 5600000.5, 12.5, 'A0'),
        record(0, 4, 0, 'P2', 1.0, 2.0),
        record(12, 5, 1, 'A', *a, 1.0),
        record(12, 5, 4, 'B', *b, 2.0),
        record(12, 5, 3, 'C', *c, 3.0),
        '* G2',
        record(0, 6, 0, 'P3', 10.0, 5600000.25, 1234.56),
    ])
    write('closed.mdd', [
        '* H',
        record(0, 1, 0, 'X', 1.0, 1.0)[:9] + ' ' * 10 + record(0, 1, 0, 'X', 1.0, 1.0)[19:],
        record(7, 1, 1, 'Q1', 0.0, 0.0, 1.0),
        record(7, 1, 2, 'Q2', 10.0, 0.0, 1.0),
        record(7, 1, 9, 'Q3', 10.0, 10.0, 1.0),
        record(0, 2, 0, 'S1', 5.0, 5.0, 2.0) + ' ',
        record(8, 1, 1, 'R1', 20.0, 0.0, 1.0),
        record(8, 1, 4, 'R2', 30.0, 0.0, 1.0),
    ])
    radius = signed_radius(a, b, c)
    with open(os.path.join(HERE, 'radius.txt'), 'w') as f:
        f.write('%.12f\n' % radius)
    print('%.12f' % radius)


if __name__ == '__main__':
    main()
