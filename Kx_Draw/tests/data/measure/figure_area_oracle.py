#!/usr/bin/python3
"""Areas of the figures of KxFigureAreaTest by shapely, in world square metres.

1 : 500 on both axes: a plan centimetre is 5 m. The unequal sheet is 1 : 500 across and 1 : 1000 up.
Run: /usr/bin/python3 figure_area_oracle.py
"""
import math
from shapely.geometry import Polygon, Point
from shapely import affinity

square = Polygon([(0, 0), (10, 0), (10, 10), (0, 10)])           # world metres of the 2 cm plan square
print("square m2", square.area, "ar", square.area * 0.01, "ha", square.area * 1e-4)
three_sides = Polygon([(0, 0), (20, 0), (20, 10), (0, 10)])      # plan (0,0) (4,0) (4,2) (0,2) x 5
print("three sides of a rectangle m2", three_sides.area)
circle = Point(0, 0).buffer(10.0, resolution=4096)              # plan radius 2 cm
print("circle m2 (pi r^2)", math.pi * 100.0, "densified", circle.area)
ellipse = affinity.scale(Point(0, 0).buffer(1.0, resolution=4096), 10.0, 20.0)
print("circle on the unequal sheet (ellipse) m2", ellipse.area, "pi a b", math.pi * 200.0)
skew = Polygon([(0, 0), (4 * 5, 0), (4 * 5, 2 * 10), (0, 2 * 10)])
print("rectangle on the unequal sheet m2", skew.area)
