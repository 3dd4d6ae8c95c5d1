#!/usr/bin/env python3
# Writes "hz_reference.txt": point, bearing and curvature along horizontal elements of every curvature law,
# computed from the geometry alone, for KxHzElementTest.
#   Clothoid from zero curvature (and arcs, straights): scipy.special.fresnel of the clothoid in its own frame,
#     turned onto the start tangent.
#   Every other law: its curvature k(u) integrated twice: heading by numpy.polyval of the antiderivative (or the
#     split sum of the two quadratic halves), position by scipy.integrate.quad of (sin, cos) of the bearing
#     (epsabs 1e-12, limit 200).
#   Cubic parabola over the arc length: x(s) by the given series, y = a x^3; vertex and a solved by scipy's
#     fsolve so that the signed curvature 6ax/(1 + 9a^2x^4)^1.5 meets k1 and k2 at the two ends.
#   Cubic parabola over the abscissa: y = b^3/(6A^2), A^2 = |1/k2 - 1/k1| L, laid from the end of zero curvature
#     (when that is the element's end, the curve is turned so that it leaves the start tangent); curvature
#     y''/(1 + y'^2)^1.5 signed as the element turns; numpy only.
#   Before and after an element: the end tangents extended (curvature 0).
# Units: metres, bearings in gon clockwise from north (radians x 63.66197723), curvature 1/m positive right.
# Lines:
#   element <name> <type> <x1> <y1> <phi1> <s1> <s2> <k1> <k2>
#   point <name> <station> <x> <y> <bearing> <curvature> <result 0/-1/-2>
# Run: /usr/bin/python3 hz_make_reference.py   (python3-numpy, python3-scipy)
from pathlib import Path

import numpy as np
from scipy.integrate import quad
from scipy.optimize import fsolve
from scipy.special import fresnel

HERE = Path(__file__).resolve().parent
GON = 63.66197723

ELEMENTS = [
    # name, type, x1, y1, phi1 (gon), s1, s2, k1, k2
    ("straight", 1, 0.0, 0.0, 100.0, 0.0, 100.0, 0.0, 0.0),
    ("arc", 1, 0.0, 0.0, 0.0, 0.0, 157.0796327, 0.01, 0.01),
    ("arcleft", 1, 1000.0, 2000.0, 350.0, 200.0, 260.0, -0.004, -0.004),
    ("clothoid", 1, 100.0, 200.0, 30.0, 500.0, 620.0, 0.0, 1.0 / 300.0),
    ("clothoidleft", 1, 0.0, 0.0, 250.0, 0.0, 80.0, 0.0, -0.01),
    ("clothoidout", 1, 0.0, 0.0, 0.0, 0.0, 60.0, 0.004, 0.001),
    ("sshape", 2, 10.0, 20.0, 80.0, 100.0, 190.0, -0.01, 0.02),
    ("ssame", 2, 0.0, 0.0, 0.0, 0.0, 100.0, 0.002, 0.01),
    ("sfirst", 3, 0.0, 0.0, 120.0, 0.0, 100.0, 0.0, 0.008),
    ("ssecond", 4, 0.0, 0.0, 120.0, 0.0, 100.0, 0.001, -0.006),
    ("bloss", 5, 50.0, 60.0, 10.0, 0.0, 100.0, 0.0, 0.005),
    ("blossout", 5, 0.0, 0.0, 300.0, 0.0, 120.0, -0.004, 0.0),
    ("cubicarc", 6, 0.0, 0.0, 100.0, 0.0, 100.0, 0.0, 0.005),
    ("cubicarcout", 6, 0.0, 0.0, 0.0, 0.0, 90.0, -0.004, -0.0005),
    ("cubic", 7, 0.0, 0.0, 100.0, 0.0, 100.0, 0.0, 0.004),
    ("cubicout", 7, 20.0, 30.0, 50.0, 0.0, 100.0, 0.004, 0.0),
    ("cubicleftout", 7, 0.0, 0.0, 0.0, 0.0, 80.0, -0.005, 0.0),
]


def tangent(bearing_gon):
    r = bearing_gon / GON
    return np.array([np.sin(r), np.cos(r)])


def right_normal(bearing_gon):
    r = bearing_gon / GON
    return np.array([np.cos(r), -np.sin(r)])


