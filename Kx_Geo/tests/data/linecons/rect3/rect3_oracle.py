#!/usr/bin/python3
"""Reference values of the rectangle through three measured corners (numpy and scipy).

Three measured corners of a 24.0 m x 12.5 m building turned by 30 degrees, each off by a few millimetres and
rounded to millimetres. The
corner at the right angle is the vertex opposite the longest side (the diagonal); the long side runs from it to the
nearer of the two other points' longer leg, the short side to the other one.

Solutions 0 to 2 keep the long side (corner K and end E) and complete the rectangle from the far point F's station s
and offset o on K->E: 0 the short side through K (F moves onto K + o n), 1 both ends moved by half the station
(K to K + s/2 u, F to K + s/2 u + o n), 2 the short side through F (K moves to K + s u). Solutions 3 to 5 do the same
with the short side as reference. Solution 6 is the least-squares rectangle (corner K', sides a u and b n, u = (cos c,
sin c), n its right normal) through K, E and F with scipy.optimize.least_squares.

Each line: solution, then per measured point (P15, P16, P17) its adjusted east and north and the length of its
shift (m), then the new fourth corner's east and north.

    /usr/bin/python3 rect3_oracle.py > rect3_oracle.out
"""
import numpy as np
from scipy.optimize import least_squares

A = np.array([500100.0, 200200.0])
t = np.radians(30.0)
u0 = np.array([np.cos(t), np.sin(t)])
v0 = np.array([-np.sin(t), np.cos(t)])
P = [A + 24.0 * u0 + np.array([0.004, -0.003]),   # P15
     A + np.array([0.002, 0.001]),                # P16
     A + 12.5 * v0 + np.array([-0.003, 0.005])]   # P17
P = [np.round(p, 3) for p in P]  # as the field book gives them, in millimetres


def sides(p):
    legs = [(0, 1), (1, 2), (0, 2)]
    lengths = [np.linalg.norm(p[i] - p[k]) for i, k in legs]
    diag = legs[int(np.argmax(lengths))]
    corner = ({0, 1, 2} - set(diag)).pop()
    a, b = diag
    if np.linalg.norm(p[a] - p[corner]) < np.linalg.norm(p[b] - p[corner]):
        a, b = b, a
    return corner, a, b  # corner, end of the long side, end of the short side


def on_side(k, e, f, mode):
    u = (p_e := e - k) / np.linalg.norm(p_e)
    n = np.array([u[1], -u[0]])  # right of k -> e
    s = np.dot(f - k, u)
    o = np.dot(f - k, n)
    st = [0.0, s / 2.0, s][mode]
    k2 = k + st * u
    f2 = k + st * u + o * n
    fourth = e + o * n
    return k2, e, f2, fourth


def fitted(k, e, f):
    def residuals(q):
        a, b, c, x0, y0 = q
        uu = np.array([np.cos(c), np.sin(c)])
        nn = np.array([np.sin(c), -np.cos(c)])
        k2 = np.array([x0, y0])
        return np.concatenate([k - k2, e - (k2 + a * uu), f - (k2 + b * nn)])
    d = e - k
    c0 = np.arctan2(d[1], d[0])
    n0 = np.array([np.sin(c0), -np.cos(c0)])
    q0 = [np.linalg.norm(d), np.dot(f - k, n0), c0, k[0], k[1]]
    q = least_squares(residuals, q0, xtol=1e-15, ftol=1e-15, gtol=1e-15).x
    a, b, c, x0, y0 = q
    uu = np.array([np.cos(c), np.sin(c)])
    nn = np.array([np.sin(c), -np.cos(c)])
    k2 = np.array([x0, y0])
    return k2, k2 + a * uu, k2 + b * nn, k2 + a * uu + b * nn


corner, long_end, short_end = sides(P)
for solution in range(7):
    target = {}
    if solution < 3:
        k2, e2, f2, fourth = on_side(P[corner], P[long_end], P[short_end], solution)
        target = {corner: k2, long_end: e2, short_end: f2}
    elif solution < 6:
        k2, e2, f2, fourth = on_side(P[corner], P[short_end], P[long_end], solution - 3)
        target = {corner: k2, short_end: e2, long_end: f2}
    else:
        k2, e2, f2, fourth = fitted(P[corner], P[long_end], P[short_end])
        target = {corner: k2, long_end: e2, short_end: f2}
    cells = [str(solution)]
    for i in range(3):
        cells += ["%.9f" % target[i][0], "%.9f" % target[i][1], "%.9f" % np.linalg.norm(target[i] - P[i])]
    cells += ["%.9f" % fourth[0], "%.9f" % fourth[1]]
    print(" ".join(cells))
print("measured " + " ".join("%.3f %.3f" % (p[0], p[1]) for p in P))
