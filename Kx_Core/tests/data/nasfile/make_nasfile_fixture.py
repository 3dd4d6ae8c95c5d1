#!/usr/bin/env python3
"""Writes the NAS coordinate-file fixture (coordfile.xml) next to itself and prints the expected arc records.

The document is a stock extract in ETRS89_UTM32 with two position features of special building points, a boundary
point (marked 1200, its position captured 1000, no accuracy level), a special building line of two straight segments
(their junction held twice, a vertex 3 mm beside the one before), a building whose ring mixes straight segments and
an arc turning left over less than a half circle, and a closed special building line of an arc turning right over
more than a half circle and a segment ending 2 mm beside its start. GDAL's NAS driver (ogrinfo -ro -al) reads the
same classes and positions from it.

The arc records are computed with numpy from the circle through the three arc positions (a linear solve of the
circle equation, not the bisector construction of the reader): radius, its sign (negative turning left, x east,
y north) and the flag for an arc over a half circle from the swept angle. Positions are printed with the zone
code digit 32 000 000 added to x, as the file returns them by default.
"""
import math
import os

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
UTM = "urn:adv:crs:ETRS89_UTM32"
NAMESPACES = ('xmlns="http://www.adv-online.de/namespaces/adv/gid/6.0" '
              'xmlns:gml="http://www.opengis.net/gml/3.2" xmlns:xlink="http://www.w3.org/1999/xlink" '
              'xmlns:wfs="http://www.opengis.net/wfs" xmlns:gmd="http://www.isotc211.org/2005/gmd"')

POINTS = [("Gebaeudepunkt_1", (500100.25, 5600100.5)), ("ABCDEFGHIJKLMNOPQRSTU", (500120.5, 5600100.25))]
BOUNDARY = (500400.5, 5600400.5)
# special building line: A, B then B' (3 mm east of B), then the second segment B', C
LINE1 = [(500000.0, 5600000.0), (500010.0, 5600000.0), (500010.003, 5600000.0)]
LINE2 = [(500010.003, 5600000.0), (500010.0, 5600020.0)]
# building 1: straight P0 P1 P2, arc P2 M P3 turning left, straight P3 P0
B1_LINE = [(500200.0, 5600200.0), (500220.0, 5600200.0), (500220.0, 5600210.0)]
B1_ARC = [(500220.0, 5600210.0), (500212.5, 5600216.25), (500200.0, 5600210.0)]
B1_BACK = [(500200.0, 5600210.0), (500200.0, 5600200.0)]
# building 2: arc Q0 Qm Q1 turning right over more than a half circle, straight Q1 Q0' (2 mm beside Q0)
B2_ARC = [(500310.0, 5600300.0), (500305.0, 5600291.25), (500300.0, 5600300.0)]
B2_BACK = [(500300.0, 5600300.0), (500310.002, 5600300.0)]


def oid(n):
    return "DENW%012dXX" % n


def pos_list(pairs):
    return " ".join("%.3f %.3f" % p for p in pairs)


def member(body):
    return "<gml:featureMember>%s</gml:featureMember>\n" % body


def point(n, name, pos):
    return member('<AX_PunktortAU gml:id="%s"><name>%s</name><position><gml:Point gml:id="p%d" srsName="%s">'
                  "<gml:pos>%.3f %.3f</gml:pos></gml:Point></position></AX_PunktortAU>"
                  % (oid(n), name, n, UTM, pos[0], pos[1]))


def boundary_point():
    """A boundary point marked 1200 whose position, captured 1000, has no accuracy level."""
    out = member('<AX_Grenzpunkt gml:id="%s"><punktkennung>GP30</punktkennung>'
                 "<abmarkung_Marke>1200</abmarkung_Marke></AX_Grenzpunkt>" % oid(30))
    out += member('<AX_PunktortTA gml:id="%s"><istTeilVon xlink:href="urn:adv:oid:%s"/>'
                  "<qualitaetsangaben><AX_DQPunktort><herkunft><gmd:LI_Lineage><gmd:processStep><gmd:LI_ProcessStep>"
                  "<gmd:source><gmd:LI_Source><gmd:description>"
                  "<AX_Datenerhebung_Punktort>1000</AX_Datenerhebung_Punktort>"
                  "</gmd:description></gmd:LI_Source></gmd:source>"
                  "</gmd:LI_ProcessStep></gmd:processStep></gmd:LI_Lineage></herkunft></AX_DQPunktort>"
                  '</qualitaetsangaben><position><gml:Point gml:id="p31" srsName="%s"><gml:pos>%.3f %.3f</gml:pos>'
                  "</gml:Point></position></AX_PunktortTA>" % (oid(31), oid(30), UTM, BOUNDARY[0], BOUNDARY[1]))
    return out


