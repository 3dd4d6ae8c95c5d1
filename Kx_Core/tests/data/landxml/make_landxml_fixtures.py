#!/usr/bin/env python3
"""Writes the LandXML fixtures of the coordinate-file tests into this folder.

    make_landxml_fixtures.py

scan.xml     header sections, feet as the linear unit, nested CgPoints groups with features (nested features,
             a DocFileRef), time stamps (one empty), attribute values in apostrophes, plan features with
             features, parcels whose features are not scanned, and a section the scan passes over.
other_root.xml   a well-formed document whose root is not LandXML.
no_declaration.xml   a LandXML document without the XML declaration.
entity.xml   a LandXML document whose document type declaration declares an external entity.
points.xml   point groups for the point reader: a group before Units (metres) with oID, desc for a missing
             code, a point without numbers, features with two values of one key and a link property, a
             nested group, then Units in feet and a group with names longer than 16 characters.
lines.xml    points 1 (0, 0), 2 (10, 0), 3 (10, 10), 4 (0, 10) and C (5, -5) (easting, northing) and plan features:
             three Lines by pntRef, Lines by coordinates (new points, one within 1e-6 m of point 2), clockwise
             and counter-clockwise Curves about C, a Curve without centre, an IrregularLine over a point list,
             a Chain with a missing name, a Spiral, and a feature of one point.

landxml_scan_oracle.py reads any of them with xml.etree and prints what the pre-scan must find."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

SCAN = """<?xml version="1.0" encoding="utf-8"?>
<LandXML xmlns="http://www.landxml.org/schema/LandXML-1.2" version="1.2" date="2026-01-02" time="03:04:05">
  <Project name="Baugebiet Süd"/>
  <CoordinateSystem name="ETRS89 / UTM 32N"/>
  <Application name="Feldbuch" version="4.2"/>
  <Units>
    <Imperial linearUnit="foot" angularUnit="decimal degrees" areaUnit="squareFoot"/>
  </Units>
  <CgPoints name="A">
    <Feature code="A">
      <Feature code="B">
        <Property label="L" value="Stahl"/>
      </Feature>
      <DocFileRef name="Foto" location="bilder\\p1.jpg"/>
    </Feature>
    <CgPoint name="1" oID="17" code="MP" timeStamp="2026-01-02T10:00:00">5000.0 3000.0 100.0</CgPoint>
    <CgPoint name='P1' code='GR' timeStamp="">5001.0 3001.0</CgPoint>
    <CgPoints name="B">
      <Feature code="Pipe"><Property label="Material" value="PVC"/></Feature>
      <CgPoint name="2">5002.0 3002.0 101.0</CgPoint>
    </CgPoints>
  </CgPoints>
  <CgPoints>
    <CgPoint name="ABCDEFGHIJKLMNOPQRST"></CgPoint>
  </CgPoints>
  <PlanFeatures>
    <PlanFeature name="Zaun">
      <Feature code="Fence"><Property label="Height" value="1.2"/></Feature>
      <CoordGeom><Line><Start pntRef="1"/><End pntRef="2"/></Line></CoordGeom>
    </PlanFeature>
    <PlanFeature name="Hecke"/>
    <Other/>
  </PlanFeatures>
  <Parcels>
    <Parcel name="Flur 1">
      <Feature code="Owner"><Property label="Name" value="Meier"/></Feature>
    </Parcel>
  </Parcels>
  <Surfaces><Surface name="DGM"/></Surfaces>
