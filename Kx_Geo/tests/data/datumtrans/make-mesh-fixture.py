#!/usr/bin/python3
# Writes dat/POTED5.dat, a mesh of five triangles in strip 3 written column by column:
#   0-11 source east, 12-22 source north, 23-34 target east, 35-45 target north, 46-58 and 59-71 two coefficients
#   (line 1: k0 k1, line 2: k2 k3, line 3: k4 k5), 73-76 the name on line 1; a fourth line separates.
# The target coordinates follow from N' = k0*N + k2*E + k4, E' = k1*E + k3*N + k5 + 3e6 with E = east - 3e6.
TRIANGLES = [
    ("T001", [(3500000.0, 5500000.0), (3600000.0, 5500000.0), (3500000.0, 5600000.0)],
     (1.00001, 0.99998, 0.00002, -0.00003, -150.0, 120.0)),
    ("T002", [(3600000.0, 5500000.0), (3600000.0, 5600000.0), (3500000.0, 5600000.0)],
     (0.99997, 1.00002, -0.00001, 0.00004, -140.0, 110.0)),
    ("T003", [(3600000.0, 5500000.0), (3700000.0, 5500000.0), (3600000.0, 5600000.0)],
     (1.00002, 0.99999, 0.00001, -0.00002, -160.0, 130.0)),
    ("T004", [(3700000.0, 5500000.0), (3700000.0, 5600000.0), (3600000.0, 5600000.0)],
     (0.99998, 1.00001, -0.00002, 0.00003, -130.0, 100.0)),
    ("T005", [(3700000.0, 5500000.0), (3800000.0, 5500000.0), (3700000.0, 5600000.0)],
     (1.00003, 0.99997, 0.00003, -0.00001, -170.0, 140.0)),
]
lines = []
for name, vertices, k in TRIANGLES:
    for i, (east, north) in enumerate(vertices):
        e = east - 3e6
        target_north = k[0] * north + k[2] * e + k[4]
        target_east = k[1] * e + k[3] * north + k[5] + 3e6
        line = "%12.3f%11.3f%12.3f%11.3f%13.8f%13.8f" % (east, north, target_east, target_north, k[2 * i],
                                                          k[2 * i + 1])
        if i == 0:
            line += " " + name
        lines.append(line)
    lines.append("-" * 10)
with open("dat/POTED5.dat", "w", newline="\r\n") as out:
    out.write("\n".join(lines) + "\n")