def segment(kind, pairs):
    interpolation = "circularArc3Points" if kind == "Arc" else "linear"
    return '<gml:%s interpolation="%s"><gml:posList>%s</gml:posList></gml:%s>' % (
        kind, interpolation, pos_list(pairs), kind)


def special_line(n, segments):
    return member('<AX_BesondereGebaeudelinie gml:id="%s"><position><gml:Curve gml:id="c%d" srsName="%s">'
                  "<gml:segments>%s</gml:segments></gml:Curve></position></AX_BesondereGebaeudelinie>"
                  % (oid(n), n, UTM, "".join(segment(k, p) for k, p in segments)))


def building(n, segments):
    return member('<AX_Gebaeude gml:id="%s"><position><gml:Polygon gml:id="g%d" srsName="%s"><gml:exterior>'
                  '<gml:Ring><gml:curveMember><gml:Curve gml:id="gc%d"><gml:segments>%s</gml:segments>'
                  "</gml:Curve></gml:curveMember></gml:Ring></gml:exterior></gml:Polygon></position></AX_Gebaeude>"
                  % (oid(n), n, UTM, n, "".join(segment(k, p) for k, p in segments)))


def document():
    members = "".join(point(i + 1, name, pos) for i, (name, pos) in enumerate(POINTS))
    members += boundary_point()
    members += special_line(10, [("LineStringSegment", LINE1), ("LineStringSegment", LINE2)])
    members += building(20, [("LineStringSegment", B1_LINE), ("Arc", B1_ARC), ("LineStringSegment", B1_BACK)])
    members += special_line(21, [("Arc", B2_ARC), ("LineStringSegment", B2_BACK)])
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<AX_Bestandsdatenauszug %s>\n'
            "<enthaelt><wfs:FeatureCollection>\n%s</wfs:FeatureCollection></enthaelt>\n"
            "</AX_Bestandsdatenauszug>\n" % (NAMESPACES, members))


def arc_record(p, v, n):
    """Signed radius and half-circle flag of the arc from p through v to n."""
    pts = np.array([p, v, n], dtype=float)
    origin = pts[0].copy()
    pts -= origin
    # x^2 + y^2 + a x + b y + c = 0 through the three points
    a = np.column_stack([pts[:, 0], pts[:, 1], np.ones(3)])
    rhs = -(pts[:, 0] ** 2 + pts[:, 1] ** 2)
    coef = np.linalg.solve(a, rhs)
    centre = np.array([-coef[0] / 2, -coef[1] / 2])
    radius = math.sqrt(centre @ centre - coef[2])
    turn = np.cross(pts[1] - pts[0], pts[2] - pts[1])
    angles = [math.atan2(q[1] - centre[1], q[0] - centre[0]) for q in pts]
    # swept angle from p to n in the arc's sense of rotation (counter-clockwise when turning left)
    sense = 1.0 if turn > 0 else -1.0
    sweep = (sense * (angles[2] - angles[0])) % (2 * math.pi)
    return (-radius if turn > 0 else radius), (1 if sweep > math.pi else 0)


def main():
    with open(os.path.join(HERE, "coordfile.xml"), "w", encoding="utf-8", newline="\n") as out:
        out.write(document())
    for label, (p, v, n) in (("building 1", B1_ARC), ("closed line", B2_ARC)):
        r, flag = arc_record(p, v, n)
        print("%s: radius %.12f flag %d" % (label, r, flag))


if __name__ == "__main__":
    main()
