#!/usr/bin/python3
"""Writes the REB alignment fixtures (data types 040, 050, 021 with the name record 00) and a VESTRA S40 file from
their column tables, with the main points of two element chains computed here.

Chains (straight, clothoid, arc, clothoid, straight), stations from 1000 m:
  alignment 1: start (3500123.456, 5800234.567), direction 50 gon, straight 100 m, clothoid A 120 to radius 300
               (48 m), arc radius 300 (80 m), clothoid A 120 back to a straight (48 m), straight 60 m; turning right.
  alignment 2: start (3500500.000, 5800100.000), direction 120 gon, straight 50 m, clothoid A 100 to radius -250
               (40 m), arc radius -250 (70 m), clothoid A 100 (40 m), straight 30 m; turning left.
The clothoid points come from scipy.special.fresnel: a clothoid of parameter A reaches, after the length l, the point
x = A sqrt(pi) C(t), y = A sqrt(pi) S(t) with t = l / (A sqrt(pi)) in the frame of its start tangent (y towards the
curve) and turns by l^2 / (2 A^2); the arc centres come from numpy (start point + R times the unit normal). Every
point is checked against a numerical integration of the heading (scipy.integrate.quad) to 1e-9 m.

Data type 040 (80 columns): 1-3 "040", 4-5 number with leading zero, 6-15 station (######.###), 16-23 distance from
the previous main point (####.###), 24-35 radius (#######.####), 36-44 clothoid parameter of the element that starts
there, negative when the curvature falls in magnitude (#####.###), 45-56 direction in gon (####.#######), 57-68
easting (########.###), 69-80 northing (########.###); the end record (distance = last length, A "0.000") and the
closing record (distance "0.000"). Without any "." from column 6 the same values as integers: mm, radius 0.1 mm,
direction 1e-7 gon.
Data type 021 (35 columns): 1-3 "021", 4-5 number, 6-15 station, 16-23 elevation, 24-33 rounding radius, 34 blank,
35 "0"; with "." in metres, else whole mm.
Data type 050 (80 columns, integers in mm): 1-2 "50", 10-18 start station, 22-30 end station, 31-40 radius, 41-50
clothoid parameter, 51-60 easting, 61-70 northing, 71-80 direction in 1e-7 gon; the records after the first end at
column 50 (the reader chains them); the closing record "50", end station, end station + 1 mm, radius, "0000" in
47-50.
Name record: "00", blanks, the name from column 21.
VESTRA S40 (84 columns): 1-3 record type 140, 4-8 number, 9-20 station, 21-32 radius, 33 transition kind, 34-45
clothoid parameter, 46-58 direction in radians, 59-72 easting, 73-84 northing; a field with "." in metres (radians),
else station, A, easting, northing in mm, radius in 0.1 mm, direction in 1e-7 rad.

Lines end with CR LF. Run from this folder with numpy and scipy: /usr/bin/python3 make_reb_fixtures.py; it prints the main points that the tests
hold as their expected values.
"""

from decimal import Decimal, ROUND_HALF_UP
import math
import os

import numpy as np
from scipy.integrate import quad
from scipy.special import fresnel

HERE = os.path.dirname(os.path.abspath(__file__))
GON = math.pi / 200.0


def unit(phi_gon):
    """The unit tangent (east, north) of a direction in gon, clockwise from north."""
    return np.array([math.sin(phi_gon * GON), math.cos(phi_gon * GON)])


def right(phi_gon):
    """The unit normal to the right of the direction."""
    return np.array([math.cos(phi_gon * GON), -math.sin(phi_gon * GON)])


def clothoid_local(a, length):
    """The standard clothoid (curvature from 0 growing) after `length`: along and across its start tangent."""
    scale = a * math.sqrt(math.pi)
    s, c = fresnel(length / scale)
    return scale * c, scale * s


def integrate(start, phi, k1, k2, length):
    """The end point of an element of linear curvature by numerical integration of its heading (the check)."""
    def heading(u):
        return phi * GON + k1 * u + (k2 - k1) * u * u / (2.0 * length)
    east = quad(lambda u: math.sin(heading(u)), 0.0, length, epsabs=1e-12, epsrel=1e-13)[0]
    north = quad(lambda u: math.cos(heading(u)), 0.0, length, epsabs=1e-12, epsrel=1e-13)[0]
    return start + np.array([east, north])


