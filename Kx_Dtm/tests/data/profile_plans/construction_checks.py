"""Reference values of the cross-section constructions, computed independently with numpy.

Argument: one JSON object, either
- {"kind": "standard", "template": [x, y, ...], "dx": d, "dy": h, "fromReference": 0/1, "heightRef": 0/1,
   "placement": 0 axis / 1 right end / 2 left end / 3 point, "horizon": [x, y, ...] (in profile order),
   "point": [x, y] or null, "gradient": elevation of the alignment or null}
  Output: one line "x y" per template point: the template point moved by (dx, dh), plus, relative, the reference
  (the gradient at the axis, the horizon's last point for the right end, its first for the left end, the point).
- {"kind": "rounding", "vertex": [x, y], "towards1": [x, y], "towards2": [x, y] (a point on either tangent away
   from the vertex), "size": ["tangent" or "radius", v], "division": [0 sagitta / 1 spacing / 2 count, v]}
  Output: "centre cx cy r", "tangent t", "t1 x y", "t2 x y", "segments n": the circle that touches both tangents
  at the tangent length t from the vertex (t = r tan(delta / 2) for a radius, delta the change of direction).
- {"kind": "ditch", "rim1": [x, y], "rim2": [x, y], "depth": d}
  Output: "centre cx cy r", "bottom x y": the circle through both rims and the bottom d below their middle.
"""
import json
import math
import sys

from kx_numpy import np


def standard(case):
    template = np.array(case["template"], dtype=float).reshape(-1, 2)
    moved = template + np.array([case["dx"], case["dy"]])
    placement = case["placement"]
    if placement == 0:
        reference = None if case["gradient"] is None else np.array([0.0, case["gradient"]])
    elif placement == 3 and case["point"] is not None:
        reference = np.array(case["point"], dtype=float)
    else:
        horizon = np.array(case["horizon"], dtype=float).reshape(-1, 2)
        reference = horizon[-1] if placement == 1 else horizon[0]
    for x, y in moved:
        if reference is not None and case["heightRef"]:
            y += reference[1]
        if reference is not None and placement != 0 and case["fromReference"]:
            x += reference[0]
        print("%.12f %.12f" % (x, y))


def rounding(case):
    v = np.array(case["vertex"], dtype=float)
    u1 = np.array(case["towards1"], dtype=float) - v
    u2 = np.array(case["towards2"], dtype=float) - v
    u1 /= np.linalg.norm(u1)
    u2 /= np.linalg.norm(u2)
    inner = math.acos(max(-1.0, min(1.0, float(np.dot(u1, u2)))))
    delta = math.pi - inner
    kind, value = case["size"]
    if kind == "radius":
        r = value
        t = r * math.tan(delta / 2.0)
    else:
        t = value
        r = t / math.tan(delta / 2.0)
    t1 = v + u1 * t
    t2 = v + u2 * t
    bisector = (u1 + u2) / np.linalg.norm(u1 + u2)
    centre = v + bisector * math.hypot(r, t)
    division, amount = case["division"]
    if division == 0:
        half = math.sqrt(r * r - (r - min(amount, r)) ** 2)
        n = math.trunc(delta / (2.0 * math.asin(min(1.0, half / r))) + 0.5)
    elif division == 1:
        n = math.trunc(delta / (amount / r) + 1.0)
    else:
        n = math.trunc(amount)
    print("centre %.12f %.12f %.12f" % (centre[0], centre[1], r))
    print("tangent %.12f" % t)
    print("t1 %.12f %.12f" % tuple(t1))
    print("t2 %.12f %.12f" % tuple(t2))
    print("segments %d" % max(1, n))


def ditch(case):
    a = np.array(case["rim1"], dtype=float)
    b = np.array(case["rim2"], dtype=float)
    d = case["depth"]
    bottom = (a + b) / 2.0 - np.array([0.0, d])
    # The centre lies above the bottom, as far from it as from either rim.
    centre_y = (np.dot(a, a) - np.dot(bottom, bottom) - 2.0 * (a[0] - bottom[0]) * bottom[0]) / (2.0 * (a[1] - bottom[1]))
    centre = np.array([bottom[0], centre_y])
    print("centre %.12f %.12f %.12f" % (centre[0], centre[1], np.linalg.norm(centre - bottom)))
    print("bottom %.12f %.12f" % tuple(bottom))


def main():
    case = json.loads(sys.argv[1])
    {"standard": standard, "rounding": rounding, "ditch": ditch}[case["kind"]](case)


if __name__ == "__main__":
    main()
