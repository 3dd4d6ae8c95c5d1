#!/usr/bin/python3
# Expected values of the ellipse construction test (KxEllipseConstructionTest.cpp), computed with numpy.
# Run: /usr/bin/python3 ellipse_oracle.py
import numpy as np

# R1 10, R2 4, step 5 degrees, 0 to 360: parameters 0, 5, ..., 360
t = np.radians(np.arange(0, 361, 5))
x, y = 10 * np.cos(t), 4 * np.sin(t)
print("count", len(t), "max residual", np.max(np.abs((x / 10)**2 + (y / 4)**2 - 1)))
print("vertex 7 %.15f %.15f" % (x[7], y[7]))
# R1 2, R2 1, start on the 45 degree ray: the ray meets the ellipse where x = y
s = 1 / np.sqrt(1 / 4 + 1)
print("45 degree point %.15f %.15f parameter %.12f" % (s, s, np.degrees(np.arctan2(s / 1, s / 2))))
# the same ellipse turned by 30 degrees about (100, 50), vertex of parameter 20 degrees
th, tt = np.radians(30), np.radians(20)
lx, ly = 2 * np.cos(tt), 1 * np.sin(tt)
print("turned %.15f %.15f" % (100 + lx * np.cos(th) - ly * np.sin(th), 50 + lx * np.sin(th) + ly * np.cos(th)))
print("step for 8: %.6f, for 2: %.6f" % (min(10, np.degrees(np.sqrt(0.08 / 8))), min(10, np.degrees(np.sqrt(0.08 / 2)))))
