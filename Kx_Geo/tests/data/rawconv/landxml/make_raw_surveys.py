#!/usr/bin/python3
"""Writes the LandXML survey fixtures of the raw conversion tests into this folder, and surveys_expected.txt with
the slope distance (m), direction and zenith angle (gon) each observation must give in the Z-file.

    make_raw_surveys.py

The expected values are computed here with numpy, independently of the conversion: angles from the document's unit
(grads, decimal degrees, or degrees-minutes-seconds written DD.MMSS) to gon; lengths from metres or US survey feet
(0.3048006096 m); the slope distance held without the prism constant c, then ((1 + A 1e-6) s + c) u, where the
atmospheric ppm A is dropped when a zenith angle is given and the document is no Leica export, or when the slope
distance already agrees with the horizontal distance: S' = h / ((1 - cos z h 1.065 / 6370000) sin z) with
h = u hd / (1 + H 1e-6) / (1 + P 1e-6) / (1 + I 1e-6) and S = (s + c) u, agreeing when S A 1e-6 / 2 >= |S' - S|.

Line format of surveys_expected.txt: file target slope direction zenith ("-" for a value not written).

survey_m.xml: metres and grads, a Leica export, project, date 2019-03-21 and time 14:05:33; corrections C1 (10 ppm
and the other three ppm) and C2; one set-up S1 (instrument height 1.565) with target set-up T1 (1.6 m, prism
constant 0.0175); targets P1 (agrees: A dropped), P2 (does not agree: A applied; vertical offset 0.1), P3 (offset
in/out -0.05), P4 (two offsets), P5 (none), P6 a check, P7 a negative direction and zenith 0, P8 without correction;
a second set-up S2 without observations.
survey_ft.xml: US survey feet and decimal degrees from another program: P1 with correction and zenith (A dropped),
P2 with correction and no zenith (A applied), target height 1,565 with a decimal comma.
survey_dms.xml: metres and decimal dd.mm.ss.
survey_hexagon.xml: a Leica export whose Hexagon extension gives the reflector constants and, by its TPS
correction T1 (8 ppm), the atmospheric correction: P1 with T1 and the reflector constant -0.0344, P2 in the
extension without correction, P3 not in it (prism constant 0).
short_date.xml: the date 2019-03 of 7 characters.
unknown_setup.xml: one good observation, then one of an unknown set-up.
stakeout.xml: CgPoints with a staked-out point and a plain one, two Surveys; the first with two set-ups.
other.xml: a well-formed document without a LandXML element."""
import os

import numpy as np
from lxml import etree

HERE = os.path.dirname(os.path.abspath(__file__))
NS = "http://www.landxml.org/schema/LandXML-1.2"
US_FOOT = 0.3048006096
EXPECTED = []


def sub(parent, tag, **attributes):
    return etree.SubElement(parent, "{%s}%s" % (NS, tag), {k.rstrip("_"): str(v) for k, v in attributes.items()})


def feature(parent, code, **properties):
    element = sub(parent, "Feature", code=code)
    for label, value in properties.items():
        sub(element, "Property", label=label, value=value)
    return element


def document(application, linear="meter", angular="grads", date="2019-03-21", time="14:05:33"):
    root = etree.Element("{%s}LandXML" % NS, nsmap={None: NS}, version="1.2", date=date, time=time)
    units = sub(root, "Units")
    if linear == "USSurveyFoot":
        sub(units, "Imperial", linearUnit=linear, angularUnit=angular)
    else:
        sub(units, "Metric", linearUnit=linear, angularUnit=angular)
    sub(root, "Project", name="Proj1")
    sub(root, "Application", name=application, version="1.0")
    return root


def write(root, name):
    with open(os.path.join(HERE, name), "wb") as out:
        out.write(etree.tostring(root, xml_declaration=True, encoding="utf-8", pretty_print=True))


