#!/usr/bin/python3
"""Reference values of the alignment intersection and area tests (KxAxisIntersectionsTest.cpp).

Alignments are chains of elements (length, start curvature, end curvature) with the curvature linear in the
station, laid from a start point and bearing (gon, clockwise from north; curvature positive for a right turn).
Points come from scipy.integrate.quad of (sin, cos) of the heading; crossings are scipy.optimize.brentq roots
of the signed distance of one offset line from the other element's offset line (straights and arcs there, so
that distance is exact); areas are shapely areas of the outline densified to 2 mm by five-point Gauss-Legendre
steps, closed by the chord back to the start.

Run: /usr/bin/python3 intersect_reference.py > intersect_values.txt
"""
import math

import numpy as np
from scipy.integrate import quad
from scipy.optimize import brentq
from shapely.geometry import Polygon

GON = math.pi / 200.0


class Element:
    def __init__(self, x, y, theta, s1, length, k1, k2):
        self.x, self.y, self.theta, self.s1, self.length, self.k1, self.k2 = x, y, theta, s1, length, k1, k2

    def heading(self, u):
        return self.theta + self.k1 * u + (self.k2 - self.k1) * u * u / (2.0 * self.length)

    def curvature(self, u):
        return self.k1 + (self.k2 - self.k1) * u / self.length

    def point(self, s, d=0.0):
        u = s - self.s1
        ex = quad(lambda v: math.sin(self.heading(v)), 0.0, u, epsabs=1e-13, epsrel=1e-13)[0]
        ny = quad(lambda v: math.cos(self.heading(v)), 0.0, u, epsabs=1e-13, epsrel=1e-13)[0]
        t = self.heading(u)
        return np.array([self.x + ex + d * math.cos(t), self.y + ny - d * math.sin(t)])

    def is_line(self):
        return abs(self.k1) < 1e-12 and abs(self.k2) < 1e-12

    def is_arc(self):
        return abs(self.k1 - self.k2) < 1e-12 and not self.is_line()


def chain(x, y, bearing, station, parts):
    elements = []
    theta = bearing * GON
    for length, k1, k2 in parts:
        e = Element(x, y, theta, station, length, k1, k2)
        elements.append(e)
        x, y = e.point(station + length)
        theta = e.heading(length)
        station += length
    return elements


def signed_distance(element, d, p):
    """Signed distance (right positive) of p from the element's offset line, and the element's station of the foot."""
    if element.is_line():
        t = np.array([math.sin(element.theta), math.cos(element.theta)])
        r = p - np.array([element.x, element.y])
        across = r[0] * t[1] - r[1] * t[0]
        return across - d, element.s1 + r @ t
    k = element.k1
    radius = 1.0 / k
    t = np.array([math.sin(element.theta), math.cos(element.theta)])
    centre = np.array([element.x, element.y]) + radius * np.array([t[1], -t[0]])
    r = p - centre
    dist = math.hypot(*r)
    # the offset line is the circle of radius |R - d| about the centre
    value = (abs(radius - d) - dist) * math.copysign(1.0, radius - d)
    start = np.array([element.x, element.y]) - centre
    angle = math.atan2(start[0] * r[1] - start[1] * r[0], start @ r)  # counter-clockwise from start
    return value, element.s1 - angle * radius


def crossings(a, da, b, db, step=0.25):
    found = []
    for ea in a:
        for eb in b:
            s = np.arange(ea.s1, ea.s1 + ea.length + step / 2, step)
            s[-1] = min(s[-1], ea.s1 + ea.length)
            values = [signed_distance(eb, db, ea.point(v, da))[0] for v in s]
            for i in range(len(s) - 1):
                if values[i] == 0.0 or values[i] * values[i + 1] < 0.0:
                    root = brentq(lambda v: signed_distance(eb, db, ea.point(v, da))[0], s[i], s[i + 1], xtol=1e-12)
                    other = signed_distance(eb, db, ea.point(root, da))[1]
                    if eb.s1 - 1e-9 <= other <= eb.s1 + eb.length + 1e-9:
                        found.append((root, other))
    return sorted(found)


def densified(elements, d, step=0.002):
    nodes, weights = np.polynomial.legendre.leggauss(5)
    points = [elements[0].point(elements[0].s1, d)]
    for e in elements:
        n = max(1, int(math.ceil(e.length / step)))
        edges = np.linspace(0.0, e.length, n + 1)
        mid, half = (edges[:-1] + edges[1:]) / 2.0, (edges[1:] - edges[:-1]) / 2.0
        u = mid[:, None] + half[:, None] * nodes[None, :]
        h = e.heading(u)
        dx = (np.sin(h) * weights).sum(axis=1) * half
        dy = (np.cos(h) * weights).sum(axis=1) * half
        x = e.x + np.concatenate([[0.0], np.cumsum(dx)])
        y = e.y + np.concatenate([[0.0], np.cumsum(dy)])
        t = e.heading(edges)
        pts = np.column_stack([x + d * np.cos(t), y - d * np.sin(t)])
        points.extend(pts[1:])
    return Polygon(points)


A = chain(1000.0, 2000.0, 50.0, 0.0, [(100.0, 0.0, 0.0), (60.0, 0.0, 1 / 200.0), (100.0, 1 / 200.0, 1 / 200.0)])
B = chain(1150.0, 1950.0, 0.0, 500.0, [(150.0, 0.0, 0.0), (150.0, -1 / 150.0, -1 / 150.0)])
LINE = ((1000.0, 2100.0), (1300.0, 2050.0))
C = chain(500.0, 500.0, 100.0, 0.0,
          [(80.0, 0.0, 0.0), (30.0, 0.0, 1 / 40.0), (60.0, 1 / 40.0, 1 / 40.0), (30.0, 1 / 40.0, 0.0), (50.0, 0.0, 0.0)])

print("# A x B: offset on A, offset on B, station on A, station on B")
for da, db in ((0.0, 0.0), (4.0, -3.0)):
    for sa, sb in crossings(A, da, B, db):
        print(f"{da} {db} {sa:.9f} {sb:.9f}")

print("# A x line: offset on A, station on A, distance along the line")
line_element = chain(*LINE[0], math.atan2(LINE[1][0] - LINE[0][0], LINE[1][1] - LINE[0][1]) / GON, 0.0,
                     [(math.dist(*LINE), 0.0, 0.0)])
for da in (0.0, -2.5):
    for sa, dist in crossings(A, da, line_element, 0.0):
        print(f"{da} {sa:.9f} {dist:.9f}")

print("# C closed by its chord: offset, area (m2), centroid east, north, perimeter (m)")
for d in (0.0, 2.5):
    polygon = densified(C, d)
    print(f"{d} {polygon.area:.6f} {polygon.centroid.x:.6f} {polygon.centroid.y:.6f} {polygon.length:.6f}")
