#!/usr/bin/python3
# Expected values of the circle and arc constructions test (KxCircleConstructionTest.cpp), computed independently
# with numpy: circles by solving the linear system of equal distances, arcs by the angles of their end points seen
# from the centre. Run: /usr/bin/python3 circle_oracle.py
import numpy as np

def circumcentre(p1, p2, p3):
    a = np.array([[2 * (p2[0] - p1[0]), 2 * (p2[1] - p1[1])], [2 * (p3[0] - p1[0]), 2 * (p3[1] - p1[1])]])
    b = np.array([p2[0]**2 - p1[0]**2 + p2[1]**2 - p1[1]**2, p3[0]**2 - p1[0]**2 + p3[1]**2 - p1[1]**2])
    c = np.linalg.solve(a, b)
    return c, np.hypot(*(np.array(p1) - c))

def ang(c, p):
    return np.degrees(np.arctan2(p[1] - c[1], p[0] - c[0])) % 360

print("circle 3 points", circumcentre((0, 0), (2, 0), (1, 1)))
c, r = circumcentre((3, 1), (7.5, 4), (-2, 6.25))
print("circle 3 points general %.12f %.12f %.12f" % (c[0], c[1], r))
# arc through 3 points: start, a point on the arc, end
c, r = circumcentre((10, 0), (0, -10), (-10, 0))
print("arc 3 points centre", c, r, "start", ang(c, (-10, 0)), "end", ang(c, (10, 0)))
# start (0,0) end (2,0) opening angle 90: centre on the perpendicular bisector where the chord subtends 90 degrees
half = 1.0
d = half / np.tan(np.radians(45))
c = np.array([1.0, d])
print("start end angle 90 centre", c, "r", np.hypot(*c), "start", ang(c, (0, 0)), "end", ang(c, (2, 0)))
# tangent 90 degrees at (0,0), end (2,1): centre on the x axis equidistant to both points
x = (2**2 + 1**2) / (2 * 2)
c = np.array([x, 0.0])
print("tangent centre", c, "r", np.hypot(*c), "angles", ang(c, (2, 1)), ang(c, (0, 0)))
# start (0,0) end (2,0) radius 2: centres (1, -+sqrt(3))
for cy in (-np.sqrt(3), np.sqrt(3)):
    c = np.array([1.0, cy])
    print("radius 2 centre", c, "angles to end, start", ang(c, (2, 0)), ang(c, (0, 0)))
# centre (5,5), start (15,5), chord 10: sweep 2 asin(10 / 20)
print("chord sweep", np.degrees(2 * np.arcsin(10 / 20)))
# bulge of a 60 degree arc
print("bulge 60", np.tan(np.radians(60) / 4), "bulge 53.13 to 180", np.tan(np.radians(180 - ang((1.25, 0), (2, 1))) / 4))
