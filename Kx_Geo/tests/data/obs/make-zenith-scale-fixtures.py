#!/usr/bin/python3
# Writes zenith-scale.txt: 1 km sights due grid north in UTM zone 32 (GRS 80, easting with the zone number 32) and
# the point scale factor of the projection at the middle of each sight from PROJ (pyproj Proj.get_factors, which
# calls proj_factors). The projection string stands in the file's head. Run in this folder.
import pyproj

PROJECTION = "+proj=utm +zone=32 +ellps=GRS80"
ZONE_OFFSET = 32000000.0
SIGHTS = [(32500000.0, 5500000.0), (32600000.0, 5650000.0), (32750000.0, 5300000.0), (32310000.0, 6000000.0)]
LENGTH = 1000.0

proj = pyproj.Proj(PROJECTION)
with open("zenith-scale.txt", "w") as out:
    out.write("# pyproj.Proj(\"%s\").get_factors(lon, lat).meridional_scale at the middle of the sight\n" % PROJECTION)
    out.write("# station east, station north, target east, target north, scale factor\n")
    for east, north in SIGHTS:
        lon, lat = proj(east - ZONE_OFFSET, north + LENGTH / 2.0, inverse=True)
        k = proj.get_factors(lon, lat).meridional_scale
        out.write("%.3f %.3f %.3f %.3f %.12f\n" % (east, north, east, north + LENGTH, k))
