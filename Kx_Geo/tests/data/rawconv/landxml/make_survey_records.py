#!/usr/bin/python3
"""Writes records.xml, the fixture of the LandXML raw survey record tests, into this folder, and prints the line
of every RawObservation and InstrumentSetup (as lxml counts them, from 1) that the tests expect.

    make_survey_records.py

CgPoints: point 1 staked out with standard errors and a time stamp, point 2 with errors but no role, a nested
group with its own 1 (replaced by the enclosing group's) and 3, a later point 2 (replacing the first), and a
Feature after the last point.
Survey 1: Corrections with two TPSCorrection features of oID C1 (the second wins) and one of C2 (pressure with a
decimal comma); set-up A1 (instrument height 1,565; an InstrumentPoint renaming it) with target set-up T1
(target height 1,565, prism constant 0.0344) and three observations: slope 0 from horizontal 3 and vertical 4 to
P7@A1; one without setupID, a check, its own target height, offsets and an observation feature; one naming the
missing target set-up T9; an observation group with a nested group; set-up B2 whose observation names T1 of A1.
Survey 2: an observation group before any set-up. Survey 3: an observation of an unknown set-up, and Corrections
without features."""
import os

from lxml import etree

HERE = os.path.dirname(os.path.abspath(__file__))
NS = "http://www.landxml.org/schema/LandXML-1.2"


def sub(parent, tag, **attributes):
    return etree.SubElement(parent, "{%s}%s" % (NS, tag), {k.replace("_", ""): v for k, v in attributes.items()})


def feature(parent, code, **properties):
    element = sub(parent, "Feature", code=code)
    for label, value in properties.items():
        sub(element, "Property", label=label, value=value)
    return element


def points(root):
    group = sub(root, "CgPoints", name="G")
    p1 = sub(group, "CgPoint", name="1", role="staked out", eastingStdError="0.012", northingStdError="0,008",
             elevationStdError="0.02", timeStamp="2026-03-19T10:15:00")
    p1.text = "100.0 200.0 50.0"
    sub(group, "CgPoint", name="2", eastingStdError="0.5").text = "1 2"
    nested = sub(group, "CgPoints", name="N")
    sub(nested, "CgPoint", name="1").text = "9 9 9"
    sub(nested, "CgPoint", name="3").text = "7 8"
    sub(group, "CgPoint", name="2").text = "3 4 5"
    feature(group, "Pipe", Material="PE")


def survey1(root):
    survey = sub(root, "Survey")
    corrections = sub(survey, "Corrections")
    feature(corrections, "TPSCorrection", oID="C1", atmosphericPPM="5")
    feature(corrections, "TPSCorrection", oID="C1", atmosphericPPM="7", projectionPPM="-12.5")
    feature(corrections, "TPSCorrection", oID="C2", pressure="980,5", dryTemperature="18", heightReductionPPM="-3",
            individualPPM="1.5", refractionCoefficient="0.13")
    feature(corrections, "Other", oID="C3")
    a1 = sub(survey, "InstrumentSetup", id="A1", stationName="St", instrumentHeight="1,565",
             instrumentDetailsID="D1")
    sub(a1, "InstrumentPoint", name="A1N", pntRef="A1ref")
    sub(a1, "TargetSetup", id="T1", targetHeight="1,565", prismConstant="0.0344")
    o1 = sub(a1, "RawObservation", setupID="A1", targetSetupID="T1", horizAngle="12.5", zenithAngle="99.5",
             slopeDistance="0", horizDistance="3", vertDistance="4")
    sub(o1, "TargetPoint", name="P7@A1", pntRef="P7@A1")
    o2 = sub(a1, "RawObservation", targetSetupID="T1", targetHeight="1.7", purpose="check", slopeDistance="10.5")
    sub(o2, "TargetPoint", pntRef="P8@X")
    sub(o2, "OffsetVals", offsetInOut="0.1", offsetLeftRight="-0.05", offsetUpDown="0")
    feature(o2, "observationInfo", reflectorConstant="-0.0175", reflectorName="Mini", TPSCorrectionRef="C2")
    sub(sub(a1, "RawObservation", targetSetupID="T9", slopeDistance="2"), "TargetPoint", name="P9")
    group = sub(survey, "ObservationGroup")
    sub(sub(group, "RawObservation", setupID="A1", slopeDistance="3"), "TargetPoint", name="G1")
    sub(sub(sub(group, "ObservationGroup"), "RawObservation", setupID="A1", slopeDistance="4"), "TargetPoint",
        name="G2")
    b2 = sub(survey, "InstrumentSetup", id="B2", stationName="B2st")
    sub(sub(b2, "RawObservation", targetSetupID="T1", slopeDistance="6"), "TargetPoint", name="B")


def survey2(root):
    survey = sub(root, "Survey")
    sub(sub(survey, "ObservationGroup"), "RawObservation", slopeDistance="1")


def survey3(root):
    survey = sub(root, "Survey")
    sub(survey, "Corrections", refractionCoefficient="0.142")
    setup = sub(survey, "InstrumentSetup", id="S")
    sub(setup, "RawObservation", setupID="Q", slopeDistance="1")


def main():
    root = etree.Element("{%s}LandXML" % NS, nsmap={None: NS}, version="1.2")
    points(root)
    survey1(root)
    survey2(root)
    survey3(root)
    text = etree.tostring(root, xml_declaration=True, encoding="utf-8", pretty_print=True)
    path = os.path.join(HERE, "records.xml")
    with open(path, "wb") as out:
        out.write(text)
    for element in etree.parse(path).iter("{%s}InstrumentSetup" % NS, "{%s}RawObservation" % NS):
        print(etree.QName(element).localname, element.get("id") or element.get("setupID") or "-", element.sourceline)


main()
