#!/usr/bin/python3
# Writes chain.txt and transform.txt (below). chain.txt: grid points of DHDN 2001 / GK zone 3 and ETRS89 / UTM zone 32 and their WGS 84 cartesian
# coordinates through a PROJ cct pipeline (inverse projection, cartesian, seven-parameter shift with the full rotation
# matrix), the command line before each case. Heights are ellipsoidal (no geoid). Run in this folder.
import subprocess

CASES = [
    ("DHDN_GK3", "DHDN|1|598.100|73.700|418.200|6.7000|-0.2020|-0.0450|2.4550|0|1.000000000|9.000000000|3.000000000|"
     "3500000.000|0.000||0.000|0.000|6371000|0.13|",
     "+proj=tmerc +lon_0=9 +k=1 +x_0=3500000 +a=6377397.155 +es=0.006674372175388",
     "+proj=cart +a=6377397.155 +es=0.006674372175388",
     "+proj=helmert +convention=coordinate_frame +exact +x=598.1 +y=73.7 +z=418.2 +rx=-0.202 +ry=-0.045 "
     "+rz=2.455 +s=6.7",
     ["3500000 5650000 100", "3440000 5520000 512.3", "3610000 6050000 -20", "3290000 5300000 2962"]),
    ("ETRS89_UTM32", "ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|9.000000000|6.000000000|"
     "32500000.000|0.000||0.000|0.000|6371000|0.13|",
     "+proj=tmerc +lon_0=9 +k=0.9996 +x_0=32500000 +a=6378137.000 +es=0.006694380022428",
     "+proj=cart +a=6378137.000 +es=0.006694380022428",
     "+proj=helmert +convention=coordinate_frame +exact +x=0 +y=0 +z=0 +rx=0 +ry=0 +rz=0 +s=0",
     ["32500000 5650000 100", "32280000 5300000 512.3", "32720000 6080000 0", "32400000 5900000 1500"]),
]

with open("chain.txt", "w") as out:
    out.write("# case NAME definition text, then lines: east north height -> WGS 84 X Y Z\n")
    for name, system, projection, cart, helmert, points in CASES:
        command = ["cct", "-d", "6", "+proj=pipeline", "+step", "+inv"] + projection.split() + ["+step"] + \
            cart.split() + ["+step"] + helmert.split()
        result = subprocess.run(command, input="\n".join(points) + "\n", capture_output=True, text=True, check=True)
        out.write("# " + " ".join(command) + "\n")
        out.write("case %s %s\n" % (name, system))
        for point, line in zip(points, result.stdout.strip().split("\n")):
            out.write("%s %s\n" % (point, " ".join(line.split()[:3])))

# transform.txt: DHDN 2001 / GK zone 3 to ETRS89 / UTM zone 32 through WGS 84 with the same seven parameters, and
# UTM zone 32 to 33 on the same reference system (the projection alone), through cct pipelines.
BESSEL = "+a=6377397.155 +es=0.006674372175388"
GRS80 = "+a=6378137.000 +es=0.006694380022428"
ROUTES = [
    ("GK3_UTM32", "+proj=pipeline +step +inv +proj=tmerc +lon_0=9 +k=1 +x_0=3500000 " + BESSEL + " +step +proj=cart " +
     BESSEL + " +step +proj=helmert +convention=coordinate_frame +exact +x=598.1 +y=73.7 +z=418.2 +rx=-0.202 "
     "+ry=-0.045 +rz=2.455 +s=6.7 +step +inv +proj=cart " + GRS80 + " +step +proj=tmerc +lon_0=9 +k=0.9996 "
     "+x_0=32500000 " + GRS80, ["3500000 5650000 100", "3440000 5520000 512.3", "3610000 6050000 -20",
                                "3290000 5300000 2962"]),
    ("UTM32_UTM33", "+proj=pipeline +step +inv +proj=tmerc +lon_0=9 +k=0.9996 +x_0=32500000 " + GRS80 +
     " +step +proj=tmerc +lon_0=15 +k=0.9996 +x_0=33500000 " + GRS80,
     ["32700000 5650000 100", "32600000 5300000 512.3", "32800000 6050000 0"]),
]
with open("transform.txt", "w") as out:
    out.write("# case NAME, then lines: east north height -> east north height in the target\n")
    for name, pipeline, points in ROUTES:
        command = ["cct", "-d", "6"] + pipeline.split()
        result = subprocess.run(command, input="\n".join(points) + "\n", capture_output=True, text=True, check=True)
        out.write("# " + " ".join(command) + "\ncase %s x\n" % name)
        for point, line in zip(points, result.stdout.strip().split("\n")):
            out.write("%s %s\n" % (point, " ".join(line.split()[:3])))
