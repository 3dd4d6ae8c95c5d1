#!/usr/bin/python3
# Writes vectors.txt: WGS 84 vectors turned into east, north and up at a position, by PROJ's topocentric conversion
# (the rotation by the geodetic latitude and longitude of the origin, applied to the position plus the vector), the
# command line before each case. The positions come from longitude, latitude and ellipsoidal height through
# +proj=cart, and are written as the topocentric origin was given them. Run in this folder.
import subprocess

ELLIPSOID = ["+ellps=WGS84"]
POSITIONS = [("N50", "8 50 100"), ("S50", "-75 -50 300"), ("N80", "120 80 2000")]
VECTORS = [(1000.0, 0.0, 0.0), (0.0, 1000.0, 0.0), (0.0, 0.0, 1000.0), (-1234.567, 2345.678, 987.654)]


def run(command, lines):
    result = subprocess.run(command, input="\n".join(lines) + "\n", capture_output=True, text=True, check=True)
    return [line.split()[:3] for line in result.stdout.strip().split("\n")]


with open("vectors.txt", "w") as out:
    out.write("# case NAME X Y Z (WGS 84 position, m), then lines: vX vY vZ -> east north up (m)\n")
    for name, geographic in POSITIONS:
        position = run(["cct", "-d", "6", "+proj=cart"] + ELLIPSOID, [geographic])[0]
        command = ["cct", "-d", "9", "+proj=topocentric"] + ELLIPSOID + \
            ["+X_0=" + position[0], "+Y_0=" + position[1], "+Z_0=" + position[2]]
        ends = ["%.6f %.6f %.6f" % tuple(float(p) + v for p, v in zip(position, vector)) for vector in VECTORS]
        out.write("# %s: echo %s | cct -d 6 +proj=cart %s\n" % (name, geographic, " ".join(ELLIPSOID)))
        out.write("# " + " ".join(command) + "\n")
        out.write("case %s %s\n" % (name, " ".join(position)))
        for vector, local in zip(VECTORS, run(command, ends)):
            out.write("%.3f %.3f %.3f %s\n" % (vector[0], vector[1], vector[2], " ".join(local)))
