#!/usr/bin/env python3
# Writes "vt_reference.txt": the rounded gradient of four test gradients computed from the geometry alone, for
# KxVtElementTest and KxAxisGradientTest.
#   Parabola: the vertical curve of length 2T (T = |g1 - g2| / 200 * R) from the tangent point V - T,
#     z = z_T + g1 x + (g2 - g1) / (2 L) x^2 (numpy polyval); it lies b^2 / (2R) off the straight at b from its end.
#   Circle: the circle of radius R touching both straights, its centre solved from the two offset lines
#     (numpy.linalg.solve), its tangent points the feet of the centre on the straights, z = zc +- sqrt(R^2 - dx^2).
#   Lengths in space: scipy.integrate.quad of sqrt(1 + z'^2) (limit 200, epsabs 1e-10).
# Lines (metres, grades in percent):
#   gradient <name> <circular 0/1> <n> then n vertices "station elevation radius" (radius 0 at the ends)
#   elev <name> <station> <elevation> <grade>
#   tangent <name> <vertex> <horizontal distance to the tangent point before> <after>
#   apex <name> <vertex> <station> <elevation> <+1 high, -1 low, 0 none>
#   length <name> <element> <station> <length in space from the element's start to the station>
#   vertex <name> <vertex> <station1> <elevation1> <station2> <elevation2> <signed radius> <station> <elevation>
# Run: /usr/bin/python3 vt_make_reference.py   (python3-numpy, python3-scipy)
from pathlib import Path

import numpy as np
from scipy.integrate import quad

HERE = Path(__file__).resolve().parent

GRADIENTS = {
    # name: (circular, [(station, elevation, radius at the vertex)])
    "para": (0, [(0.0, 100.0, 0.0), (100.0, 102.0, 2000.0), (200.0, 101.0, 1500.0), (300.0, 104.0, 0.0)]),
    "circ": (1, [(0.0, 100.0, 0.0), (100.0, 102.0, 2000.0), (200.0, 101.0, 1500.0), (300.0, 104.0, 0.0)]),
    "steep": (1, [(0.0, 50.0, 0.0), (100.0, 58.0, 500.0), (200.0, 52.0, 0.0)]),
    "steeppara": (0, [(0.0, 50.0, 0.0), (100.0, 58.0, 500.0), (200.0, 52.0, 0.0)]),
}


class Rounding:
    """The rounding at one vertex: its tangent points and its elevation and slope (dz/dx) between them."""

    def __init__(self, circular, before, vertex, after, radius):
        s0, z0 = before
        sv, zv = vertex
        s2, z2 = after
        self.g1 = (zv - z0) / (sv - s0)
        self.g2 = (z2 - zv) / (s2 - sv)
        self.crest = self.g2 < self.g1
        self.circular = circular
        self.r = radius
        if circular:
            t1 = np.array([1.0, self.g1]) / np.hypot(1.0, self.g1)
            t2 = np.array([1.0, self.g2]) / np.hypot(1.0, self.g2)
            n1 = np.array([-t1[1], t1[0]])  # upward normals
            n2 = np.array([-t2[1], t2[0]])
            side = -1.0 if self.crest else 1.0  # the centre lies below a crest, above a sag
            v = np.array([sv, zv])
            c = np.linalg.solve(np.array([n1, n2]), np.array([n1 @ v + side * radius, n2 @ v + side * radius]))
            self.centre = c
            self.a = v + t1 * ((c - v) @ t1)
            self.b = v + t2 * ((c - v) @ t2)
        else:
            t = abs(self.g1 - self.g2) / 2.0 * radius
            self.length = 2.0 * t
            self.a = np.array([sv - t, zv - self.g1 * t])
            self.b = np.array([sv + t, zv + self.g2 * t])
            # z(x') = a_z + g1 x' + (g2 - g1) / (2 L) x'^2
            self.poly = np.array([(self.g2 - self.g1) / (2.0 * self.length), self.g1, self.a[1]])

    def inside(self, s):
        return self.a[0] < s < self.b[0]

    def z(self, s):
        if not self.circular:
            return np.polyval(self.poly, s - self.a[0])
        dx = s - self.centre[0]
        root = np.sqrt(self.r**2 - dx**2)
        return self.centre[1] + (root if self.crest else -root)

    def slope(self, s):
        if not self.circular:
            return np.polyval(np.polyder(self.poly), s - self.a[0])
        dx = s - self.centre[0]
        root = np.sqrt(self.r**2 - dx**2)
        return -dx / root if self.crest else dx / root

    def apex(self):
        if self.g1 * self.g2 >= 0.0:
            return None
        s = self.centre[0] if self.circular else self.a[0] - self.g1 * self.length / (self.g2 - self.g1)
        return s, self.z(s), 1 if self.crest else -1


