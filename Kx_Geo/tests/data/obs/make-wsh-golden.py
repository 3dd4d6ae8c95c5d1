#!/usr/bin/env python3
# Writes expected.wsh, the WSH export of the stations built in KxWshFileTest, from the record layout alone:
#   python3 make-wsh-golden.py
# A polar target is written with g = dH - ih + th, zenith = atan2(E, g) in gon, slope distance sqrt(E^2 + g^2).
# Names stand right-aligned in columns 3-18; S10 and its target have names of 3 and of 16 characters.
import math

RHO = 63.66197723


def f(value, width, decimals):
    return ("%.*f" % (decimals, value)).rjust(width)


def name_field(name):
    assert len(name) <= 16, name
    return name.rjust(16)


def station(name, ih):
    return "100" + name_field(name) + " " * 43 + f(ih, 7, 4)


def target(name, hz, zenith, slope, g, th, code):
    return ("300" + name_field(name) + " " + f(hz, 10, 6) + " " + f(zenith, 10, 6) + " " + f(slope, 10, 4) + " "
            + f(g, 8, 4) + " " + f(th, 7, 4) + "  0.0000  0.0000 " + code.rjust(4))


def polar(name, e, hz, dh, ih, th, code):
    g = dh - ih + th
    z = math.atan2(e, g) * RHO
    return target(name, hz, z, math.sqrt(e * e + g * g), g, th, code)


lines = ["#" + "-" * 85, "# Folgende Daten wurden erzeugt.", "#" + "-" * 85, "### Version 7.5"]
lines += [station("S1", 1.55)]
lines += [polar("P1", 123.4567, 12.34567, 1.2345, 1.55, 1.3, "2003")]
lines += [polar("P2", 80.0, 50.0, -0.5, 1.5502, 1.3, "")]          # ih within 0.5 mm: no new station record
lines += [station("S1", 1.7), polar("P3", 45.0, 300.0, 0.25, 1.7, 1.9, "12")]
lines += [target("P4", 77.7, 98.123456, 0, 0, 0, "")]              # direction and zenith angle
lines += [station("S2", 0.0), target("Q1", 10.0, 101.0, 0, 0, 0, "")]
lines += [station("S10", 1.62), polar("Grenzstein-12345", 64.25, 250.125, -0.75, 1.62, 1.5, "2003")]
with open("expected.wsh", "w", newline="") as out:
    out.write("".join(l + "\r\n" for l in lines))