def corrections(survey, **ppms):
    details = sub(sub(survey, "Equipment"), "InstrumentDetails", id="D1")
    group = sub(details, "Corrections")
    for oid, values in ppms.items():
        feature(group, "TPSCorrection", oID=oid, **{k: str(v) for k, v in values.items()})


def observation(setup, target, correction=None, **attributes):
    element = sub(setup, "RawObservation", **attributes)
    sub(element, "TargetPoint", name=target, pntRef=target)
    if correction:
        feature(element, "observationInfo", TPSCorrectionRef=correction)
    return element


def expected_slope(s, c, hd, u, zenith_gon, ppm, leica):
    a, p, h_ppm, i = ppm
    if zenith_gon is not None:
        S = (s + c) * u
        h = u * hd / (1 + h_ppm * 1e-6) / (1 + p * 1e-6) / (1 + i * 1e-6)
        r = np.deg2rad(zenith_gon * 0.9)
        S1 = h / ((1 - np.cos(r) * h * 1.065 / 6370000.0) * np.sin(r))
        if not leica or S * a * 1e-6 * 0.5 >= abs(S1 - S):
            a = 0.0
    return ((1 + a * 1e-6) * s + c) * u


def agreeing_horizontal(s, c, u, zenith_gon, ppm):
    """The horizontal distance (document units) whose reduction gives exactly S = (s + c) u."""
    _, p, h_ppm, i = ppm
    S = (s + c) * u
    r = np.deg2rad(zenith_gon * 0.9)
    h = S * np.sin(r) / (1 + S * np.sin(r) * np.cos(r) * 1.065 / 6370000.0)
    return h * (1 + h_ppm * 1e-6) * (1 + p * 1e-6) * (1 + i * 1e-6) / u


def expect(name, target, slope, direction, zenith):
    show = lambda v: "-" if v is None else "%.9f" % v
    EXPECTED.append("%s %s %s %s %s" % (name, target, show(slope), show(direction), show(zenith)))


def survey_m():
    name = "survey_m.xml"
    root = document("Leica Captivate LandXML Export")
    group = sub(root, "CgPoints")
    sub(group, "CgPoint", name="S1", code="FP").text = "5000.0 1000.0 100.0"
    sub(group, "CgPoint", name="P1", code="BAUM").text = "5010.0 1010.0 101.0"
    feature(group, "Pipe", Material="PE")
    survey = sub(root, "Survey")
    c1 = (10.0, -12.5, -3.0, 1.5)
    corrections(survey, C1=dict(atmosphericPPM=c1[0], projectionPPM=c1[1], heightReductionPPM=c1[2],
                                individualPPM=c1[3]), C2=dict(atmosphericPPM=20))
    setup = sub(survey, "InstrumentSetup", id="A1", stationName="S1", instrumentHeight="1.565")
    sub(setup, "InstrumentPoint", pntRef="S1")
    c = 0.0175
    sub(setup, "TargetSetup", id="T1", targetHeight="1.6", prismConstant=str(c))
    s_raw, z = 100.0, 95.0
    s = s_raw - c
    hd = agreeing_horizontal(s, c, 1.0, z, c1)
    observation(setup, "P1", "C1", targetSetupID="T1", horizAngle="50", zenithAngle=z, slopeDistance=s_raw,
                horizDistance="%.9f" % hd)
    expect(name, "P1", expected_slope(s, c, hd, 1.0, z, c1, True), 50.0, z)
    hd2 = 0.99 * hd
    o2 = observation(setup, "P2", "C1", targetSetupID="T1", horizAngle="150.5", zenithAngle="101.25",
                     slopeDistance=s_raw, horizDistance="%.9f" % hd2)
    sub(o2, "OffsetVals", offsetInOut="0", offsetLeftRight="0", offsetUpDown="0.1")
    expect(name, "P2", expected_slope(s, c, hd2, 1.0, 101.25, c1, True), 150.5, 101.25)
    o3 = observation(setup, "P3", "C2", targetSetupID="T1", horizAngle="200", zenithAngle="100", slopeDistance="20")
    sub(o3, "OffsetVals", offsetInOut="-0.05")
    expect(name, "P3", expected_slope(20 - c, c, 0.0, 1.0, 100.0, (20, 0, 0, 0), True), 200.0, 100.0)
    o4 = observation(setup, "P4", "C2", targetSetupID="T1", horizAngle="210", zenithAngle="100", slopeDistance="21")
    sub(o4, "OffsetVals", offsetInOut="-0.05", offsetLeftRight="0.02")
    expect(name, "P4", expected_slope(21 - c, c, 0.0, 1.0, 100.0, (20, 0, 0, 0), True), 210.0, 100.0)
    observation(setup, "P5", "C2", targetSetupID="T1", horizAngle="220", zenithAngle="100", slopeDistance="22")
    expect(name, "P5", expected_slope(22 - c, c, 0.0, 1.0, 100.0, (20, 0, 0, 0), True), 220.0, 100.0)
    observation(setup, "P6", "C2", targetSetupID="T1", purpose="check", horizAngle="230", zenithAngle="100",
                slopeDistance="23")
    expect(name, "P6", None, 230.0, None)
    observation(setup, "P7", "C2", targetSetupID="T1", horizAngle="-1", zenithAngle="0", slopeDistance="24")
    # No zenith angle: the atmospheric correction of C2 is applied.
    expect(name, "P7", expected_slope(24 - c, c, 0.0, 1.0, None, (20, 0, 0, 0), True), None, None)
    observation(setup, "P8", None, targetSetupID="T1", horizAngle="240", zenithAngle="100", slopeDistance="25")
    expect(name, "P8", expected_slope(25 - c, c, 0.0, 1.0, 100.0, (0, 0, 0, 0), True), 240.0, 100.0)
    sub(survey, "InstrumentSetup", id="A2", stationName="S2", instrumentHeight="1.4")
    write(root, name)


