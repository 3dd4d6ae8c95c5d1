#!/usr/bin/python3
"""Writes the CARD/1 ("ASCIBAHN") fixtures from the record layout of the format and the main points of their chains
(scipy.special.fresnel) into expected.txt.

two_v4.aba (version 4, five-digit numbers): alignment 12345 "Hauptachse Nord" (straight, clothoid, arc, clothoid,
straight; the "10" record of the arc 5 mm off the computed point; three gradient vertices; three superelevations)
and alignment 7 "Gleis 7" (one straight of 300 m with two station gaps).
plain_v3.aba (version 3, no name records): alignments 001 and 002, one straight each.
Run: /usr/bin/python3 make_fixtures.py (writes beside itself).
"""
import cmath
import math
import os

from scipy.special import fresnel

HERE = os.path.dirname(os.path.abspath(__file__))
GON = math.pi / 200.0

V3 = dict(number=(5, 3), station=15, lw=(30, 5), lm=(35, 6), rw=(41, 7), rm=(48, 6), type=54, dw=(56, 3), df=(59, 7),
          c1=(16, 8), c1m=(24, 6), c2=(31, 8), c2m=(39, 6), ow=(31, 7), om=(38, 6), okind=44, elev=45,
          back=10, ahead=25, kind=(24, 4), name=(10, 40), xw=(30, 3), xf=(33, 4), side=37)
V4 = dict(number=(5, 5), station=17, lw=(32, 5), lm=(37, 6), rw=(43, 7), rm=(50, 6), type=56, dw=(58, 3), df=(61, 7),
          c1=(18, 8), c1m=(26, 6), c2=(33, 8), c2m=(41, 6), ow=(33, 7), om=(40, 6), okind=46, elev=47,
          back=12, ahead=27, kind=(26, 4), name=(12, 50), xw=(32, 3), xf=(35, 4), side=39)


class Line:
    def __init__(self, kind):
        self.chars = [' '] * 121
        self.put(0, kind)

    def put(self, start, text):
        for k, ch in enumerate(text):
            self.chars[start + k] = ch

    def field(self, spec, text):
        start, width = spec
        assert len(text) <= width, (text, width)
        self.put(start, text.rjust(width))

    def text(self):
        return ''.join(self.chars).rstrip()


