#!/usr/bin/env python3
"""Writes points.edb from the EDBS point record's columns (from 1): "EDBS" 1-4, "BSPE"/"FEIN" 13-16, NBZ 49-52, PAT
53, PNR 54-58, and from the data start column S = 110 a prefix of 4 (0), the number of position entries (4) and the
entries of 45 columns (status 3, X 10 and Y 10 in millimetres, 22 unused), then the number of height entries (4) and
the entries of 34 columns (status 3, height 8 in tenths of a millimetre, 23 unused).

Lines:
  1  BSPE 1234/5/00012: positions (150: 3512060.123 5805930.456) (100: 3512061.000 5805931.000), height (200: 45.5)
  2  FEIN 1234/5/00013: position (150) only
  3  "EDBS" but "XXXX" in 13-16: no point record
  4  BSPE 1234/5/00014 whose prefix at column 110 is 7
  5  BSPE 1234/6/00015: position (100: "35120601  " = 3512060.100, 5805930.000), height (300: "  4555  " = 45.55)

and start106.edb, whose blocks start in column 106 (so that column 110 holds the count of position entries):
  1  BSPE 0042/1/00001: positions (100: 1000.000 2000.000) (120: 1001.000 2003.000), height (200: 10.0)
  2  BSPE 0042/1/00002: position (100: 1002.000 2004.000), height (200: 12.0)

and counts.edb, whose block counts run past the line end:
  1  BSPE 0042/2/00001: 3 position entries counted, the line ends behind the count
  2  BSPE 0042/2/00002: 9999 position entries counted, the first (100: 1000.000 2000.000) the only one there; the
     height block would begin far behind the line end
  3  BSPE 0042/2/00003: 1 position entry (100: 1000.000 2000.000), 5 height entries counted, the line ends behind
     the count
"""
import os

S = 110


def record(kind, nbz, pat, pnr, positions, heights, prefix=0, S=S, positionCount=None, heightCount=None, end=None):
    line = [' '] * 512

    def put(column, text):
        line[column - 1:column - 1 + len(text)] = text

    put(1, 'EDBS')
    put(13, kind)
    put(49, nbz)
    put(53, pat)
    put(54, pnr)
    put(S, '%4d' % prefix)
    put(S + 4, '%4d' % (len(positions) if positionCount is None else positionCount))
    at = S + 8
    for status, x, y in positions:
        put(at, '%3d' % status)
        put(at + 3, x.rjust(10))
        put(at + 13, y.rjust(10))
        at += 45
    put(at, '%4d' % (len(heights) if heightCount is None else heightCount))
    at += 4
    for status, h in heights:
        put(at, '%3d' % status)
        put(at + 3, h.rjust(8))
        at += 34
    return ''.join(line[:end]).rstrip()


LINES = [
    record('BSPE', '1234', '5', '00012', [(150, '3512060123', '5805930456'), (100, '3512061000', '5805931000')],
           [(200, '455000')]),
    record('FEIN', '1234', '5', '00013', [(150, '3512060123', '5805930456')], []),
    'EDBS        XXXX' + ' ' * 40 + 'not a point',
    record('BSPE', '1234', '5', '00014', [(100, '1000', '2000')], [], prefix=7),
    record('BSPE', '1234', '6', '00015', [(100, '35120601  ', '5805930000')], [(300, '  4555  ')]),
]

START106 = [
    record('BSPE', '0042', '1', '00001', [(100, '1000000', '2000000'), (120, '1001000', '2003000')],
           [(200, '100000')], S=106),
    record('BSPE', '0042', '1', '00002', [(100, '1002000', '2004000')], [(200, '120000')], S=106),
]

COUNTS = [
    record('BSPE', '0042', '2', '00001', [], [], positionCount=3, end=S + 7),
    record('BSPE', '0042', '2', '00002', [(100, '1000000', '2000000')], [], positionCount=9999, end=S + 8 + 45),
    record('BSPE', '0042', '2', '00003', [(100, '1000000', '2000000')], [], heightCount=5, end=S + 8 + 45 + 4),
]

here = os.path.dirname(os.path.abspath(__file__))
for name, lines in (('points.edb', LINES), ('start106.edb', START106), ('counts.edb', COUNTS)):
    with open(os.path.join(here, name), 'wb') as out:
        out.write(''.join(line + '\r\n' for line in lines).encode('cp1252'))
