#!/usr/bin/python3
"""Oracle of the geoid grid tests: reads a grid fixture with numpy from its byte layout (see make_grid_fixtures.py)
and answers, one line per point, the undulation (m) at longitude/latitude pairs (degrees).

    grid_oracle.py bilinear KIND FILE LON LAT [LON LAT ...]         scipy RegularGridInterpolator (linear)
    grid_oracle.py cell KIND FILE RADIUS LON LAT [LON LAT ...]      the grids' cell rule: the four nodes around the
        point, the value of a node within 1 unit of the cell metric (radius/57.2957795/3600 per unit of position,
        seconds for gcg/egg, degrees for chgeo) else the inverse-distance mean

KIND is gcg, egg or chgeo.
"""
import math
import sys

try:
    import numpy as np
    from scipy.interpolate import RegularGridInterpolator
except ImportError as e:
    sys.stderr.write('numpy/scipy missing: %s' % e)
    sys.exit(2)


def seconds(record, egg):
    """An angle record in whole seconds: EGG97 divides its fraction (x 10^4) toward zero, GCG rounds (x 10^6)."""
    d, m, f = (int(v) for v in record)
    if egg:
        s = abs(d) * 3600 + m * 60 + int(f / 10 ** 4)
    else:
        s = math.floor(abs(d) * 3600 + m * 60 + f / 1e6 + 0.5)
    return -s if d < 0 else s


def read_gcg(path, egg):
    raw = open(path, 'rb').read()
    rec = np.frombuffer(raw[:72], '<i4').reshape(6, 3)
    v = [seconds(r, egg) for r in rec]
    south, north, west, east, dlat, dlon = v
    rows, cols = (north - south) // dlat + 1, (east - west) // dlon + 1
    vals = np.frombuffer(raw[72:72 + 4 * rows * cols], '<i4').astype(float).reshape(rows, cols)
    vals *= 0.001 if egg else 1e-4
    lats = np.array([north - r * dlat for r in range(rows)], float)
    lons = np.array([west + c * dlon for c in range(cols)], float)
    return lats[::-1], lons, vals[::-1, :], 'seconds'


def read_chgeo(path):
    raw = open(path, 'rb').read()
    west, east, south, north, dlon, dlat = np.frombuffer(raw[:48], '<f8')
    rows = int(np.frombuffer(raw[52:56], '<i4')[0])
    cols = int(math.floor((east - west) / dlon + 0.5)) + 1
    vals = np.frombuffer(raw[57:57 + 4 * rows * cols], '<f4').astype(float).reshape(cols, rows).T
    lats = np.array([north - r * dlat for r in range(rows)])
    lons = np.array([west + c * dlon for c in range(cols)])
    return lats[::-1], lons, vals[::-1, :], 'degrees'


def read(kind, path):
    return read_chgeo(path) if kind == 'chgeo' else read_gcg(path, kind == 'egg')


def bilinear(kind, path, points):
    lats, lons, vals, unit = read(kind, path)
    f = RegularGridInterpolator((lats, lons), vals, method='linear')
    k = 3600.0 if unit == 'seconds' else 1.0
    return [float(f([[lat * k, lon * k]])[0]) for lon, lat in points]


def cell(kind, path, radius, points):
    lats, lons, vals, unit = read(kind, path)
    rho = radius / 57.2957795 / 3600.0
    out = []
    for lon, lat in points:
        if unit == 'seconds':
            px, py = round(lon * 3600.0), round(lat * 3600.0)
            j = int(np.searchsorted(lons, px, side='right') - 1)
            i = int(np.searchsorted(lats, py, side='left') - 1)   # south row below the point
            i = min(max(i, 0), len(lats) - 2)
        else:
            px, py = lon, lat
            i = int(np.argmin(abs(lats - py)))                      # nearest row is the south row
            j = int(np.argmin(abs(lons - px)))                      # nearest column is the west column
            i = min(i, len(lats) - 2)
            j = min(j, len(lons) - 2)
        corners = [(i, j), (i, j + 1), (i + 1, j), (i + 1, j + 1)]
        c = math.cos(lat / 57.2957795)
        d = [math.hypot((px - lons[b]) * rho * c, (py - lats[a]) * rho) for a, b in corners]
        hit = next((k for k in range(4) if d[k] < 1.0), None)
        if hit is not None:
            out.append(vals[corners[hit]])
        else:
            w = [1.0 / x for x in d]
            out.append(sum(vals[a, b] * wk for (a, b), wk in zip(corners, w)) / sum(w))
    return out


def main():
    mode, kind, path = sys.argv[1:4]
    rest = [float(x) for x in sys.argv[4:]]
    if mode == 'cell':
        radius, rest = rest[0], rest[1:]
    points = list(zip(rest[0::2], rest[1::2]))
    values = bilinear(kind, path, points) if mode == 'bilinear' else cell(kind, path, radius, points)
    for v in values:
        print('%.9f' % v)


main()
