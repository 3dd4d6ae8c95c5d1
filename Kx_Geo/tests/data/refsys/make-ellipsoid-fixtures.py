#!/usr/bin/python3
# Writes radii.txt (closed forms of M, N and sqrt(M·N) evaluated in numpy) and meridian-arc.txt (GeographicLib's
# GeodSolve -i from the equator along the meridian) for some built-in ellipsoids. Run in this folder:
#     /usr/bin/python3 make-ellipsoid-fixtures.py   (Debian python3-numpy, geographiclib-tools)
import subprocess
import numpy as np

# number: (a, e'^2) as in the built-in table
ELLIPSOIDS = {1: (6377397.155, 0.006719218742), 7: (6378388.000, 0.006768170197),
              14: (6378137.000, 0.006739496775), 9: (6378245.000, 0.006738525415)}
LATITUDES = [0.0, 10.0, 30.0, 47.5, 52.123456789, 60.0, 80.0, 89.9]

with open("radii.txt", "w") as out:
    out.write("# number latitude(deg) M N sqrt(MN) (m); numpy: e2=1-b^2/a^2, W=sqrt(1-e2 sin^2), M=a(1-e2)/W^3, N=a/W\n")
    for number, (a, ep2) in ELLIPSOIDS.items():
        b = a / np.sqrt(1.0 + ep2)
        e2 = (a * a - b * b) / (a * a)
        for lat in LATITUDES:
            w = np.sqrt(1.0 - e2 * np.sin(np.radians(lat)) ** 2)
            m = a * (1.0 - e2) / w ** 3
            n = a / w
            out.write("%d %.9f %.6f %.6f %.6f\n" % (number, lat, m, n, np.sqrt(m * n)))

with open("meridian-arc.txt", "w") as out:
    out.write("# number latitude(deg) arc(m) from: echo '0 0 LAT 0' | GeodSolve -i -p 9 -e A F\n")
    for number, (a, ep2) in ELLIPSOIDS.items():
        b = a / np.sqrt(1.0 + ep2)
        f = (a - b) / a
        for lat in LATITUDES:
            command = ["GeodSolve", "-i", "-p", "9", "-e", "%.3f" % a, "%.17g" % f]
            result = subprocess.run(command, input="0 0 %.9f 0\n" % lat, capture_output=True, text=True, check=True)
            s12 = float(result.stdout.split()[2])
            out.write("# %s <<< '0 0 %.9f 0'\n%d %.9f %.6f\n" % (" ".join(command), lat, number, lat, s12))