def chain(start, phi, station, straight1, a, radius, arc, straight2):
    """The main points (station, radius, signed A, direction, point) of straight, clothoid, arc, clothoid,
    straight; radius signed (negative: turning left). The end point closes the list."""
    side = 1.0 if radius > 0 else -1.0
    r = abs(radius)
    lc = a * a / r
    tau = lc / (2.0 * r) / GON  # gon
    points = []
    p = np.array(start, dtype=float)
    # straight
    points.append((station, 0.0, 0.0, phi, p.copy()))
    p = p + straight1 * unit(phi)
    station += straight1
    # entry clothoid
    points.append((station, 0.0, a, phi, p.copy()))
    x, y = clothoid_local(a, lc)
    q = p + x * unit(phi) + side * y * right(phi)
    assert np.linalg.norm(q - integrate(p, phi, 0.0, side / r, lc)) < 1e-9
    p, phi, station = q, phi + side * tau, station + lc
    # arc
    points.append((station, radius, 0.0, phi, p.copy()))
    centre = p + side * r * right(phi)
    turn = arc / r / GON
    phi_end = phi + side * turn
    q = centre - side * r * right(phi_end)
    assert abs(np.linalg.norm(q - centre) - r) < 1e-9
    assert np.linalg.norm(q - integrate(p, phi, side / r, side / r, arc)) < 1e-9
    p, phi, station = q, phi_end, station + arc
    # exit clothoid: the entry clothoid run backwards from the end point
    points.append((station, radius, -a, phi, p.copy()))
    phi_end = phi + side * tau
    q = p + x * unit(phi_end) - side * y * right(phi_end)
    assert np.linalg.norm(q - integrate(p, phi, side / r, 0.0, lc)) < 1e-9
    p, phi, station = q, phi_end, station + lc
    # straight
    points.append((station, 0.0, 0.0, phi, p.copy()))
    p = p + straight2 * unit(phi)
    station += straight2
    points.append((station, 0.0, 0.0, phi, p.copy()))
    return points


def dec(value, decimals):
    return Decimal(repr(float(value))).quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP)


def fixed(value, width, decimals):
    """The value right-aligned in `width` places with `decimals` decimals and "." (mask "###.##")."""
    text = format(dec(value, decimals), "f")
    if text.startswith("-") and Decimal(text) == 0:
        text = text[1:]
    assert len(text) <= width, (value, width)
    return text.rjust(width)


def whole(value, scale, width):
    """The value times the scale as a whole number right-aligned in `width` places."""
    text = str(int(dec(value * scale, 0)))
    if text == "-0":
        text = "0"
    assert len(text) <= width, (value, width)
    return text.rjust(width)


def record_040(number, station, distance, radius, a, phi, p, integers):
    if integers:
        fields = [whole(station, 1000, 10), whole(distance, 1000, 8), whole(radius, 10000, 12),
                  whole(a, 1000, 9), whole(phi, 1e7, 12), whole(p[0], 1000, 12), whole(p[1], 1000, 12)]
    else:
        fields = [fixed(station, 10, 3), fixed(distance, 8, 3), fixed(radius, 12, 4), fixed(a, 9, 3),
                  fixed(phi, 12, 7), fixed(p[0], 12, 3), fixed(p[1], 12, 3)]
    line = "040%02d" % number + "".join(fields)
    assert len(line) == 80
    return line


def records_040(number, points, integers):
    lines = []
    previous = points[0][0]
    for i, (station, radius, a, phi, p) in enumerate(points):
        last = i == len(points) - 1
        distance = 0.0 if i == 0 else station - previous
        lines.append(record_040(number, station, distance, radius, a, phi, p, integers))
        if last:
            lines.append(record_040(number, station, 0.0, radius, a, phi, p, integers))
        previous = station
    return lines


def record_021(number, station, elevation, radius, integers):
    if integers:
        body = whole(station, 1000, 10) + whole(elevation, 1000, 8) + whole(radius, 1000, 10)
    else:
        body = fixed(station, 10, 3) + fixed(elevation, 8, 3) + fixed(radius, 10, 3)
    line = "021%02d" % number + body + " 0"
    assert len(line) == 35
    return line


def name_record(name):
    return ("00" + " " * 18 + name).rstrip()


