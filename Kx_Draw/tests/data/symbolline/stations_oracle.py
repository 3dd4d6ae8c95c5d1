# Expected places of the symbols-along-lines tests (KxSymbolsAlongLinesTest.cpp), computed with numpy
# independently of the code: a half circle from (0, 0) to (20, 0) turning counter-clockwise (bulge 1, centre
# (10, 0), radius 10, passing (10, -10)), then straight on to (20, 10); symbols every 7 units from station 0.
# Run: /usr/bin/python3 stations_oracle.py
import numpy as np

arc = 10 * np.pi
total = arc + 10.0
for u in np.arange(0.0, total + 1e-5, 7.0):
    if u <= arc:
        a = np.pi + u / 10.0          # from the start angle 180 degrees, counter-clockwise
        x, y = 10 + 10 * np.cos(a), 10 * np.sin(a)
        tangent = np.degrees(a + np.pi / 2) % 360
    else:
        x, y = 20.0, u - arc
        tangent = 90.0
    print("station %.9f point %.9f %.9f tangent %.9f" % (u, x, y, tangent))
