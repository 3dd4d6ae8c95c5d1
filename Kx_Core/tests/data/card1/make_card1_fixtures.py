#!/usr/bin/env python3
"""Writes the CARD/1 point file fixtures from the column table of the "HS" record (columns from 1, 212 wide).

points.asc, as the writer writes it: a header block of eight lines whose extent is that of the points with a
position (0.001 m and then 10 m wider on every side, four decimals), then
  - 1001 with position, height, code 12 and attributes 1 to 4,
  - 1002 with position only and code 7,
  - 1003 with height only (X and Y blank).
variants.asc, without header block: 2001 as an "NK" record, 2002 whose X field holds a decimal comma (no
position) but a height, a line that is no record, and 2003 with position only.
lines.asc and lines.pol, a polygon file with its point file: polyline "12,1" of P1, P2 (reached by an arc of kind 3,
radius 25) and X1 (a vertex of its own, not in the point file), then polyline ",1" of P3 and P1 (reached by an arc
of kind 4, radius 30), from the vertex line's columns (name 1-16, code 18-21, kind 23-26, "0" 28-31, radius 33-42,
X 44-55, Y 57-68, height 70-81).
Numbers are written with four decimals (the radius with three) as the "#" fields hold them; trailing blanks are
dropped and every line ends with CR LF.
"""
import os

WIDTH = 212


def record(kind, name, position, height, x, y, z, code, attributes):
    line = [' '] * WIDTH

    def put(column, text, right=False, width=None):
        width = width or len(text)
        text = text.rjust(width) if right else text.ljust(width)
        line[column - 1:column - 1 + width] = text

    put(1, kind)
    put(4, name, width=16)
    put(21, '1' if position else '0', right=True, width=3)
    put(25, '2' if height else '0', right=True, width=3)
    if x is not None:
        put(29, x if isinstance(x, str) else '%12.4f' % x, right=True, width=12)
    if y is not None:
        put(42, '%12.4f' % y, right=True, width=12)
    if z is not None:
        put(55, '%12.4f' % z, right=True, width=12)
    put(105, '0')
    put(111, '0')
    put(113, '%4d' % code, right=True, width=4)
    put(118, attributes[1], right=True, width=3)
    put(122, attributes[2], right=True, width=3)
    put(126, attributes[3], right=True, width=4)
    put(176, '305')
    put(185, '0')
    put(192, '0')
    put(199, '0')
    put(201, attributes[0], width=12)
    return ''.join(line).rstrip()


POINTS = [
    ('HS', '1001', True, True, 3512060.123, 5805930.25, 45.5, 12, ['NOTE', 'A2', 'A3', 'A44']),
    ('HS', '1002', True, False, 3512060.68, 5805931.456, None, 7, ['', '', '', '']),
    ('HS', '1003', False, True, None, None, -1.25, 0, ['', '', '', '']),
]


def extent(points):
    xs = [p[4] for p in points if p[2]]
    ys = [p[5] for p in points if p[2]]
    box = [min(xs) - 0.001 - 10, max(xs) + 0.001 + 10, min(ys) - 0.001 - 10, max(ys) + 0.001 + 10]
    return ', '.join('%.4f' % v for v in box)


HEADER = [
    'DATEIHEADER-ANFANG',
    '  VERSION "3"',
    '  PROGRAMM "ORTELA", "01/27"',
    '  DATUM "03.01.27","10:00:00"',
    '  DATEIBEZEICHNUNG "CARD/1-Punktdaten"',
    '  KOORDINATENSYSTEM 1, "", "Hauptlagesystem", 1, ' + extent(POINTS),
    '  HÖHENSYSTEM 2, "", "Haupthöhensystem", 3, 0.0000, 0.0000, 0.0000, 0.0000',
    'DATEIHEADER-ENDE',
]

VARIANTS = [
    record('NK', '2001', True, True, 100.5, 200.25, 3.125, 5, ['', '', '', '']),
    record('HS', '2002', False, True, '3512060,5', 5805930.0, -1.25, 0, ['', '', '', '']),
    'XX not a point record',
    record('HS', '2003', True, False, 1.0, 2.0, None, 0, ['', '', '', '']),
]

LINE_POINTS = [
    ('HS', 'P1', True, True, 100.0, 200.0, 10.0, 12, ['', '', '', '']),
    ('HS', 'P2', True, True, 125.0, 225.0, 11.0, 12, ['', '', '', '']),
    ('HS', 'P3', True, False, 150.0, 200.0, None, 7, ['', '', '', '']),
]


def vertex(name, code, kind, radius, x, y, z):
    line = [' '] * 81

    def put(column, text):
        line[column - 1:column - 1 + len(text)] = text

    put(1, name.ljust(16))
    put(18, '%4d' % code)
    put(23, '%4d' % kind)
    put(28, '   0')
    if radius is not None:
        put(33, '%10.3f' % radius)
    put(44, '%12.4f' % x)
    put(57, '%12.4f' % y)
    if z is not None:
        put(70, '%12.4f' % z)
    return ''.join(line).rstrip()


LINE_HEADER = [
    'DATEIHEADER-ANFANG',
    '  VERSION "4"',
    '  PROGRAMM "ORTELA", "01/27"',
    '  DATUM "03.01.27","10:00:00"',
    '  DATEIBEZEICHNUNG "CARD/1-Polygondatei"',
    '  SCHICHT "lines"',
    'DATEIHEADER-ENDE',
]

POLYGONS = LINE_HEADER + [
    '12,1',
    vertex('P1', 12, 1, None, 100.0, 200.0, 10.0),
    vertex('P2', 12, 3, 25.0, 125.0, 225.0, 11.0),
    vertex('X1', 12, 1, None, 130.0, 250.0, 12.0),
    '',
    ',1',
    vertex('P3', 7, 1, None, 150.0, 200.0, None),
    vertex('P1', 12, 4, 30.0, 100.0, 200.0, 10.0),
]

POINT_HEADER = HEADER[:5] + ['  KOORDINATENSYSTEM 1, "", "Hauptlagesystem", 1, ' + extent(LINE_POINTS)] + HEADER[6:]

here = os.path.dirname(os.path.abspath(__file__))
for name, lines in (('points.asc', HEADER + [record(*p) for p in POINTS]), ('variants.asc', VARIANTS),
                    ('lines.asc', POINT_HEADER + [record(*p) for p in LINE_POINTS]), ('lines.pol', POLYGONS)):
    with open(os.path.join(here, name), 'wb') as out:
        out.write(''.join(line + '\r\n' for line in lines).encode('cp1252'))
