#!/usr/bin/python3
"""Writes levels.xml, the LandXML levelling fixture (the LevelSetups of the Hexagon extension), into this folder.

    make_level_setups.py

Line L1 (staves 1 and 2, time stamp 2019-03-21T09:15:42): a set-up back A, fore B, fore B, back A (temperature 18
degrees Celsius); a set-up back B, fore C and the intermediate sights I1 and I2; a set-up with a fore sight D only;
an observation of another purpose. A second line without name with staff1 only and a time stamp without "T":
back D, fore E. All lengths are metres, so that every reading of the levelling file is the staffReading as written.

It writes changepoints.xml too: one line from bench mark 1000 to bench mark 2000 over the turning points 00000000,
99000001, 500 and P7, one name for each way of recognising change points among the point names."""
import os

from lxml import etree

HERE = os.path.dirname(os.path.abspath(__file__))
NS = "http://www.landxml.org/schema/LandXML-1.2"


def sub(parent, tag, **attributes):
    return etree.SubElement(parent, "{%s}%s" % (NS, tag), {k: str(v) for k, v in attributes.items()})


def sight(setup, purpose, target, reading, distance, **more):
    element = sub(setup, "LevelRawObservation", purpose=purpose, staffReading=reading, horizDistance=distance, **more)
    if target:
        sub(element, "TargetPoint", name=target)
    return element


def main():
    root = etree.Element("{%s}LandXML" % NS, nsmap={None: NS}, version="1.2", date="2019-03-20", time="07:00:00")
    sub(sub(root, "Units"), "Metric", linearUnit="meter", temperatureUnit="celsius")
    sub(root, "Project", name="Proj")
    survey = sub(sub(root, "HexagonLandXML"), "Survey", name="Nivellement", Creator="Trupp 1")
    line = sub(survey, "LevelSetups", name="L1", staff1="1", staff2="2", timeStamp="2019-03-21T09:15:42",
               levelMethod="BFFB")
    first = sub(line, "LevelSetup")
    sight(first, "backsight", "A", "1.50000", "20.00", instTemperature="18")
    sight(first, "foresight", "B", "1.20000", "21.00")
    sight(first, "foresight", None, "1.20100", "21.10")
    sight(first, "backsight", "A", "1.50100", "20.10")
    second = sub(line, "LevelSetup")
    sight(second, "backsight", "B", "1.40000", "15.00")
    sight(second, "foresight", "C", "1.30000", "16.00")
    sight(second, "sideshot", "I1", "0.90000", "5.00")
    sight(second, "sideshot", "I2", "1.10000", "6.00")
    sight(second, "check", "X", "9.99999", "9.00")
    third = sub(line, "LevelSetup")
    sight(third, "foresight", "D", "1.00000", "10.00")
    unnamed = sub(survey, "LevelSetups", staff1="3", timeStamp="20190322")
    fourth = sub(unnamed, "LevelSetup")
    sight(fourth, "backsight", "D", "1.10000", "12.00")
    sight(fourth, "foresight", "E", "2.00000", "13.00")
    write(root, "levels.xml")


def write(root, name):
    with open(os.path.join(HERE, name), "wb") as out:
        out.write(etree.tostring(root, xml_declaration=True, encoding="utf-8", pretty_print=True))


def change_points():
    root = etree.Element("{%s}LandXML" % NS, nsmap={None: NS}, version="1.2", date="2019-03-20", time="07:00:00")
    sub(sub(root, "Units"), "Metric", linearUnit="meter", temperatureUnit="celsius")
    survey = sub(sub(root, "HexagonLandXML"), "Survey", name="Wechselpunkte")
    line = sub(survey, "LevelSetups", name="W1", staff1="1", timeStamp="2019-03-21T10:00:00")
    names = ["1000", "00000000", "99000001", "500", "P7", "2000"]
    for back, fore in zip(names, names[1:]):
        setup = sub(line, "LevelSetup")
        sight(setup, "backsight", back, "1.50000", "20.00")
        sight(setup, "foresight", fore, "1.20000", "20.00")
    write(root, "changepoints.xml")


main()
change_points()
