#!/usr/bin/python3
# Writes freestat_utm.txt: a free station in ETRS89 / UTM zone 32 near the central meridian (scale 0.9996), its
# targets at height 0 and the horizontal distances a tape measures to them: the ellipsoidal (GRS 80) distances of
# PROJ's geod between the geographic positions that PROJ's cct gives the grid points. Lines "STATION east north" and
# "TARGET name east north distance", grid coordinates with the zone in the easting. Run in this folder.
import subprocess

STATION = (32500212.3, 5600388.9)
TARGETS = [("U1", 32500000.0, 5600600.0), ("U2", 32500500.0, 5600520.0), ("U3", 32500460.0, 5600120.0),
           ("U4", 32500050.0, 5600150.0)]
UTM = ["cct", "-d", "10", "-I", "+proj=tmerc", "+lon_0=9", "+k=0.9996", "+x_0=32500000", "+ellps=GRS80"]
GEOD = ["geod", "-I", "-f", "%.10f", "-F", "%.6f", "+ellps=GRS80"]


def geographic(points):
    text = "".join("%.4f %.4f 0\n" % p for p in points)
    lines = subprocess.run(UTM, input=text, capture_output=True, text=True, check=True).stdout.strip().split("\n")
    return [line.split()[:2] for line in lines]


station = geographic([STATION])[0]
targets = geographic([(e, n) for _, e, n in TARGETS])
# geod -I takes latitude longitude pairs: from the station to each target.
pairs = "".join("%s %s %s %s\n" % (station[1], station[0], t[1], t[0]) for t in targets)
lines = subprocess.run(GEOD, input=pairs, capture_output=True, text=True, check=True).stdout.strip().split("\n")
with open("freestat_utm.txt", "w") as out:
    out.write("# " + " ".join(UTM) + "\n# " + " ".join(GEOD) + "\n")
    out.write("STATION %.4f %.4f\n" % STATION)
    for (name, e, n), line in zip(TARGETS, lines):
        out.write("TARGET %s %.4f %.4f %s\n" % (name, e, n, line.split()[2]))