def station(value):
    sign = '-' if value < 0 else ' '
    value = abs(value)
    km = int(value // 1000)
    m = int(value - km * 1000)
    mill = int(round((value - km * 1000 - m) * 1e6))
    return '%s%4d+%03d%06d' % (sign, km, m, mill)


def elevation(value):
    sign = '-' if value < 0 else ' '
    value = abs(value)
    th = int(value // 1000)
    m = int(value - th * 1000)
    mill = int(round((value - th * 1000 - m) * 1e6))
    return '%s%1d%03d%06d' % (sign, th, m, mill)


def whole_and_millionths(value):
    whole = int(abs(value))
    mill = int(round((abs(value) - whole) * 1e6))
    if mill == 1000000:
        whole, mill = whole + 1, 0
    return ('-' if value < 0 else '') + str(whole), '%06d' % mill


def coordinate(value):
    whole, mill = whole_and_millionths(value)
    return (('-' if value < 0 else ' ') + '%07d' % abs(int(whole))), mill


def element(layout, number, s, length, radius, kind, bearing):
    line = Line('01')
    line.field(layout['number'], number)
    line.put(layout['station'], station(s))
    w, m = whole_and_millionths(length)
    line.field(layout['lw'], w)
    line.field(layout['lm'], m)
    w, m = whole_and_millionths(radius)
    line.field(layout['rw'], w)
    line.field(layout['rm'], m)
    line.put(layout['type'], kind)
    whole = int(bearing)
    line.field(layout['dw'], str(whole))
    line.field(layout['df'], '%07d' % int(round((bearing - whole) * 1e7)))
    return line.text()


def start_point(layout, number, x, y):
    line = Line('10')
    line.field(layout['number'], number)
    w, m = coordinate(x)
    line.put(layout['c1'][0], w)
    line.field(layout['c1m'], m)
    w, m = coordinate(y)
    line.put(layout['c2'][0], w)
    line.field(layout['c2m'], m)
    return line.text()


def vertex(layout, number, s, h, radius, kind):
    line = Line('03')
    line.field(layout['number'], number)
    line.put(layout['station'], station(s))
    w, m = whole_and_millionths(radius)
    line.field(layout['ow'], w)
    line.field(layout['om'], m)
    line.put(layout['okind'], kind)
    line.put(layout['elev'], elevation(h))
    return line.text()


def superelevation(layout, number, s, permille, side):
    line = Line('06')
    line.field(layout['number'], number)
    line.put(layout['station'], station(s))
    whole = int(permille)
    line.field(layout['xw'], str(whole))
    line.field(layout['xf'], '%04d' % int(round((permille - whole) * 1e4)))
    line.put(layout['side'], side)
    return line.text()


def gap(layout, number, back, ahead):
    line = Line('12FS')
    line.field(layout['number'], number)
    line.put(layout['back'], station(back))
    line.put(layout['ahead'], station(ahead))
    return line.text()


def heading(layout, number, kind):
    line = Line('11AH')
    line.field(layout['number'], number)
    line.field(layout['kind'], str(kind))
    return line.text()


def name(layout, number, text):
    line = Line('20')
    line.field(layout['number'], number)
    line.put(layout['name'][0], text)
    return line.text()


def header(version4):
    line = Line('00')
    line.put(4, 'ASCIBAHN')
    line.put(22, '4.0' if version4 else '3.0')
    return line.text()


def advance(z, theta, length, k1, k2):
    """End of a curvature-linear element: z = north + i*east, theta the bearing in radians (clockwise from north,
    which is counter-clockwise in this plane); curvature positive to the right."""
    c = (k2 - k1) / length
    if abs(c) < 1e-15:
        if abs(k1) < 1e-15:
            return z + length * cmath.exp(1j * theta), theta
        end = theta + k1 * length
        return z + (cmath.exp(1j * end) - cmath.exp(1j * theta)) / (1j * k1), end
    scale = math.sqrt(abs(c) / math.pi)
    u0, u1 = (k1 / c) * scale, (length + k1 / c) * scale
    s0, c0 = fresnel(u0)
    s1, c1 = fresnel(u1)
    sign = 1.0 if c > 0 else -1.0
    alpha = theta - k1 * k1 / (2.0 * c)
    integral = cmath.exp(1j * alpha) * math.sqrt(math.pi / abs(c)) * ((c1 - c0) + 1j * sign * (s1 - s0))
    return z + integral, theta + k1 * length + c * length * length / 2.0


def write(path, lines):
    with open(path, 'w', newline='') as out:
        out.write('\r\n'.join(lines) + '\r\n')


def main():
    expected = []
    lines = [header(True)]
    # alignment 12345: main points from the oracle
    number = '12345'
    lines += [heading(V4, number, 1), name(V4, number, 'Hauptachse Nord')]
    x0, y0, bearing0, s0 = 3512345.678, 5612345.678, 50.0, 1000.0
    r = 200.0
    elements = [(100.0, 0.0, 0.0, '1', 0.0), (50.0, 0.0, 1 / r, '2', 0.0), (60.0, 1 / r, 1 / r, '1', r),
                (50.0, 1 / r, 0.0, '2', 0.0), (80.0, 0.0, 0.0, '1', 0.0)]
    z, theta, s = complex(y0, x0), bearing0 * GON, s0
    for index, (length, k1, k2, kind, radius) in enumerate(elements):
        # the record's radius: the element's own for constant curvature, the end radius is read from the next
        # element record of a transition (so the transitions carry none)
        bearing = (theta / GON) % 400.0
        lines.append(element(V4, number, s, length, radius, kind, bearing))
        x, y = z.imag, z.real
        if index == 2:
            x, y = x + 0.003, y + 0.004
        lines.append(start_point(V4, number, x, y))
        z, theta = advance(z, theta, length, k1, k2)
        s += length
        expected.append('hz %d %.6f %.6f %.6f %.9f' % (index, s, z.imag, z.real, (theta / GON) % 400.0))
    lines += [vertex(V4, number, 1000.0, 100.0, 0.0, 'k'), vertex(V4, number, 1150.0, 103.0, 4000.0, 'k'),
              vertex(V4, number, 1340.0, 101.1, 0.0, 'k')]
    lines += [superelevation(V4, number, 1000.0, 25.0, 'R'), superelevation(V4, number, 1150.0, 40.0, 'L'),
              superelevation(V4, number, 1340.0, 25.0, 'L')]
    # alignment 7: one straight 300 m long, two station gaps
    number = '7'
    lines += [heading(V4, number, 2), name(V4, number, 'Gleis 7')]
    lines += [element(V4, number, 0.0, 300.0, 0.0, '1', 100.0), start_point(V4, number, 3500000.0, 5600000.0)]
    lines += [gap(V4, number, 100.0, 1100.0), gap(V4, number, 200.0, 2200.0)]
    write(os.path.join(HERE, 'two_v4.aba'), lines)

    lines = [header(False)]
    for k in (1, 2):
        number = '%03d' % k
        lines += [heading(V3, number, 3)]
        lines += [element(V3, number, 0.0, 50.0, 0.0, '0', 0.0),
                  start_point(V3, number, 1000.0 * k, 2000.0)]
    write(os.path.join(HERE, 'plain_v3.aba'), lines)
    with open(os.path.join(HERE, 'expected.txt'), 'w') as out:
        out.write('\n'.join(expected) + '\n')


if __name__ == '__main__':
    main()
