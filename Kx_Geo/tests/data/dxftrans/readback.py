# Reads a transformed plan (planT.dxf) back with python3-ezdxf and compares it with PROJ's cs2cs on the same
# 7-parameter route (DHDN / GK zone 3 -> ETRS89 / UTM zone 32):
#   /usr/bin/python3 readback.py planT.dxf
# Prints the largest position difference (m) and the INSERT and TEXT rotations against the bearing change of a
# 1 m grid-north segment carried through cs2cs.
import math
import subprocess
import sys

import ezdxf

CS2CS = ["cs2cs", "-f", "%.9f", "+proj=tmerc", "+lat_0=0", "+lon_0=9", "+k=1", "+x_0=3500000", "+y_0=0",
         "+ellps=bessel", "+towgs84=598.1,73.7,418.2,0.202,0.045,-2.455,6.7", "+to", "+proj=utm", "+zone=32",
         "+ellps=GRS80", "+towgs84=0,0,0"]


def proj(points):
    text = "".join("%r %r %r\n" % p for p in points)
    out = subprocess.run(CS2CS, input=text, capture_output=True, text=True, check=True).stdout.split("\n")
    return [tuple(float(v) + (32e6 if i == 0 else 0.0) for i, v in enumerate(line.split()[:2])) for line in out if line]


def turn(x, y):
    a, b = proj([(x, y, 0.0), (x, y + 1.0, 0.0)])
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))


before = ezdxf.readfile("plan.dxf")
after = ezdxf.readfile(sys.argv[1])
worst = 0.0
for old, new in zip(before.modelspace(), after.modelspace()):
    kind = old.dxftype()
    if kind == "LINE":
        pairs = [(old.dxf.start, new.dxf.start), (old.dxf.end, new.dxf.end)]
    elif kind == "LWPOLYLINE":
        pairs = [((p[0], p[1], 0.0), q) for p, q in zip(old.get_points("xy"), new.get_points("xy"))]
    elif kind in ("TEXT", "MTEXT", "INSERT"):
        pairs = [(old.dxf.insert, new.dxf.insert)]
    else:
        continue
    if kind == "INSERT" and abs(old.dxf.insert[0]) < 1e-4 and abs(old.dxf.insert[1]) < 1e-4:
        print("INSERT at the origin kept:", tuple(new.dxf.insert) == tuple(old.dxf.insert), new.dxf.rotation)
        continue
    expected = proj([tuple(p) for p, _ in pairs])
    for (_, q), e in zip(pairs, expected):
        worst = max(worst, math.hypot(q[0] - e[0], q[1] - e[1]))
    if kind in ("INSERT", "TEXT", "MTEXT") and old.dxf.hasattr("rotation"):
        x, y = old.dxf.insert[0], old.dxf.insert[1]
        want = (old.dxf.rotation - turn(x, y)) % 360.0
        print("%s rotation %.8f, cs2cs %.8f, difference %.4f mgon" %
              (kind, new.dxf.rotation, want, (new.dxf.rotation - want) * 400.0 / 360.0 * 1000.0))
print("largest position difference %.4f m" % worst)
