# Expected rings of the ring search tests (Kx_Draw/tests/KxRingSearchTest.cpp), from shapely's polygonize: the
# exterior of the face that holds the click; for the sheet with an arc side the exact area from numpy.
# Run: /usr/bin/python3 Kx_Draw/tests/data/KxRingSearchOracle.py  (shapely 1.8.5, numpy)
import numpy as np
from shapely.geometry import LineString, Point, Polygon
from shapely.ops import polygonize, unary_union

def face(lines, click):
    noded = unary_union([LineString(l) for l in lines])
    for poly in polygonize(noded):
        if poly.contains(Point(click)):
            ext = list(poly.exterior.coords)[:-1]
            return sorted((round(x, 9), round(y, 9)) for x, y in ext), Polygon(poly.exterior).area
    return None

square = [[(0, 0), (10, 0)], [(10, 0), (10, 10)], [(10, 10), (0, 10)], [(0, 10), (0, 0)]]
closed = [(0, 0), (10, 0), (10, 10), (0, 10), (0, 0)]
print("four lines", face(square, (5, 5)))
print("diagonal lower", face([closed, [(0, 0), (10, 10)]], (7, 3)))
print("diagonal upper", face([closed, [(0, 0), (10, 10)]], (3, 7)))
outer = [(0, 0), (20, 0), (20, 20), (0, 20), (0, 0)]
inner = [(5, 5), (15, 5), (15, 15), (5, 15), (5, 5)]
for c in [(2, 10), (10, 2), (10, 10)]:
    print("nested", c, face([outer, inner], c))
print("dangling line", face([closed, [(10, 5), (4, 5)]], (5, 2)))
for c in [(2, 2), (17, 12), (10, 10)]:
    print("joined nested", c, face([outer, inner, [(15, 10), (20, 10)]], c))
gaps = [[(0, 0), (10, 0)], [(10, 0.05), (10, 10)], [(9.95, 10), (0, 10)], [(0, 9.95), (0, 0.05)]]
connectors = [[(10, 0), (10, 0.05)], [(10, 10), (9.95, 10)], [(0, 10), (0, 9.95)], [(0, 0.05), (0, 0)]]
print("near ends", face(gaps + connectors, (5, 5)))
b = 0.25
theta = 4 * np.arctan(b)
r = 10 / (2 * np.sin(theta / 2))
print("arc side area", 100 + r * r / 2 * (theta - np.sin(theta)), "radius", r, "sagitta", b * 10 / 2)
# The line x = 5 cuts the arc at its lowest point; left part: half the segment area plus the rectangle 5 x 10.
print("arc side cut left area", 50 + r * r / 4 * (theta - np.sin(theta)), "sub-bulge", np.tan(theta / 8))
