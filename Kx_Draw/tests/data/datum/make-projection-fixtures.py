#!/usr/bin/python3
# Writes projections.txt: geographic positions and their grid coordinates for every projection code of the
# coordinate reference system, through PROJ cct (the command line before each case). The Plattkarte (code 9) is
# N0 cos(phi0) dlambda for the easting and GeographicLib GeodSolve meridian arcs for the northing. The ellipsoids
# are given to PROJ with the semi-major axis and the eccentricity of the built-in table (key a e'^2).
# Run in this folder.
import math
import subprocess

ELLIPSOIDS = {"1": (6377397.155, 0.006719218742), "3": (6378249.200, 0.006850092164),
              "14": (6378137.000, 0.006739496775)}


def ellps(key):
    a, ep2 = ELLIPSOIDS[key]
    return ["+a=%.3f" % a, "+es=%.15f" % (ep2 / (1.0 + ep2))]


# name, code, ellipsoid key, p0..p5, PROJ projection, origin (lon, lat), offsets of the points (degrees)
SPREAD = [(0, 0), (0.3, 0.2), (-0.4, 0.3), (0.5, -0.35), (-0.6, -0.4)]
WIDE = [(0, 0), (1.5, 2.0), (-2.5, 1.0), (2.9, -3.0), (-2.9, 4.0), (0.7, -6.0)]
CASES = [
    ("GK zone 3", 0, "1", [1, 9, 3, 3500000, 0, 0],
     ["+proj=tmerc", "+lon_0=9", "+k=1", "+x_0=3500000"], (9, 51), WIDE[:-1] + [(-1.4, 1.5)]),
    ("UTM 32", 1, "14", [0.9996, 9, 6, 32500000, 0, 0],
     ["+proj=tmerc", "+lon_0=9", "+k=0.9996", "+x_0=32500000"], (9, 51), WIDE + [(-5.5, -1.0)]),
    ("UTM 33 south", 1, "14", [0.9996, 15, 6, 33500000, 10000000, 0],
     ["+proj=tmerc", "+lon_0=15", "+k=0.9996", "+x_0=33500000", "+y_0=10000000"], (15, -30), WIDE),
    ("TM origin 52", 1, "14", [0.9996, 9, 0, 500000, 100000, 52],
     ["+proj=tmerc", "+lat_0=52", "+lon_0=9", "+k=0.9996", "+x_0=500000", "+y_0=100000"], (9, 52), WIDE),
    ("Soldner", 2, "1", [0, 13.6272036666667, 52.4186482777778, 40000, 10000, 0],
     ["+proj=cass", "+lat_0=52.4186482777778", "+lon_0=13.6272036666667", "+x_0=40000", "+y_0=10000"],
     (13.6272036666667, 52.4186482777778), SPREAD),
    ("Lambert 1SP", 3, "3", [0.99987742, 2.337229166667, 46.8, 600000, 2200000, 0],
     ["+proj=lcc", "+lat_1=46.8", "+lat_0=46.8", "+lon_0=2.337229166667", "+k_0=0.99987742", "+x_0=600000",
      "+y_0=2200000"], (2.337229166667, 46.8), WIDE),
    ("Lambert 1SP south", 3, "14", [0.9999, 135, -30, 500000, 4000000, 0],
     ["+proj=lcc", "+lat_1=-30", "+lat_0=-30", "+lon_0=135", "+k_0=0.9999", "+x_0=500000", "+y_0=4000000"],
     (135, -30), WIDE),
    ("Lambert 2SP", 4, "14", [48.6666666667, 10.5, 53.6666666667, 0, 0, 51],
     ["+proj=lcc", "+lat_1=48.6666666667", "+lat_2=53.6666666667", "+lat_0=51", "+lon_0=10.5"], (10.5, 51), WIDE),
    ("Lambert 2SP parallels descending", 4, "14", [53.6666666667, 10.5, 48.6666666667, 100000, 200000, 51],
     ["+proj=lcc", "+lat_1=53.6666666667", "+lat_2=48.6666666667", "+lat_0=51", "+lon_0=10.5", "+x_0=100000",
      "+y_0=200000"], (10.5, 51), WIDE),
    ("Lambert 2SP south", 4, "14", [-36, 135, -28, 1000000, 2000000, -32],
     ["+proj=lcc", "+lat_1=-36", "+lat_2=-28", "+lat_0=-32", "+lon_0=135", "+x_0=1000000", "+y_0=2000000"],
     (135, -32), WIDE),
    ("Lambert 2SP south descending", 4, "14", [-28, 135, -36, 1000000, 2000000, -32],
     ["+proj=lcc", "+lat_1=-28", "+lat_2=-36", "+lat_0=-32", "+lon_0=135", "+x_0=1000000", "+y_0=2000000"],
     (135, -32), WIDE),
    ("Stereo series", 5, "1", [0.9999079, 5.38763888888889, 52.1561605555556, 155000, 463000, 0],
     ["+proj=sterea", "+lat_0=52.1561605555556", "+lon_0=5.38763888888889", "+k=0.9999079", "+x_0=155000",
      "+y_0=463000"], (5.38763888888889, 52.1561605555556), SPREAD),
    ("Swiss", 6, "1", [1, 7.43958333333333, 46.9524055555556, 600000, 200000, 0],
     ["+proj=somerc", "+lat_0=46.9524055555556", "+lon_0=7.43958333333333", "+k_0=1", "+x_0=600000",
      "+y_0=200000"], (7.43958333333333, 46.9524055555556), SPREAD),
    ("Stereo II", 8, "1", [0.9999079, 5.38763888888889, 52.1561605555556, 155000, 463000, 0],
     ["+proj=sterea", "+lat_0=52.1561605555556", "+lon_0=5.38763888888889", "+k=0.9999079", "+x_0=155000",
      "+y_0=463000"], (5.38763888888889, 52.1561605555556), SPREAD),
]


