"""OGR geometries from the coordinate texts the oracle scripts of the tests take ("X1 Y1 X2 Y2 ...").

Importing it ends the script with exit code 2 when osgeo.ogr (python3-gdal) is missing, with the reason on stderr;
the test runner (testing/KxPythonOracle.h) reports that as a missing oracle.
"""
import sys

try:
    from osgeo import ogr
except ImportError as error:
    sys.stderr.write("python3-gdal is missing: %s\n" % error)
    sys.exit(2)


def coordinates(text):
    numbers = [float(v) for v in text.split()]
    return list(zip(numbers[0::2], numbers[1::2]))


def point(x, y):
    result = ogr.Geometry(ogr.wkbPoint)
    result.AddPoint_2D(x, y)
    return result


def line_string(points):
    result = ogr.Geometry(ogr.wkbLineString)
    for x, y in points:
        result.AddPoint_2D(x, y)
    return result


def polygon(points):
    """The polygon of one ring, closed here when open."""
    if points[0] != points[-1]:
        points = points + [points[0]]
    ring = ogr.Geometry(ogr.wkbLinearRing)
    for x, y in points:
        ring.AddPoint_2D(x, y)
    result = ogr.Geometry(ogr.wkbPolygon)
    result.AddGeometry(ring)
    return result
