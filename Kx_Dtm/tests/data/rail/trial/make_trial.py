#!/usr/bin/python3
"""Writes the fixture of the rail track trial beside this script (run it again after a change):

  Gleis.KX, Gleis.L   a project of 40 track-staff profiles over the area of the sample project Musterhausen, 5 m
                      apart along a track that bends through a circle of 300 m radius with a cant of up to 0.06 rad
                      toward the inside of the curve: per profile the contact point "A<n>" (object type 101), the
                      counter point "G<n>" (102) and the middle prism "M<n>" (100), made by the forward model of
                      ../staff_model.py with the default staff (1436 mm, prisms 160 mm, no eccentricity);
                      profile 17 has its rails 3 cm too far apart (refused with 17996), profile 29 is measured
                      with the staff turned round (its counter end higher: the ends are swapped, 17997);
  OBJTYPE.RAIL        the object-type lines of 100, 101 and 102 to append to the OBJTYPE.DAT beside the program
                      before the trial.

The numbers are fixed (no random generator), so the files come out the same on every run.
"""
import math
import os

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
EAST0, NORTH0, HEIGHT0 = 385200.0, 5712300.0, 52.0
RADIUS = 300.0
COUNT = 40
L, R, T, M = 1.436, 0.160, 0.160, 0.160


def write(name, lines, encoding="latin-1"):
    with open(os.path.join(HERE, name), "w", encoding=encoding, newline="") as out:
        out.write("".join(line + "\r\n" for line in lines))


def profile(k):
    """The three prisms of profile k: the track runs along the circle, the staff across it."""
    angle = 5.0 * k / RADIUS
    along = np.array([math.cos(angle), -math.sin(angle), 0.0])  # heading east, bending right
    centre = np.array([EAST0 + RADIUS * math.sin(angle), NORTH0 - RADIUS * (1 - math.cos(angle)),
                       HEIGHT0 + 0.01 * k])
    across = np.array([along[1], -along[0], 0.0])  # to the right of the track: the curve's inside
    beta = -0.06 * min(1.0, k / 10.0)  # the contact (outer) rail higher
    length = L + (0.03 if k == 17 else 0.0)
    sign = -1.0 if k == 29 else 1.0
    staff = sign * (math.cos(beta) * across) + np.array([0.0, 0.0, sign * math.sin(beta)])
    e1 = centre - staff * length / 2.0
    e2 = centre + staff * length / 2.0
    up = np.array([0.0, 0.0, 1.0])
    normal = up - staff * np.dot(up, staff)
    normal /= np.linalg.norm(normal)
    return e1 + R * normal, e2 + T * normal, (e1 + e2) / 2.0 + M * normal


def project():
    lines = [
        "!-------------------------------------------------------------------------------------",
        "! Messprofile der Gleismesslatte fuer die Gleisachse (Versuchsdaten, make_trial.py)",
        "!     Punkt-Name W    Rechtswert      Hochwert         Hoehe |Objektart|Attribute...",
        "!-------------------------------------------------------------------------------------",
    ]
    for k in range(1, COUNT + 1):
        contact, counter, middle = profile(k)
        for name, code, p in (("A%d" % k, "101", contact), ("M%d" % k, "100", middle), ("G%d" % k, "102", counter)):
            lines.append("%16s 7%14.4f%14.4f%13.5f |%s" % (name, p[0], p[1], p[2], code))
    write("Gleis.L", lines)
    write("Gleis.KX", [
        "!-------------------------------------------------------------------------------------",
        "! Projekt 'Gleis': Messprofile der Gleismesslatte (Versuchsdaten)",
        "!-------------------------------------------------------------------------------------",
        "DATA=L",
        "ALIAS=Gleis, Bahnhof Musterhausen",
        "PRECISION=0",
    ])


def object_types():
    write("OBJTYPE.RAIL", [
        "100|99|0.1000|0.0000|0|0|0|1.0000|0.0000|-1|-1|Achspunkt|Gleismesslatte Achspunkt|GLEIS",
        "101|99|0.1000|0.0000|0|0|0|1.0000|0.0000|-1|-1|Anlegepunkt|Gleismesslatte Anlegepunkt|GLEIS",
        "102|99|0.1000|0.0000|0|0|0|1.0000|0.0000|-1|-1|Gegenpunkt|Gleismesslatte Gegenpunkt|GLEIS",
    ], encoding="utf-8")


if __name__ == "__main__":
    project()
    object_types()
