#!/usr/bin/env python3
"""Reference values for the plane geometry tests, computed independently with numpy, scipy and OGR.

    geometry_oracle.py rect x1 y1 x2 y2 x3 y3      corners c1..c4 of solutions 0..6, one line each
    geometry_oracle.py circles x1 y1 r1 x2 y2 r2    one line "x y arc1 arc2" per intersection
    geometry_oracle.py ring tol seed count x,y ...  random points farther than 2 tol from the ring: "x y code"
    geometry_oracle.py helmert scale sx,sy,tx,ty,w ...   "p0 p1 a b" of the weighted similarity
"""
import sys

try:
    import numpy as np
    from scipy.optimize import least_squares
    from osgeo import ogr
except ImportError as missing:
    print(f"module missing: {missing}", file=sys.stderr)
    sys.exit(2)


def rect_sides(p):
    """The corner, the end of the reference side and the far point of the long and of the short side."""
    length = lambda seg: np.linalg.norm(p[seg[1]] - p[seg[0]])
    a, b, c = (0, 1), (1, 2), (0, 2)
    if length(b) > length(a):
        a, b = b, a
    if length(c) > length(a):
        a, c = c, a
    if length(c) > length(b):
        b, c = c, b
    result = []
    for side in (b, c):
        corner = (set(side) - set(a)).pop()
        end = (set(side) - {corner}).pop()
        far = (set(a) - set(side)).pop()
        result.append((p[corner], p[end], p[far]))
    return result


def frame(corner, end):
    u = (end - corner) / np.linalg.norm(end - corner)
    return u, np.array([u[1], -u[0]])  # along, right-hand normal


def rect_solution(corner, end, far, mode):
    u, n = frame(corner, end)
    length = np.linalg.norm(end - corner)
    w, s = (far - corner) @ n, (far - corner) @ u
    t = [0.0, s / 2, s][mode]
    at = lambda o, st: corner + st * u + o * n
    return [at(0, t), end, at(w, length), at(w, t)]


def rect_fit(corner, end, far):
    def model(q):
        a, b, c, x0, y0 = q
        return np.array([x0, y0, x0 + a * np.cos(c), y0 + a * np.sin(c), x0 + b * np.sin(c), y0 - b * np.cos(c)])

    obs = np.concatenate([corner, end, far])
    u, n = frame(corner, end)
    start = [np.linalg.norm(end - corner), (far - corner) @ n, np.arctan2(u[1], u[0]), corner[0], corner[1]]
    q = least_squares(lambda q: model(q) - obs, start, xtol=1e-15, ftol=1e-15, gtol=1e-15).x
    a, b, c, x0, y0 = q
    c1 = np.array([x0 + b * np.sin(c), y0 - b * np.cos(c)])
    return [c1, np.array([x0, y0]), np.array([x0 + a * np.cos(c), y0 + a * np.sin(c)]),
            c1 + a * np.array([np.cos(c), np.sin(c)])]


def rect(args):
    p = [np.array(args[i:i + 2], dtype=float) for i in (0, 2, 4)]
    long_side, short_side = rect_sides(p)
    for number in range(7):
        if number == 6:
            corners = rect_fit(*long_side)
        else:
            corners = rect_solution(*(long_side if number < 3 else short_side), number % 3)
        print(" ".join(f"{v:.12f}" for c in corners for v in c))


def circles(args):
    x1, y1, r1, x2, y2, r2 = map(float, args)
    c1, c2 = np.array([x1, y1]), np.array([x2, y2])
    d = np.linalg.norm(c2 - c1)
    u = (c2 - c1) / d
    n = np.array([u[1], -u[0]])
    along = (d * d + r1 * r1 - r2 * r2) / (2 * d)
    h = np.sqrt(max(r1 * r1 - along * along, 0.0))
    for sign in (1, -1):
        p = c1 + along * u + sign * h * n
        # each arc from where the line to the other centre leaves the circle, positive to the right of that line
        alpha = np.arctan2(np.cross(p - c1, u) , (p - c1) @ u)
        gamma = np.arctan2(np.cross(p - c2, -u), (p - c2) @ -u)
        print(f"{p[0]:.12f} {p[1]:.12f} {alpha * r1:.12f} {gamma * r2:.12f}")
        if h == 0:
            break


def ring(args):
    tol, seed, count = float(args[0]), int(args[1]), int(args[2])
    vertices = [tuple(map(float, v.split(","))) for v in args[3:]]
    line = ogr.Geometry(ogr.wkbLinearRing)
    for x, y in vertices + [vertices[0]]:
        line.AddPoint_2D(x, y)
    polygon = ogr.Geometry(ogr.wkbPolygon)
    polygon.AddGeometry(line)
    boundary = polygon.GetBoundary()
    xs, ys = [v[0] for v in vertices], [v[1] for v in vertices]
    rng = np.random.default_rng(seed)
    points = rng.uniform([min(xs) - 1, min(ys) - 1], [max(xs) + 1, max(ys) + 1], size=(count, 2))
    # points straight below (and above) each vertex
    points = np.vstack([points, [[x, min(ys) - 0.5] for x in xs], [[x, y - 0.25] for x, y in vertices]])
    for x, y in points:
        point = ogr.Geometry(ogr.wkbPoint)
        point.AddPoint_2D(float(x), float(y))
        if boundary.Distance(point) <= 2 * tol:
            continue
        print(f"{x:.12f} {y:.12f} {2 if polygon.Contains(point) else 1}")


def helmert(args):
    scale = float(args[0])
    rows = np.array([list(map(float, a.split(","))) for a in args[1:]])
    rows = rows[rows[:, 4] > 1e-6]
    sx, sy, tx, ty, w = rows.T
    root = np.sqrt(w)
    if scale < 1e-8:
        # X = p0 + a x + b y, Y = p1 - b x + a y, solved about the first source and target point (whole
        # metres, so that the reduction is exact) to keep the design well conditioned
        ox, oy, otx, oty = (np.floor(v[0]) for v in (sx, sy, tx, ty))
        x, y = sx - ox, sy - oy
        design = np.vstack([np.column_stack([np.ones_like(x), np.zeros_like(x), x, y]),
                            np.column_stack([np.zeros_like(x), np.ones_like(x), y, -x])])
        obs = np.concatenate([tx - otx, ty - oty])
        weights = np.concatenate([root, root])
        q0, q1, a, b = np.linalg.lstsq(design * weights[:, None], obs * weights, rcond=None)[0]
        p0, p1 = otx + q0 - (a * ox + b * oy), oty + q1 - (-b * ox + a * oy)
    else:
        # fixed scale m: unknowns p0, p1 and the angle, solved by the rotation of the centred sets
        cx, cy, ctx, cty = (np.average(v, weights=w) for v in (sx, sy, tx, ty))
        P = np.sum(w * ((sx - cx) * (tx - ctx) + (sy - cy) * (ty - cty)))
        Q = np.sum(w * ((sy - cy) * (tx - ctx) - (sx - cx) * (ty - cty)))
        phi = np.arctan2(Q, P)
        a, b = scale * np.cos(phi), scale * np.sin(phi)
        p0, p1 = ctx - (a * cx + b * cy), cty - (-b * cx + a * cy)
    print(f"{p0:.12f} {p1:.12f} {a:.15f} {b:.15f}")


if __name__ == "__main__":
    {"rect": rect, "circles": circles, "ring": ring, "helmert": helmert}[sys.argv[1]](sys.argv[2:])
