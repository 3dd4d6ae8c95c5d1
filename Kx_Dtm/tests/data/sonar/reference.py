#!/usr/bin/python3
"""Fixtures and expected marks of the sonar point filter.

Writes soundings.csv (a 1 m grid with one spike 8 m high, a point 6 km from all others, three points within 0.5 m,
a point below and one above the height band) and lines.csv (three survey lines of equal easting 0.75 m apart, 0.75 m along each line, three spikes of 5 m),
then prints the marks, the groups' means and PSIGMA/HSIGMA of each fixture under the filter's rules:

  places: the points sorted by easting, then northing (then file order);
  nearest: the nearest unmarked point at a later place (forward) or, both ways, also at an earlier one, found here
           by scipy cKDTree; of equal distances the first met walking away from the place wins, forward first;
  heights -1/-2, isolated -3 (nearest farther than the maximum distance), slope outliers -4 (the rougher of two
  neighbours against its four nearest points), averaging groups 1, 2, ... (a point and every later unmarked point
  closer than the averaging distance).

Run: /usr/bin/python3 reference.py   (writes the CSV files beside it and prints the expected values)
"""
import math
import os

import numpy as np
from scipy.spatial import cKDTree

HERE = os.path.dirname(os.path.abspath(__file__))


def soundings():
    points = []
    for i in range(7):
        for j in range(7):
            z = 3.0 if (i, j) == (3, 3) else -5.0
            points.append((float(i), float(j), z))
    points.append((3.0, 6006.0, -5.0))        # 6 km from the grid's nearest point (3, 6)
    points.append((10.0, 3.0, -5.0))          # three points within 0.5 m
    points.append((10.3, 3.1, -5.2))
    points.append((10.1, 3.4, -5.1))
    points.append((15.0, 0.0, -150.0))        # below the band
    points.append((15.0, 2.0, 150.0))         # above the band
    return points


def lines():
    points = []
    for x in (0.0, 0.75, 1.5):
        for k in range(11):
            z = -3.0 - 0.01 * k
            if (x, k) in ((0.75, 4), (1.5, 10), (0.0, 7)):
                z += 5.0                      # spikes: 5 m over 0.75 m is more than 500 %
            points.append((x, 0.75 * k, z))
    return points


def write(name, points):
    with open(os.path.join(HERE, name), "w") as out:
        out.write("name,east,north,height\n")
        for n, (x, y, z) in enumerate(points, 1):
            out.write("%d,%.3f,%.3f,%.3f\n" % (n, x, y, z))


class Filter:
    def __init__(self, points):
        self.pts = np.array(points)
        self.order = sorted(range(len(points)), key=lambda k: (points[k][0], points[k][1], k))
        self.place_of = {k: p for p, k in enumerate(self.order)}
        self.marks = [0] * len(points)       # by place
        self.tree = cKDTree(self.pts[:, :2])

    def xy(self, place):
        k = self.order[place]
        return self.pts[k, 0], self.pts[k, 1]

    def z(self, place):
        return self.pts[self.order[place], 2]

    def nearest(self, p, both):
        x0, y0 = self.xy(p)
        _, found = self.tree.query([x0, y0], k=len(self.pts))
        best = None
        for k in np.atleast_1d(found):
            q = self.place_of[int(k)]
            if q == p or self.marks[q] != 0 or (not both and q < p):
                continue
            x, y = self.xy(q)
            dx, dy = x0 - x, y0 - y
            d = math.sqrt(dx * dx + dy * dy)
            key = (d, 0, q) if q > p else (d, 1, -q)
            if best is None or key < best[0]:
                best = (key, q, d)
        return (best[1], best[2]) if best else (-1, 1e20)

    def roughness(self, p, z):
        found = []
        for _ in range(4):
            q, d = self.nearest(p, True)
            if q < 0:
                break
            found.append((q, d))
            self.marks[q] = -4
        for q, _ in found:
            self.marks[q] = 0
        return sum(d for _, d in found), sum(abs(z - self.z(q)) for q, _ in found)

    def run(self, hmin=-100.0, hmax=100.0, amax=5000.0, smax=500.0, hdif=10.0, amin=1.0):
        n = len(self.order)
        for p in range(n):
            if self.z(p) < hmin:
                self.marks[p] = -1
            elif self.z(p) > hmax:
                self.marks[p] = -2
        for p in range(n):
            if self.marks[p] == 0:
                q, d = self.nearest(p, True)
                if q >= 0 and d > amax:
                    self.marks[p] = -3
        for p in range(n):
            if self.marks[p] != 0:
                continue
            t, u = self.nearest(p, False)
            if t < 0:
                continue
            jump = abs(self.z(t) - self.z(p))
            if jump > hdif or jump > u * smax / 100.0:
                di, hi = self.roughness(p, self.z(p))
                dt, ht = self.roughness(t, self.z(t))
                self.marks[p if hi * dt > ht * di else t] = -4
        groups = 0
        for p in range(n):
            if self.marks[p] != 0:
                continue
            while True:
                q, d = self.nearest(p, False)
                if q < 0 or not d < amin:
                    break
                if self.marks[p] == 0:
                    groups += 1
                    self.marks[p] = groups
                self.marks[q] = self.marks[p]
        return groups

    def report(self, title):
        groups = self.run()
        print(title)
        by_name = {self.order[p] + 1: m for p, m in enumerate(self.marks)}
        print("  marks:", ", ".join("{%d, %d}" % (k, m) for k, m in sorted(by_name.items()) if m != 0))
        for g in range(1, groups + 1):
            members = sorted(k for k, m in by_name.items() if m == g)
            xyz = self.pts[[k - 1 for k in members]]
            mean = xyz.mean(axis=0)
            n = len(members)
            pd = np.hypot(mean[0] - xyz[:, 0], mean[1] - xyz[:, 1])
            hd = mean[2] - xyz[:, 2]
            ps = math.sqrt((pd ** 2).sum() / (n * (n - 1)))
            hs = math.sqrt((hd ** 2).sum() / (n * (n - 1)))
            print("  group %d members %s mean %.6f %.6f %.6f PSIGMA %.8f HSIGMA %.8f" %
                  (g, members, mean[0], mean[1], mean[2], ps, hs))


if __name__ == "__main__":
    write("soundings.csv", soundings())
    write("lines.csv", lines())
    Filter(soundings()).report("soundings.csv")
    Filter(lines()).report("lines.csv")
