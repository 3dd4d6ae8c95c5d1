#!/usr/bin/python3
# Oracle of the fill and cut areas between two long profiles (KxDtmSectionAreasTest): for each case the areas of the
# regions between the profiles over their common station range, in station order with their side (+1 the first
# profile above), by two independent ways: GDAL/ogr's Difference of the areas under both profiles (down to height 0)
# and numpy's integral of |h1 - h2| between the sign changes of the piecewise linear difference. Crossing stations
# from numpy's roots of the difference on each common segment.
import numpy as np
from osgeo import ogr

CASES = {
    "planes": ([(x, 100 + 0.01 * x) for x in (0, 20, 40, 60, 80, 100)],
               [(x, 101 - 0.01 * x) for x in (0, 25, 75, 100)]),
    "mixed": ([(0, 10), (10, 12), (20, 9), (30, 9), (40, 11), (55, 11), (60, 10), (70, 8)],
              [(-5, 10), (5, 10), (15, 10), (25, 10), (35, 10), (45, 11), (60, 10), (80, 10)]),
}


def under(line, lo, hi):
    xs, ys = np.array(line).T
    cut = [(x, y) for x, y in line if lo < x < hi]
    pts = [(lo, np.interp(lo, xs, ys))] + cut + [(hi, np.interp(hi, xs, ys))]
    ring = ogr.Geometry(ogr.wkbLinearRing)
    for x, y in [(lo, 0.0)] + pts + [(hi, 0.0), (lo, 0.0)]:
        ring.AddPoint_2D(float(x), float(y))
    poly = ogr.Geometry(ogr.wkbPolygon)
    poly.AddGeometry(ring)
    return poly


def parts(geometry):
    if geometry.GetGeometryName() == "POLYGON":
        return [geometry]
    return [geometry.GetGeometryRef(i) for i in range(geometry.GetGeometryCount())]


def ogr_regions(a, b):
    lo, hi = max(a[0][0], b[0][0]), min(a[-1][0], b[-1][0])
    ua, ub = under(a, lo, hi), under(b, lo, hi)
    out = []
    for sign, diff in ((1, ua.Difference(ub)), (-1, ub.Difference(ua))):
        for p in parts(diff):
            if p.GetArea() > 1e-9:
                out.append((p.GetEnvelope()[0], sign, p.GetArea()))
    return sorted(out)


def numpy_regions(a, b):
    lo, hi = max(a[0][0], b[0][0]), min(a[-1][0], b[-1][0])
    xa, ya = np.array(a).T
    xb, yb = np.array(b).T
    s = np.unique(np.concatenate([xa, xb]))
    s = s[(s >= lo) & (s <= hi)]
    d = np.interp(s, xa, ya) - np.interp(s, xb, yb)
    roots = [s[k] - d[k] * (s[k + 1] - s[k]) / (d[k + 1] - d[k])
             for k in range(len(s) - 1) if d[k] * d[k + 1] < 0]
    t = np.unique(np.concatenate([s, roots]))
    dt = np.interp(t, xa, ya) - np.interp(t, xb, yb)
    cuts = [lo] + sorted(roots) + [x for x, v in zip(t, dt) if abs(v) < 1e-12 and lo < x < hi] + [hi]
    cuts = sorted(set(cuts))
    out = []
    for l, r in zip(cuts, cuts[1:]):
        seg = t[(t >= l) & (t <= r)]
        v = np.interp(seg, xa, ya) - np.interp(seg, xb, yb)
        area = np.trapz(np.abs(v), seg)
        if area > 1e-9:
            out.append((l, 1 if v[np.argmax(np.abs(v))] > 0 else -1, area))
    return out, sorted(roots)


for name, (a, b) in CASES.items():
    ours, roots = numpy_regions(a, b)
    theirs = ogr_regions(a, b)
    assert len(ours) == len(theirs)
    for (l1, s1, a1), (l2, s2, a2) in zip(ours, theirs):
        assert s1 == s2 and abs(a1 - a2) < 1e-9, (name, l1, l2, a1, a2)
    print(name, "crossings", ["%.12f" % r for r in roots])
    for left, sign, area in theirs:
        print("  from %.12f side %+d area %.12f" % (left, sign, area))

# The section y = 35 from x = 1 to 99 through the fixture models z = 100 + 0.01 x and z = 101 - 0.01 x
# (KxDtmSectionRunTest): the areas of |h1 - h2| on both sides of the crossing.
from scipy.integrate import quad
root = 50.0
print("models crossing %.12f" % root)
print("  cut %.12f" % quad(lambda x: abs(0.02 * x - 1), 1, root)[0])
print("  fill %.12f" % quad(lambda x: abs(0.02 * x - 1), root, 99)[0])