def profile(circular, vertices):
    roundings = [None] * len(vertices)
    for i in range(1, len(vertices) - 1):
        roundings[i] = Rounding(circular, vertices[i - 1][:2], vertices[i][:2], vertices[i + 1][:2], vertices[i][2])

    def z_and_slope(s):
        for r in roundings:
            if r is not None and r.inside(s):
                return r.z(s), r.slope(s)
        k = max(i for i in range(len(vertices) - 1) if vertices[i][0] <= s) if s >= vertices[0][0] else 0
        k = min(k, len(vertices) - 2)
        (sa, za, _), (sb, zb, _) = vertices[k], vertices[k + 1]
        g = (zb - za) / (sb - sa)
        return za + g * (s - sa), g

    return roundings, z_and_slope


def main():
    out = []
    for name, (circular, vertices) in GRADIENTS.items():
        out.append(f"gradient {name} {circular} {len(vertices)}")
        for s, z, r in vertices:
            out.append(f"  {s:.6f} {z:.6f} {r:.6f}")
        roundings, z_and_slope = profile(circular, vertices)
        # Stations before, inside and after every rounding, on the vertices and at the tangent points' sides.
        stations = set(np.linspace(vertices[0][0], vertices[-1][0], 31))
        for i, r in enumerate(roundings):
            if r is None:
                continue
            sv = vertices[i][0]
            stations.update([r.a[0] - 0.5, r.a[0] + 0.5, sv - 10.0, sv, sv + 10.0, r.b[0] - 0.5, r.b[0] + 0.5])
            out.append(f"tangent {name} {i} {sv - r.a[0]:.10f} {r.b[0] - sv:.10f}")
            apex = r.apex()
            if apex:
                out.append(f"apex {name} {i} {apex[0]:.10f} {apex[1]:.10f} {apex[2]}")
            else:
                out.append(f"apex {name} {i} {sv:.10f} {r.z(sv) if r.inside(sv) else vertices[i][1]:.10f} 0")
            sign = -1.0 if r.crest else 1.0
            out.append(f"vertex {name} {i} {r.a[0]:.10f} {r.a[1]:.10f} {r.b[0]:.10f} {r.b[1]:.10f} "
                       f"{sign * r.r:.6f} {sv:.10f} {vertices[i][1]:.10f}")
        for s in sorted(stations):
            z, g = z_and_slope(s)
            out.append(f"elev {name} {s:.6f} {z:.10f} {100.0 * g:.10f}")
        for e in range(len(vertices) - 1):
            s1, s2 = vertices[e][0], vertices[e + 1][0]
            marks = [roundings[e].b[0] if roundings[e] else s1, roundings[e + 1].a[0] if roundings[e + 1] else s2]
            for s in [s1 + 5.0, marks[0], (s1 + s2) / 2.0, marks[1], s2 - 5.0, s2]:
                points = [p for p in marks if s1 < p < s]
                length = quad(lambda x: np.sqrt(1.0 + z_and_slope(x)[1] ** 2), s1, s, points=points or None,
                              limit=200, epsabs=1e-10)[0]
                out.append(f"length {name} {e} {s:.10f} {length:.10f}")
    (HERE / "vt_reference.txt").write_text("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
