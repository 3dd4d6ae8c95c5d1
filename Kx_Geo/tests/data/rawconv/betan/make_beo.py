#!/usr/bin/env python3
"""Writes the BETAN fixtures from the record layout and prints what the conversion must give.

A record is a line longer than 15 characters beginning with a blank; columns from 0: 2-5 record type, 6-15 value
A, 16-30 name or value B, 33-35 code, 36-50, 51-65, 66-80 the three measured values, 81-95 the height (m)."""
from pathlib import Path

HERE = Path(__file__).resolve().parent


def record(kind, a='', b='', code='', first='', second='', third='', height=''):
    line = [' '] * 96
    for start, width, text in ((2, 4, str(kind)), (6, 10, a), (16, 15, b), (33, 3, code), (36, 15, first),
                               (51, 15, second), (66, 15, third), (81, 15, height)):
        line[start:start + width] = text.rjust(width)[:width]
    return ''.join(line).rstrip()


def write(name, lines):
    (HERE / name).write_bytes(''.join(l + '\r\n' for l in lines).encode('ascii'))


write('STATION.BEO', [
    record(0, '24'),
    record(1, '7', 'BAUSTELLE'),
    record(2, '1430', '27.06.2012'),
    record(3, '18.5', '1013.2'),
    'Kommentar ohne Blank vorn',
    record(10, '', 'S1', 'ST', height='1.550'),
    record(20, '', 'P1', 'BM', '100.1234', '123.4567', '99.8765', '1.300'),
    record(22, '0.250', 'P2', '', '50.0000', '200.0000', '100.0000', '0.000'),
    record(51, '0.100', 'P3', '', '30.0000', '300.0000', '-1.2500', '1.000'),
    record(40, '', 'X'),
    record(150, '', 'Y'),
])

write('BADHEAD.BEO', [record(0, '23'), record(10, '', 'S1'), record(20, '', 'P1', '', '1', '2', '3')])
write('ONLY30.BEO', [record(0, '24'), record(10, '', 'S1'), record(30, '', 'P1', '', '1', '2', '3'),
                     record(35, '', 'P2', '', '1', '2', '3')])
write('NOSTATION.BEO', [record(20, '', 'P1', '', '1', '2', '3')])

if __name__ == '__main__':
    print('STATION.BEO: station S1 height 1550 mm; P1 slope 100.1234 dir 123.4567 zenith 99.8765 target 1300 mm;'
          ' P2 eccentricity left 250 mm (slot 15); P3 horizontal 30 dir 300 dh -1.25 eccentricity in front 100 mm;'
          ' warnings for types 40 and 150 (lines 10, 11)')
