#!/usr/bin/env python3
# The oracle of the pavement book's LandXML in KxSurfaceLandXmlTest. Run: /usr/bin/python3 landxml-oracle.py
# [written.xml] (the system python3 with python3-numpy).
#
# The book: right lane 1 of widths 3.5, 4.0, 4.0 m at stations 0, 60, 100 and crossfalls -2.5, 1.0, -2.5, -2.5 % at
# 0, 30 (a crossfall-only point), 60, 100; right lane 2 0.5 m at 4 %; left lane 1 3.0 m with crossfalls -2, 3, -2 %
# at 0, 50, 100. Without roundings the values between the points are numpy.interp's. The book's stations are those
# of its width and crossfall points: 0, 30, 50, 60, 100. Printed: per station and side the (crossfall, width) pairs
# lane by lane outward.
#
# Given the file the test kept (KX_LANDXML_BOOK=/tmp/book.xml), xml.etree reads its CrossSects and compares every
# "Slope Distance" pair with the oracle; the worst difference is printed.
import sys
import xml.etree.ElementTree as ET
import numpy as np

stations = [0.0, 30.0, 50.0, 60.0, 100.0]


def pairs(s):
    right1 = (np.interp(s, [0, 30, 60, 100], [-2.5, 1.0, -2.5, -2.5]), np.interp(s, [0, 60, 100], [3.5, 4.0, 4.0]))
    right2 = (4.0, 0.5)
    left1 = (np.interp(s, [0, 50, 100], [-2.0, 3.0, -2.0]), 3.0)
    return {"left": [left1], "right": [right1, right2]}


expected = {s: pairs(s) for s in stations}
for s in stations:
    for side in ("left", "right"):
        print(s, side, [(float(c), float(w)) for c, w in expected[s][side]])

if len(sys.argv) > 1:
    ns = {"x": "http://www.landxml.org/schema/LandXML-1.2"}
    root = ET.parse(sys.argv[1]).getroot()
    sections = root.findall(".//x:CrossSect", ns)
    assert [float(c.get("sta")) for c in sections] == stations, "one CrossSect per station"
    worst = 0.0
    for c in sections:
        for surf in c.findall("x:DesignCrossSectSurf", ns):
            got = [tuple(map(float, p.text.split())) for p in surf.findall("x:CrossSectPnt", ns)
                   if p.get("dataFormat") == "Slope Distance"]
            want = expected[float(c.get("sta"))][surf.get("side")]
            assert len(got) == len(want)
            worst = max(worst, float(np.max(np.abs(np.array(got) - np.array(want)))))
    print("xml.etree: %d CrossSects, worst %.1e" % (len(sections), worst))
