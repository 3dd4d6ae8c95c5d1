#!/usr/bin/python3
# Reference values of the circle tests (KxCircleDefTest.cpp, KxCutCirclesTest.cpp, KxCutCircleTest.cpp), computed
# independently with numpy closed forms and shapely; run `python3 circles_reference.py` and copy the printed values.
import numpy as np
from shapely.geometry import LineString, Point

np.set_printoptions(precision=10)


def circumcentre(p1, p2, p3):
    # Solve |c - p1|^2 = |c - p2|^2 = |c - p3|^2 as a linear system.
    a = np.array([p2 - p1, p3 - p1], dtype=float) * 2.0
    b = np.array([p2 @ p2 - p1 @ p1, p3 @ p3 - p1 @ p1], dtype=float)
    c = np.linalg.solve(a, b)
    return c, np.linalg.norm(c - p1)


print("three points")
for pts in ([(100.0, 200.0), (130.0, 215.0), (112.0, 240.0)], [(0.0, 0.0), (10.0, 0.0), (3.0, 7.0)]):
    p = [np.array(q) for q in pts]
    c, r = circumcentre(*p)
    print(pts, "centre %.10f %.10f radius %.10f" % (c[0], c[1], r))

print("three points in space (plane z = 50: centre and radius as in the plane)")
p = [np.array(q) for q in [(100.0, 200.0), (130.0, 215.0), (112.0, 240.0)]]
c, r = circumcentre(*p)
print("centre %.10f %.10f 50 radius %.10f" % (c[0], c[1], r))

print("three points in space, inclined plane")
P = [np.array(q) for q in [(0.0, 0.0, 10.0), (10.0, 0.0, 12.0), (0.0, 10.0, 15.0)]]
a = P[1] - P[0]
b = P[2] - P[0]
n = np.cross(a, b)
# Centre: in the plane and equidistant from the three points.
M = np.array([2 * (P[1] - P[0]), 2 * (P[2] - P[0]), n])
rhs = np.array([P[1] @ P[1] - P[0] @ P[0], P[2] @ P[2] - P[0] @ P[0], n @ P[0]])
C = np.linalg.solve(M, rhs)
print("centre %.10f %.10f %.10f radius %.10f" % (C[0], C[1], C[2], np.linalg.norm(C - P[0])))

print("two points and a signed radius 10 m apart along north, radius +-6")
p1, p2 = np.array([0.0, 0.0]), np.array([0.0, 10.0])
for d in (6.0, -6.0):
    half = (p1 + p2) / 2
    along = (p2 - p1) / np.linalg.norm(p2 - p1)
    right = np.array([along[1], -along[0]])
    off = np.sqrt(d * d - 25.0) * np.sign(d)
    print(d, "centre", half + off * right)

print("two circles")
def circles(c1, r1, c2, r2):
    c1, c2 = np.array(c1), np.array(c2)
    d = np.linalg.norm(c2 - c1)
    a = (d * d + r1 * r1 - r2 * r2) / (2 * d)
    h = np.sqrt(max(r1 * r1 - a * a, 0.0))
    u = (c2 - c1) / d
    right = np.array([u[1], -u[0]])
    base = c1 + a * u
    return base + h * right, base - h * right


for case in [((100.0, 200.0), 6.0, (106.0, 208.0), 8.0), ((0.0, 0.0), 4.0, (10.0, 0.0), 6.0)]:
    r, l = circles(*case)
    print(case, "right %.10f %.10f left %.10f %.10f" % (r[0], r[1], l[0], l[1]))
# with parallels +1 on circle 1 and -0.5 on circle 2
r, l = circles((100.0, 200.0), 7.0, (106.0, 208.0), 7.5)
print("parallels", "right %.10f %.10f left %.10f %.10f" % (r[0], r[1], l[0], l[1]))

print("line and circle (shapely, circle as a fine polygon, then refined by the closed form)")
def line_circle(a, b, c, r):
    a, b, c = np.array(a), np.array(b), np.array(c)
    u = (b - a) / np.linalg.norm(b - a)
    w = a - c
    half = w @ u
    disc = half * half - (w @ w - r * r)
    return [a + t * u for t in sorted([-half - np.sqrt(disc), -half + np.sqrt(disc)])]


ring = Point(50.0, 50.0).buffer(10.0, 4096).exterior
cut = LineString([(35.0, 44.0), (70.0, 58.0)]).intersection(ring)
print("shapely", [(round(g.x, 4), round(g.y, 4)) for g in cut.geoms])
for q in line_circle((35.0, 44.0), (70.0, 58.0), (50.0, 50.0), 10.0):
    print("closed form %.10f %.10f" % (q[0], q[1]))
# the same straight shortened to end before the circle: the extension still meets it
print("extension: straight (35, 44) -> (38.5, 45.4), same points as above")

print("report of two points and radius 25: A (100, 200), B (130, 215)")
p1, p2, d = np.array([100.0, 200.0]), np.array([130.0, 215.0]), 25.0
c = np.linalg.norm(p2 - p1)
u = (p2 - p1) / c
m = (p1 + p2) / 2 + np.sqrt(d * d - c * c / 4) * np.array([u[1], -u[0]])
print("centre %.3f %.3f" % tuple(m))
for p in (p1, p2):
    print("tangent bearing %.4f" % ((np.degrees(np.arctan2(p[0] - m[0], p[1] - m[1])) / 0.9 + 100) % 400))

print("report of the two circles (100, 200) r 6 and (106, 208) r 8: arcs and tangent bearings per point")
c1, c2, r1, r2 = np.array([100.0, 200.0]), np.array([106.0, 208.0]), 6.0, 8.0


def bearing(a, b):
    return (np.degrees(np.arctan2(b[0] - a[0], b[1] - a[1])) / 0.9) % 400


for q in circles(tuple(c1), r1, tuple(c2), r2):
    side = np.sign(np.cross(c2 - c1, q - c1))  # negative: right of centre 1 -> centre 2
    alpha = np.arccos(np.clip((q - c1) @ (c2 - c1) / r1 / np.linalg.norm(c2 - c1), -1, 1))
    eps = np.arccos(np.clip((q - c2) @ (c1 - c2) / r2 / np.linalg.norm(c2 - c1), -1, 1))
    t1, t2 = (bearing(c1, q) + 100) % 400, (bearing(c2, q) + 100) % 400
    angle = (t2 - t1 + 200) % 400 - 200
    print("point %.3f %.3f arc1 %.4f arc2 %.4f tangent1 %.4f tangent2 %.4f angle %.4f"
          % (q[0], q[1], -side * r1 * alpha, side * r2 * eps, t1, t2, angle))
