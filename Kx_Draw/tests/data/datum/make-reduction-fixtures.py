#!/usr/bin/python3
# Writes reductions.txt: for 1 km grid lines from stations of GK zone 3 (Bessel) and UTM zone 32 (GRS 80), the
# distance correction (grid distance minus ellipsoidal distance) and the direction correction (grid bearing minus
# the ellipsoidal azimuth counted from the azimuth of the line 150 m grid north), in m and gon. The geographic
# positions come from PROJ cct (inverse tmerc), distances and azimuths from GeographicLib GeodSolve -i; the command
# lines stand before each case. Run in this folder.
import math
import subprocess

CASES = [
    ("GK_zone_3", "DHDN|1|598.100|73.700|418.200|6.7000|-0.2020|-0.0450|2.4550|0|1.000000000|9.000000000|"
     "3.000000000|3500000.000|0.000||0.000|0.000|6371000|0.13|", (6377397.155, 0.006719218742),
     "+proj=tmerc +lon_0=9 +k=1 +x_0=3500000",
     [(3500000, 5650000), (3420000, 5300000), (3610000, 6050000), (3380000, 5900000)]),
    ("UTM_32", "ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|9.000000000|6.000000000|"
     "32500000.000|0.000||0.000|0.000|6371000|0.13|", (6378137.0, 0.006739496775),
     "+proj=tmerc +lon_0=9 +k=0.9996 +x_0=32500000",
     [(32500000, 5650000), (32280000, 5300000), (32720000, 6080000), (32350000, 5900000)]),
]
BEARINGS = [30.0, 130.0, 250.0, 370.0]
LENGTH = 1000.0


def run(command, lines):
    result = subprocess.run(command, input="\n".join(lines) + "\n", capture_output=True, text=True, check=True)
    return [line.split() for line in result.stdout.strip().split("\n")]


with open("reductions.txt", "w") as out:
    out.write("# case NAME definition, then lines: east north bearing(gon) -> distance correction (m) "
              "direction correction (gon) for a 1000 m grid line\n")
    for name, definition, (a, ep2), projection, stations in CASES:
        e2 = ep2 / (1.0 + ep2)
        f = 1.0 - math.sqrt(1.0 - e2)
        cct = ["cct", "-I", "-d", "12"] + projection.split() + ["+a=%.3f" % a, "+es=%.15f" % e2]
        geod = ["GeodSolve", "-i", "-e", "%.3f" % a, "%.15f" % f, "-p", "12"]
        out.write("# " + " ".join(cct) + "\n# " + " ".join(geod) + "\n")
        out.write("case %s %s\n" % (name, definition))
        for east, north in stations:
            targets = [(east + LENGTH * math.sin(math.radians(b * 0.9)), north + LENGTH * math.cos(math.radians(b * 0.9)))
                       for b in BEARINGS]
            points = [(east, north), (east, north + 150.0)] + targets
            geo = run(cct, ["%.6f %.6f 0" % p for p in points])
            station = (geo[0][1], geo[0][0])
            lines = ["%s %s %s %s" % (station[0], station[1], g[1], g[0]) for g in geo[1:]]
            solved = run(geod, lines)
            northAzimuth = float(solved[0][0])
            for bearing, answer in zip(BEARINGS, solved[1:]):
                distance = LENGTH - float(answer[2])
                direction = bearing - (float(answer[0]) - northAzimuth) / 0.9
                direction = (direction + 200.0) % 400.0 - 200.0
                out.write("%d %d %.1f %.7f %.7f\n" % (east, north, bearing, distance, direction))
