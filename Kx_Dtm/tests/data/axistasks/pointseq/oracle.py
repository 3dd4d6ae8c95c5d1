#!/usr/bin/python3
"""Expected values of the alignments built from point sequences (KxAxisFromPointsTest.cpp).

Bending beam: the curve through the points whose curvature runs linearly along each element (clothoids), with
continuous position, bearing and curvature, solved here with scipy.optimize.fsolve on the element lengths, the
start bearing and the curvatures at the points; the clothoids are integrated with scipy.integrate.quad. Free ends
have curvature 0; a given end bearing frees the curvature at that end instead.

Tangent polygon: straights and arcs from numpy: at each inner vertex with radius R the arc touches both legs at
T = |R| tan(turn / 2) from the vertex and is |R| |turn| long.

Bearings in gon clockwise from north, x east, y north, curvature positive for a right turn.
Run: /usr/bin/python3 oracle.py (numpy and scipy).
"""
import numpy as np
from scipy.integrate import quad
from scipy.optimize import fsolve

RHO = 200.0 / np.pi

BEAM = [(0.0, 0.0), (40.0, 10.0), (80.0, 5.0), (120.0, 30.0), (150.0, 70.0)]


def clothoid_end(x, y, phi, length, k1, k2):
    def bearing(s):
        return phi + k1 * s + (k2 - k1) * s * s / (2.0 * length)
    east = quad(lambda s: np.sin(bearing(s)), 0.0, length, epsabs=1e-13, epsrel=1e-13)[0]
    north = quad(lambda s: np.cos(bearing(s)), 0.0, length, epsabs=1e-13, epsrel=1e-13)[0]
    return x + east, y + north, bearing(length)


def beam(points, start_bearing=None, end_bearing=None):
    p = np.array(points)
    m = len(p) - 1
    chords = np.hypot(*(p[1:] - p[:-1]).T)

    def unpack(u):
        i = 0
        theta = start_bearing / RHO if start_bearing is not None else u[i]
        i += 0 if start_bearing is not None else 1
        lengths = u[i:i + m]
        i += m
        k = np.zeros(m + 1)
        first = 0 if start_bearing is not None else 1
        last = m if end_bearing is not None else m - 1
        k[first:last + 1] = u[i:i + last - first + 1]
        return theta, lengths, k

    def residuals(u):
        theta, lengths, k = unpack(u)
        x, y, phi = p[0][0], p[0][1], theta
        out = []
        for i in range(m):
            x, y, phi = clothoid_end(x, y, phi, lengths[i], k[i], k[i + 1])
            out += [x - p[i + 1][0], y - p[i + 1][1]]
        if end_bearing is not None:
            d = (phi - end_bearing / RHO + np.pi) % (2 * np.pi) - np.pi
            out.append(d * 100.0)
        return out

    first = 0 if start_bearing is not None else 1
    last = m if end_bearing is not None else m - 1
    u0 = ([] if start_bearing is not None else [np.arctan2(*(p[1] - p[0]))]) + list(chords) + [0.0] * (last - first + 1)
    u, info, ok, msg = fsolve(residuals, u0, xtol=1e-14, full_output=True)
    assert ok == 1, msg
    assert max(abs(r) for r in residuals(u)) < 1e-9
    theta, lengths, k = unpack(u)
    phis = [theta]
    for i in range(m):
        phis.append(phis[-1] + (k[i] + k[i + 1]) / 2.0 * lengths[i])
    return [((phi * RHO) % 400.0) for phi in phis], lengths, k


def tangent_polygon(vertices, radii):
    v = np.array(vertices)
    elements = []
    current = v[0]
    for i in range(1, len(v) - 1):
        a = (v[i] - v[i - 1]) / np.linalg.norm(v[i] - v[i - 1])
        b = (v[i + 1] - v[i]) / np.linalg.norm(v[i + 1] - v[i])
        turn = np.arctan2(a[1] * b[0] - a[0] * b[1], a @ b)
        t = abs(radii[i]) * np.tan(abs(turn) / 2.0)
        start, end = v[i] - t * a, v[i] + t * b
        elements.append(("straight", current, np.linalg.norm(start - current), 0.0))
        elements.append(("arc", start, abs(radii[i]) * abs(turn), np.sign(turn) / abs(radii[i])))
        current = end
        print(f"  vertex {i}: turn {turn * RHO:.10f} gon, T = {t:.10f}")
    elements.append(("straight", current, np.linalg.norm(v[-1] - current), 0.0))
    return elements


def show_beam(title, **given):
    bearings, lengths, k = beam(BEAM, **given)
    print(title)
    print("  bearings at the points (gon):", ", ".join(f"{b:.8f}" for b in bearings))
    print("  lengths (m):", ", ".join(f"{l:.8f}" for l in lengths))
    print("  curvatures (1/m):", ", ".join(f"{c:.10f}" for c in k))


if __name__ == "__main__":
    show_beam("beam, free ends")
    show_beam("beam, start 80 gon and end 10 gon", start_bearing=80.0, end_bearing=10.0)
    print("tangent polygon (0,0) (100,0) (150,80) (250,60), radii 0 50 80 0")
    for kind, start, length, k in tangent_polygon([(0, 0), (100, 0), (150, 80), (250, 60)], [0, 50, 80, 0]):
        print(f"  {kind}: start ({start[0]:.10f}, {start[1]:.10f}) length {length:.10f} curvature {k:.10f}")
    print("closed square (0,0) (100,0) (100,100) (0,100) (0,0), radius 20 at every vertex")
    ring = [(0, 0), (100, 0), (100, 100), (0, 100), (0, 0), (100, 0)]
    for kind, start, length, k in tangent_polygon(ring, [20] * 6)[1:-1]:
        print(f"  {kind}: start ({start[0]:.10f}, {start[1]:.10f}) length {length:.10f} curvature {k:.10f}")
