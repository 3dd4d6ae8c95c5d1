#!/usr/bin/env python3
"""Writes the Zeiss recorder coordinate fixtures from the record tables and prints the points a reader must find.

Columns from 1; a coordinate record carries "Y" (east), "X" (north) and "Z" (height) before its values:
                 x field   y field   z field   text columns  record number  length
  REC 500        37-50     52-66     68-78     9-35          4-7            78
  REC-E (M5)     50-72     73-95     96-118    22-48         12-16          119
  R4             19-38     39-58     59-78     11-17         none           78
  R5             28-47     48-67     68-87     20-26         12-15          87
REC-E values carry their unit at columns 68, 91 and 114. The empty records of the writer are given below; their
"#" places take the numbers right-aligned with the decimals the pattern shows. CR LF line ends."""
from fractions import Fraction as F
from pathlib import Path

HERE = Path(__file__).resolve().parent
FOOT = F(3048, 10000)

EMPTY = {
    '500': "   ####                             Y ########.### X #########.### Z #####.###",
    'E': "For M5|Adr #####|PI1                            |Y  ##########.### m   |X  ##########.### m   |"
         "Z  ##########.### m   | ",
    'R4': "For R4|KR S      |Y ########.### m   |X ########.### m   |Z ########.### m   |",
    'R5': "For R5|Adr ####|KR S      |Y ########.### m   |X ########.### m   |Z ########.### m   |",
}
FIELDS = {'500': [(37, 50), (52, 66), (68, 78)], 'E': [(50, 72), (73, 95), (96, 118)],
          'R4': [(19, 38), (39, 58), (59, 78)], 'R5': [(28, 47), (48, 67), (68, 87)]}
NUMBER = {'500': (4, 7), 'E': (12, 16), 'R4': None, 'R5': (12, 15)}


def put(record, first, last, text):
    """The text placed so that it ends in the last column."""
    text = text.lstrip(' ')[-(last - first + 1):]
    return record[:last - len(text)] + text + record[last:]


def places(record, first, last):
    """The first and last column of the "#" places in [first, last]."""
    start = record.index('#', first - 1) + 1
    end = start
    while end < last and record[end] in '#.':
        end += 1
    return start, end


def number(record, first, last, value):
    start, end = places(record, first, last)
    picture = record[start - 1:end]
    decimals = len(picture) - picture.index('.') - 1
    text = '%.*f' % (decimals, value)
    assert len(text) <= len(picture), (value, picture)
    return record[:start - 1] + text.rjust(len(picture)) + record[end:]


def written(kind, count, name, name_columns, x, y, z):
    """A record as the writer gives it: count, name, x, y and z (None: the no-height mark -9999)."""
    record = EMPTY[kind]
    if NUMBER[kind]:
        first, last = NUMBER[kind]
        record = record[:first - 1] + str(count).rjust(last - first + 1) + record[last:]
    record = put(record, *name_columns, name)
    for (first, last), value in zip(FIELDS[kind], (x, y, -9999.0 if z is None else z)):
        record = number(record, first, last, value)
    return record


def write(name, lines, strip=True):
    (HERE / name).write_bytes(''.join((l.rstrip() if strip else l) + '\r\n' for l in lines).encode('ascii'))


def rec500(count, marker, name, code, y, x, z, labels='YXZ'):
    """A REC 500 line: the record number at 4-7, a marker in column 9, the name at 23-30 and the code at 32-35."""
    line = ' ' * 78
    line = put(line, 4, 7, str(count))
    line = line[:8] + marker + line[9:]
    line = put(line, 23, 30, name)
    line = line[:31] + code.ljust(4) + line[35:]
    line = line[:36] + labels[0] + ' ' + y.rjust(12) + line[50:]
    line = line[:51] + labels[1] + ' ' + x.rjust(13) + line[66:]
    if z is not None:
        line = line[:67] + labels[2] + ' ' + z.rjust(9) + line[78:]
    return line


REC500 = [
    rec500(1, '2', '1001', 'BAUM', '32512345.678', '5812345.123', '245.500'),
    ' ' * 36 + 'Lr 1.2345' + ' ' * 6 + 'Hz 123.4567',  # an observation: no point
    rec500(2, ' ', '0007', 'MAST', '32512350.000', '5812350.000', '250.000', labels='yxz'),  # code not taken
    rec500(3, '2', '', 'ECKE', '32512360.500', '5812360.250', None),  # blank name, no height
    rec500(4, '2', '1004', '', '32512370.000', '5812370.000', '-9999.000'),  # the writer's no-height mark
]
write('REC500.DAT', REC500)


def rece(name, y, x, z, units=('m', 'm', 'm')):
    line = 'For M5|Adr 00001|PI1' + ' ' * 28 + '|'
    line = put(line, 22, 30, name)
    for label, value, unit in zip('YXZ', (y, x, z), units):
        line += (label + '  ' + value.rjust(14) + ' ' + unit).ljust(22) + '|'
    return line


RECE = [
    'For M5|Adr 00000|TI  Projekt',
    rece('5', '1000.000', '2000.000', '100.000', units=('ft', 'ft', 'ft')),
]
write('RECE.DAT', RECE)

# The writer's records: REC 500 with the name at 23-30, R4 at 14-17, R5 at 23-26.
WRITTEN = {
    'WRITTEN500.DAT': ('500', (23, 30)),
    'WRITTEN.R4': ('R4', (14, 17)),
    'WRITTEN.R5': ('R5', (23, 26)),
}
POINTS = [('1001', 512345.678, 812345.123, 245.5), ('1002', -12.5, 0.25, None), ('1003', 10.0, 20.0, 0.0)]
for file, (kind, columns) in WRITTEN.items():
    write(file, [written(kind, i + 1, *p[:1], columns, *p[1:]) for i, p in enumerate(POINTS)], strip=False)

# An R4 export of the point 1001 at 512345.678, 812345.123 with the constants 500000 and 800000 that bring it into
# the recorder's five integer places.
write('PROPOSED.R4', [written('R4', 1, '1001', (14, 17), 512345.678 - 500000, 812345.123 - 800000, 245.5)], strip=False)

if __name__ == '__main__':
    print('REC500.DAT: 1001 32512345.678 5812345.123 245.5 BAUM; 7 32512350 5812350 250 BAUM;',
          '"               #" 32512360.5 5812360.25 no height ECKE; 1004 32512370 5812370 no height ECKE')
    print('RECE.DAT: 5 x', float(1000 * FOOT), 'y', float(2000 * FOOT), 'z', float(100 * FOOT),
          'before the constants')
    for file in WRITTEN:
        print(file, repr((HERE / file).read_bytes()[:100]))
