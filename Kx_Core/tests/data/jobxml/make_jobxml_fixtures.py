#!/usr/bin/python3
"""Writes the JobXML fixtures of the coordinate-file tests with lxml, independently of the suite's writer.

job.jxl            Reductions with two points of one name, a 20-character name, an element that is no Point
                   between points, a point without ID, texts holding '"', '!', a tab and a line break; a field book
                   with hexadecimal record IDs, feature attributes and an image.
no_reductions.jxl  a job without Reductions.
bad_id.jxl         a Reductions point whose ID is "XYZ" (line 4).
utf8.jxl           a job declaring "utf8" with the name "Straße".
written.jxl        what the writer gives for the constants x 100, y 200, z 10 and two points (the root's start
                   tag stands as "<JOBFile>": its time stamp and product vary), line ends CR LF.
"""
from lxml import etree

def text(parent, tag, value):
    element = etree.SubElement(parent, tag)
    element.text = value
    return element

def grid(parent, north=None, east=None, elevation=None):
    g = etree.SubElement(parent, "Grid")
    for tag, value in (("North", north), ("East", east), ("Elevation", elevation)):
        if value is not None:
            text(g, tag, value)

def save(root, name, encoding="utf-8"):
    body = etree.tostring(root, pretty_print=True, encoding="unicode")
    with open(name, "wb") as out:
        out.write(('<?xml version="1.0" encoding="%s"?>\n' % encoding).encode("ascii"))
        out.write(body.encode("utf-8"))

def job():
    root = etree.Element("JOBFile", jobName="Test", version="5.3")
    etree.SubElement(root, "Environment")
    book = etree.SubElement(root, "FieldBook")
    record = etree.SubElement(book, "PointRecord", ID="0000001a", TimeStamp="2019-03-21T14:05:33")
    text(record, "Name", "P1")
    text(record, "Code", "Baum 12")
    grid(record, "1", "2", "3")
    features = etree.SubElement(record, "Features")
    feature = etree.SubElement(features, "Feature", Name="Baum")
    attribute = etree.SubElement(feature, "Attribute")
    text(attribute, "Name", "Art")
    text(attribute, "Value", "Eiche")
    image = etree.SubElement(book, "ImageRecord")
    text(image, "PointRecordID", "0000001A")
    text(image, "FileName", "P1.jpg")
    reductions = etree.SubElement(root, "Reductions")
    point = etree.SubElement(reductions, "Point", ID="0000001a")
    text(point, "Name", "P1")
    text(point, "Code", "Baum 12")
    grid(point, "5000.5", "3000.25", "100.125")
    etree.SubElement(reductions, "Comment").text = "kein Punkt"
    point = etree.SubElement(reductions, "Point", ID="0000002b")
    text(point, "Name", "P1")
    text(point, "Code", "Mast")
    grid(point, "5001", "3001")
    point = etree.SubElement(reductions, "Point")
    text(point, "Name", "ABCDEFGHIJKLMNOPQRST")
    text(point, "Code", 'Rohr 12" alt!')
    text(point, "Description1", "Zeile1\nZeile2\tTab").set("Name", "Note")
    grid(point, elevation="7.5")
    save(root, "job.jxl")

def no_reductions():
    root = etree.Element("JOBFile")
    etree.SubElement(root, "FieldBook")
    save(root, "no_reductions.jxl")

def bad_id():
    root = etree.Element("JOBFile")
    reductions = etree.SubElement(root, "Reductions")
    point = etree.SubElement(reductions, "Point")
    text(point, "ID", "XYZ")
    text(point, "Name", "P9")
    save(root, "bad_id.jxl")

def utf8():
    root = etree.Element("JOBFile")
    reductions = etree.SubElement(root, "Reductions")
    point = etree.SubElement(reductions, "Point")
    text(point, "Name", "Straße")
    grid(point, "1", "2")
    save(root, "utf8.jxl", "utf8")

def written():
    """The writer's layout: two blanks per level, an element of text on one line, numbers with 6 decimals."""
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<JOBFile>", "  <Reductions>"]
    points = [
        # name, code, north, east, elevation (constants already subtracted), attributes
        ("P1", "Baum", 220.0 - 200.0, 110.0 - 100.0, 50.0 - 10.0, [("Attribut 1", "Eiche"), ("Attribut 3", "Straße")]),
        ("H", "", None, None, 12.5 - 10.0, []),
    ]
    for name, code, north, east, elevation, attributes in points:
        lines += ["    <Point>", "      <Name>%s</Name>" % name, "      <Code>%s</Code>" % code,
                  "      <SurveyMethod>KeyedIn</SurveyMethod>", "      <Grid>"]
        if north is not None:
            lines += ["        <North>%.6f</North>" % north, "        <East>%.6f</East>" % east]
        if elevation is not None:
            lines += ["        <Elevation>%.6f</Elevation>" % elevation]
        lines += ["      </Grid>"]
        if attributes:
            lines += ["      <Features>", '        <Feature Name="%s">' % code]
            for key, value in attributes:
                lines += ["          <Attribute>", "            <Name>%s</Name>" % key,
                          "            <Value>%s</Value>" % value, "            <Type>Text</Type>",
                          "          </Attribute>"]
            lines += ["        </Feature>", "      </Features>"]
        lines += ["    </Point>"]
    lines += ["  </Reductions>", "</JOBFile>"]
    with open("written.jxl", "wb") as out:
        out.write(("\r\n".join(lines) + "\r\n").encode("utf-8"))
    # The expected document is itself XML that a standard parser reads.
    etree.fromstring(open("written.jxl", "rb").read())

if __name__ == "__main__":
    job()
    no_reductions()
    bad_id()
    utf8()
    written()
