#!/usr/bin/python3
# Writes arc-to-chord.txt: for 1 km sights from stations in UTM zone 32 (GRS 80, easting with the zone number 32)
# the reduction of a direction into the grid, t - T in gon: t the grid bearing of the chord, T the grid bearing of
# the geodesic's tangent at the station, from PROJ (pyproj: the geodesic's azimuth at the station from Geod.inv,
# a point 1 cm along it from Geod.fwd, both projected). Run in this folder with /usr/bin/python3 (Debian's
# python3-pyproj of tools/deps).
import math
import pyproj

PROJECTION = "+proj=utm +zone=32 +ellps=GRS80"
ZONE_OFFSET = 32000000.0
# Three sights (grid bearings 0, 50 and 100 gon) from each station.
SIGHTS = [(east, north, bearing) for east, north in ((32750000.0, 5500000.0), (32310000.0, 6000000.0))
          for bearing in (0.0, 50.0, 100.0)]
LENGTH = 1000.0

proj = pyproj.Proj(PROJECTION)
geod = pyproj.Geod(ellps="GRS80")


def grid_bearing(e1, n1, e2, n2):
    return math.atan2(e2 - e1, n2 - n1) * 200.0 / math.pi


with open("arc-to-chord.txt", "w") as out:
    out.write("# %s, pyproj.Geod(ellps=\"GRS80\"): t - T of the sight's chord\n" % PROJECTION)
    out.write("# station east, station north, target east, target north, correction (gon)\n")
    for east, north, bearing in SIGHTS:
        te = east + LENGTH * math.sin(bearing * math.pi / 200.0)
        tn = north + LENGTH * math.cos(bearing * math.pi / 200.0)
        lon1, lat1 = proj(east - ZONE_OFFSET, north, inverse=True)
        lon2, lat2 = proj(te - ZONE_OFFSET, tn, inverse=True)
        azimuth, _, _ = geod.inv(lon1, lat1, lon2, lat2)
        lon3, lat3, _ = geod.fwd(lon1, lat1, azimuth, 0.01)
        e3, n3 = proj(lon3, lat3)
        tangent = grid_bearing(east - ZONE_OFFSET, north, e3, n3)
        chord = grid_bearing(east, north, te, tn)
        correction = (chord - tangent + 200.0) % 400.0 - 200.0
        out.write("%.3f %.3f %.3f %.3f %.9f\n" % (east, north, te, tn, correction))
