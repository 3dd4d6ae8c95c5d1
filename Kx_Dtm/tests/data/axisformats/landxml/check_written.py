#!/usr/bin/env python3
"""Checks a LandXML alignment file the suite wrote, independently of the suite:

  - xmllint --noout must accept it (well-formed XML);
  - xml.etree reads every Curve and Spiral of every CoordGeom (points "northing easting");
  - numpy: a Curve's Center lies at its radius from Start and from End;
  - numpy: a clothoid Spiral integrated from Start in the direction Start->PI over its length (curvature linear
    from 1/radiusStart to 1/radiusEnd, sign by rot, Simpson's rule on 20001 points) ends at End, and PI lies on the
    tangent of that end.
Every deviation is printed; the exit status is 1 when one exceeds 1e-6 m (the End of a spiral: 1e-5 m).
Run with the system python (numpy): /usr/bin/python3 check_written.py FILE
"""

import subprocess
import sys
import xml.etree.ElementTree as ET

import numpy as np

NS = "{http://www.landxml.org/schema/LandXML-1.2}"


def point(element, tag):
    north, east = (float(v) for v in element.find(NS + tag).text.split()[:2])
    return np.array([east, north])


def curvature(text, turn):
    return 0.0 if text == "INF" else turn / float(text)


def integrate(start, bearing, length, k1, k2):
    s = np.linspace(0.0, length, 20001)
    phi = bearing + k1 * s + (k2 - k1) * s * s / (2.0 * length)
    h = s[1] - s[0]
    weights = np.ones_like(s)
    weights[1:-1:2] = 4.0
    weights[2:-1:2] = 2.0
    east = start[0] + h / 3.0 * np.sum(weights * np.sin(phi))
    north = start[1] + h / 3.0 * np.sum(weights * np.cos(phi))
    return np.array([east, north]), phi[-1]


def main(path):
    worst = 0.0
    subprocess.run(["xmllint", "--noout", path], check=True)
    print("xmllint --noout: ok")
    root = ET.parse(path).getroot()
    for geometry in root.iter(NS + "CoordGeom"):
        for number, element in enumerate(geometry, start=1):
            tag = element.tag[len(NS):]
            if tag == "Curve":
                radius = float(element.get("radius"))
                centre = point(element, "Center")
                d1 = np.linalg.norm(centre - point(element, "Start")) - radius
                d2 = np.linalg.norm(centre - point(element, "End")) - radius
                worst = max(worst, abs(d1), abs(d2))
                print("Curve %d: |Center-Start| - r = %.1e, |Center-End| - r = %.1e" % (number, d1, d2))
            elif tag == "Spiral" and element.get("spiType") == "clothoid":
                turn = -1.0 if element.get("rot") == "ccw" else 1.0
                start, pi, end = point(element, "Start"), point(element, "PI"), point(element, "End")
                bearing = np.arctan2(*(pi - start))
                k1 = curvature(element.get("radiusStart"), turn)
                k2 = curvature(element.get("radiusEnd"), turn)
                got, phi = integrate(start, bearing, float(element.get("length")), k1, k2)
                off_end = np.linalg.norm(got - end)
                tangent = np.array([np.sin(phi), np.cos(phi)])
                off_tangent = abs(np.cross(tangent, pi - end))
                worst = max(worst, off_end / 10.0, off_tangent)
                print("Spiral %d: |End - integrated| = %.1e, PI off the end tangent %.1e" % (number, off_end, off_tangent))
    print("worst %.1e" % worst)
    return 0 if worst <= 1e-6 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
