#!/usr/bin/python3
"""Writes the Novapoint fixtures from the record layout of the format (element pairs of "10" lines, fields of 11
columns from column 3) and the main points of the chain (scipy.special.fresnel, the chain evaluation of
../card1/make_fixtures.py) into expected.txt.

chain.tit / chain.nyl: straight, clothoid, arc R 200, clothoid, straight; a gradient of three vertices (rounding
4000 m at the middle one) behind a header and a line beginning with a blank.
arcs.tit: elements numbered 1, 2, 4: two arcs of radius 100 on a chord of 150 m, the first 169.61 m long (the
short arc), the second 458.71 m (the long arc), then a straight.
Run: /usr/bin/python3 make_fixtures.py (writes beside itself).
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'card1'))
from make_fixtures import GON, advance  # noqa: E402


def pair(number, s1, r1, r2, start, end, s2):
    first = '10%11d%11.3f%11.3f%11.3f%11.3f' % (number, s1, r1, r2, 0.0)
    second = '10%11.3f%11.3f%11.3f%11.3f%11.3f' % (start.real, start.imag, end.real, end.imag, s2)
    return [first, second]


def write(name, lines):
    with open(os.path.join(HERE, name), 'w', newline='') as out:
        out.write('\r\n'.join(lines) + '\r\n')


def main():
    r = 200.0
    elements = [(100.0, 0.0, 0.0, 0.0, 0.0), (50.0, 0.0, 1 / r, 0.0, r), (60.0, 1 / r, 1 / r, r, r),
                (50.0, 1 / r, 0.0, r, 0.0), (80.0, 0.0, 0.0, 0.0, 0.0)]
    z, theta, s = complex(5612345.678, 3512345.678), 50.0 * GON, 1000.0
    lines, expected = ['Novapoint Horisontalgeometri'], []
    for number, (length, k1, k2, r1, r2) in enumerate(elements):
        start = z
        z, theta = advance(z, theta, length, k1, k2)
        lines += pair(number + 1, s, r1, r2, start, z, s + length)
        s += length
        expected.append('hz %d %.6f %.6f %.6f %.9f' % (number, s, z.imag, z.real, (theta / GON) % 400.0))
    write('chain.tit', lines)
    write('chain.nyl', ['Profil A1', ' Kommentar', '1000.000 100.000 0', '1150.000 103.000 -4000',
                        '1340.000 101.100 0'])
    with open(os.path.join(HERE, 'expected.txt'), 'w') as out:
        out.write('\n'.join(expected) + '\n')
    a, b = complex(5000.0, 2000.0), complex(5000.0, 2150.0)
    c = complex(5200.0, 2000.0)
    lines = pair(1, 0.0, 100.0, 100.0, a, b, 169.61) + pair(2, 169.61, 100.0, 100.0, b, a, 628.32)
    lines += pair(4, 628.32, 0.0, 0.0, a, c, 828.32)
    write('arcs.tit', lines)


if __name__ == '__main__':
    main()
