#!/usr/bin/env python3
"""Expected values of the trim and extend tests on lines with arcs (KxTrimSolutionTest, KxTrimRunTest).

An arc runs from one vertex to the next with a signed radius (positive clockwise) and a kind (long: more than a half
circle). Its centre is the one of the two on the chord's bisector whose arc in the radius' direction has the kind's
sweep. Crossings: the closed forms of line and circle and of two circles with numpy, kept where they lie on both
pieces (angles within the arc's sweep); stations along the arcs by their length. Prolonged ends continue along the
tangent at the end vertex. Run: /usr/bin/python3 trim_arcs_oracle.py > trim_arcs_oracle.out
"""
import numpy as np

def centre(a, b, r, long_arc):
    a, b = np.array(a, float), np.array(b, float)
    m, d = (a + b) / 2, b - a
    c = np.linalg.norm(d) / 2
    h = np.sqrt(max(r * r - c * c, 0.0))
    n = np.array([-d[1], d[0]]) / (2 * c)
    direction = -1.0 if r > 0 else 1.0  # counter-clockwise positive
    for cand in (m + h * n, m - h * n):
        sweep = sweep_of(cand, a, b, direction)
        if (sweep > np.pi) == long_arc:
            return cand, direction * sweep
    raise ValueError("no centre")

def sweep_of(c, a, b, direction):
    t0 = np.arctan2(a[1] - c[1], a[0] - c[0])
    t1 = np.arctan2(b[1] - c[1], b[0] - c[0])
    return np.mod(direction * (t1 - t0), 2 * np.pi)

def pieces(line, prolong):
    """line: list of (x, y, radius, long) - radius of the arc ending at the vertex."""
    out, station = [], 0.0
    for k in range(len(line) - 1):
        a, b = np.array(line[k][:2], float), np.array(line[k + 1][:2], float)
        r, lg = line[k + 1][2], line[k + 1][3]
        if r:
            c, sw = centre(a, b, r, lg)
            rr = np.linalg.norm(a - c)
            out.append(("arc", c, rr, np.arctan2(a[1] - c[1], a[0] - c[0]), sw, station))
            station += rr * abs(sw)
        else:
            L = np.linalg.norm(b - a)
            out.append(("seg", a, (b - a) / L, 0.0, L, station, 1.0))
            station += L
    if prolong:
        def tangent(p, at_end):
            if p[0] == "seg":
                return p[2]
            _, c, rr, t0, sw, _ = p
            t = t0 + sw if at_end else t0
            s = np.sign(sw)
            return s * np.array([-np.sin(t), np.cos(t)])
        first, last = out[0], out[-1]
        out.insert(0, ("seg", np.array(line[0][:2], float), -tangent(first, False), 0.0, np.inf, 0.0, -1.0))
        out.append(("seg", np.array(line[-1][:2], float), tangent(last, True), 0.0, np.inf, station, 1.0))
    return out, station

def on_arc(p, q):
    _, c, rr, t0, sw, base = p
    phi = np.mod(np.sign(sw) * (np.arctan2(q[1] - c[1], q[0] - c[0]) - t0), 2 * np.pi)
    if phi > abs(sw) + 1e-12:
        return None
    return base + rr * phi

def on_seg(p, q):
    _, o, d, lo, hi, base, sign = p
    s = np.dot(q - o, d)
    if s < lo - 1e-9 or s > hi + 1e-9 or np.linalg.norm(o + s * d - q) > 1e-7:
        return None
    return base + sign * s

