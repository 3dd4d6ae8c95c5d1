#!/usr/bin/env python3
"""Packs the Verm.esn fixtures from the 102-byte record table with struct, independently of the reader.

points.kf   header "VERSION 7.0" and four point records whose other fields keep the record template, so that
            writing the points read with the same assignment gives these bytes again.
points.sc   the key file beside it: 18 records of 9 bytes (position-system code, name prefix), record 2 empty.
elements.kf one record with every field set, for the text of each element.
version4.kf a header "VERSION 4.0".
Run from this folder: python3 make_vermesn_fixtures.py
"""
import struct

UNSET = 1e40
NO_HEIGHT = 1e39


def record(number=UNSET, x=UNSET, y=UNSET, z=UNSET, station=UNSET, pos_kind=b' ', pos_text=b'', pos_mark=b' ',
           height_kind=b' ', height_text=b'', height_system=b' ', point_kind=b'', marking=0, mp=0, mh=0, oska=0,
           stable=b'1', hsyst=b'V00', order=b'00000000', lstat=b'R', hstat=b'R', distance=b'0000', rikz=b'0'):
    def text(value, width):
        return value + b' ' * (width - len(value))
    data = struct.pack('<5d', number, x, y, z, station)
    data += pos_kind + text(pos_text, 13) + pos_mark + height_kind + text(height_text, 13) + height_system
    data += text(point_kind, 4)
    data += struct.pack('<BhhI', marking, mp, mh, oska & 0xffffffff)
    data += stable + hsyst + order + lstat + hstat + distance + rikz
    assert len(data) == 102, len(data)
    return data


def header(version):
    data = bytearray(record())
    data[40:52] = version.ljust(11, b'\0')[:11] + b'\0'
    data[69:70] = b'V'
    return bytes(data)


def write(name, data):
    with open(name, 'wb') as f:
        f.write(data)


points = [
    record(3.00125, 4500000.1234, 5600000.5678, 123.456, 12.5, point_kind=b'GEB'),
    record(2.00042, 4500010.25, 5600020.75, NO_HEIGHT, UNSET, point_kind=b'BAUM'),
    record(UNSET, 4500030.0, 5600040.0, 99.0, 7.0, point_kind=b'LEER'),
    record(17.00999, 4500050.5, 5600060.5, 0.5, -3.25),
]
write('points.kf', header(b'VERSION 7.0') + b''.join(points))

keys = []
for k in range(18):
    if k == 2:
        keys.append(b'\x7f' + b' ' * 8)
    elif k == 3:
        keys.append(b'ETRABCDEF')
    else:
        keys.append(b'G%02dPRE%03d' % (k, k))
write('points.sc', b''.join(keys))

full = record(5.5, 1.0, 2.0, 3.0, 1234.56789, pos_kind=b'A', pos_text=b'LAGETEXT', pos_mark=b'M',
              height_kind=b'H', height_text=b'HOEHENTEXT123', height_system=b'S', point_kind=b'PA\0X',
              marking=7, mp=-12, mh=345, oska=-70000, stable=b'2', hsyst=b'N12', order=b'AUF\0TRAG',
              lstat=b'L', hstat=b'\0', distance=b'12.5', rikz=b'9')
write('elements.kf', header(b'VERSION 6') + full)
write('version4.kf', header(b'VERSION 4.0') + points[0])
