#!/usr/bin/env python3
"""Oracle of the automatic border's walk for the test fixture of KxDtmAutoBorderTest.

The fixture is a 4 x 3 grid of 10 m squares (x 0..30, y 0..20), each square cut by its south-west to north-east
diagonal, with three sliver points just outside the grid edges that make three narrow hull triangles. The script
writes the points and triangles (in the order the test lists them) and walks the hull ring by the rule of the task:
edge by edge, a triangle beside the edge whose edges to its third point run inside the ring is cut off when its
quality 1.5 * 2A / sum(s^2) is not above the threshold (criterion 1) or when the edge is longer than the threshold
(criterion 2); a third point off the ring is inserted, one next to the edge on the ring removes the edge's end or
start; after a change the walk goes back one edge. It prints the triangles that drop out for each case.

Run: python3 border_walk_oracle.py
"""
import math

GRID_X = [0.0, 10.0, 20.0, 30.0]
GRID_Y = [0.0, 10.0, 20.0]
SLIVERS = [("S1", 5.0, -0.15, (0, 1)), ("S2", 25.0, -0.5, (2, 3)), ("S3", 30.1, 15.0, None)]


def fixture():
    points = []
    for j, y in enumerate(GRID_Y):
        for i, x in enumerate(GRID_X):
            points.append(("G%d" % (j * len(GRID_X) + i + 1), x, y))
    index = {(p[1], p[2]): k for k, p in enumerate(points)}
    triangles = []
    for j in range(len(GRID_Y) - 1):
        for i in range(len(GRID_X) - 1):
            a = index[(GRID_X[i], GRID_Y[j])]
            b = index[(GRID_X[i + 1], GRID_Y[j])]
            c = index[(GRID_X[i + 1], GRID_Y[j + 1])]
            d = index[(GRID_X[i], GRID_Y[j + 1])]
            triangles += [(a, b, c), (a, c, d)]
    for name, x, y, _ in SLIVERS:
        points.append((name, x, y))
    s1, s2, s3 = len(points) - 3, len(points) - 2, len(points) - 1
    triangles.append((index[(0.0, 0.0)], s1, index[(10.0, 0.0)]))
    triangles.append((index[(20.0, 0.0)], s2, index[(30.0, 0.0)]))
    triangles.append((index[(30.0, 10.0)], s3, index[(30.0, 20.0)]))
    return points, triangles


def quality(p, a, b, c):
    (xa, ya), (xb, yb), (xc, yc) = [(p[k][1], p[k][2]) for k in (a, b, c)]
    twice = abs((xb - xa) * (yc - ya) - (xc - xa) * (yb - ya))
    squares = (xb - xa) ** 2 + (yb - ya) ** 2 + (xc - xb) ** 2 + (yc - yb) ** 2 + (xa - xc) ** 2 + (ya - yc) ** 2
    return 1.5 * twice / squares


def hull_ring(triangles):
    """The boundary edges chained into a ring (each edge once with one triangle beside it)."""
    count = {}
    for t in triangles:
        for e in ((t[0], t[1]), (t[1], t[2]), (t[2], t[0])):
            key = tuple(sorted(e))
            count[key] = count.get(key, 0) + 1
    edges = [e for e, n in count.items() if n == 1]
    nxt = {}
    for a, b in edges:
        nxt.setdefault(a, []).append(b)
        nxt.setdefault(b, []).append(a)
    start = min(nxt)
    ring, prev, cur = [start], None, start
    while True:
        cands = [q for q in nxt[cur] if q != prev]
        q = cands[0] if prev is not None else min(cands)
        if q == start:
            return ring
        ring.append(q)
        prev, cur = cur, q


def inside(p, ring, x, y):
    crossing = False
    n = len(ring)
    for k in range(n):
        x1, y1 = p[ring[k]][1], p[ring[k]][2]
        x2, y2 = p[ring[(k + 1) % n]][1], p[ring[(k + 1) % n]][2]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            crossing = not crossing
    return crossing


def runs_inside(p, ring, a, r):
    """The segment a-r, not along the ring, has its middle inside the ring."""
    n = len(ring)
    for k in range(n):
        if {ring[k], ring[(k + 1) % n]} == {a, r}:
            return False
    return inside(p, ring, 0.5 * (p[a][1] + p[r][1]), 0.5 * (p[a][2] + p[r][2]))


def walk(p, triangles, threshold, criterion):
    ring = hull_ring(triangles)
    beside = {}
    for t in triangles:
        for e in ((t[0], t[1]), (t[1], t[2]), (t[2], t[0])):
            third = [q for q in t if q not in e][0]
            beside.setdefault(tuple(sorted(e)), []).append(third)
    g = 0
    while g < len(ring):
        n = len(ring)
        a, b = ring[g], ring[(g + 1) % n]
        cut = None
        for r in beside.get(tuple(sorted((a, b))), []):
            if not (runs_inside(p, ring, a, r) or runs_inside(p, ring, b, r)):
                continue
            length = math.hypot(p[b][1] - p[a][1], p[b][2] - p[a][2])
            narrow = quality(p, a, b, r) <= threshold if criterion == 1 else length > threshold
            if narrow:
                cut = r
                break
        if cut is None:
            g += 1
            continue
        if cut not in ring:
            ring.insert(g + 1, cut)
        elif ring[(g + 2) % n] == cut:
            del ring[(g + 1) % n]
        elif ring[(g - 1) % n] == cut:
            del ring[g]
            g -= 1
        else:
            g += 1
            continue
        g = max(g - 1, 0)
    return ring


def dropped(p, triangles, ring):
    out = []
    for t in triangles:
        cx = sum(p[k][1] for k in t) / 3.0
        cy = sum(p[k][2] for k in t) / 3.0
        if not inside(p, ring, cx, cy):
            out.append(sorted(p[k][0] for k in t))
    return sorted(out)


def main():
    p, triangles = fixture()
    print("points:", [(n, x, y) for n, x, y in p])
    print("triangles:", [tuple(p[k][0] for k in t) for t in triangles])
    for t in triangles[-3:]:
        print("quality", [p[k][0] for k in t], "%.6f" % quality(p, *t))
    xs = [q[1] for q in p]
    ys = [q[2] for q in p]
    w, h = max(xs) - min(xs), max(ys) - min(ys)
    print("default length %.12f" % (3.0 * math.sqrt(w * h) / (math.sqrt(len(p)) - 1.0)))
    for threshold, criterion in ((0.02, 1), (0.06, 1), (10.5, 2), (9.0, 2)):
        ring = walk(p, triangles, threshold, criterion)
        print("threshold", threshold, "criterion", criterion, "dropped", dropped(p, triangles, ring))


if __name__ == "__main__":
    main()
