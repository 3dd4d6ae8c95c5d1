#!/usr/bin/env python3
"""The true curve of an alignment of straights, clothoids and arcs for the tests of the alignments drawn into a site
plan (Kx_Draw/tests/KxPlanAxesBuilderTest.cpp): clothoids by scipy.special.fresnel, arcs as exact circles, distances
to the curve by scipy (nearest point) and shapely (offsets), bulges and the apex of a vertical curve by numpy.

Usage:
  axis_plan.py FRAME ALIGNMENT QUERY [QUERY ...]
    FRAME      "X0 Y0 ROTATION N": the plan's origin in the world, its rotation (gon) and scale number (plan_frame.py).
    ALIGNMENT  "X Y HEADING S1 S2 K1 K2 [S1 S2 K1 K2 ...]": the start point, the start direction (radians,
               counter-clockwise from east) and the elements one after the other, each with its first and last
               station and its curvature at both ends, changing linearly along it (positive turns right).
  One line per query:
    "near U V"         the plan point's nearest station on the alignment and its distance to it in mm on paper.
    "sag U1 V1 U2 V2"  the largest distance in mm on paper of the curve between the nearest stations of the two
                       plan points from their chord.
    "offset U V"       the plan point's distance in metres (world) to the alignment, by shapely.
    "bulges"           tan(theta / 4) of every arc (constant curvature other than 0), negative for a right turn.
    "apex S Z GIN GOUT R"  the vertical curve of radius R (negative for a crest) rounding the gradient vertex at
                       station S and elevation Z between the grades GIN and GOUT (%): the station and elevation of
                       its apex (numpy's root of the rounding's slope) and its plan point on the alignment.

Exit code 2 when numpy, scipy or shapely cannot be imported, with the reason on stderr.
"""
import sys

from kx_numpy import np
from plan_frame import Frame

try:
    from scipy.optimize import minimize_scalar
    from scipy.special import fresnel
    from shapely.geometry import LineString, Point
except ImportError as error:  # pragma: no cover - depends on the machine
    sys.stderr.write("python3-scipy or python3-shapely is missing: %s" % error)
    sys.exit(2)


class Element:
    """Heading phi(u) = gamma + beta u + alpha u^2 along the length u from the element's start."""

    def __init__(self, start, heading, s1, s2, k1, k2):
        self.start, self.heading, self.s1, self.s2, self.k1, self.k2 = start, heading, s1, s2, k1, k2
        length = s2 - s1
        self.alpha = -(k2 - k1) / (2.0 * length)
        self.beta = -k1
        self.gamma = heading

    def points(self, u):
        """The points at the lengths u (array) as complex numbers x + i y."""
        u = np.asarray(u, dtype=np.float64)
        if abs(self.alpha) < 1e-15:
            if abs(self.beta) < 1e-15:
                return self.start + u * np.exp(1j * self.gamma)
            return self.start + (np.exp(1j * (self.beta * u + self.gamma)) - np.exp(1j * self.gamma)) / (1j * self.beta)
        # phi = alpha (u + m)^2 + gamma - alpha m^2; t = c (u + m) turns alpha (u + m)^2 into sign(alpha) pi t^2 / 2.
        m = self.beta / (2.0 * self.alpha)
        c = np.sqrt(2.0 * abs(self.alpha) / np.pi)
        sign = np.sign(self.alpha)
        s, cf = fresnel(c * (u + m))
        s0, c0 = fresnel(c * m)
        return self.start + np.exp(1j * (self.gamma - self.alpha * m * m)) / c * ((cf - c0) + 1j * sign * (s - s0))

    def end(self):
        length = self.s2 - self.s1
        return complex(self.points(length)), self.gamma + self.beta * length + self.alpha * length * length


