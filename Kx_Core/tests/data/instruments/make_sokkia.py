#!/usr/bin/env python3
"""Writes the Sokkia SDR coordinate fixtures from the record table and prints the points a reader must find.

A record is a line; columns 1-2 the record code, 3-4 its kind. The header is the first line with "SDR2" in columns
5-8 (SDR2x) or "SDR33" in columns 5-9; its column 42 "2" means feet, its column 45 "1" that the first two coordinate
fields are exchanged (y first). Record 08, columns from 1:
  SDR2x: name 5-8,  x 9-18,  y 19-28, z 29-38, code area 39-54
  SDR33: name 5-20, x 21-36, y 37-52, z 53-68, code area 69-84
CR LF line ends."""
from fractions import Fraction as F
from pathlib import Path

HERE = Path(__file__).resolve().parent
FOOT = F(3048, 10000)


def header(version, unit='1', order='2'):
    """The header record with its unit code in column 42 and the coordinate order in column 45."""
    text = ('00NM' + version + '  V04-03.00    21-Nov-27 14:35 ').ljust(40)
    codes = list('211121')
    codes[1] = unit
    codes[4] = order
    return text + ''.join(codes)


def record33(name, x, y, z, code=''):
    return '08KI' + name.rjust(16) + x.ljust(16) + y.ljust(16) + z.ljust(16) + code.ljust(16)


def record2x(name, x, y, z, code=''):
    return '08KI' + name.rjust(4) + x.ljust(10) + y.ljust(10) + z.ljust(10) + code.ljust(16)


def write(name, lines):
    (HERE / name).write_bytes(''.join(l.rstrip() + '\r\n' for l in lines).encode('ascii'))


# The header stands in line 3: the 08 record before it carries no point.
SDR33 = [
    '10NMJOB1',
    record33('9', '1.0', '2.0', '3.0', 'NONE'),
    header('SDR33'),
    record33('1001', '32512345.678', '5812345.123', '245.500', 'BAUM'),
    record33('1002', '32512350.000', '5812350.000', '', ''),  # no height; the code carries over
    '09F1' + ' ' * 80,                                       # an observation record: no point
    record33('P 3', '32512360,5', '5812360.25', '250.0', 'MAST'),
]
write('POINTS33.SDR', SDR33)

FEET = [header('SDR33', unit='2', order='1'), record33('7', '2000.0', '1000.0', '100.0')]
write('FEET33.SDR', FEET)

if __name__ == '__main__':
    print('POINTS33.SDR: 1001 32512345.678 5812345.123 245.5 BAUM; 1002 32512350 5812350 no height BAUM;',
          'P 3 32512360.5 5812360.25 250 MAST')
    # Exchanged order: the first field (2000 ft) is y, the second (1000 ft) x.
    print('FEET33.SDR: 7 x', float(1000 * FOOT), 'y', float(2000 * FOOT), 'z', float(100 * FOOT))
