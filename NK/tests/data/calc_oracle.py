#!/usr/bin/python3
# The calculator's oracle: each row is the angle unit (0 radians, 1 degrees, 2 gon), the expression as the
# calculator reads it and its value from python's math module. Printed as "unit<TAB>expression<TAB>value".
import math

def deg(x):
    return math.radians(x)

def gon(x):
    return x * math.pi / 200.0

def dms_to_deg(d):
    sign = -1.0 if d < 0 else 1.0
    d = abs(d)
    degrees = math.floor(d)
    minutes = math.floor(round((d - degrees) * 100.0, 9))
    seconds = ((d - degrees) * 100.0 - minutes) * 100.0
    return sign * (degrees + minutes / 60.0 + seconds / 3600.0)

ROWS = [
    (1, "SIN(30) + SQRT(3**2+4**2) / 10", math.sin(deg(30)) + math.sqrt(3 ** 2 + 4 ** 2) / 10),
    (1, "COS(60) * 8", math.cos(deg(60)) * 8),
    (1, "TAN(45) + ASIN(0.5)", math.tan(deg(45)) + math.degrees(math.asin(0.5))),
    (1, "ACOS(-0.5)", math.degrees(math.acos(-0.5))),
    (2, "SIN(50)", math.sin(gon(50))),
    (2, "TAN(50) * 2", math.tan(gon(50)) * 2),
    (2, "ATAN(1)", math.atan(1) * 200.0 / math.pi),
    (2, "ACOS(0.3) + COS(33.3333)", math.acos(0.3) * 200.0 / math.pi + math.cos(gon(33.3333))),
    (0, "ACOS(-0.5)", math.acos(-0.5)),
    (0, "ATAN(1) * 4", math.atan(1) * 4),
    (0, "SIN(1.2)**2 + COS(1.2)**2", math.sin(1.2) ** 2 + math.cos(1.2) ** 2),
    (0, "EXP(1) * LOG(10)", math.exp(1) * math.log(10)),
    (0, "17 % 5", math.fmod(17, 5)),
    (0, "INT(-7.8) + INT(7.8)", math.trunc(-7.8) + math.trunc(7.8)),
    (0, "ABS(-3.25) * 4", abs(-3.25) * 4),
    (0, "2 ** 0.5 * 1000", 2 ** 0.5 * 1000),
    (0, "(1 + 2) * (3 - 4) / 8", (1 + 2) * (3 - 4) / 8),
    (0, "100 / 3", 100 / 3),
    (0, "123456.789 * 1000", 123456.789 * 1000),
    (0, "0.000123 * 0.5", 0.000123 * 0.5),
    (1, "GDD(12.3045)", dms_to_deg(12.3045)),
    (1, "GMS(12.5125)", 12.3045),
]

for unit, expression, value in ROWS:
    print("%d\t%s\t%r" % (unit, expression, value))
