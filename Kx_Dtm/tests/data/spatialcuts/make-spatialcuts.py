#!/usr/bin/python3
# Writes the terrain model of the spatial-cut tests and what a brute-force pass over every one of its triangles gives
# for the cuts, with numpy.
#
# "holed-tin.xml" (LandXML, metres; P: id, north east elevation): a 6 x 6 grid of points 2 m apart, the inner ones moved
# by a fixed pseudo-random jitter of up to 0.3 m (numpy seed 219), heights 100 + 0.3 x - 0.2 y + 0.8 sin(x / 3) cos(y / 4).
# Square (column c, row r) gives two faces, split along its south-west / north-east diagonal when c + r is even and
# along the other one otherwise. An outer boundary runs along the grid's edges around columns 0 to 3 (the squares of
# column 4 lie outside it), a void around square (1, 2).
#
# "cuts-reference.txt", one record per line, lengths in metres, angles in gon, x east, y north:
#   line NAME X Y Z BEARING ZENITH INCLUDE COUNT  then COUNT x (DISTANCE KIND)
#       every triangle (hidden ones with INCLUDE 1) solved against the unbounded line B + s d,
#       d = (sin z sin t, sin z cos t, cos z), with numpy.linalg.solve; hits in ascending s, one of hits within 1e-5;
#       KIND 10 visible, 11 outside the boundary, 12 in the void.
#   plane NAME INCLUDE BOUNDED v1 .. v20 COUNT  then per polyline: "poly N x y z ... " on the following lines
#       the 20 values: base point, U (horizontal), V, normal U x V, outline corners (u, v) 1 to 4; each triangle's
#       edges 0-1, 0-2, 1-2 cut with the plane, two cuts more than 1e-4 m apart a segment, with BOUNDED only a
#       segment with an end strictly inside the outline (more than 0.001 m off its sides); segments chained at common
#       ends into polylines.
#   hidden X Y STATE  the model line whose inside is at (x, y), its hidden state (0 visible, 1 outside, 2 void).
import math
import os

import numpy as np

N = 6
STEP = 2.0
HERE = os.path.dirname(os.path.abspath(__file__))

rng = np.random.default_rng(219)
jitter = rng.uniform(-0.3, 0.3, size=(N, N, 2))


def ground(x, y):
    return 100.0 + 0.3 * x - 0.2 * y + 0.8 * math.sin(x / 3.0) * math.cos(y / 4.0)


def pid(c, r):
    return r * N + c + 1


pts = {}
for r in range(N):
    for c in range(N):
        # The grid's rim stays straight: the model's hull is then the grid's, with no triangles added around it.
        rim = c in (0, N - 1) or r in (0, N - 1)
        x = c * STEP + (0.0 if rim else round(float(jitter[r, c, 0]), 3))
        y = r * STEP + (0.0 if rim else round(float(jitter[r, c, 1]), 3))
        pts[pid(c, r)] = (x, y, round(ground(x, y), 4))

faces = []  # (ids, kind)
for r in range(N - 1):
    for c in range(N - 1):
        a, b, cc, d = pid(c, r), pid(c + 1, r), pid(c + 1, r + 1), pid(c, r + 1)
        kind = 11 if c == 4 else 12 if (c, r) == (1, 2) else 10
        if (c + r) % 2 == 0:
            faces += [((a, b, cc), kind), ((a, cc, d), kind)]
        else:
            faces += [((a, b, d), kind), ((b, cc, d), kind)]

outer = [pid(c, 0) for c in range(5)] + [pid(4, r) for r in range(1, N)] + \
        [pid(c, N - 1) for c in range(3, -1, -1)] + [pid(0, r) for r in range(N - 2, -1, -1)]
void = [pid(1, 2), pid(2, 2), pid(2, 3), pid(1, 3), pid(1, 2)]


def ring2d(ids):
    return ' '.join('%.3f %.3f' % (pts[i][1], pts[i][0]) for i in ids)


with open(os.path.join(HERE, 'holed-tin.xml'), 'w', newline='\n') as f:
    f.write('<?xml version="1.0" encoding="utf-8"?>\n<LandXML version="1.2">\n<Surfaces>\n<Surface name="Gelaende">\n')
    f.write('<SourceData>\n<Boundaries>\n')
    f.write('<Boundary bndType="outer"><PntList2D>%s</PntList2D></Boundary>\n' % ring2d(outer))
    f.write('<Boundary bndType="void"><PntList2D>%s</PntList2D></Boundary>\n' % ring2d(void))
    f.write('</Boundaries>\n</SourceData>\n<Definition surfType="TIN">\n<Pnts>\n')
    for i in sorted(pts):
        x, y, z = pts[i]
        f.write('<P id="%d">%.3f %.3f %.4f</P>\n' % (i, y, x, z))
    f.write('</Pnts>\n<Faces>\n')
    for ids, _ in faces:
        f.write('<F>%d %d %d</F>\n' % ids)
    f.write('</Faces>\n</Definition>\n</Surface>\n</Surfaces>\n</LandXML>\n')

RHO = math.pi / 200.0


def tri(ids):
    return [np.array(pts[i]) for i in ids]


def line_hits(x, y, z, bearing, zenith, include):
    t, zz = bearing * RHO, zenith * RHO
    d = np.array([math.sin(zz) * math.sin(t), math.sin(zz) * math.cos(t), math.cos(zz)])
    base = np.array([x, y, z])
    hits = []
    for ids, kind in faces:
        if kind != 10 and not include:
            continue
        a, b, c = tri(ids)
        m = np.column_stack([b - a, c - a, -d])
        if abs(np.linalg.det(m)) < 1e-12:
            continue
        u, v, s = np.linalg.solve(m, base - a)
        if u >= -1e-12 and v >= -1e-12 and u + v <= 1 + 1e-12:
            if all(abs(s - h[0]) > 1e-5 for h in hits):
                hits.append((s, kind))
    return sorted(hits)


