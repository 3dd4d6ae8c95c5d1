#!/usr/bin/env python3
"""Writes the KOO and KSD fixtures from the record columns (from 1) and prints the chained order of line 7.

KOO: name 1-10 (right-aligned), line number 12-16, line type 18-22, point code 24-28, x 30-40, y 42-52 and the height
54-63 with three decimals ("#######.###", "######.###"). KSD: the same up to column 29, x 30-41 ("########.###"),
y 45-55, the height 59-68 and the attribute text from column 72. Numbers are right-aligned, three decimals, halves
away from zero; a missing height is -999.999; trailing blanks are dropped and every line ends with CR LF.

written.koo: a line file as the writer writes it: P1 before any start record (line 0, type 0, no height), line 1
of type 12 with the 13-character name LONGNAME12345 (its last 10 characters) and A (code GEB: 0), line 2 of type
40 with B, a height-only point (x and y 0).
points.koo: a point file whose records carry the line numbers 5, 2, 5; Q3's height -999.990 counts as none.
mixed.koo: points.koo's records with an empty line, a short line and one with a digit in column 11 among them.
runs.koo: a line file: Z1 (line 0), the run 7 of a1 a2 a3, the run 8 of b1 b2, the run 7 of c1 c2 c3 and Z2 (line
0). runs_chain.txt: the names of line 7 after joining, from a numpy greedy chain.
attrs.ksd: a KSD point file (line 0): K1 with the attributes "A1|B2", K2 without.
grid.koo: 300 points of line 7 on the nodes of a 1 m grid (in a shuffled order, many of them equally near to an
end), in runs of 30 between points of line 0; grid_chain.txt: the names of line 7 after joining, numpy.
"""
import os
from decimal import Decimal, ROUND_HALF_UP

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))


def number(value, width):
    text = str(Decimal(str(value)).quantize(Decimal('0.001'), rounding=ROUND_HALF_UP))
    assert len(text) <= width, text
    return text.rjust(width)


def record(name, line, kind, code, x, y, z, ksd=False, attributes=''):
    z = -999.999 if z is None else z
    text = name[-10:].rjust(10) + ' ' + str(line).rjust(5) + ' ' + str(kind).rjust(5) + ' ' + str(code).rjust(5)
    if ksd:
        text += ' ' + number(x, 12) + '   ' + number(y, 11) + '   ' + number(z, 10) + '   ' + attributes
    else:
        text += ' ' + number(x, 11) + ' ' + number(y, 11) + ' ' + number(z, 10)
    return text.rstrip()


def write(name, lines):
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(''.join(line + '\r\n' for line in lines).encode('ascii'))


def chain(names, xy):
    """Greedy chain: from the first point on, the remaining point whose distance to the nearer end is strictly the
    smallest (the earliest on ties) joins the front end when strictly nearer to it, else the back end."""
    xy = np.asarray(xy, dtype=float)
    order = [0]
    left = list(range(1, len(names)))
    while left:
        front, back = xy[order[0]], xy[order[-1]]
        d_front = np.hypot(*(xy[left] - front).T)
        d_back = np.hypot(*(xy[left] - back).T)
        nearest = np.minimum(d_front, d_back)
        k = int(np.argmin(nearest))  # argmin takes the first of equal minima
        winner = left.pop(k)
        if d_front[k] < d_back[k]:
            order.insert(0, winner)
        else:
            order.append(winner)
    return [names[i] for i in order]


def main():
    write('written.koo', [
        record('P1', 0, 0, 7, 1000.0625, 2000.5, None),
        record('LONGNAME12345', 1, 12, 3, -12.0625, 5.25, 100.125),
        record('A', 1, 12, 0, 3, 4, 0),
        record('B', 2, 40, 0, 0, 0, 55.5),
    ])
    points = [record('Q1', 5, 1, 11, 10, 20, 30), record('Q2', 2, 1, 12, 11, 21, 31),
              record('Q3', 5, 1, 13, 12, 22, -999.99)]
    write('points.koo', points)
    write('mixed.koo', [points[0], '', 'short line', 'X1        9    2     1    11       1.000', points[1], points[2]])
    # Line 7's runs: a1 a2 a3 on the x axis, c1 and c2 beyond its two ends, c3 off the axis: a2 and c1 are equally
    # near (the earlier wins), a2 equally near both ends (the back end takes it), c3 as near to a3 as to c1.
    runs7 = [('a1', 0, 0), ('a2', 10, 0), ('a3', 20, 0), ('c1', -10, 0), ('c2', 30, 0), ('c3', 5, 40)]
    runs = [record('Z1', 0, 0, 1, 100, 100, 1)]
    runs += [record(n, 7, 3, 2, x, y, 1) for n, x, y in runs7[:3]]
    runs += [record('b1', 8, 4, 2, 50, 50, 1), record('b2', 8, 4, 2, 60, 50, 1)]
    runs += [record(n, 7, 3, 2, x, y, 1) for n, x, y in runs7[3:]]
    runs += [record('Z2', 0, 0, 1, 101, 101, None)]
    write('runs.koo', runs)
    order = chain([n for n, _, _ in runs7], [(x, y) for _, x, y in runs7])
    with open(os.path.join(HERE, 'runs_chain.txt'), 'w') as f:
        f.write(' '.join(order) + '\n')
    print(' '.join(order))
    rng = np.random.default_rng(7)
    nodes = [(float(x), float(y)) for x in range(25) for y in range(12)]
    nodes = [nodes[i] for i in rng.permutation(len(nodes))]
    grid, names = [], []
    for k, (x, y) in enumerate(nodes):
        if k % 30 == 0:
            grid.append(record('O%d' % k, 0, 0, 1, 500.0 + k, 500.0, 1))
        names.append('G%d' % k)
        grid.append(record(names[-1], 7, 3, 2, x, y, 1))
    write('grid.koo', grid)
    with open(os.path.join(HERE, 'grid_chain.txt'), 'w') as f:
        f.write(' '.join(chain(names, nodes)) + '\n')
    write('attrs.ksd', [
        record('K1', 0, 0, 7, 12345678.125, 5600000.0625, 99.5, ksd=True, attributes='A1|B2'),
        record('K2', 0, 0, 8, 1.5, 2.5, None, ksd=True),
    ])


if __name__ == '__main__':
    main()