def record_050(s1, s2, radius, a, phi=None, p=None):
    line = "50" + " " * 7 + whole(s1, 1000, 9) + " " * 3 + whole(s2, 1000, 9) + whole(radius, 1000, 10)
    line += whole(abs(a), 1000, 10)
    if p is not None:
        line += whole(p[0], 1000, 10) + whole(p[1], 1000, 10) + whole(phi, 1e7, 10)
        assert len(line) == 80
    return line


def records_050(points):
    lines = []
    for i in range(len(points) - 1):
        station, radius, a, phi, p = points[i]
        end = points[i + 1][0]
        full = i == 0
        lines.append(record_050(station, end, radius, a, phi if full else None, p if full else None))
    return lines


def record_s40(number, station, radius, kind, a, phi, p, integers):
    rad = phi * GON
    if integers:
        fields = [whole(station, 1000, 12), whole(radius, 10000, 12), kind, whole(a, 1000, 12),
                  whole(rad, 1e7, 13), whole(p[0], 1000, 14), whole(p[1], 1000, 12)]
    else:
        fields = [fixed(station, 12, 4), fixed(radius, 12, 4), kind, fixed(a, 12, 4), fixed(rad, 13, 10),
                  fixed(p[0], 14, 4), fixed(p[1], 12, 4)]
    line = "140" + str(number).rjust(5) + "".join(fields)
    assert len(line) == 84, len(line)
    return line


def write(name, lines):
    with open(os.path.join(HERE, name), "w", newline="") as out:
        out.write("".join(line + "\r\n" for line in lines))


RIGHT = chain((3500123.456, 5800234.567), 50.0, 1000.0, 100.0, 120.0, 300.0, 80.0, 60.0)
LEFT = chain((3500500.000, 5800100.000), 120.0, 1000.0, 50.0, 100.0, -250.0, 70.0, 30.0)
GRADIENT = [(1000.0, 100.0, 0.0), (1150.0, 103.0, 5000.0), (1336.0, 101.5, 0.0)]
GRADIENT_2 = [(1000.0, 80.0, 0.0), (1190.0, 82.0, 0.0)]


def main():
    for integers, name in ((False, "chain_point.d40"), (True, "chain_integer.d40")):
        lines = records_040(1, RIGHT, integers)
        lines += [record_021(1, *v, integers) for v in GRADIENT]
        lines += records_040(2, LEFT, integers)
        write(name, lines)
    # Name records, a comment line and the gradient in a separate file of the same base name.
    write("named.D40", ["** written from the column tables", name_record("Achse Nord")] + records_040(1, RIGHT, False)
          + [name_record("Gleis 3")] + records_040(2, LEFT, False))
    write("named.021", [name_record("Achse Nord")] + [record_021(1, *v, False) for v in GRADIENT])
    # The records of number 1 in two runs.
    write("two_runs.d40", records_040(1, RIGHT[:3], False) + records_040(2, LEFT, False)
          + records_040(1, RIGHT[2:], False))
    # A gradient file of two alignment numbers, in whole mm.
    write("gradients.d21", [record_021(1, *v, True) for v in GRADIENT] + [record_021(2, *v, True) for v in GRADIENT_2])
    # The curvature band of the right chain without its last straight, which so ends in a clothoid.
    band = RIGHT[:5]
    last_station = band[-1][0]
    write("band.d50", [name_record("Band")] + records_050(band)
          + ["50" + " " * 7 + whole(last_station, 1000, 9) + " " * 3 + whole(last_station + 0.001, 1000, 9)
             + whole(0.0, 1000, 10) + " " * 6 + "0000"])
    # S40: alignment 1 in metres with "S" at the end of its entry clothoid, alignment 2 in integers.
    s40 = []
    for number, points, integers in ((1, RIGHT, False), (2, LEFT, True)):
        for i, (station, radius, a, phi, p) in enumerate(points):
            kind = "S" if number == 1 and i == 2 else " "
            s40.append(record_s40(number, station, radius, kind, a, phi, p, integers))
    write("chain.s40", s40)
    for label, points in (("right", RIGHT), ("left", LEFT)):
        print(label)
        for station, radius, a, phi, p in points:
            print("    {%.3f, %.7f, %.6f, %.6f}," % (station, phi, p[0], p[1]))


if __name__ == "__main__":
    main()
