#!/usr/bin/env python3
"""Ends of cross sections with numpy, for the tests of the profiles drawn into a site plan
(Kx_Draw/tests/KxPlanProfilesBuilderTest.cpp): the point at an offset perpendicular to an alignment of a straight and
a circular arc at a station.

Usage:
  cross_sections.py FRAME SHAPE "S D" ["S D" ...]
    FRAME  "X0 Y0 ROTATION N": the plan's origin in the world, its rotation (gon) and scale number (plan_frame.py).
    SHAPE  "AX AY UX UY STRAIGHT RADIUS ARC TURN": from A along the unit vector U for STRAIGHT metres, then an arc of
           RADIUS over ARC metres turning left (TURN 1) or right (TURN -1).
  One line "U V" per station S and offset D (positive to the right of the direction): the plan point in cm of the
  alignment's point at S moved by D along the unit normal to the right of its tangent there.

Exit code 2 when numpy cannot be imported, with the reason on stderr.
"""
import sys

from kx_numpy import np
from plan_frame import Frame


def point_and_tangent(shape, s):
    """The point and unit tangent at the station: the straight, then the arc integrated from its start."""
    ax, ay, ux, uy, straight, radius, arc, turn = shape
    start = np.array([ax, ay])
    heading = np.arctan2(uy, ux)
    if s <= straight or arc <= 0.0:
        return start + s * np.array([ux, uy]), np.array([ux, uy])
    curvature = turn / radius
    end = heading + curvature * (s - straight)
    # The integral of (cos h, sin h) over the length while h turns from heading to end at the curvature.
    chord = np.array([np.sin(end) - np.sin(heading), np.cos(heading) - np.cos(end)]) / curvature
    return start + straight * np.array([ux, uy]) + chord, np.array([np.cos(end), np.sin(end)])


def main(arguments):
    frame = Frame(arguments[0])
    shape = [float(v) for v in arguments[1].split()]
    for query in arguments[2:]:
        s, d = (float(v) for v in query.split())
        point, tangent = point_and_tangent(shape, s)
        normal = np.array([tangent[1], -tangent[0]])
        u, v = frame.plan(point + d * normal)
        print("%.12f %.12f" % (u, v))


if __name__ == "__main__":
    main(sys.argv[1:])