def run(command, lines):
    result = subprocess.run(command, input="\n".join(lines) + "\n", capture_output=True, text=True, check=True)
    return [line.split() for line in result.stdout.strip().split("\n")]


def plattkarte(out):
    key, lon0, lat0, fe, fn = "1", 13.5, 52.0, 20000.0, 30000.0
    a, ep2 = ELLIPSOIDS[key]
    e2 = ep2 / (1.0 + ep2)
    f = 1.0 - math.sqrt(1.0 - e2)
    n0 = a / math.sqrt(1.0 - e2 * math.sin(math.radians(lat0)) ** 2)
    points = [(lon0 + dx, lat0 + dy) for dx, dy in SPREAD]
    command = ["GeodSolve", "-i", "-e", "%.3f" % a, "%.15f" % f, "-p", "9"]
    arcs = run(command, ["0 %r %r %r" % (lon, lat, lon) for lon, lat in points] + ["0 0 %r 0" % lat0])
    arc0 = float(arcs[-1][2])
    out.write("# Plattkarte: east = FE + N0 cos(phi0) dlambda, north = FN + arc(phi) - arc(phi0), the arcs by\n")
    out.write("# " + " ".join(command) + " (lat1 lon1 lat2 lon2 = 0 lon lat lon)\n")
    out.write("case Plattkarte 9 %s 0 %r %r %r %r 0\n" % (key, lon0, lat0, fe, fn))
    for (lon, lat), arc in zip(points, arcs):
        east = fe + n0 * math.cos(math.radians(lat0)) * math.radians(lon - lon0)
        north = fn + float(arc[2]) - arc0
        out.write("%r %r %.6f %.6f\n" % (lon, lat, east, north))


with open("projections.txt", "w") as out:
    out.write("# case NAME code ellipsoid-key p0 p1 p2 p3 p4 p5, then lines: longitude latitude -> east north\n")
    for name, code, key, p, projection, (lon0, lat0), offsets in CASES:
        command = ["cct", "-d", "6"] + projection + ellps(key)
        points = [(lon0 + dx, lat0 + dy) for dx, dy in offsets]
        grid = run(command, ["%r %r 0" % point for point in points])
        out.write("# " + " ".join(command) + "\n")
        out.write("case %s %d %s %s\n" % (name.replace(" ", "_"), code, key, " ".join(repr(float(v)) for v in p)))
        for (lon, lat), g in zip(points, grid):
            out.write("%r %r %s %s\n" % (lon, lat, g[0], g[1]))
    plattkarte(out)
