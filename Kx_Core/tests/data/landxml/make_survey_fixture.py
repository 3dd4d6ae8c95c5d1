#!/usr/bin/python3
"""Writes survey.xml, the Hexagon set-up fixture of the LandXML survey tests, into this folder.

    make_survey_fixture.py

Two Survey elements in the Hexagon extension (a direct child of the root, beside an empty CgPoints):

Survey 1: TPSCorrection T1; set-up S1 with two faces to P7 (the first has reflector constant -0.0344, "true"
mean face), P8 with meanFace "TRUE", P9 with "1", P10 without attributes but its target; TPSCorrection T2
(after S1: only later set-ups have it); T1 again with other values (the first T1 stays); an element of no
interest; set-up S2 with P7 referring to T2.
Survey 2: S1 again with P99 (the first S1 stays); S3 (no correction in its Survey).

Numbers are written as field software writes them: a decimal comma, an exponent, trailing text."""
import os

from lxml import etree

HERE = os.path.dirname(os.path.abspath(__file__))
NS = "http://www.landxml.org/schema/LandXML-1.2"

T1 = {"uniqueID": "T1", "instrumentDetailsID": "I1", "dryTemperature": "18,5", "wetTemperature": "12.25",
      "pressure": "1013.2", "refractionCoefficient": "0.13", "atmosphericPPM": "3.4", "projectionPPM": "-12.0",
      "heightReductionPPM": "-7.5e0", "individualPPM": "1.5ppm", "referenceRadius": "6378000",
      "offsetCentralMeridian": "500000", "scaleFactorCentralMeridian": "0.9996"}
T1_AGAIN = {"uniqueID": "T1", "atmosphericPPM": "99"}
T2 = {"uniqueID": "T2", "atmosphericPPM": "-2,5"}

SURVEYS = [
    [("TPSCorrection", T1),
     ("InstrumentSetup", {"uniqueID": "S1", "stationName": "A1"}, [
         {"targetPntRef": "P7", "tpsCorrectionRef": "T1", "meanFace": "true", "edmKind": "IR", "edmMode": "Standard",
          "atrMode": "ATR", "reflectorName": "GPR1", "reflectorConstant": "-0.0344", "inclinationLength": "0.0012",
          "inclinationCross": "-0,0005"},
         {"targetPntRef": "P7", "meanFace": "false", "reflectorName": "Folie", "reflectorConstant": "0.0"},
         {"targetPntRef": "P8", "meanFace": "TRUE"},
         {"targetPntRef": "P9", "meanFace": "1"},
         {"targetPntRef": "P10"}]),
     ("TPSCorrection", T2),
     ("TPSCorrection", T1_AGAIN),
     ("Annotation", {"text": "nicht gelesen"}),
     ("InstrumentSetup", {"uniqueID": "S2"}, [{"targetPntRef": "P7", "tpsCorrectionRef": "T2"}])],
    [("InstrumentSetup", {"uniqueID": "S1"}, [{"targetPntRef": "P99"}]),
     ("InstrumentSetup", {"uniqueID": "S3"}, [{"targetPntRef": "P1", "reflectorConstant": "0.0175"}])],
]


def main():
    root = etree.Element("{%s}LandXML" % NS, nsmap={None: NS}, version="1.2")
    etree.SubElement(root, "{%s}CgPoints" % NS)
    hexagon = etree.SubElement(root, "{%s}HexagonLandXML" % NS)
    for survey in SURVEYS:
        element = etree.SubElement(hexagon, "{%s}Survey" % NS)
        for item in survey:
            child = etree.SubElement(element, "{%s}%s" % (NS, item[0]), item[1])
            for observation in item[2] if len(item) > 2 else []:
                etree.SubElement(child, "{%s}RawObservation" % NS, observation)
    text = etree.tostring(root, xml_declaration=True, encoding="utf-8", pretty_print=True)
    with open(os.path.join(HERE, "survey.xml"), "wb") as out:
        out.write(text)


main()
