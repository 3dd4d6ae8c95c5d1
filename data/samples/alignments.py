#!/usr/bin/env python3
"""The true element ends of the sample job's alignments A1 and A2 (see README.md), independent of the suite: every
element is integrated from its curvature law alone (a curvature linear in the station), with Simpson's rule over
20000 steps per element, which is exact to far below 0.1 mm for these lengths.

With --setout: the true set-out points of A1's pavement book (the lane edges at 0, +-3.00 and +-3.15 m, square to
the alignment, at the stations 30, 135, 160 and 280 m) with the design height there: A1's gradient (the tangents
0.8 % and 1.1 % through 114.00 m at 0, the vertex 115.28 m at 160 and 117.26 m at 340, the sag parabola of radius
6000 m between 151 and 169) plus the rise of the book to the edge (-0.075 m, +0.045 m).

Conventions: x east, y north, bearings in gon clockwise from north, curvature positive for a right turn, offsets
positive to the right."""
import math
import sys

GON = math.pi / 200.0
A1_START = (385220.0, 5712500.0, 94.0)
A1_ELEMENTS = [(60, 0, 0), (45, 0, 1.0 / 500.0), (60, 1.0 / 500.0, 1.0 / 500.0), (45, 1.0 / 500.0, 0), (130, 0, 0)]
A2_START = (385555.0, 5712489.0, 200.0)
A2_ELEMENTS = [(110, 0, 0), (40, 1 / 40.0, 1 / 40.0)]


def along(x, y, bearing, length, k1, k2, upto, steps=20000):
    """The end point and bearing after `upto` metres of the element of `length` from (x, y, bearing)."""
    heading = bearing * GON

    def angle(u):
        return heading + k1 * u + (k2 - k1) * u * u / (2.0 * length)

    h = upto / steps
    sx = sy = 0.0
    for i in range(steps + 1):
        w = 1 if i in (0, steps) else (4 if i % 2 else 2)
        a = angle(i * h)
        sx += w * math.sin(a)
        sy += w * math.cos(a)
    return x + sx * h / 3.0, y + sy * h / 3.0, angle(upto) / GON


def run(x, y, bearing, elements, steps=20000):
    station = 0.0
    rows = []
    for length, k1, k2 in elements:
        x, y, bearing = along(x, y, bearing, length, k1, k2, length, steps)
        station += length
        rows.append((station, x, y, bearing))
    return rows


def position(start, elements, station, offset):
    """The plan point at the station and offset (positive: right of the alignment)."""
    x, y, bearing = start
    begin = 0.0
    for length, k1, k2 in elements:
        if station <= begin + length:
            x, y, bearing = along(x, y, bearing, length, k1, k2, station - begin)
            break
        x, y, bearing = along(x, y, bearing, length, k1, k2, length)
        begin += length
    t = bearing * GON
    return x + offset * math.cos(t), y - offset * math.sin(t)


def a1_gradient(station):
    if station <= 151.0:
        return 114.00 + 0.008 * station
    if station >= 169.0:
        return 115.28 + 0.011 * (station - 160.0)
    return 115.208 + 0.008 * (station - 151.0) + (station - 151.0) ** 2 / (2.0 * 6000.0)


def setout():
    edges = ((-3.15, 0.045), (-3.00, -0.075), (0.0, 0.0), (3.00, -0.075), (3.15, 0.045))
    for station in (30.0, 135.0, 160.0, 280.0):
        for offset, rise in edges:
            x, y = position(A1_START, A1_ELEMENTS, station, offset)
            print(f"A1 {station:6.1f} {offset:6.2f} {x:13.4f} {y:14.4f} {a1_gradient(station) + rise:10.5f}")


def main():
    if "--setout" in sys.argv[1:]:
        setout()
        return
    a1 = run(*A1_START, A1_ELEMENTS)
    a2 = run(*A2_START, A2_ELEMENTS)
    for name, rows in (("A1", a1), ("A2", a2)):
        for station, x, y, bearing in rows:
            print(f"{name} {station:9.4f} {x:15.4f} {y:15.4f} {bearing:12.7f}")


if __name__ == "__main__":
    main()