def survey_ft():
    name = "survey_ft.xml"
    root = document("Other Export", linear="USSurveyFoot", angular="decimal degrees")
    survey = sub(root, "Survey")
    corrections(survey, C1=dict(atmosphericPPM=15))
    setup = sub(survey, "InstrumentSetup", id="F1", stationName="F1", instrumentHeight="5")
    observation(setup, "P1", "C1", horizAngle="90", zenithAngle="90", slopeDistance="100", targetHeight="1,565")
    expect(name, "P1", expected_slope(100.0, 0.0, 0.0, US_FOOT, 100.0, (15, 0, 0, 0), False), 100.0, 100.0)
    observation(setup, "P2", "C1", horizAngle="45", slopeDistance="200")
    expect(name, "P2", expected_slope(200.0, 0.0, 0.0, US_FOOT, None, (15, 0, 0, 0), False), 50.0, None)
    write(root, name)


def dms_to_gon(degrees, minutes, seconds):
    return (degrees + minutes / 60.0 + seconds / 3600.0) * 400.0 / 360.0


def survey_dms():
    name = "survey_dms.xml"
    root = document("Other Export", angular="decimal dd.mm.ss")
    survey = sub(root, "Survey")
    corrections(survey, C1=dict(atmosphericPPM=0))
    setup = sub(survey, "InstrumentSetup", id="D1", stationName="D1", instrumentHeight="1.5")
    observation(setup, "P1", "C1", horizAngle="45.3015", zenithAngle="89.5930", slopeDistance="12.345")
    expect(name, "P1", 12.345, dms_to_gon(45, 30, 15), dms_to_gon(89, 59, 30))
    write(root, name)