def candidates(p, q):
    if p[0] == "seg" and q[0] == "seg":
        A = np.array([p[2], -q[2]]).T
        if abs(np.linalg.det(A)) < 1e-12:
            return []
        s, _ = np.linalg.solve(A, q[1] - p[1])
        return [p[1] + s * p[2]]
    if p[0] == "arc" and q[0] == "seg":
        p, q = q, p
    if p[0] == "seg" and q[0] == "arc":
        o, d, c, rr = p[1], p[2], q[1], q[2]
        w = o - c
        roots = np.roots([1.0, 2 * np.dot(w, d), np.dot(w, w) - rr * rr])
        return [o + s.real * d for s in roots if abs(s.imag) < 1e-12]
    c1, r1, c2, r2 = p[1], p[2], q[1], q[2]
    d = np.linalg.norm(c2 - c1)
    a = (r1 * r1 - r2 * r2 + d * d) / (2 * d)
    h = np.sqrt(r1 * r1 - a * a)
    m = c1 + a * (c2 - c1) / d
    e = (c2 - c1) / d
    return [m + h * np.array([-e[1], e[0]]), m - h * np.array([-e[1], e[0]])]

def crossings(line, cut, prolong_line):
    pl, _ = pieces(line, prolong_line)
    pc, _ = pieces(cut, True)
    out = []
    for p in pl:
        for q in pc:
            for x in candidates(p, q):
                s1 = on_arc(p, x) if p[0] == "arc" else on_seg(p, x)
                s2 = on_arc(q, x) if q[0] == "arc" else on_seg(q, x)
                if s1 is not None and s2 is not None and not any(np.hypot(x[0] - o[0], x[1] - o[1]) < 1e-6 for o in out):
                    out.append((x[0], x[1], s1, s2))
    return sorted(out, key=lambda c: c[2])

def show(title, line, cut, prolong):
    print("# %s: x y station-on-line station-on-cut (line length %.12f)" % (title, pieces(line, False)[1]))
    for c in crossings(line, cut, prolong):
        print("%.12f %.12f %.12f %.12f" % c)

# M: a straight leg, a long clockwise arc of radius 12 from A(-10, 0) to B(10, 0) over the top, a straight leg.
M = [(-30, 0, 0, False), (-10, 0, 0, False), (10, 0, 12.0, True), (30, 0, 0, False)]
V = [(-11.5, -20, 0, False), (-11.5, 30, 0, False)]  # a straight cutting line through the leg and the arc
show("M x V", M, V, False)
# The cutting line R with a short counter-clockwise arc of radius 25 crossing M's arc twice.
R = [(-30, 25, 0, False), (-20, 12, 0, False), (20, 12, -25.0, False)]
show("M x R", M, R, False)
# The straight line S cut by M (the arcs on the cutting line).
S = [(-40, 15, 0, False), (40, 16, 0, False)]
show("S x M", S, M, False)
# The parts of M trimmed between its crossings 2 and 3 with V: the sweep of the arc left on each side (degrees).
c, sw = centre((-10, 0), (10, 0), 12.0, True)
xs = crossings(M, V, False)
ang = lambda p: np.arctan2(p[1] - c[1], p[0] - c[0])
print("# centre of M's arc %.12f %.12f sweep %.9f" % (c[0], c[1], np.degrees(sw)))
print("# A..X2 sweep %.9f, X3..B sweep %.9f" % (np.degrees(sweep_of(c, np.array([-10.0, 0]), np.array(xs[1][:2]), -1)),
                                               np.degrees(sweep_of(c, np.array(xs[2][:2]), np.array([10.0, 0]), -1))))
# Heights of M's vertices 10, 20, 40, 50: the height at each crossing with V along M (linear in the stations).
st = np.concatenate([[0.0], np.cumsum([20.0, 12 * abs(sw), 20.0])])
for x in xs:
    print("# height along M at %.12f: %.12f" % (x[2], np.interp(x[2], st, [10.0, 20.0, 40.0, 50.0])))
# E: a straight leg and a quarter circle counter-clockwise (radius -10) ending northwards; H the line y = 30.
E = [(0, 0, 0, False), (10, 0, 0, False), (20, 10, -10.0, False)]
H = [(-5, 30, 0, False), (40, 30, 0, False)]
show("E x H extended", E, H, True)
# E reversed: its first leg is the arc (radius +10, clockwise), prolonged before its start.
ER = [(20, 10, 0, False), (10, 0, 10.0, False), (0, 0, 0, False)]
show("E reversed x H extended", ER, H, True)
