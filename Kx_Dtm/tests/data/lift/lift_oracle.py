# The crossings of the lifted line A(44, 33) - B(66, 37) with the breaklines x = 50 and x = 60 (model edges
# between y = 30 and y = 40) by GDAL/ogr, their heights on the plane z = 100 + 0.01 x + 0.02 y by numpy.
# Run with /usr/bin/python3.
import numpy as np
from osgeo import ogr

line = ogr.CreateGeometryFromWkt("LINESTRING (44 33, 66 37)")
for x in (50.0, 60.0):
    edge = ogr.CreateGeometryFromWkt("LINESTRING (%r 30, %r 40)" % (x, x))
    p = line.Intersection(edge)
    z = np.dot([1.0, p.GetX(), p.GetY()], [100.0, 0.01, 0.02])
    print("%.12f %.12f %.12f" % (p.GetX(), p.GetY(), z))