def inside(u, v, corners):
    # Strictly inside: not within 0.001 m of a side, crossing count odd.
    n = len(corners)
    odd = False
    for k in range(n):
        (au, av), (bu, bv) = corners[k], corners[(k + 1) % n]
        du, dv = bu - au, bv - av
        l2 = du * du + dv * dv
        a = min(1.0, max(0.0, ((u - au) * du + (v - av) * dv) / l2)) if l2 > 0 else 0.0
        if math.hypot(u - (au + a * du), v - (av + a * dv)) < 0.001:
            return False
        if (av > v) != (bv > v) and u < au + (v - av) * du / dv:
            odd = not odd
    return odd


def plane_cuts(values, include, bounded):
    base, U, V, normal = (np.array(values[k:k + 3]) for k in (0, 3, 6, 9))
    corners = [(values[12 + 2 * k], values[13 + 2 * k]) for k in range(4)]
    segments = []
    for ids, kind in faces:
        if kind != 10 and not include:
            continue
        p = tri(ids)
        cuts = []
        for i, j in ((0, 1), (0, 2), (1, 2)):
            den = normal @ (p[j] - p[i])
            if abs(den) <= 1e-8:
                continue
            lam = normal @ (base - p[i]) / den
            if 0.0 <= lam <= 1.0:
                cuts.append(p[i] + lam * (p[j] - p[i]))
        if len(cuts) != 2 or np.linalg.norm(cuts[1] - cuts[0]) <= 1e-4:
            continue
        if bounded:
            ends = [((q - base) @ U, (q - base) @ V) for q in cuts]
            if not any(inside(u, v, corners) for u, v in ends):
                continue
        segments.append([cuts[0], cuts[1]])
    polylines = []
    same = lambda a, b: np.all(np.abs(a - b) <= 1e-4)
    while segments:
        poly = segments.pop(0)
        grown = True
        while grown:
            grown = False
            for k, (s, e) in enumerate(segments):
                for end in (s, e):
                    other = e if end is s else s
                    if same(end, poly[-1]):
                        poly.append(other)
                    elif same(end, poly[0]):
                        poly.insert(0, other)
                    else:
                        continue
                    segments.pop(k)
                    grown = True
                    break
                if grown:
                    break
        polylines.append(poly)
    return polylines


def plane_values(bx, by, bz, bearing, tilt, half_u, half_v):
    # U horizontal along the bearing, V rising across it by the tilt (gon).
    t, k = bearing * RHO, tilt * RHO
    U = np.array([math.sin(t), math.cos(t), 0.0])
    V = np.array([-math.cos(t) * math.cos(k), math.sin(t) * math.cos(k), math.sin(k)])
    W = np.cross(U, V)
    corners = [-half_u, -half_v, half_u, -half_v, half_u, half_v, -half_u, half_v]
    return [bx, by, bz] + list(U) + list(V) + list(W) + corners


LINES = [
    # name, base point, bearing, zenith: level through the void, level into the outside strip, a falling line with its
    # hit ahead, one with its hit behind the base point, and a plumb line.
    ('loch', 0.5, 5.3, 100.0, 100.0, 100.0),
    ('rand', 1.0, 3.0, 102.18, 100.0, 100.0),
    ('sicht', 2.0, 1.0, 110.0, 50.0, 160.0),
    ('hinten', 5.0, 7.0, 95.0, 50.0, 160.0),
    ('lot', 5.1, 6.9, 120.0, 0.0, 200.0),
]
PLANES = [
    # name, base point, bearing of U, tilt of V, half extents of the outline: a large plane across the void, a small
    # one whose outline ends inside the model.
    ('gross', 3.0, 5.0, 100.1, 100.0, 30.0, 20.0, 20.0),
    ('klein', 4.5, 5.5, 101.8, 110.0, 25.0, 2.5, 1.5),
]

with open(os.path.join(HERE, 'cuts-reference.txt'), 'w', newline='\n') as f:
    for name, x, y, z, bearing, zenith in LINES:
        for include in (0, 1):
            hits = line_hits(x, y, z, bearing, zenith, include)
            f.write('line %s %.17g %.17g %.17g %.17g %.17g %d %d' % (name, x, y, z, bearing, zenith, include, len(hits)))
            for s, kind in hits:
                f.write(' %.17g %d' % (s, kind))
            f.write('\n')
    for name, bx, by, bz, bearing, tilt, hu, hv in PLANES:
        values = plane_values(bx, by, bz, bearing, tilt, hu, hv)
        for include, bounded in ((0, 1), (1, 1), (1, 0), (0, 0)):
            polys = plane_cuts(values, include, bounded)
            f.write('plane %s %d %d %s %d\n' % (name, include, bounded, ' '.join('%.17g' % v for v in values), len(polys)))
            for poly in polys:
                f.write('poly %d %s\n' % (len(poly), ' '.join('%.17g %.17g %.17g' % tuple(q) for q in poly)))
    # Inside points of three model lines: the void's diagonal, a line of the outside column, a visible diagonal.
    for (c, r), state in (((1, 2), 2), ((4, 1), 1), ((2, 1), 0)):
        ids = [f for f in faces if f[1] == {2: 12, 1: 11, 0: 10}[state]]
        a, b = (pid(c, r), pid(c + 1, r + 1)) if (c + r) % 2 == 0 else (pid(c + 1, r), pid(c, r + 1))
        mx, my = (pts[a][0] + pts[b][0]) / 2, (pts[a][1] + pts[b][1]) / 2
        f.write('hidden %.17g %.17g %d\n' % (mx, my, state))
