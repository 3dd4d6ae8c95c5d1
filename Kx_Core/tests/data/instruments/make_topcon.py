#!/usr/bin/env python3
"""Writes the Topcon coordinate fixtures from the record table and prints the points a reader must find.

GTS-7 data file: records begin with a keyword padded with blanks to 8 characters; "STN" fields name, instrument
height, code; "XYZ" fields easting, northing, height. Coordinate file: name, easting, northing, height, code.
Fields are comma-separated, CR LF line ends. A "UNITS" line whose 9th character is not "M" makes lengths feet."""
from fractions import Fraction as F
from pathlib import Path

HERE = Path(__file__).resolve().parent
FOOT = F(3048, 10000)


def record(key, *fields):
    return key.ljust(8) + ','.join(fields)


def write(name, lines):
    (HERE / name).write_bytes(''.join(l + '\r\n' for l in lines).encode('ascii'))


GTS = [
    'GTS-700 v1.0',
    record('UNITS', 'F', 'D'),
    record('STN', 'P1', '1.5', 'BAUM'),
    record('XYZ', '1000.000', '2000.000', '100.000'),
    record('STN', 'ORPHAN', '0.0', 'LOST'),  # no XYZ: no point
    record('STN', 'P2', '0.0'),
    record('XYZ', '-10.000', '20.000', '0.0000001'),  # no height
]
write('FEET.GTS', GTS)

COMMA = [
    'P1,100.0,200.0,50.0',
    'P2,101.5,202.25,0,MAST',
    'P3,,200.0',  # the empty field moves 200.0 to the easting
    'Kopf ohne Komma',
]
write('POINTS.XYZ', COMMA)

# The written example: default settings with the code in columns 1-4.
write('WRITTEN.GTS', ['GTS-700 v1.0', 'UNITS   M,D', 'STN     1001,0.0,TREE', 'XYZ     512.346,784.100,98.760'])

if __name__ == '__main__':
    print('FEET.GTS: P1', float(1000 * FOOT), float(2000 * FOOT), float(100 * FOOT), 'code BAUM;',
          'P2', float(-10 * FOOT), float(20 * FOOT), 'no height')
    print('POINTS.XYZ: P1 100 200 50; P2 101.5 202.25 0 (a height) MAST; P3 easting 200 northing 0')
