#!/usr/bin/env python3
"""Writes the height rasters of the TIFF terrain-point tests with GDAL's command-line tools and their expected points.

Each raster is packed with struct as a raw ENVI grid, turned into a baseline TIFF (no GeoTIFF tags) by gdal_translate,
and placed by a world file (.tfw) written here. The expected points (<name>.xyz) are the cell centres that
`gdal_translate -of XYZ` gives for the same file (for the rotated one,
which XYZ refuses, the centres through the geotransform gdalinfo reports), less the cells of -9999 and NaN, with the heights brought to two
decimals with exact halves going to the even digit (Decimal of the stored sample value).
Run from this folder: python3 make_tiffdgm_fixtures.py
"""
import os
import subprocess
from decimal import Decimal, ROUND_HALF_EVEN

import json
import math
import struct

NAN = float('nan')


def run(*args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL)


ENVI_TYPES = {'f': 4, 'd': 5, 'h': 2, 'B': 1}


def envi(name, rows, code, bands):
    """rows: the rows of cells of one band (every band the same); code: the struct code of a sample."""
    values = [v for row in rows for v in row] * bands
    with open(name + '.raw', 'wb') as f:
        f.write(struct.pack('<%d%s' % (len(values), code), *values))
    with open(name + '.hdr', 'w') as f:
        f.write('ENVI\nsamples = %d\nlines = %d\nbands = %d\nheader offset = 0\ndata type = %d\n'
                'interleave = bsq\nbyte order = 0\n' % (len(rows[0]), len(rows), bands, ENVI_TYPES[code]))


def stored(value, code):
    """The sample as the raster holds it (a 32-bit float loses digits)."""
    return struct.unpack('<' + code, struct.pack('<' + code, value))[0]


def gdal_centres(name, height, width, rotated):
    """The cell centres as GDAL places them: gdal_translate -of XYZ, which refuses rotated rasters; for those the
    pixel centres (j + 0.5, i + 0.5) through the geotransform that gdalinfo reports for the file (gdaltransform
    prints too few digits)."""
    if rotated:
        gt = json.loads(subprocess.run(['gdalinfo', '-json', name + '.tif'], capture_output=True, text=True,
                                       check=True).stdout)['geoTransform']
        return [(repr(gt[0] + (j + 0.5) * gt[1] + (i + 0.5) * gt[2]), repr(gt[3] + (j + 0.5) * gt[4] + (i + 0.5) * gt[5]))
                for i in range(height) for j in range(width)]
    run('gdal_translate', '-q', '-of', 'XYZ', name + '.tif', 'tmp_' + name + '.xyz')
    with open('tmp_' + name + '.xyz') as f:
        out = f.read()
    os.remove('tmp_' + name + '.xyz')
    return [line.split()[:2] for line in out.splitlines() if line.strip()]


def raster(name, rows, code, world, options=(), bands=1):
    envi('tmp_' + name, rows, code, bands)
    run('gdal_translate', '-q', '-of', 'GTiff', '-co', 'PROFILE=BASELINE', *options, 'tmp_' + name + '.raw',
        name + '.tif')
    for ext in ('.raw', '.hdr', '.raw.aux.xml'):
        if os.path.exists('tmp_' + name + ext):
            os.remove('tmp_' + name + ext)
    if os.path.exists(name + '.tif.aux.xml'):
        os.remove(name + '.tif.aux.xml')
    if world is None:
        return
    with open(name + '.tfw', 'w') as f:
        f.write(''.join('%.15g\n' % v for v in world))
    centres = gdal_centres(name, len(rows), len(rows[0]), world[1] != 0 or world[2] != 0)
    values = [stored(v, code) for row in rows for v in row]
    assert len(centres) == len(values)
    with open(name + '.xyz', 'w') as f:
        for (x, y), value in zip(centres, values):
            value = float(value)
            if value == -9999 or value != value:
                continue
            height = Decimal(value).quantize(Decimal('0.01'), rounding=ROUND_HALF_EVEN)
            f.write('%s %s %s\n' % (x, y, height))


north = [[123.456, 0.125, 0.375], [-9999, -9998.99, NAN]]
raster('north1m', north, 'f', [1, 0, 0, -1, 10.5, 20.5])

raster('cells5m', [[1, 2], [3, 4]], 'f', [5, 0, 0, -5, 1000.0, 2000.0])

s, c30, s30 = 2.0, math.cos(math.radians(30)), math.sin(math.radians(30))
rotated = [[4 * i + j + 0.5 for j in range(4)] for i in range(3)]
raster('rotated30', rotated, 'f', [s * c30, s * s30, s * s30, -s * c30, 500000.25, 5600000.75])

# Heights well away from the halves of a centimetre, which the half-to-even rounding of north1m shows.
tiled = [[(20 * i + j) * 0.01 + 100.0031 for j in range(20)] for i in range(18)]
tiled[3][5] = -9999
tiled[17][19] = NAN
raster('tiled', tiled, 'd', [1, 0, 0, -2, 350.5, 5700.0],
       options=('-co', 'TILED=YES', '-co', 'BLOCKXSIZE=16', '-co', 'BLOCKYSIZE=16'))

raster('int16', [[-5, 0, 32767], [-9999, 7, -32768]], 'h', [1, 0, 0, -1, 0.5, 1.5])

# A thousand different exact halves of a centimetre (odd eighths of a metre), each in two cells: the rows again in
# reverse order below the first twenty.
halves = [[(2 * (50 * i + j) - 999) / 8 for j in range(50)] for i in range(20)]
halves += [list(reversed(row)) for row in reversed(halves)]
raster('halves', halves, 'f', [1, 0, 0, -1, 0.5, 39.5])

raster('rgb', [[0, 0], [0, 0]], 'B', None, bands=3)
with open('rgb.tfw', 'w') as f:
    f.write('1\n0\n0\n-1\n0.5\n1.5\n')

with open('broken.tif', 'wb') as f:
    f.write(b'II*\x00\x08\x00\x00\x00\xff\xff')
with open('broken.tfw', 'w') as f:
    f.write('1\n0\n0\n-1\n0.5\n1.5\n')
