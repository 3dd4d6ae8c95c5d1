#!/usr/bin/python3
# Writes old/RefSys.DAT column by column as the old fixed-width layout has it:
#   "E-" lines: 0-1 "E-", 2-3 number, 4-16 a (m), 17-32 e'^2, 35- name
#   "R-" lines: 0-1 "R-", 2-3 number, 6-7 ellipsoid number, 8-16 dX, 17-24 dY, 25-32 dZ (m), 35-62 name,
#               63 mark ("+" continues on the next line, "-" shifts given before rotation and scale),
#               64-71 scale (ppm), 72-80 rX, 81-88 rY, 89-96 rZ (seconds of arc)
# Run in this folder.

def e_line(number, a, second_ecc_sq, name):
    return "E-%02d%13.3f%16.12f  %s" % (number, a, second_ecc_sq, name)

def r_head(number, ellipsoid, dx, dy, dz, name, mark):
    return "R-%02d  %02d%9.3f%8.3f%8.3f  %-28s%s" % (number, ellipsoid, dx, dy, dz, name[:28], mark)

def r_tail(scale, rx, ry, rz):
    return "%8.3f%9.3f%8.3f%8.3f" % (scale, rx, ry, rz)

wrong_f = 0.003352891869237217          # Australian National with a = 6378187 m, as old files had it
a_norway, b_norway = 6377492.077, 6356079.0  # Bessel Norway as old files had it
lines = [
    "Alte Referenzsystemdatei",
    e_line(1, 6377397.155, 0.006719218742, "Bessel 1841"),
    e_line(10, 6378187.0, 1.0 / (1.0 - wrong_f) ** 2 - 1.0, "Australian National alt"),
    e_line(18, a_norway, a_norway ** 2 / b_norway ** 2 - 1.0, "Bessel Norway alt"),
    r_head(1, 1, 598.1, 73.7, 418.2, "Deutschland - DHDN 2001", " ") + r_tail(6.7, -0.202, -0.045, 2.455),
    r_head(2, 1, 1.0, 2.0, 3.0, "", " ") + r_tail(0.0, 0.0, 0.0, 0.0),
    r_head(3, 1, 600.0, 70.0, 420.0, "Testnetz Plus", "+"),
    r_tail(5.0, 0.1, 0.2, 0.3),
    r_head(4, 1, 590.0, 80.0, 410.0, "Testnetz Minus", "-") + r_tail(0.0, 0.0, 0.0, 0.0),
    r_head(5, 10, -117.0, -51.0, 139.0, "Australien alt", " ") + r_tail(0.0, 0.0, 0.0, 0.0),
    r_head(6, 12, 1.0, 1.0, 1.0, "Ohne Ellipsoid", " ") + r_tail(0.0, 0.0, 0.0, 0.0),
    r_head(7, 18, 278.3, 93.0, 474.5, "Norwegen alt", " ") + r_tail(6.21, -7.889, -0.05, 6.61),
    r_head(10, 1, 590.0, 69.0, 411.0, "Deutschland - DHDN Nord alt", " ") + r_tail(8.3, 0.796, 0.052, 3.601),
]
with open("old/RefSys.DAT", "w", encoding="latin-1", newline="\r\n") as out:
    out.write("\n".join(lines) + "\n")
