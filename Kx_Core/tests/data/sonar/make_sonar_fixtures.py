#!/usr/bin/env python3
"""Writes the sounding fixtures from the column tables of the B and DESY layouts.

soundings.b   two soundings before any start record, two runs with their start records, tide corrections, a line
              of another kind.
survey.des    a DESY file: a header line and a line whose column 7 is no blank among the records.
survey.b      the B file the conversion of survey.des makes from line 2 on with the minimum height and the date
              3 January 2026: the start record, then one sounding per record numbered by its DESY line.
Run from this folder: python3 make_sonar_fixtures.py
"""


def start(day, month, year):
    return '1       %02d%02d%02d' % (day, month, year)


def sounding(number, hour, minute, second, x, y, z, tide):
    return '2%6d %02d%02d%02d%12.3f%12.3f%12.3f%12.3f' % (number, hour, minute, second, x, y, z, tide)


b_lines = [
    sounding(1, 7, 0, 0, 1.0, 2.0, 3.0, 0.0),
    sounding(2, 7, 0, 1, 1.0, 2.0, 3.0, 0.0),
    start(3, 1, 26),
    sounding(10, 8, 15, 30, 4500000.125, 5600000.25, -3.25, 0.4),
    sounding(11, 8, 16, 0, 4500001.5, 5600001.75, -4.0, 0.5),
    'X another kind of line',
    start(4, 3, 26),
    sounding(12, 9, 0, 5, 4500002.0, 5600002.0, -5.5, 0.0),
]
with open('soundings.b', 'w', newline='') as f:
    f.write(''.join(line + '\r\n' for line in b_lines))


def desy(number, x, y, maximum, spot, minimum):
    line = '%6d %10.2f%11.2f%7.2f%7.2f%7.2f' % (number, x, y, maximum, spot, minimum)
    assert line[6] == ' ' and len(line) == 49
    return line


records = {2: (81530, 4500000.1, 5600000.2, -1.5, -2.25, -3.75), 4: (81535, 4500003.5, 5600004.5, -1.0, -2.0, -3.0)}
desy_lines = ['DESY HEADER 2026', desy(*records[2]), '******** not a record', desy(*records[4])]
with open('survey.des', 'w', newline='') as f:
    f.write(''.join(line + '\r\n' for line in desy_lines))

converted = ['1     1 030126        0.00        0.00        0.00        0.00']
for number in (2, 4):
    time, x, y, _, _, minimum = records[number]
    converted.append('2%6d %6d%12.2f%12.2f%12.2f' % (number, time, x, y, minimum))
with open('survey.b', 'w', newline='') as f:
    f.write(''.join(line + '\r\n' for line in converted))
