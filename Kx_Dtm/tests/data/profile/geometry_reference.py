#!/usr/bin/env python3
"""Reference values of the profile geometry tests (KxProfileGeometryTest.cpp), computed with numpy.

Run:  /usr/bin/python3 geometry_reference.py > geometry_reference.txt

Alignments (x east, y north, bearings clockwise from north):
  straight  from (1000, 2000) bearing 50 gon, stationed from 0
  arc100    from (0, 0) bearing 0 gon, right turn of radius 100, stationed from 0
  arc10     from (0, 0) bearing 0 gon, right turn of radius 10, stationed from 0
A cross section at station s0 ties a point (a along, d offset) to the plan by the alignment point P and unit
tangent t at s0: P + d*(t_north, -t_east) + a*f*t with f = 1 - k*d when |f| > 0.01, else f = 1 (k the curvature).

Lines:
  T <alignment> <s0> <d> <a> <x> <y> <offset back> <along back>
  E <u> <interpolate> <extend> <found> <z>        elevations of the horizon in ELEVATION_POINTS
  P <u start> <distance> <found> <u> <z> <segment> points along the horizon in LINE_POINTS
  F <line> <first gradient> <direction> <last gradient> <direction>  grades at the ends of the lines in GRADE_LINES
  G <line> <segment> <gradient> <direction>      grades of segments 1.. (beyond the last: the last)
A gradient divides the elevation difference by the size of the horizontal one, no smaller than 1e-4; the
direction is the sign of the horizontal difference.
"""
import numpy as np

GON = 63.66197723


def alignment_point(name, s):
    """Plan point, unit tangent and curvature of the alignment at station s (closed form)."""
    if name == "straight":
        phi = 50.0 / GON
        t = np.array([np.sin(phi), np.cos(phi)])
        return np.array([1000.0, 2000.0]) + s * t, t, 0.0
    radius = {"arc100": 100.0, "arc10": 10.0}[name]
    theta = s / radius
    centre = np.array([radius, 0.0])
    point = centre + radius * np.array([-np.cos(theta), np.sin(theta)])
    return point, np.array([np.sin(theta), np.cos(theta)]), 1.0 / radius


def transform_cases():
    cases = [("straight", 30.0, 5.0, 0.0), ("straight", 30.0, -7.25, 2.5), ("straight", 0.0, 12.0, -3.0),
             ("arc100", 40.0, 10.0, 1.0), ("arc100", 40.0, 10.0, 0.0), ("arc100", 40.0, -20.0, 0.0),
             ("arc100", 40.0, -4.0, 2.0), ("arc100", 0.0, 3.5, -1.5), ("arc10", 5.0, 9.995, 1.0)]
    for name, s0, d, a in cases:
        p, t, k = alignment_point(name, s0)
        f = 1.0 - k * d
        along = a * f if abs(f) > 0.01 else a
        normal = np.array([t[1], -t[0]])
        q = p + d * normal + along * t
        back = np.array([normal @ (q - p), t @ (q - p)])
        print("T %s %.1f %.4f %.4f %.10f %.10f %.10f %.10f" % (name, s0, d, a, q[0], q[1], back[0], back[1]))


ELEVATION_POINTS = np.array([[-6.0, 101.2], [-2.5, 100.4], [0.0, 100.55], [4.0, 99.8], [9.0, 100.9]])


def elevation_cases():
    u, z = ELEVATION_POINTS[:, 0], ELEVATION_POINTS[:, 1]
    for value in [-6.0, -4.0, 0.0, 1.3, 3.999, 8.0, 9.0, -8.0, 12.5]:
        for extend in (0, 1):
            inside = u[0] <= value < u[-1]
            if inside:
                print("E %.4f 1 %d 1 %.10f" % (value, extend, np.interp(value, u, z)))
            elif extend:
                first = value < u[1]
                a, b = (0, 1) if first else (-2, -1)
                slope = (z[b] - z[a]) / (u[b] - u[a])
                print("E %.4f 1 %d 1 %.10f" % (value, extend, z[a] + slope * (value - u[a])))
            else:
                print("E %.4f 1 %d 0 0" % (value, extend))


LINE_POINTS = np.array([[-5.0, 10.0], [-1.0, 13.0], [2.0, 13.0], [6.0, 10.0]])


def along_line_cases():
    legs = np.diff(LINE_POINTS, axis=0)
    lengths = np.hypot(legs[:, 0], legs[:, 1])
    stations = np.concatenate([[0.0], np.cumsum(lengths)])
    for start, distance in [(-5.0, 2.5), (-5.0, 7.0), (2.0, 1.0), (-1.0, -3.0), (2.0, 20.0)]:
        s = stations[int(np.argmin(np.abs(LINE_POINTS[:, 0] - start)))] + distance
        if not 0.0 < s < stations[-1]:
            print("P %.4f %.4f 0 0 0 -1" % (start, distance))
            continue
        segment = int(np.searchsorted(stations, s, side="right") - 1)
        f = (s - stations[segment]) / lengths[segment]
        q = LINE_POINTS[segment] + f * legs[segment]
        print("P %.4f %.4f 1 %.10f %.10f %d" % (start, distance, q[0], q[1], segment))


GRADE_LINES = [np.array([[-5.0, 100.5], [-2.0, 100.2]]),
               np.array([[-5.0, 100.0], [-1.0, 101.0], [3.0, 100.0], [3.00001, 99.0]])]


def grade(du, dz):
    run = du if abs(du) >= 1e-4 else 1e-4
    return dz / abs(run), -1 if run < 0 else 1


def gradient_cases():
    for number, line in enumerate(GRADE_LINES):
        first = grade(line[0, 0] - line[1, 0], line[0, 1] - line[1, 1])
        last = grade(line[-1, 0] - line[-2, 0], line[-1, 1] - line[-2, 1])
        print("F %d %.10f %d %.10f %d" % (number, first[0], first[1], last[0], last[1]))
        du, dz = np.diff(line[:, 0]), np.diff(line[:, 1])
        for segment in range(1, len(line) + 2):
            k = min(segment, len(line) - 1) - 1
            g = grade(du[k], dz[k])
            print("G %d %d %.10f %d" % (number, segment, g[0], g[1]))


transform_cases()
elevation_cases()
along_line_cases()
gradient_cases()
