#!/usr/bin/python3
# Writes helmert.txt: geocentric points moved by each built-in reference system's seven parameters through PROJ
#     cct -d 6 +proj=helmert +convention=coordinate_frame +exact +x=dX +y=dY +z=dZ +rx=rX +ry=rY +rz=rZ +s=ppm
# The parameters are read from the built-in table in refsys/KxRefSystems.cpp. Run in this folder.
import re
import subprocess

SOURCE = "../../../refsys/KxRefSystems.cpp"
POINTS = ["3962000.0 850000.0 4966000.0", "4100000.0 1000000.0 4800000.0", "-2500000.0 4000000.0 -3900000.0"]

text = open(SOURCE, encoding="utf-8").read()
with open("helmert.txt", "w") as out:
    out.write("# number x y z (m) -> X Y Z (m) through PROJ cct, the command line before each system\n")
    for number, definition in re.findall(r'\{(\d+), "([^"]+)"\}', text):
        fields = definition.split("|")
        dx, dy, dz, s, rx, ry, rz = fields[2:9]
        command = ["cct", "-d", "6", "+proj=helmert", "+convention=coordinate_frame", "+exact",
                   "+x=" + dx, "+y=" + dy, "+z=" + dz, "+rx=" + rx, "+ry=" + ry, "+rz=" + rz, "+s=" + s]
        result = subprocess.run(command, input="\n".join(POINTS) + "\n", capture_output=True, text=True, check=True)
        out.write("# " + " ".join(command) + "\n")
        for point, line in zip(POINTS, result.stdout.strip().split("\n")):
            moved = line.split()[:3]
            out.write("%s %s %s\n" % (number, point, " ".join(moved)))
