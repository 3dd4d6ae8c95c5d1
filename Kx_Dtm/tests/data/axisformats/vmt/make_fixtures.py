#!/usr/bin/python3
"""Writes the VMT fixtures from the element layout of the format and the expected values into expected.txt:
the end of the horizontal chain (scipy.special.fresnel, the chain evaluation of ../card1/make_fixtures.py) and the
vertical intersection points rebuilt with numpy (circle through the start tangent, parabola of the change of grade,
tangent lines intersected with numpy.linalg.solve). xmllint checks that every fixture is well-formed.

Tunnel_Nord_Ost_2027.vmt (20 characters): a straight with a kink of 0.01 rad, a clothoid from INF to 500, an arc
of 500, offsets to the tunnel axis; the gradient: a sag arc (R 5000), a straight, a crest arc (R -4000), a parabola.
russian.vmt: an IntersectionArcHz. entity.vmt: an entity of the document type declaration.
Run: /usr/bin/python3 make_fixtures.py (writes beside itself).
"""
import math
import os
import subprocess
import sys

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'card1'))
from make_fixtures import GON, advance  # noqa: E402

RHO = 200.0 / math.pi


def unit(theta_gon):
    t = theta_gon / RHO
    return np.array([math.sin(t), math.cos(t)])


def intersect(p, dp, q, dq):
    a = np.array([dp, -dq]).T
    t = np.linalg.solve(a, q - p)
    return p + t[0] * dp


def main():
    x0, y0, phi0, s0 = 3500000.0, 5600000.0, 0.25, 100.0  # phi in rad
    hz = [('StraightLineHz', dict(length=80.0, angularOffset=0.01)),
          ('ClothoidHz', dict(length=60.0, angularOffset=0.0, startingRadius='INF', finalRadius=500.0)),
          ('ArcHz', dict(length=70.0, angularOffset=0.0, radius=500.0))]
    z, theta = complex(y0, x0), phi0
    for name, a in hz:
        theta += a['angularOffset']
        k1 = 0.0 if a.get('startingRadius', 'INF') == 'INF' else 1 / a['startingRadius']
        k2 = 1 / a['finalRadius'] if 'finalRadius' in a else 0.0
        if name == 'ArcHz':
            k1 = k2 = 1 / a['radius']
        z, theta = advance(z, theta, a['length'], k1, k2)
    expected = ['hzend %.6f %.6f %.9f' % (z.imag, z.real, (theta / GON) % 400.0)]

    # gradient: start (1000, 400) at grade +2 %
    s, h = 100.0, 400.0
    theta_v = (100.0 - math.degrees(math.atan(0.02)) * 400.0 / 360.0)
    vt = [('ArcVt', dict(length=100.0, radius=5000.0, angularOffset=0.0)),
          ('StraightLineVt', dict(length=50.0, angularOffset=0.0)),
          ('ArcVt', dict(length=80.0, radius=-4000.0, angularOffset=0.0)),
          ('ParabolaVt', dict(length=60.0, changeOfSlope=0.01, angularOffset=0.0))]
    p = np.array([s, h])
    ips = []
    direction = theta_v
    for name, a in vt:
        dp = unit(direction)
        if name == 'StraightLineVt':
            p = p + dp * (a['length'] / dp[0])
            continue
        if name == 'ArcVt':
            r = a['radius']
            normal = unit(direction - 100.0) if r >= 0 else unit(direction + 100.0)
            c = p + abs(r) * normal
            s2 = p[0] + a['length']
            root = math.sqrt(r * r - (s2 - c[0]) ** 2)
            end = np.array([s2, c[1] - root if r >= 0 else c[1] + root])
            radial = end - c
            tangent = np.array([-radial[1], radial[0]]) if r >= 0 else np.array([radial[1], -radial[0]])
            tangent = tangent / np.linalg.norm(tangent)
        else:
            g1 = dp[1] / dp[0]
            g2 = g1 + a['changeOfSlope']
            # the parabola h = h0 + g1 u + (g2 - g1) u^2 / (2 L) over the station u from the start
            length = a['length']
            end = np.array([p[0] + length, p[1] + g1 * length + (g2 - g1) * length / 2.0])
            tangent = np.array([1.0, g2]) / math.hypot(1.0, g2)
        ips.append(intersect(p, dp, end, tangent))
        p = end
        direction = math.degrees(math.atan2(tangent[0], tangent[1])) * 400.0 / 360.0
    for ip in ips:
        expected.append('ip %.6f %.6f' % (ip[0], ip[1]))

    def attrs(a):
        return ' '.join('%s="%s"' % (k, v) for k, v in a.items())

    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<Alignment name="Nord">', '  <HorizontalElements>',
             '    <StartingPointHz x="%.3f" y="%.3f" angularOffset="%.6f" chainage="%.3f"/>' % (x0, y0, phi0, s0)]
    lines += ['    <%s %s/>' % (name, attrs(a)) for name, a in hz]
    lines += ['  </HorizontalElements>', '  <VerticalElements>',
              '    <StartingPointVt x="%.3f" y="%.3f" angularOffset="%.12f"/>' % (s, h, theta_v / RHO)]
    lines += ['    <%s %s/>' % (name, attrs(a)) for name, a in vt]
    lines += ['  </VerticalElements>', '  <HorizontalOffsets><OffsetHz station="0" value="0.1"/>'
              '<OffsetHz station="50" value="0.2"/></HorizontalOffsets>',
              '  <VerticalOffsets><OffsetVt station="0" value="0.1"/></VerticalOffsets>', '</Alignment>']
    files = {'Tunnel_Nord_Ost_2027.vmt': lines}
    files['russian.vmt'] = lines[:5] + ['    <IntersectionArcHz length="10"/>'] + lines[5:]
    files['entity.vmt'] = [lines[0], '<!DOCTYPE Alignment [<!ENTITY r "500.0">]>', lines[1], lines[2], lines[3],
                           '    <ArcHz length="10" angularOffset="0" radius="&r;"/>'] + lines[4:]
    for name, content in files.items():
        path = os.path.join(HERE, name)
        with open(path, 'w', newline='') as out:
            out.write('\n'.join(content) + '\n')
        subprocess.run(['xmllint', '--noout', '--noent' if name == 'entity.vmt' else '--noout', path], check=True)
    with open(os.path.join(HERE, 'expected.txt'), 'w') as out:
        out.write('\n'.join(expected) + '\n')


if __name__ == '__main__':
    main()
