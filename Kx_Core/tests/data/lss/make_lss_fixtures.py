#!/usr/bin/env python3
"""Writes the LSS fixtures: records "21, name, x, y, z, code" and "2, name, x, y, z", numbers with three decimals
("%.3f"), an empty z field without height, CR LF line ends. A "." or "@" before the code marks a polyline's first
vertex, one after it the last.

written.001, as the writer writes it: P0 before any polyline (its own code 3, no height), the polyline of code 7
V1 V2 V3 (V3 ends with "."), the single vertex S1 of code 5 (".5."), the polyline of code 7 W1 W2 (its last vertex
without "." since the file ends).
read.001: a plain point "2", two polylines of code 8 open at once (A1 and B1 first vertices), C joining both and
ending them with "@", D of code 8 after them (a plain point), and a line that is no record.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def rec(name, x, y, z, code, kind=21):
    zs = '%.3f' % z if z is not None else ''
    text = '%d, %s, %.3f, %.3f, %s' % (kind, name, x, y, zs)
    return text + ', ' + code if kind == 21 else text


def write(name, lines):
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(''.join(line + '\r\n' for line in lines).encode('ascii'))


def main():
    write('written.001', [
        rec('P0', 1.0, 2.0, None, '3'),
        rec('V1', 10.0, 20.0, 1.5, '.7'),
        rec('V2', 11.0, 21.0, 1.25, '7'),
        rec('V3', 12.0, 22.0, 1.0, '7.'),
        rec('S1', 5.0, 5.0, 5.0, '.5.'),
        rec('W1', 30.0, 40.0, 2.0, '.7'),
        rec('W2', 31.0, 41.0, 2.0, '7'),
    ])
    write('read.001', [
        rec('N1', 7.0, 8.0, 9.0, '', kind=2),
        rec('A1', 0.0, 0.0, 1.0, '. 8'),
        rec('B1', 0.0, 5.0, 1.0, '@8'),
        'no record, 1, 2, 3',
        rec('C', 5.0, 5.0, 1.0, '8 @'),
        rec('D', 9.0, 9.0, 1.0, '8'),
    ])


if __name__ == '__main__':
    main()
