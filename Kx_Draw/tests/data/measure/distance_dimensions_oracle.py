#!/usr/bin/python3
# Expected values of the distance dimensions test (KxDistanceDimensionsTest.cpp), computed independently with numpy.
# Run: /usr/bin/python3 distance_dimensions_oracle.py
# Sheet: plan = M (world - origin), origin (1000, 2000), M = 0.2 x rotation by 30 degrees.
import numpy as np

origin = np.array([1000.0, 2000.0])
c, s = np.cos(np.radians(30.0)), np.sin(np.radians(30.0))
M = 0.2 * np.array([[c, s], [-s, c]])
Minv = np.linalg.inv(M)

def world(p): return Minv @ np.asarray(p, float) + origin
def plan(w): return M @ (np.asarray(w, float) - origin)

def rows(p1, z1, p2, z2):
    w1, w2 = world(p1), world(p2)
    sgn = (w2[1] - w1[1]) * (w2[0] - w1[0])
    k = plan([w2[0], w1[1]]) if sgn >= 0 else plan([w1[0], w2[1]])
    east = (np.asarray(p1), k) if sgn >= 0 else (k, np.asarray(p2))
    north = (k, np.asarray(p2)) if sgn >= 0 else (np.asarray(p1), k)
    d = w2 - w1
    e = np.hypot(*d)
    print("corner", repr(k[0]), repr(k[1]))
    print("easting row", east[0].tolist(), east[1].tolist())
    print("northing row", north[0].tolist(), north[1].tolist())
    print("dX dY e dH", repr(d[0]), repr(d[1]), repr(e), repr(z2 - z1))
    print("3D", repr(np.sqrt(e * e + (z2 - z1) ** 2)))
    print("grade dZ", repr((z2 - z1) / e), "grade dY", repr(d[1] / d[0]))
    print("slope dY degrees", repr(np.degrees(np.arctan2(d[1], abs(d[0])))))

def offset_line(a, b, o):
    a, b = np.asarray(a, float), np.asarray(b, float)
    u = (b - a) / np.linalg.norm(b - a)
    right = np.array([u[1], -u[0]])
    print("offset", (a + o * right).tolist(), (b + o * right).tolist())

print("case P1 (1, 2) z 10, P2 (7, -3) z 12.5")
rows([1, 2], 10.0, [7, -3], 12.5)
print("case P1 (7, -3) z 0, P2 (1, 2) z 0 (second point west)")
rows([7, -3], 0.0, [1, 2], 0.0)
w1 = world([1, 2])
print("point with the easting of P1, 10 m north:", plan(w1 + [0.0, 10.0]).tolist())

def along(a, b, right, dist):
    a, b = np.asarray(a, float), np.asarray(b, float)
    u = (b - a) / np.linalg.norm(b - a)
    return (a + dist * u + right * np.array([u[1], -u[0]])).tolist()

print("easting row of the first case offset 10 mm (1 plan unit) to the right:")
offset_line([0.3349364905389009, 0.8480762113533042], [7, -3], 1.0)
L = np.hypot(6.0, -5.0)
print("row 0 of the first case, ARROW 5 mm: inward stubs end at", along([1, 2], [7, -3], 0, -1.0),
      along([1, 2], [7, -3], 0, L + 1.0), "arrows at", along([1, 2], [7, -3], 0, -0.25),
      along([1, 2], [7, -3], 0, L + 0.25), "direction", repr(np.degrees(np.arctan2(-5.0, 6.0))))
a = 0.25 / np.sin(np.radians(45))
print("ticks at the start", along([1, 2], [7, -3], a, -a), along([1, 2], [7, -3], -a, a))
print("row 0 of the second case, text 2 mm above the line, centred:", along([7, -3], [1, 2], -0.14, L / 2),
      "direction", repr(np.degrees(np.arctan2(5.0, -6.0))))
print("clicks 0.5 plan units right and 0.25 left of the easting row of the first case, 2 units along:",
      along([0.3349364905389009, 0.8480762113533042], [7, -3], 0.5, 2.0),
      along([0.3349364905389009, 0.8480762113533042], [7, -3], -0.25, 2.0))
