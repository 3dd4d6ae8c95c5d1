#!/usr/bin/python3
# Writes reference.txt: grid points of ETRS89 / UTM zone 32 (zone number in the easting) and their WGS 84 cartesian
# coordinates through a PROJ cct pipeline (inverse projection, cartesian), the command line before the values.
# Heights are ellipsoidal (no geoid). Run in this folder.
import subprocess

POINTS = ["32512345.678 5712345.678 100", "32498000 5690000 250.5"]
command = ["cct", "-d", "6", "+proj=pipeline", "+step", "+inv", "+proj=tmerc", "+lon_0=9", "+k=0.9996",
           "+x_0=32500000", "+a=6378137.000", "+es=0.006694380022428", "+step", "+proj=cart", "+a=6378137.000",
           "+es=0.006694380022428"]
result = subprocess.run(command, input="\n".join(POINTS) + "\n", capture_output=True, text=True, check=True)
with open("reference.txt", "w") as out:
    out.write("# east north height -> WGS 84 X Y Z\n")
    out.write("# " + " ".join(command) + "\n")
    for point, line in zip(POINTS, result.stdout.strip().split("\n")):
        out.write("%s %s\n" % (point, " ".join(line.split()[:3])))
