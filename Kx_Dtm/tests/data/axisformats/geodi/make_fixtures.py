#!/usr/bin/python3
"""Writes the Geodimeter label file chain.are from the label layout of the format (80 station, 37 north, 38 east,
64 arc radius, 81 clothoid parameter; other labels in between that the reader ignores) for the chain straight,
clothoid, arc R 200, clothoid, straight, whose main points come from scipy.special.fresnel (the chain evaluation
of ../card1/make_fixtures.py), and the main points into expected.txt.
Run: /usr/bin/python3 make_fixtures.py (writes beside itself).
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'card1'))
from make_fixtures import GON, advance  # noqa: E402


def main():
    r = 200.0
    # length, k1, k2, record labels beyond the point (radius of an arc start, parameter of a transition start)
    elements = [(100.0, 0.0, 0.0, None), (50.0, 0.0, 1 / r, ('81', 100.0)), (60.0, 1 / r, 1 / r, ('64', r)),
                (50.0, 1 / r, 0.0, ('81', -100.0)), (80.0, 0.0, 0.0, None)]
    z, theta, s = complex(5612345.678, 3512345.678), 50.0 * GON, 1000.0
    lines, expected = [], []
    for number, (length, k1, k2, extra) in enumerate(elements):
        lines += ['5=%d' % (number + 1), '80=%.3f' % s, '37=%.3f' % z.real, '38=%.3f' % z.imag, '39=101.250']
        if extra:
            lines.append('%s=%.3f' % extra)
        z, theta = advance(z, theta, length, k1, k2)
        s += length
        expected.append('hz %d %.6f %.6f %.6f %.9f' % (number, s, z.imag, z.real, (theta / GON) % 400.0))
    lines += ['5=6', '80=%.3f' % s, '38=%.3f' % z.imag, '37=%.3f' % z.real, 'Ende ohne Zeichen']
    with open(os.path.join(HERE, 'chain.are'), 'w', newline='') as out:
        out.write('\r\n'.join(lines) + '\r\n')
    with open(os.path.join(HERE, 'expected.txt'), 'w') as out:
        out.write('\n'.join(expected) + '\n')


if __name__ == '__main__':
    main()
