#!/usr/bin/env python3
"""Writes the RW5 coordinate fixtures from the record table and prints what a reader must find.

Records are comma-separated; field 0 the record code; values behind a two-character prefix ("PN" name, "N "
north, "E " east, "EL" elevation, "--" description). Attribute records: "--DT" date, "--TM" time, "AT" (field 1
prefix and name, field 2 prefix and value, "_" the empty value), "--Attribute" (name:value), "--HSDV" (name:value
per field up to the first empty one). Line control words at the end of a description: ST, EL, CLO."""
from pathlib import Path

HERE = Path(__file__).resolve().parent


def point(name=None, north=None, east=None, elevation=None, description=None, code='SP'):
    fields = [code]
    if name is not None:
        fields.append('PN' + name)
    if north is not None:
        fields.append('N ' + north)
    if east is not None:
        fields.append('E ' + east)
    if elevation is not None:
        fields.append('EL' + elevation)
    if description is not None:
        fields.append('--' + description)
    return ','.join(fields)


def write(name, lines):
    (HERE / name).write_bytes(''.join(l + '\r\n' for l in lines).encode('latin-1'))


POINTS = [
    'JB,NMJOB1,DT06-27-2012,TM14:30:00',
    'MO,AD0,UN0,SF1.00000000,EC0,EO0.0,AU0',
    '--DT01-01-2000',                       # before the first point: dropped
    point('1', '5000.000', '1000.000', '100.000', 'MAST'),
    '--DT06-28-2012',
    '--DT06-29-2012',                       # the same key again: the first value counts
    '--TM10:00:00',
    'AT,NMBAUM,VLEICHE',
    'AT,NMLEER,VL_',
    'AT,NMZWEI,VL__',
    '--Attribute,Farbe:rot:hell',
    '--HSDV:0.012, VSDV:0.020,, STATUS:FIXED',
    point('2', '5010.000', '1010.000', None, 'ZAUN ST'),
    point('3', '5020.000', '1020.000', '101.500', 'ZAUN'),
    point('4', '5030.000', '1030.000', None, 'ZAUN EL'),
    point('5', '5040.000', '1040.000', None, 'ZAUN'),      # after the end: on no line
    point('6', '5050.000', '1050.000', None, 'HAUS ST'),
    point('7', '5060.000', '1060.000', None, 'HAUS'),
    point('8', '5070.000', '1070.000', None, 'HAUS CLO'),
    point('9', '5080.000', '1080.000', None, 'BAUM ST'),   # a line of one vertex: dropped
    point('10', '5090.000', '1090.000', '99.000', code='--GS'),
    'OC,OP1,N 5000.000,E 1000.000,EL100.000',
    '--TM11:00:00',                          # between OC and the next point: dropped
    point('11', '5110.000', '1100.000', None, 'ZAUN ST'),  # a new ZAUN line after the ended one
    point(None, '1.000', '2.000', None, None),             # no name
    point('1', '5000.000', '1000.000', '100.000', 'MAST'), # equal to point 1: merged
    point('12', '5120.000', '1120.000', None, 'ZAUN'),     # joins the line that 11 opened
    point('13', None, '1130.000', '5.000', 'MAST'),        # east without north: the height only
]
write('POINTS.RW5', POINTS)

# Twelve lines of two vertices each, for the twelfth header.
MANY = ['JB,NMJOB2', 'MO,AD0,UN1']
for line in range(12):
    code = f'L{line + 1}'
    MANY.append(point(f'{line * 2 + 1}', f'{line}.0', '0.0', None, code + ' ST'))
    MANY.append(point(f'{line * 2 + 2}', f'{line}.0', '1.0', None, code + ' EL'))
write('MANY.RW5', MANY)

if __name__ == '__main__':
    print('POINTS.RW5 plain points: 1 (attributes DT 06-28-2012, AT BAUM EICHE, GNSS HSDV 0.012), 5, 9, 10, 13 (height only), blank')
    print('lines: ZAUN 2-3-4, HAUS 6-7-8-6, ZAUN 11-12')
    print('MANY.RW5: 12 lines, header 12 "        L-    12"')
