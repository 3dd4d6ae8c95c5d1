#!/usr/bin/python3
"""Writes the small geoid grid fixtures of this folder from the byte layouts of the three grid kinds.

GCG (GCG05/GCG2011/GCG2016): 72-byte header of six angle records (int32 degrees, minutes, seconds x 10^6) south,
north, west, east, latitude step, longitude step; then int32 values in 0.1 mm, rows north to south, each row west to
east; values above 9999.8 m mark nodes without data.
EGG97: the same header with seconds x 10^4; int32 values in mm.
CHGEO04: 57-byte header of doubles west, east, south, north, longitude step, latitude step (degrees), an unused
int32, the int32 number of values per column, the unit character ("D"); then float32 values in metres, column by
column west to east, each column north to south. All little-endian.

The undulations are a smooth surface with a small ripple, so that neighbouring nodes differ. Run from this folder:
    /usr/bin/python3 make_grid_fixtures.py
"""
import struct

import numpy as np


def undulation(lon, lat):
    return 47.0 + 0.8 * (lon - 8.0) - 1.3 * (lat - 50.0) + 0.05 * np.sin(lon * 40.0) * np.cos(lat * 30.0)


def angle(seconds, scale):
    sign = -1 if seconds < 0 else 1
    s = abs(seconds)
    d, rest = divmod(s, 3600)
    m, sec = divmod(rest, 60)
    return struct.pack('<3i', sign * int(d), int(m), int(round(sec * scale)))


def gcg_header(south, north, west, east, dlat, dlon, scale):
    return b''.join(angle(v, scale) for v in (south, north, west, east, dlat, dlon))


def gcg_values(south, north, west, east, dlat, dlon, unit, nodata=None):
    """Node values (in the file's unit) rows north to south, each west to east; nodata = (row, column)."""
    rows = (north - south) // dlat + 1
    cols = (east - west) // dlon + 1
    values = []
    for r in range(rows):
        lat = (north - r * dlat) / 3600.0
        for c in range(cols):
            lon = (west + c * dlon) / 3600.0
            values.append(int(round(undulation(lon, lat) / unit)))
    if nodata is not None:
        values[nodata[0] * cols + nodata[1]] = int(round(9999.9 / unit))
    return struct.pack('<%di' % len(values), *values)


def write(name, data):
    with open(name, 'wb') as f:
        f.write(data)


# GCG: 50°00' to 50°06' N in 60" steps (7 rows), 8°00' to 8°12' E in 120" steps (7 columns).
GCG = (180000, 180360, 28800, 29520, 60, 120)
write('gcg_small.gcg', gcg_header(*GCG, 1e6) + gcg_values(*GCG, 1e-4))
write('gcg_nodata.gcg', gcg_header(*GCG, 1e6) + gcg_values(*GCG, 1e-4, nodata=(3, 3)))
write('gcg_norange.gcg', gcg_header(180360, 180000, 28800, 29520, 60, 120, 1e6) + gcg_values(*GCG, 1e-4))
write('gcg_truncated.gcg', (gcg_header(*GCG, 1e6) + gcg_values(*GCG, 1e-4))[:72 + 4 * 20])

# EGG97: the part file covers 50°00' to 50°03' N only; the full file 50°00' to 50°06' N; both 8°00' to 8°12' E.
EGG_PART = (180000, 180180, 28800, 29520, 60, 120)
write('egg_part.egg', gcg_header(*EGG_PART, 1e4) + gcg_values(*EGG_PART, 1e-3))
write('egg_full.egg', gcg_header(*GCG, 1e4) + gcg_values(*GCG, 1e-3))
with open('FILELST.PRI', 'w', newline='\r\n') as f:
    f.write('egg_part.egg\negg_full.egg\n')

# CHGEO04: 7.0° to 7.2° E in 0.02° (11 columns), 46.5° to 46.6° N in 0.02° (6 rows).
W, E, S, N, DLON, DLAT = 7.0, 7.2, 46.5, 46.6, 0.02, 0.02
ROWS, COLS = 6, 11


def chgeo(unit=b'D', rows=ROWS, cut=None):
    header = struct.pack('<6d2i', W, E, S, N, DLON, DLAT, 0, rows) + unit
    values = [undulation(W + c * DLON, N - r * DLAT) for c in range(COLS) for r in range(ROWS)]
    data = header + struct.pack('<%df' % len(values), *values)
    return data[:cut] if cut else data


write('chgeo_small.grd', chgeo())
write('chgeo_metres.grd', chgeo(unit=b'M'))
write('chgeo_truncated.grd', chgeo(cut=57 + 4 * 30))
