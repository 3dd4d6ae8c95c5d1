#!/usr/bin/python3
"""Heights of the profile points of one levelling section, computed with numpy from the sights alone (the
sights of KxNivProfileTest.cpp; standard staff, a reading is metres).

The section: back sight A, four profile points on axis AX1 (station, offset), fore sight B. A is 100.000 m. The
misclosure w = B - A - (back - fore) is distributed by levelled distance when |w| is within the tolerance
0.006 + 0.0002 * sqrt(D / 1000) (D the distance sum): h = w / D per metre. A profile point's height is the height
of the instrument after the back sight, A + back + (back distance) * h, minus its reading.

Run: /usr/bin/python3 profile_oracle.py
"""
import numpy as np

back_distance, back_reading = 30.0, 1.5
fore_distance, fore_reading = 30.0, 1.4
profile_readings = np.array([1.2, 1.3, 1.1, 1.25])
A = 100.0
D = back_distance + fore_distance
tolerance = 0.006 + 0.0002 * np.sqrt(D / 1000.0)
for B in (100.104, 100.110):
    w = B - A - (back_reading - fore_reading)
    h = w / D if abs(w) <= tolerance else 0.0
    heights = A + back_reading + back_distance * h - profile_readings
    print(f"B={B:.3f} w={w:.6f} tol={tolerance:.6f} h={h:.12e} heights=" + " ".join(f"{x:.9f}" for x in heights))
