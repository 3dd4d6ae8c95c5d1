#!/usr/bin/python3
# Writes special-route.txt: points of DHDN / GK zone 3 moved into ETRS89 / UTM zone 32 by the NTv2 grid BeTA 2007
# (BETA2007.gsb in this folder) through a PROJ cct pipeline (inverse tmerc on Bessel, hgridshift, tmerc on GRS 80),
# the command line before the values. Run in this folder.
import subprocess

POINTS = ["3500000 5650000 100", "3440000 5520000 512.3", "3610000 5950000 -20"]
command = ["cct", "-d", "6", "+proj=pipeline", "+step", "+inv", "+proj=tmerc", "+lon_0=9", "+k=1", "+x_0=3500000",
           "+a=6377397.155", "+es=0.006674372175388", "+step", "+proj=hgridshift", "+grids=./BETA2007.gsb", "+step",
           "+proj=tmerc", "+lon_0=9", "+k=0.9996", "+x_0=32500000", "+a=6378137.000", "+es=0.006694380022428"]
result = subprocess.run(command, input="\n".join(POINTS) + "\n", capture_output=True, text=True, check=True)
with open("special-route.txt", "w") as out:
    out.write("# east north height (GK zone 3) -> east north height (UTM zone 32)\n# " + " ".join(command) + "\n")
    for point, line in zip(POINTS, result.stdout.strip().split("\n")):
        out.write("%s %s\n" % (point, " ".join(line.split()[:3])))