</LandXML>
"""

OTHER_ROOT = """<?xml version="1.0" encoding="utf-8"?>
<JOBFile><CgPoints/></JOBFile>
"""

NO_DECLARATION = """<LandXML><CgPoints><CgPoint name="1">1 2 3</CgPoint></CgPoints></LandXML>
"""

ENTITY = """<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE LandXML [
  <!ENTITY geheim SYSTEM "file:///etc/passwd">
]>
<LandXML><CgPoints><CgPoint name="1">1 2 3</CgPoint></CgPoints></LandXML>
"""

POINTS = """<?xml version="1.0" encoding="utf-8"?>
<LandXML>
  <CgPoints name="A">
    <Feature code="Pipe">
      <Property label="Material" value="PVC"/>
      <Property label="Material" value="Stahl"/>
      <Property label="Linie" value="5"/>
    </Feature>
    <CgPoint name="P1" oID="17" code="MP" timeStamp="2026-01-02T10:00:00">5000.0 3000.0 100.0</CgPoint>
    <CgPoint name='ZWEI' desc='Baum'>5001.0 3001.0</CgPoint>
    <CgPoint name="LEER"></CgPoint>
    <CgPoints name="B">
      <Feature code="Pipe"><Property label="Linie" value="-5"/></Feature>
      <CgPoint name="Q">5002.0 3002.0 102.0</CgPoint>
    </CgPoints>
  </CgPoints>
  <Units><Imperial linearUnit="foot"/></Units>
  <CgPoints>
    <Feature code="Pipe"><Property label="Linie" value="7"/></Feature>
    <CgPoint name="ABCDEFGHIJKLMNOPQRST">10.0 20.0 30.0</CgPoint>
    <CgPoint name="UVWXYZABCDEFGHIJKLMN">11.0 21.0</CgPoint>
  </CgPoints>
</LandXML>
"""

LINES = """<?xml version="1.0" encoding="utf-8"?>
<LandXML>
  <CgPoints>
    <CgPoint name="1">0.0 0.0</CgPoint>
    <CgPoint name="2">0.0 10.0</CgPoint>
    <CgPoint name="3">10.0 10.0</CgPoint>
    <CgPoint name="4">10.0 0.0</CgPoint>
    <CgPoint name="C">-5.0 5.0</CgPoint>
  </CgPoints>
  <PlanFeatures>
    <PlanFeature name="F" desc="ZAUN">
      <Feature code="Fence"><Property label="Height" value="1.2"/></Feature>
      <CoordGeom>
        <Line><Start pntRef="1"/><End pntRef="2"/></Line>
        <Line><Start pntRef="4"/><End pntRef="3"/></Line>
        <Line><Start pntRef="3"/><End pntRef="4"/></Line>
      </CoordGeom>
    </PlanFeature>
    <PlanFeature name="G" desc="HECKE">
      <CoordGeom>
        <Line><Start>20.0 20.0</Start><End>21.0 21.0</End></Line>
        <Line><Start/><End>0.0000005 10.0000005</End></Line>
      </CoordGeom>
    </PlanFeature>
    <PlanFeature name="H">
      <CoordGeom><Line><Start>30.0 30.0</Start><End>31.0 31.0</End></Line></CoordGeom>
    </PlanFeature>
    <PlanFeature name="cw">
      <CoordGeom>
        <Curve rot="cw" radius="3.0"><Start pntRef="1"/><Center>-5.0 5.0</Center><End pntRef="2"/></Curve>
      </CoordGeom>
    </PlanFeature>
    <PlanFeature name="ccw">
      <CoordGeom>
        <Curve rot="ccw"><Start pntRef="1"/><Center pntRef="C"/><End pntRef="2"/></Curve>
      </CoordGeom>
    </PlanFeature>
    <PlanFeature name="ohneMitte">
      <CoordGeom><Curve><Start pntRef="1"/><End pntRef="2"/></Curve></CoordGeom>
    </PlanFeature>
    <PlanFeature name="irr">
      <CoordGeom>
        <IrregularLine><Start pntRef="1"/><End pntRef="2"/><PntList2D>0.0 0.0 5.0 5.0 0.0 10.0</PntList2D></IrregularLine>
      </CoordGeom>
    </PlanFeature>
    <PlanFeature name="kette">
      <CoordGeom><Chain>1 2 99 3</Chain></CoordGeom>
    </PlanFeature>
    <PlanFeature name="spirale">
      <CoordGeom>
        <Spiral length="10.0"/>
        <Line><Start pntRef="3"/><End pntRef="4"/></Line>
      </CoordGeom>
    </PlanFeature>
    <PlanFeature name="einzeln">
      <CoordGeom><Line><Start pntRef="1"/><End pntRef="99"/></Line></CoordGeom>
    </PlanFeature>
  </PlanFeatures>
</LandXML>
"""

for name, text in (("lines.xml", LINES), ("points.xml", POINTS), ("scan.xml", SCAN), ("other_root.xml", OTHER_ROOT), ("no_declaration.xml", NO_DECLARATION),
                   ("entity.xml", ENTITY)):
    with open(os.path.join(HERE, name), "w", encoding="utf-8", newline="\n") as out:
        out.write(text)
