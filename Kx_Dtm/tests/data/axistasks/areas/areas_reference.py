#!/usr/bin/env python3
"""Reference values of the area list: area, centroid and perimeter of the test polylines (arcs given as the project
keeps them: a signed radius, positive clockwise, and the short or long arc), from their outlines densified to chords
of at most 1e-6 m sagitta (finer than the 0.1 mm asked) by the shoelace sums. Plain python, independent of the suite.

    python3 areas_reference.py > areas_reference.txt
"""
import math

SAGITTA = 1e-6


def arc_points(a, b, radius, large):
    """The chord points of the arc from a to b (a included, b not)."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    c = math.hypot(dx, dy)
    h = math.sqrt(max(radius * radius - c * c / 4.0, 0.0))
    left = (radius > 0 and large) or (radius < 0 and not large)
    side = 1.0 if left else -1.0
    cx = (a[0] + b[0]) / 2.0 - side * h * dy / c
    cy = (a[1] + b[1]) / 2.0 + side * h * dx / c
    r = abs(radius)
    wa = math.atan2(a[1] - cy, a[0] - cx)
    wb = math.atan2(b[1] - cy, b[0] - cx)
    clockwise = radius > 0
    sweep = (wa - wb) if clockwise else (wb - wa)
    sweep %= 2.0 * math.pi
    step = 2.0 * math.acos(1.0 - SAGITTA / r)
    n = max(1, math.ceil(sweep / step))
    sign = -1.0 if clockwise else 1.0
    return [(cx + r * math.cos(wa + sign * sweep * k / n), cy + r * math.sin(wa + sign * sweep * k / n))
            for k in range(n)]


def outline(entries):
    """entries: points and ('arc', radius, large) markers before the vertex that ends the arc."""
    pts, pending = [], None
    vertices = []
    for e in entries:
        if e[0] == 'arc':
            pending = e
            continue
        if vertices and pending:
            pts.extend(arc_points(vertices[-1], e, pending[1], pending[2]))
        elif vertices:
            pts.append(vertices[-1])
        vertices.append(e)
        pending = None
    pts.append(vertices[-1])
    if pts[-1] == pts[0]:
        pts.pop()
    return pts


def values(pts):
    n = len(pts)
    a = cx = cy = length = 0.0
    x0, y0 = pts[0]
    for i in range(n):
        x1, y1 = pts[i][0] - x0, pts[i][1] - y0
        x2, y2 = pts[(i + 1) % n][0] - x0, pts[(i + 1) % n][1] - y0
        cross = x1 * y2 - x2 * y1
        a += cross
        cx += (x1 + x2) * cross
        cy += (y1 + y2) * cross
        length += math.hypot(x2 - x1, y2 - y1)
    a /= 2.0
    return abs(a), x0 + cx / (6.0 * a), y0 + cy / (6.0 * a), length


X0, Y0 = 650000.0, 5500000.0
LINES = {
    # open, closed by the chord D -> A; the arc B -> C counter-clockwise (radius -50), short
    'P1': [(X0, Y0), (X0 + 100, Y0), ('arc', -50.0, False), (X0 + 100, Y0 + 60), (X0, Y0 + 60)],
    # closed; the arc E -> F clockwise (radius 40), long
    'P2': [(X0 + 200, Y0), ('arc', 40.0, True), (X0 + 260, Y0), (X0 + 230, Y0 + 50), (X0 + 200, Y0)],
}
for name, entries in LINES.items():
    area, east, north, perimeter = values(outline(entries))
    print(f'{name} area {area:.9f} east {east:.9f} north {north:.9f} perimeter {perimeter:.9f}')