class Alignment:
    def __init__(self, text):
        values = [float(v) for v in text.split()]
        point, heading = complex(values[0], values[1]), values[2]
        self.elements = []
        for i in range(3, len(values), 4):
            element = Element(point, heading, *values[i:i + 4])
            self.elements.append(element)
            point, heading = element.end()

    def first(self):
        return self.elements[0].s1

    def last(self):
        return self.elements[-1].s2

    def points(self, stations):
        stations = np.atleast_1d(np.asarray(stations, dtype=np.float64))
        result = np.empty(stations.shape, dtype=np.complex128)
        # Each station on the first element that ends at or behind it (the last one takes those beyond the end).
        ends = np.array([e.s2 for e in self.elements])
        owner = np.minimum(np.searchsorted(ends, stations, side="left"), len(self.elements) - 1)
        for i, e in enumerate(self.elements):
            result[owner == i] = e.points(stations[owner == i] - e.s1)
        return result

    def nearest(self, point):
        """The station of the nearest point of the curve to the world point and its distance (metres)."""
        target = complex(point[0], point[1])
        stations = np.arange(self.first(), self.last(), 0.05)
        stations = np.append(stations, self.last())
        best = stations[int(np.argmin(np.abs(self.points(stations) - target)))]
        # Searched as the shift from the best sample, so that the search's tolerance relative to its variable is
        # not one relative to the station; the squared distance is smooth at a point on the curve.
        low, high = max(self.first(), best - 0.1) - best, min(self.last(), best + 0.1) - best
        found = minimize_scalar(lambda t: abs(self.points(best + t)[0] - target) ** 2, bounds=(low, high),
                                method="bounded", options={"xatol": 1e-13})
        station = best + found.x
        return station, abs(self.points(station)[0] - target)

    def line(self, spacing):
        count = int(np.ceil((self.last() - self.first()) / spacing))
        z = self.points(np.linspace(self.first(), self.last(), count + 1))
        return LineString(np.column_stack([z.real, z.imag]))


def arc_bulges(alignment):
    """tan(theta / 4) of each arc, theta its signed turn (counter-clockwise positive)."""
    return [np.tan(-e.k1 * (e.s2 - e.s1) / 4.0) for e in alignment.elements if e.k1 == e.k2 and e.k1 != 0.0]


def apex(s, z, grade_in, grade_out, radius):
    """Station and elevation of the apex of the parabola z(x) = zA + g1 x + x^2 / (2 R) from the tangent point."""
    g1, g2 = grade_in / 100.0, grade_out / 100.0
    tangent = radius * (g2 - g1) / 2.0
    start = s - tangent
    rounding = np.polynomial.Polynomial([z - g1 * tangent, g1, 1.0 / (2.0 * radius)])
    roots = [r.real for r in rounding.deriv().roots() if abs(r.imag) < 1e-12 and 0.0 <= r.real <= 2.0 * tangent]
    if not roots:
        return None
    return start + roots[0], rounding(roots[0])


def answer(frame, alignment, query, shapes):
    words = query.split()
    if words[0] == "near":
        station, distance = alignment.nearest(frame.world(float(words[1]), float(words[2])))
        return "%.12f %.12g" % (station, distance * frame.mm_per_metre)
    if words[0] == "sag":
        a, b = frame.world(float(words[1]), float(words[2])), frame.world(float(words[3]), float(words[4]))
        s1, s2 = alignment.nearest(a)[0], alignment.nearest(b)[0]
        z = alignment.points(np.linspace(s1, s2, 201))
        chord = b - a
        cross = np.abs(chord[0] * (z.imag - a[1]) - chord[1] * (z.real - a[0])) / np.hypot(chord[0], chord[1])
        return "%.12g" % (cross.max() * frame.mm_per_metre)
    if words[0] == "offset":
        if "line" not in shapes:
            shapes["line"] = alignment.line(0.005)
        return "%.12f" % shapes["line"].distance(Point(*frame.world(float(words[1]), float(words[2]))))
    if words[0] == "bulges":
        return " ".join("%.15g" % b for b in arc_bulges(alignment))
    if words[0] == "apex":
        found = apex(*(float(v) for v in words[1:6]))
        if found is None:
            return "none"
        z = alignment.points(found[0])[0]
        u, v = frame.plan([z.real, z.imag])
        return "%.12f %.12f %.12f %.12f" % (found[0], found[1], u, v)
    raise SystemExit("unknown query: " + query)


def main(arguments):
    frame, alignment = Frame(arguments[0]), Alignment(arguments[1])
    shapes = {}
    for query in arguments[2:]:
        print(answer(frame, alignment, query, shapes))


if __name__ == "__main__":
    main(sys.argv[1:])
