#!/usr/bin/python3
# Writes utmgrid.txt: UTM points (zone, hemisphere, easting, northing in m) and their grid references through
# GeographicLib: GeoConvert -u -p 3 gives the UTM coordinates of geographic points, GeoConvert -m -p 0 the
# reference of those coordinates (1 m, truncated). Two points sit 0.3 m and 0.4 m below a 100 km line. Run in this
# folder.
import subprocess

GEOGRAPHIC = ["49.8 9.17", "-33.9 18.4", "-79.5 -140.2", "83.5 21.0", "81.0 100.0", "72.0 -3.0", "0.2 -77.9",
              "-0.2 -77.9", "8.5 177.9", "-15.0 -179.5", "63.4 10.4", "-45.0 169.0", "35.6 139.7", "55.5 -3.1"]
UTM = ["33s 499999.7 7199999.6", "32n 599999.999 5399999.5"]


def run(arguments, lines):
    result = subprocess.run(["GeoConvert"] + arguments, input="\n".join(lines) + "\n", capture_output=True,
                            text=True, check=True)
    return result.stdout.strip().split("\n")


utm = run(["-u", "-p", "3"], GEOGRAPHIC) + UTM
grid = run(["-m", "-p", "0"], utm)
with open("utmgrid.txt", "w") as out:
    out.write("# zone+hemisphere easting northing -> reference; GeoConvert -u -p 3 of the latitudes and longitudes\n")
    out.write("# " + ", ".join(GEOGRAPHIC) + ", then GeoConvert -m -p 0\n")
    for line, reference in zip(utm, grid):
        out.write("%s %s\n" % (line, reference))
