#!/usr/bin/env python3
"""Writes the receiver WGS point fixtures of this folder from the record layouts of the readers (fixed columns,
0-based). Run: python3 make_fixtures.py (writes the files beside this script)."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def put(line, column, text):
    """Places text at the 0-based column of the line (a list of characters), widening it with blanks."""
    if len(line) < column + len(text):
        line.extend(' ' * (column + len(text) - len(line)))
    line[column:column + len(text)] = list(text)
    return line


def write(name, lines):
    with open(os.path.join(HERE, name), 'w', newline='') as f:
        for line in lines:
            f.write((''.join(line) if isinstance(line, list) else line).rstrip() + '\r\n')


def ski():
    def record(mark, name, values, code):
        line = put(list(), 0, mark)
        put(line, 2, name.ljust(16))
        put(line, 18, values)
        put(line, 70, ' %02d ' % code)
        return line
    return [
        'Leica SKI ASCII',
        record('@#', 'XYZ1', '4157222.5430 664789.3070 4774952.0990', 12),
        '@2MARK',
        record('@#', 'GEO1', '48 12 30.0 N 11 30 00.0 E 512.3', 22),
        '@1FIRSTINFO',
        record('@+', 'GEO2', '33 52 10.5 S 70 40 20.125 W 35.0', 25),
        record('@#', 'LOC1', '1000.000 2000.000 300.000', 23),
        record('@#', 'SHORT', '48 12 30.0 N 11', 22),
    ]


def ski_type23():
    line = put(list(), 0, '@#')
    put(line, 2, 'LOC1'.ljust(16))
    put(line, 18, '1000.000 2000.000 300.000')
    put(line, 70, ' 23 ')
    return [line]


def dc():
    header = put(list(), 0, '00NMSC V10-70')
    put(header, 41, '2')
    antenna = put(list(), 0, '57')
    put(antenna, 4, '5.0'.rjust(16))
    put(antenna, 20, '1')

    def position(code, name, lat, lon, h):
        line = put(list(), 0, code)
        put(line, 4, name.ljust(16))
        put(line, 20, lat.rjust(16))
        put(line, 36, lon.rjust(16))
        put(line, 52, h.rjust(16))
        return line
    return [
        'text before the header',
        header,
        antenna,
        position('66', 'DC1', '48.1000000000', '11.6000000000', '100.0'),
        position('68', 'DC2', '48.2000000000', '11.7000000000', '50.0'),
        position('66', 'DC3', '-33.5000000000', '-70.2500000000', '10.0'),
    ]


def dc_antenna():
    header = put(list(), 0, '00NMSC V10-70')
    put(header, 41, '3')
    slant = put(list(), 0, '61')
    put(slant, 93, '1.0'.rjust(16))
    antenna = put(list(), 0, '57')
    put(antenna, 4, '2.0'.rjust(16))
    put(antenna, 20, '2')
    point = put(list(), 0, '66')
    put(point, 4, 'US1'.ljust(16))
    put(point, 20, '48.1000000000'.rjust(16))
    put(point, 36, '11.6000000000'.rjust(16))
    put(point, 52, '100.0'.rjust(16))
    return [header, slant, antenna, point]


def ttc():
    def station(name, x, y, z):
        line = put(list(), 0, name.ljust(16))
        put(line, 16, ('%.4f' % x).rjust(15))
        put(line, 31, ('%.4f' % y).rjust(14))
        put(line, 46, ('%.4f' % z).rjust(14))
        return line
    return [
        'GeoGenius project listing',
        '',
        '   L i s t  o f  a l l  S t a t i o n s',
        'Name            X              Y              Z',
        '--------------------------------------------------',
        station('TTC1', 4157222.543, 664789.307, 4774952.099),
        '',
        'some text line',
        station('TTC2', 4157300.0, 664800.0, 4774900.0),
        station('FAR', 100.0, 200.0, 300.0),
    ]


def ttc_bases_first():
    return ['   L i s t  o f  a l l  B a s e l i n e s', '   L i s t  o f  a l l  S t a t i o n s', '', '',
            ttc()[5]]


def ashtech():
    def line(month, day, year, time, lat, latHemi, lon, lonHemi, h):
        text = put(list(), 0, 'POS')
        put(text, 5, '%02d' % month)
        put(text, 7, '/')
        put(text, 8, '%02d' % day)
        put(text, 10, '/')
        put(text, 11, '%02d' % year)
        put(text, 14, time)
        put(text, 43, lat.rjust(12))
        put(text, 55, latHemi)
        put(text, 57, lon.rjust(11))
        put(text, 68, lonHemi)
        put(text, 72, h.rjust(8))
        return text
    return [
        line(3, 2, 21, '10:45:30', '48.12345679', 'N', '11.98765432', 'E', '530.123'),
        line(13, 2, 21, '10:46:00', '48.2', 'N', '11.9', 'E', '530.0'),
        line(3, 2, 21, '10:47:15', '33.50000000', 'S', '70.25000000', 'W', '12.500'),
    ]


write('leica.ASC', ski())
write('leica_type23.ASC', ski_type23())
write('nopoints.ASC', ['no point record here', '@1INFO'])
write('trimble.DC', dc())
write('trimble_antenna.DC', dc_antenna())
write('ttc.txt', ttc())
write('ttc_bases_first.txt', ttc_bases_first())
write('ashtech.POS', ashtech())
