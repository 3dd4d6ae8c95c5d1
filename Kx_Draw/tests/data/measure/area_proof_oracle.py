#!/usr/bin/python3
"""Areas and side lengths of the figures of KxAreaProofTest by shapely (plan centimetres; 1 : 500 gives metres x 5).

Run: /usr/bin/python3 area_proof_oracle.py
"""
import math
from shapely.geometry import Polygon, LineString

comb = [(0, 0), (12, 0), (12, 9), (9, 9), (9, 3), (6, 3), (6, 9), (3, 9), (3, 3), (1.5, 7), (0, 3)]
print("comb area (plan cm2)", repr(Polygon(comb).area), "valid", Polygon(comb).is_valid)
rect = [(0, 0), (10, 0), (10, 6), (0, 6)]
print("rectangle sides m", [round(LineString([rect[i], rect[(i + 1) % 4]]).length * 5, 3) for i in range(4)],
      "diagonal m", round(math.hypot(10, 6) * 5, 3))
eight = [(0, 0), (10, 10), (10, 0), (0, 10)]
print("figure of eight valid", Polygon(eight).is_valid)
