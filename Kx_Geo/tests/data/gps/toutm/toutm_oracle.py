#!/usr/bin/python3
# The expected fits of the map transfer: the network points in grid coordinates (east with zone 32, PROJ's values
# of toutm_points.txt), the project's control points (a similarity of those plus a few millimetres, rounded to the
# millimetre; the test holds the same values), the four-parameter similarity by numpy lstsq on the control pairs of
# network 1, its height shift as the mean difference, and the fitted points with their residuals (project - fitted).
# Run: /usr/bin/python3 toutm_oracle.py > toutm_oracle.txt
import numpy as np

grid = {}
for line in open(__file__.replace('toutm_oracle.py', 'toutm_points.txt')):
    if line.startswith('#'):
        continue
    name, e, n, h = line.split()[:4]
    grid[name] = np.array([float(e) + 32000000.0, float(n), float(h)])

# The project's control points: (name, east, north, height or None).
angle, scale, shift = 2e-5, 1 + 1e-5, np.array([0.35, -0.42])
noise = {'N1': (0.004, -0.003), 'N2': (-0.002, 0.005), 'N3': (0.001, 0.002), 'M1': (0.0, 0.0)}
heights = {'N1': 100.254, 'N2': 110.244}
control = {}
for name, (ne, nn) in noise.items():
    e, n = grid[name][:2]
    ce = scale * (np.cos(angle) * e - np.sin(angle) * n) + shift[0] + ne
    cn = scale * (np.sin(angle) * e + np.cos(angle) * n) + shift[1] + nn
    if name == 'M1':
        ce, cn = e + 1.234, n - 2.345
    control[name] = (round(ce, 3), round(cn, 3), heights.get(name))
print('# control name east north height')
for name, (e, n, h) in control.items():
    print('C', name, '%.3f' % e, '%.3f' % n, '' if h is None else '%.3f' % h)

# Network 1: similarity x' = a x - b y + tx, y' = b x + a y + ty about the centroid of the sources.
net1 = ['N1', 'N2', 'N3', 'N4']
pairs = [p for p in net1 if p in control]
c0 = np.mean([grid[p][:2] for p in pairs], axis=0)
A, L = [], []
for p in pairs:
    x, y = grid[p][:2] - c0
    A += [[x, -y, 1, 0], [y, x, 0, 1]]
    L += [control[p][0], control[p][1]]
a, b, tx, ty = np.linalg.lstsq(np.array(A), np.array(L), rcond=None)[0]
hpairs = [p for p in pairs if control[p][2] is not None]
dz = np.mean([control[p][2] - grid[p][2] for p in hpairs])
print('# fitted name east north height dE dN dZ')
for p in net1:
    x, y = grid[p][:2] - c0
    fe, fn, fh = a * x - b * y + tx, b * x + a * y + ty, grid[p][2] + dz
    c = control.get(p)
    de = '%.5f' % (c[0] - fe) if c else '-'
    dn = '%.5f' % (c[1] - fn) if c else '-'
    dh = '%.5f' % (c[2] - fh) if c and c[2] is not None else '-'
    print('F', p, '%.5f' % fe, '%.5f' % fn, '%.5f' % fh, de, dn, dh)
# Network 2: one control point, a parallel shift onto it; no height control.
s = np.array(control['M1'][:2]) - grid['M1'][:2]
for p in ['M1', 'M2']:
    print('F', p, '%.5f' % (grid[p][0] + s[0]), '%.5f' % (grid[p][1] + s[1]), '%.5f' % grid[p][2])
