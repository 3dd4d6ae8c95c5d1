# GDAL's fit of a geotransform to ground control points, for the corner-point file tests.
# Arguments: groups of four numbers "column row x y", the column and row of a pixel centre.
# Prints the six numbers of the geotransform (outer-corner convention) on one line.
import sys

from osgeo import gdal

values = [float(v) for v in sys.argv[1:]]
gcps = [gdal.GCP(values[i + 2], values[i + 3], 0.0, values[i] + 0.5, values[i + 1] + 0.5)
        for i in range(0, len(values), 4)]
transform = gdal.GCPsToGeoTransform(gcps, 1)
if transform is None:
    sys.exit("no geotransform fits the points")
print(" ".join(repr(v) for v in transform))