def heading_function(kind, k1, k2, length):
    """The change of bearing (radians) and the curvature at u from the start."""
    c = k2 - k1
    if kind == 1 or abs(c) < 1e-9:
        return (lambda u: k1 * u + c * u * u / (2 * length)), (lambda u: k1 + c * u / length)
    if kind == 3:
        return (lambda u: k1 * u + c * u**3 / (3 * length**2)), (lambda u: k1 + c * u * u / length**2)
    if kind == 4:
        return (lambda u: k1 * u + c * u * u / length - c * u**3 / (3 * length**2)), (
            lambda u: k1 + 2 * c * u / length - c * u * u / length**2)
    if kind == 5:
        d = c / length**2
        e = -c / (2 * length**3)
        return (lambda u: k1 * u + d * u**3 + e * u**4), (lambda u: k1 + 3 * d * u * u + 4 * e * u**3)
    if kind == 2:
        if abs(k1) > 1e-9 and abs(k2) > 1e-9 and k1 * k2 < 0:
            g = length * k1 / (k1 - k2)
            h = 0.0
        else:
            g = length / 2
            h = (k1 + k2) / 2
        first_h, first_k = heading_function(3, k1, h, g)
        second_h, second_k = heading_function(4, h, k2, length - g)
        return (lambda u: first_h(u) if u <= g else first_h(g) + second_h(u - g)), (
            lambda u: first_k(u) if u <= g else second_k(u - g))
    raise ValueError(kind)


def integrated(kind, x1, y1, phi1, s1, s2, k1, k2, s):
    length = s2 - s1
    heading, curvature = heading_function(kind, k1, k2, length)
    u = s - s1
    phi0 = phi1 / GON
    if kind == 2:
        g = length * k1 / (k1 - k2) if (abs(k1) > 1e-9 and abs(k2) > 1e-9 and k1 * k2 < 0) else length / 2
        pieces = [0.0] + ([g] if 0 < g < u else []) + [u]
    else:
        pieces = [0.0, u]
    e = n = 0.0
    for a, b in zip(pieces[:-1], pieces[1:]):
        e += quad(lambda t: np.sin(phi0 + heading(t)), a, b, epsabs=1e-12, epsrel=1e-13, limit=200)[0]
        n += quad(lambda t: np.cos(phi0 + heading(t)), a, b, epsabs=1e-12, epsrel=1e-13, limit=200)[0]
    return np.array([x1 + e, y1 + n]), phi1 + heading(u) * GON, curvature(u)


def clothoid_from_zero(x1, y1, phi1, s1, s2, k1, k2, s):
    """Clothoid with k1 = 0 (or a straight or an arc) in closed form."""
    length = s2 - s1
    u = s - s1
    if abs(k2 - k1) < 1e-9:
        k = k1
        if abs(k) < 1e-12:
            return np.array([x1, y1]) + u * tangent(phi1), phi1, 0.0
        r = 1 / k
        centre = np.array([x1, y1]) + r * right_normal(phi1)
        phi = phi1 + u * k * GON
        return centre - r * right_normal(phi), phi, k
    assert abs(k1) < 1e-12
    a2 = length / abs(k2)  # A^2
    sign = 1.0 if k2 > 0 else -1.0
    scale = np.sqrt(np.pi * a2)
    sf, cf = fresnel(u / scale)
    along = scale * cf
    lateral = sign * scale * sf
    point = np.array([x1, y1]) + along * tangent(phi1) + lateral * right_normal(phi1)
    return point, phi1 + sign * u * u / (2 * a2) * GON, k2 * u / length


def cubic_arc_x(a, s):
    c = (a * s * s) ** 2
    return s * (1 - 0.9 * c + 5.175 * c**2 - 43.1948 * c**3 + 426.0564 * c**4)


def cubic_arc(x1, y1, phi1, s1, s2, k1, k2, s):
    """Closed form y = a x^3 with x from the arc length t from the vertex; vertex h and a solved by fsolve."""
    state = 1.0 if abs(k2) > abs(k1) else -1.0   # +1: arc length s - h grows along the element
    h0 = (s1 * k2 - s2 * k1) / (k2 - k1)

    def arc(vertex, station):
        return state * (station - vertex)

    def frame_curvature(a, t):
        # Counter-clockwise curvature of y = a x^3 at x, the frame's y axis to the left of its x axis.
        x = cubic_arc_x(a, t)
        return 6 * a * x / (1 + 9 * a * a * x**4) ** 1.5

    def signed_curvature(a, t):
        # Travelling with growing t (state +1) a counter-clockwise bend is a left turn: negative.
        return -state * frame_curvature(a, t)

    def equations(v):
        vertex, a = v
        return [signed_curvature(a, arc(vertex, s1)) - k1, signed_curvature(a, arc(vertex, s2)) - k2]

    sharp_k, sharp_s = (k2, s2) if state > 0 else (k1, s1)
    a0 = -state * sharp_k / (6 * abs(arc(h0, sharp_s)))
    vertex, a = fsolve(equations, [h0, a0], xtol=1e-14)
    assert max(abs(np.array(equations([vertex, a])))) < 1e-10

    def frame_point(t):
        x = cubic_arc_x(a, t)
        psi = np.arctan(3 * a * x * x)
        return np.array([x, a * x**3]), state * np.array([np.cos(psi), np.sin(psi)])

    p0, travel0 = frame_point(arc(vertex, s1))
    p, travel = frame_point(arc(vertex, s))
    cross = lambda u, v: u[0] * v[1] - u[1] * v[0]
    # Bearings run clockwise, frame angles counter-clockwise.
    turn = -np.arctan2(cross(travel0, travel), travel0 @ travel)
    d = p - p0
    along = d @ travel0
    lateral = -cross(travel0, d)
    point = np.array([x1, y1]) + along * tangent(phi1) + lateral * right_normal(phi1)
    return point, phi1 + turn * GON, signed_curvature(a, arc(vertex, s))


