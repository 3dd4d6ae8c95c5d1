#!/usr/bin/python3
"""Writes the MAXML fixtures of the coordinate-file tests with lxml, and the records expected from them.

plan.mxl      code catalogue (Tree twice under c1, Fence on layer L2), an observation session before the plan
              entities (not read), design points with position and height, position only, height only, none,
              a repeated id, a point without tps:Name, a GNSS base station, an unknown code, a polyline by
              references with bulges 0, 0.5, 0, a closed area of stations (one unnamed) back to its first
              point, a closed polyline that stays open, and a polyline that refers to a point given later.
session.mxl   only an observation session with a GNSS position.
lines.mxl     four points whose attribute "Linie" numbers two lines, for lines built from point codes.
malformed.mxl an end tag that does not match, after a first design point.
nodecl.mxl    a document without XML declaration (not taken as XML).
other.mxl     well-formed XML without a "tps:MAXML" element.

expected.txt  per document the records in delivery order: points not in a line in byte order of their ids
              (name, validity, east, north, height from the tree, 1e100 for a value the point lacks), then
              the lines; the arc radius of a bulge b over the chord c is numpy's c / 2 * (1 + b^2) / (2 b).
"""
import numpy as np
from lxml import etree

NS = "http://www.topcon.com/maxml"
NONE = 1e100


def tps(tag):
    return "{%s}%s" % (NS, tag)


def sub(parent, tag, text=None, **attributes):
    element = etree.SubElement(parent, tps(tag), **attributes)
    if text is not None:
        element.text = text
    return element


def root():
    return etree.Element(tps("MAXML"), nsmap={"tps": NS})


def neh(parent, north=None, east=None, height=None):
    position = sub(parent, "Position")
    values = sub(position, "NEH")
    for tag, value in (("North", north), ("East", east), ("Height", height)):
        if value is not None:
            sub(values, tag, value)


def station(parent, tag, name, north=None, east=None, height=None, **attributes):
    element = sub(parent, tag, **attributes)
    if name is not None:
        sub(element, "Name", name)
    neh(element, north, east, height)
    return element


def design(parent, tag, id, name, north=None, east=None, height=None, code=None, values=()):
    point = sub(parent, tag, id=id)
    sub(point, "Layer", idRef="L1")
    if code is not None:
        element = sub(point, "Code")
        sub(element, "CodeDescription", idRef=code)
        for value in values:
            sub(element, "AttribValue", value)
    station(point, "Station", name, north, east, height)
    return point


def catalogue(parent):
    descriptions = sub(parent, "CodeDescriptions")
    tree = sub(descriptions, "CodeDescription", id="c1")
    sub(tree, "Name", "Tree")
    for name in ("Species", "Height"):
        sub(sub(tree, "AttrDescription"), "Name", name)
    sub(tree, "Layer", idRef="L1")
    bush = sub(descriptions, "CodeDescription", id="c1")
    sub(bush, "Name", "Bush")
    fence = sub(descriptions, "CodeDescription", id="c2")
    sub(fence, "Name", "Fence")
    sub(sub(fence, "AttrDescription"), "Name", "Linie")
    sub(fence, "Layer", idRef="L2")


def plan():
    document = root()
    catalogue(document)
    session = sub(document, "ObservationSession")
    design(session, "GPSPosition", "S1", "Session", "1", "2", "3")
    entities = sub(document, "PlanEntities")
    design(entities, "DesignPoint", "P3", "Oak", "200.5", "100.25", "10.125", "c1", ("Quercus", "12.5"))
    design(entities, "DesignPoint", "P1", "  A1 ", "5", "6")
    design(entities, "DesignPoint", "P2", "H", height="7.5")
    design(entities, "DesignPoint", "X0", "Nothing")
    design(entities, "DesignPoint", "P3", "Again", "1", "1", "1")
    design(entities, "DesignPoint", "LONGIDENTIFIER-1234567", None, "8", "9", "10")
    design(entities, "GPSBaseStation", "B9", "Base", "1000", "2000", "300")
    design(entities, "DesignPoint", "U1", "Unknown", "1", "1", "1", "c7")
    for id, east in (("A", "0"), ("B", "10"), ("C", "20")):
        design(entities, "DesignPoint", id, "V" + id, "0", east, "1")
    polyline = sub(entities, "Polyline", id="PL1")
    sub(polyline, "Layer", idRef="L2")
    sub(polyline, "Name", "Zaun")
    for id, bulge in (("A", "0"), ("B", "0.5"), ("C", "0")):
        sub(polyline, "PointRef", idRef=id, bulge=bulge)
    area = sub(document.find(tps("PlanEntities")), "Area", id="AR1")
    sub(area, "Layer", idRef="Hecke")
    station(area, "Station", "E1", "50", "50", "2", id="E1")
    station(area, "Station", None, "60", "50", "2", id="E2")
    station(area, "Station", "E3", "60", "60", "2", id="E3")
    sub(area, "Closed", "true")
    open_line = sub(entities, "Polyline", id="PL2")
    sub(open_line, "PointRef", idRef="A")
    sub(open_line, "PointRef", idRef="C")
    sub(open_line, "Closed", "true")
    forward = sub(entities, "Polyline", id="PL3")
    sub(forward, "PointRef", idRef="A")
    sub(forward, "PointRef", idRef="Z9")
    design(entities, "DesignPoint", "Z9", "Later", "3", "4", "5")
    return document


