#!/usr/bin/python3
# Writes line-reduction.txt: ellipsoidal lengths of grid lines in UTM zone 32 (GRS 80, easting with the zone number
# 32) near the zone's edge, where the grid scale is about 1.00037, and the areal scale there. Geographic positions
# come from PROJ cct (inverse tmerc), lengths from GeographicLib GeodSolve -i, the areal scale from pyproj
# Proj.get_factors; the command lines stand in the file's head. Run in this folder.
import subprocess

import pyproj

TMERC = "+proj=tmerc +lon_0=9 +k=0.9996 +x_0=32500000 +ellps=GRS80"
CCT = ["cct", "-I", "-d", "12"] + TMERC.split()
GEOD = ["GeodSolve", "-i", "-e", "6378137", "1/298.257222101", "-p", "12"]
# label: the grid line from (e1, n1) to (e2, n2)
LINES = [
    ("leg1", (32750000.0, 5300000.0), (32751000.0, 5300400.0)),
    ("leg2", (32751000.0, 5300400.0), (32751600.0, 5301200.0)),
    ("leg3", (32751600.0, 5301200.0), (32752000.0, 5302000.0)),
    # the first 300 m of leg2 (a station 300 m beyond the end of leg1)
    ("leg2part", (32751000.0, 5300400.0), (32751180.0, 5300640.0)),
    # 1000 m grid north from the centre of the extent of the three legs
    ("centre", (32751000.0, 5301000.0), (32751000.0, 5302000.0)),
]


def run(command, lines):
    result = subprocess.run(command, input="\n".join(lines) + "\n", capture_output=True, text=True, check=True)
    return [line.split() for line in result.stdout.strip().split("\n")]


with open("line-reduction.txt", "w") as out:
    out.write("# " + " ".join(CCT) + "\n# " + " ".join(GEOD) + "\n")
    out.write("# pyproj.Proj(\"+proj=utm +zone=32 +ellps=GRS80\").get_factors(lon, lat).areal_scale\n")
    out.write("# label east1 north1 east2 north2 ellipsoidal-length | scale east north areal-scale\n")
    for label, a, b in LINES:
        geo = run(CCT, ["%.6f %.6f 0" % a, "%.6f %.6f 0" % b])
        solved = run(GEOD, ["%s %s %s %s" % (geo[0][1], geo[0][0], geo[1][1], geo[1][0])])
        out.write("%s %.3f %.3f %.3f %.3f %.7f\n" % (label, a[0], a[1], b[0], b[1], float(solved[0][2])))
    utm = pyproj.Proj("+proj=utm +zone=32 +ellps=GRS80")
    east, north = 32751000.0, 5301000.0
    lon, lat = utm(east - 32000000.0, north, inverse=True)
    out.write("scale %.3f %.3f %.12f\n" % (east, north, utm.get_factors(lon, lat).areal_scale))