def cubic_abscissa(x1, y1, phi1, s1, s2, k1, k2, s):
    """y = b^3/(6A^2) over the abscissa b from the end of zero (or the smaller) curvature."""
    length = s2 - s1
    rho1 = 1 / k1 if k1 else 0.0
    rho2 = 1 / k2 if k2 else 0.0
    a2 = abs(rho2 - rho1) * length
    sigma = 1.0 if (rho1 > 0 or rho2 > 0) else -1.0
    def y(b):
        return b**3 / (6 * a2)
    def curvature(b):
        return sigma * (b / a2) / (1 + (b * b / (2 * a2)) ** 2) ** 1.5
    if abs(rho1) <= abs(rho2):
        b = s - s1
        point = np.array([x1, y1]) + b * tangent(phi1) + sigma * y(b) * right_normal(phi1)
        return point, phi1 + sigma * np.arctan(b * b / (2 * a2)) * GON, curvature(b)
    # Laid from the end: the parabola's origin at the end, its axis back along the abscissa; the frame is turned
    # so that the travel direction at the start (b = L) is phi1.
    b = s2 - s
    q = np.array([b, -sigma * y(b)])          # reversed path in (axis, right) coordinates
    qL = np.array([length, -sigma * y(length)])
    travel = np.array([-1.0, sigma * length**2 / (2 * a2)])
    travel /= np.linalg.norm(travel)
    d = q - qL
    along = d @ travel
    lateral = travel[0] * d[1] - travel[1] * d[0]
    point = np.array([x1, y1]) + along * tangent(phi1) + lateral * right_normal(phi1)
    total = np.arctan(length**2 / (2 * a2))
    return point, phi1 + sigma * (total - np.arctan(b * b / (2 * a2))) * GON, curvature(b)


def on_element(kind, params, s):
    x1, y1, phi1, s1, s2, k1, k2 = params
    if kind == 6 and abs(k2 - k1) >= 1e-9:
        return cubic_arc(*params, s)
    if kind == 7 and abs(k2 - k1) >= 1e-9:
        return cubic_abscissa(*params, s)
    same = abs(k2 - k1) < 1e-9
    if same or (kind == 1 and abs(k1) < 1e-12):
        # Straights and arcs under any law, clothoids from zero curvature.
        return clothoid_from_zero(*params, s)
    return integrated(kind, *params, s)


def evaluate(kind, params, s):
    x1, y1, phi1, s1, s2, k1, k2 = params
    if s < s1 - 0.001:
        return np.array([x1, y1]) - (s1 - s) * tangent(phi1), phi1, 0.0, -1
    if s > s2 + 0.001:
        end, phi2, _ = on_element(kind, params, s2)
        return end + (s - s2) * tangent(phi2), phi2, 0.0, -2
    point, phi, k = on_element(kind, params, s)
    return point, phi, k, 0


def main():
    lines = ["# Written by hz_make_reference.py (numpy, scipy.special.fresnel, scipy.integrate.quad, scipy.optimize.fsolve);",
             "# element <name> <type> <x1> <y1> <phi1 gon> <s1> <s2> <k1> <k2>; point <name> <s> <x> <y> <bearing gon> <k> <result>"]
    for name, kind, *params in ELEMENTS:
        x1, y1, phi1, s1, s2, k1, k2 = params
        lines.append(f"element {name} {kind} {x1:.6f} {y1:.6f} {phi1:.9f} {s1:.7f} {s2:.7f} {k1:.12g} {k2:.12g}")
        length = s2 - s1
        stations = [s1 - 10.0, s1, s1 + 0.25 * length, s1 + 0.5 * length, s1 + 0.8 * length, s2, s2 + 15.0]
        for s in stations:
            point, phi, k, result = evaluate(kind, params, s)
            phi = phi % 400.0
            lines.append(f"point {name} {s:.7f} {point[0]:.9f} {point[1]:.9f} {phi:.10f} {k:.12g} {result}")
    (HERE / "hz_reference.txt").write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