def survey_hexagon():
    name = "survey_hexagon.xml"
    root = document("Leica Captivate LandXML Export")
    hexagon = sub(sub(root, "HexagonLandXML"), "Survey")
    sub(hexagon, "TPSCorrection", uniqueID="T1", atmosphericPPM="8", projectionPPM="0")
    setup = sub(hexagon, "InstrumentSetup", uniqueID="H1", stationName="H1")
    sub(setup, "RawObservation", targetPntRef="P1", tpsCorrectionRef="T1", reflectorName="GPR1",
        reflectorConstant="-0.0344")
    sub(setup, "RawObservation", targetPntRef="P2", reflectorName="Folie")
    survey = sub(root, "Survey")
    station = sub(survey, "InstrumentSetup", id="H1", stationName="H1", instrumentHeight="1.5")
    sub(station, "TargetSetup", id="T", targetHeight="1.6", prismConstant="0.0175")
    for target, slope, zenith in (("P1", 50.0, 98.0), ("P2", 30.0, 99.0), ("P3", 20.0, 101.0)):
        observation(station, target, None, targetSetupID="T", horizAngle="10", zenithAngle=zenith,
                    slopeDistance=slope)
    c = -0.0344
    expect(name, "P1", expected_slope(50.0 - c, c, 0.0, 1.0, 98.0, (8, 0, 0, 0), True), 10.0, 98.0)
    expect(name, "P2", 30.0, 10.0, 99.0)
    expect(name, "P3", 20.0, 10.0, 101.0)
    write(root, name)


def short_date():
    root = document("Other Export", date="2019-03")
    survey = sub(root, "Survey")
    corrections(survey, C1=dict(atmosphericPPM=0))
    setup = sub(survey, "InstrumentSetup", id="A", stationName="A", instrumentHeight="1.5")
    observation(setup, "P1", "C1", horizAngle="10", zenithAngle="100", slopeDistance="10")
    write(root, "short_date.xml")


def unknown_setup():
    root = document("Other Export")
    survey = sub(root, "Survey")
    corrections(survey, C1=dict(atmosphericPPM=0))
    setup = sub(survey, "InstrumentSetup", id="A", stationName="A", instrumentHeight="1.5")
    observation(setup, "P1", "C1", horizAngle="10", zenithAngle="100", slopeDistance="10")
    survey2 = sub(root, "Survey")
    setup2 = sub(survey2, "InstrumentSetup", id="B", stationName="B", instrumentHeight="1.5")
    observation(setup2, "P2", "C1", setupID="X", horizAngle="10", zenithAngle="100", slopeDistance="10")
    write(root, "unknown_setup.xml")


def stakeout():
    root = document("Other Export")
    group = sub(root, "CgPoints")
    sub(group, "CgPoint", name="ST", code="FP").text = "5000.5 1000.25 100.125"
    sub(group, "CgPoint", name="K1", role="staked out", eastingStdError="0.012", northingStdError="0.008",
        elevationStdError="0.02").text = "5010.5 1010.25 101.125"
    sub(group, "CgPoint", name="K2").text = "5020 1020 102"
    sub(group, "CgPoint", name="K3", role="staked out").text = "5030 1030"
    survey = sub(root, "Survey")
    first = sub(survey, "InstrumentSetup", id="A", stationName="ST", instrumentHeight="1.5")
    sub(first, "InstrumentPoint", pntRef="ST")
    for target in ("K1", "K2"):
        observation(first, target, None, horizAngle="10", zenithAngle="100", slopeDistance="10")
    sub(sub(sub(first, "ObservationGroup"), "RawObservation", horizAngle="1"), "TargetPoint", pntRef="K3")
    second = sub(survey, "InstrumentSetup", id="B", stationName="K2")
    sub(second, "InstrumentPoint", pntRef="K2")
    observation(second, "K3", None, horizAngle="10")
    write(root, "stakeout.xml")


def other():
    root = etree.Element("Document")
    sub(root, "CgPoint").text = "1 2"
    with open(os.path.join(HERE, "other.xml"), "wb") as out:
        out.write(etree.tostring(root, xml_declaration=True, encoding="utf-8"))


def main():
    survey_m()
    survey_ft()
    survey_dms()
    survey_hexagon()
    short_date()
    unknown_setup()
    stakeout()
    other()
    with open(os.path.join(HERE, "surveys_expected.txt"), "w") as out:
        out.write("\n".join(EXPECTED) + "\n")
    print("\n".join(EXPECTED))


main()