def session():
    document = root()
    observations = sub(document, "ObservationSession")
    design(observations, "GPSPosition", "G1", "Rover", "11", "12", "13")
    return document


def lines():
    document = root()
    catalogue(document)
    entities = sub(document, "PlanEntities")
    for id, east, line in (("K1", "0", "1"), ("K2", "10", "2"), ("K3", "20", "1"), ("K4", "30", "2")):
        design(entities, "DesignPoint", id, id, "0", east, "1", "c2", (line,))
    return document


def save(document, name):
    with open(name, "wb") as out:
        out.write(etree.tostring(document, pretty_print=True, xml_declaration=True, encoding="UTF-8"))


def number(value):
    return float(value) if value is not None else NONE


def point_rows(document, ids):
    """The tree's first point element of each id, as a record row."""
    rows = {}
    for element in document.iter(tps("DesignPoint"), tps("GPSBaseStation"), tps("GPSPosition")):
        id = element.get("id")
        if id not in ids or id in rows:
            continue
        name = element.findtext(tps("Station") + "/" + tps("Name"))
        name = (name or id[:16]).strip()
        values = element.find(tps("Station") + "/" + tps("Position") + "/" + tps("NEH"))
        north, east, height = (number(values.findtext(tps(tag))) for tag in ("North", "East", "Height"))
        flags = (3 if north != NONE and east != NONE else 0) | (4 if height != NONE else 0)
        rows[id] = "P|%s|%d|%.10g|%.10g|%.10g" % (name, flags, east, north, height)
    return rows


def station_row(element):
    name = (element.findtext(tps("Name")) or element.get("id")[:16]).strip()
    values = element.find(tps("Position") + "/" + tps("NEH"))
    north, east, height = (float(values.findtext(tps(tag))) for tag in ("North", "East", "Height"))
    return "P|%s|7|%.10g|%.10g|%.10g" % (name, east, north, height)


def arc_radius(first, second, bulge):
    chord = np.hypot(second[0] - first[0], second[1] - first[1])
    return chord / 2.0 * (1.0 + bulge * bulge) / (2.0 * bulge)


def expected(out):
    document = plan()
    in_line = {"A", "B", "C", "E1", "E2", "E3"}
    ids = sorted({"P3", "P1", "P2", "LONGIDENTIFIER-1234567", "B9", "A", "B", "C", "Z9"} | in_line,
                 key=lambda text: text.encode("utf-8"))
    rows = point_rows(document, ids)
    stations = {element.get("id"): station_row(element) for element in document.iter(tps("Station"))
                if element.get("id")}
    rows.update(stations)
    out.write("plan.mxl\n")
    for id in ids:
        if id not in in_line:
            out.write(rows[id] + "\n")
    radius = arc_radius((10.0, 0.0), (20.0, 0.0), 0.5)
    out.write("H|Zaun|Fence\n" + rows["A"] + "\nM|0\n" + rows["B"] + "\nA|%.12f|0\n" % radius + rows["C"] + "\nM|0\n")
    out.write("H|AR1|Hecke\n" + stations["E1"] + "\n" + stations["E2"] + "\n" + stations["E3"] + "\n"
              + stations["E1"] + "\n")
    out.write("H|PL2|\n" + rows["A"] + "\nM|0\n" + rows["C"] + "\nM|0\n")
    out.write("session.mxl\n" + point_rows(session(), {"G1"})["G1"] + "\n")


if __name__ == "__main__":
    save(plan(), "plan.mxl")
    save(session(), "session.mxl")
    save(lines(), "lines.mxl")
    with open("malformed.mxl", "wb") as out:
        out.write(b'<?xml version="1.0" encoding="UTF-8"?>\n<tps:MAXML xmlns:tps="%s">\n<tps:PlanEntities>\n'
                  b'<tps:DesignPoint id="M1"><tps:Station><tps:Position><tps:NEH><tps:North>1</tps:North>'
                  b'<tps:East>2</tps:East></tps:NEH></tps:Position></tps:Station></tps:DesignPoint>\n'
                  b'<tps:DesignPoint id="M2"></tps:Polyline>\n</tps:PlanEntities>\n</tps:MAXML>\n' % NS.encode("ascii"))
    with open("nodecl.mxl", "wb") as out:
        out.write(b'<tps:MAXML xmlns:tps="%s"/>\n' % NS.encode("ascii"))
    other = etree.Element("LandXML")
    etree.SubElement(other, "CgPoints")
    save(other, "other.mxl")
    with open("expected.txt", "w") as out:
        expected(out)
