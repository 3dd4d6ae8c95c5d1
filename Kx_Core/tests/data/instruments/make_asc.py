#!/usr/bin/env python3
"""Writes the Leica SKI ASCII fixtures from the point-line layout and prints the points a reader must find.

Point line, 0-based offsets: "@#" 0-1, name 2-17 (left-aligned), blank, easting 19-32, blank, northing 34-47,
blank, height 49-62 (each 14 wide, 4 decimals, right-aligned), blanks 63-75, type code 76-77, blanks 78-79.
Info line: "@", the info line number 1 to 4, the text left-aligned in 32 characters. CR LF line ends."""
from pathlib import Path

HERE = Path(__file__).resolve().parent
HEADER = ["@%Unit:                m", "@%Coordinate type:     Grid"]


def point_line(name, x, y, z, code):
    line = [' '] * 80
    line[0:2] = '@#'
    line[2:18] = name.ljust(16)
    for offset, value in ((19, x), (34, y), (49, z)):
        line[offset:offset + 14] = f"{value:.4f}".rjust(14)
    if code:
        line[76:78] = str(code)
    return ''.join(line)


def info_line(number, text):
    return f"@{number}" + text.ljust(32)


def write(name, lines):
    (HERE / name).write_bytes(''.join(l + '\r\n' for l in lines).encode('ascii'))


# Read: position only (33), height only (36), both (35); info lines for code (@1) and attributes (@2, @3).
READ = HEADER + [
    point_line('P1', 1234.5678, 5432.1234, 0.0, 33),
    info_line(1, 'BAUM'),
    info_line(2, 'EICHE'),
    info_line(3, '12'),
    point_line('2', 0.0, 0.0, 98.765, 36),
    point_line('MP-300', -17.25, 4.5, 101.125, 35),
    info_line(2, 'ohne Code'),
]
write('READ.ASC', READ)

# No point line carries a type code.
write('NOCODE.ASC', [point_line('7', 10.0, 20.0, 30.0, None), point_line('8', 11.0, 21.0, 31.0, None)])

# What the writer makes of three points with code on @1, attribute 1 on @1 and attribute 2 on @3.
WRITTEN = HEADER + [
    point_line('A1', 512.346, 784.1, 98.76, 35),
    info_line(1, 'GEB'),
    info_line(1, 'rot'),
    info_line(3, ''),
    point_line('1001', 100.0, 200.0, 0.0, 33),
    info_line(1, ''),
    info_line(1, ''),
    info_line(3, ''),
    point_line('H', 0.0, 0.0, 45.5, 39),
    info_line(1, 'HP'),
    info_line(1, 'a'),
    info_line(3, 'b'),
]
write('WRITTEN.ASC', WRITTEN)

if __name__ == '__main__':
    print("READ.ASC: P1 flags 3 (1234.5678, 5432.1234) code BAUM attributes EICHE|12;"
          " 2 flags 4 z 98.765; MP-300 flags 7 (-17.25, 4.5, 101.125) no code, no attributes")
