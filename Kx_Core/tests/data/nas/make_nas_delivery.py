#!/usr/bin/env python3
"""Writes GB_4711-2021.xml: the delivery file of the writer tests' building survey, as the element tables of the
building-survey writer lay it out, with the clock of the tests (4 March 2021, 06:06:07 at UTC+1, so 05:06:07 UTC),
version "9.1" and build date 1 December 2020.

The survey (the same records the tests hand the writer):
- building points "1" at (512020, 5700020) with a relative height of 0.04 (not written) and no accuracy level
  (written 2100), and "2" at (512020.000002, 5700000) of kind 1000, accuracy level 1100 and a relative height of
  -0.06 (written -0.1), and two boundary points with a zone prefix (x 32 512 345.67 and 32 512 346), which are not
  written;
- a building of group 1 (function 2000, two storeys), drawn clockwise, with a courtyard ring of its group drawn
  counter-clockwise, which has neither function nor roof form and so is only the building's hole;
- a building part of construction 1000 (group 2), a closed triangle outside the building;
- a special building line (condition 1000) of three positions;
- a wall (other structure, function 1610, name "Mauer", group 3): an arc of radius +10 over a chord of 12 m.

Layout of the XML writer: a line per element, two blanks of indentation per open element, CR LF line ends,
attributes in byte order of their names, an element without content as a start and an end tag, a comment within
"<!--  " and "  -->" whose line breaks start new lines. Run it from any folder; it writes next to itself.
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

NAS = "http://www.adv-online.de/namespaces/adv/gid/7.1"
GML = "http://www.opengis.net/gml/3.2"
XLINK = "http://www.w3.org/1999/xlink"
CRS = "urn:adv:crs:ETRS89_UTM32"
OID = "urn:adv:oid:"
UTC = "2021-03-04T05:06:07Z"
COMMENT = ("\nAbgabedaten Gebaeudeeinmessung\n\nORTELA Version 9.1 (2020-12-01)\n"
           "Erstellt am 2021-03-04 um 06:06:07")

POINTS = [  # class, name, x, y, kind, accuracy level, height
    ("AX_BesondererGebaeudepunkt", "1", 512020.0, 5700020.0, 0, 0, 0.04),
    ("AX_BesondererGebaeudepunkt", "2", 512020.000002, 5700000.0, 1000, 1100, -0.06),
    ("AX_Grenzpunkt", "3", 32512345.67, 5700000.0, 0, 0, 0.0),
    ("AX_Grenzpunkt", "4", 32512346.0, 5700001.0, 0, 0, 0.0),
]
# A vertex is (x, y); a radius entry is ("r", radius) and stands between the two positions of its arc.
LINES = [
    {"cls": "AX_Gebaeude", "group": 1, "gebaeudefunktion": 2000, "anzahlDerOberirdischenGeschosse": 2,
     "vertices": [(512000, 5700000), (512000, 5700020), (512020, 5700020), (512020, 5700000), (512000, 5700000)]},
    {"cls": "AX_Gebaeude", "group": 1,
     "vertices": [(512005, 5700005), (512010, 5700005), (512010, 5700010), (512005, 5700010), (512005, 5700005)]},
    {"cls": "AX_Bauteil", "group": 2, "bauart": 1000,
     "vertices": [(512100, 5700100), (512105, 5700100), (512105, 5700105), (512100, 5700100)]},
    {"cls": "AX_BesondereGebaeudelinie", "group": 0, "beschaffenheit": 1000,
     "vertices": [(512000, 5700030), (512010, 5700030), (512020, 5700031)]},
    {"cls": "AX_SonstigesBauwerkOderSonstigeEinrichtung", "group": 3, "bauwerksfunktion": 1610, "name": "Mauer",
     "vertices": [(512030, 5700000), ("r", 10.0), (512042, 5700000)]},
]
ATTRIBUTES = {  # the class attributes in their order, each written when not 0 (the name when not empty)
    "AX_Gebaeude": ["gebaeudefunktion", "anzahlDerOberirdischenGeschosse", "dachform"],
    "AX_Bauteil": ["anzahlDerOberirdischenGeschosse", "dachform", "bauart"],
    "AX_BesondereGebaeudelinie": ["beschaffenheit", "funktion"],
    "AX_SonstigesBauwerkOderSonstigeEinrichtung": ["bauwerksfunktion", "name"],
}
RINGED = ("AX_Gebaeude", "AX_Bauteil", "AX_SonstigesBauwerkOderSonstigeEinrichtung")


def next_id(text):
    """The odometer increment of the trailing digits."""
    digits = len(text) - len(text.rstrip("0123456789"))
    head, tail = text[:len(text) - digits], text[len(text) - digits:]
    width = len(tail)
    return head + str(int(tail) + 1).zfill(width)


def coordinate(value):
    """Rounded to 2 decimals, written with 3."""
    return "%.3f" % (math.floor(value * 100.0 + 0.5) / 100.0)


def positions(line):
    return [v for v in line["vertices"] if v[0] != "r"]


def signed_area(line):
    p = positions(line)
    return sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(p, p[1:] + p[:1])) / 2.0


def reverse(line):
    """Reversed; each radius keeps its side of the plan by changing its sign."""
    line["vertices"] = [("r", -v[1]) if v[0] == "r" else v for v in reversed(line["vertices"])]


def arc_middle(p, q, r):
    """Half-way along the chord, the sagitta to the left for a positive radius."""
    c = math.hypot(q[0] - p[0], q[1] - p[1])
    s = (2 * abs(r) - math.sqrt(4 * r * r - c * c)) / 2
    left = (-(q[1] - p[1]) / c, (q[0] - p[0]) / c)
    side = 1.0 if r > 0 else -1.0
    return ((p[0] + q[0]) / 2 + side * s * left[0], (p[1] + q[1]) / 2 + side * s * left[1])


def segments(line):
    """(kind, positions) per segment: "line" with two positions, "arc" with three."""
    result, previous, radius = [], None, None
    for v in line["vertices"]:
        if v[0] == "r":
            radius = v[1]
            continue
        if previous is not None:
            if radius is None:
                result.append(("line", [previous, v]))
            else:
                result.append(("arc", [previous, arc_middle(previous, v, radius), v]))
        previous, radius = v, None
    return result


def inside(x, y, line):
    """The crossing count of a vertical ray below (x, y)."""
    p, count = positions(line), 0
    for (x1, y1), (x2, y2) in zip(p, p[1:]):
        if (x2 > x1 + 1e-6 and x1 < x < x2) or (x2 < x1 - 1e-6 and x2 < x < x1):
            if y < y1 + (y2 - y1) * (x - x1) / (x2 - x1):
                count += 1
    return count % 2 == 1


def written(line):
    if line["cls"] == "AX_Gebaeude":
        return line.get("gebaeudefunktion", 0) != 0 or line.get("dachform", 0) != 0
    if line["cls"] == "AX_Bauteil":
        return line.get("bauart", 0) != 0 or line.get("dachform", 0) != 0
    return line["cls"] in ("AX_BesondereGebaeudelinie", "AX_Firstlinie", RINGED[2])


def closed(line):
    a, b = line["vertices"][0], line["vertices"][-1]
    return abs(a[0] - b[0]) <= 0.001 and abs(a[1] - b[1]) <= 0.001


class Document:
    def __init__(self):
        self.lines = []
        self.stack = []
        self.depth = 0
        self.feature = "DE_0000000000001"
        self.point = "_POINTS_0001"
        self.geometry = "_LINES_0001"

    @staticmethod
    def tag(name, attributes):
        return "<" + name + "".join(' %s="%s"' % kv for kv in sorted(attributes.items())) + ">"

    def open(self, name, **attributes):
        self.lines.append("  " * self.depth + self.tag(name, self.names(attributes)))
        self.depth += 1
        self.stack.append(name)

    def close(self):
        self.depth -= 1
        self.lines.append("  " * self.depth + "</%s>" % self.stack.pop())

    def leaf(self, name, text, **attributes):
        self.lines.append("  " * self.depth + self.tag(name, self.names(attributes)) + text + "</%s>" % name)

    @staticmethod
    def names(attributes):
        """Keyword spellings of the attribute names: xmlns_gml is xmlns:gml, gml_id is gml:id."""
        return {k.replace("_", ":", 1) if k.startswith(("xmlns_", "gml_", "xlink_", "xsi_")) else k: v
                for k, v in attributes.items()}

    def pos(self, p):
        self.leaf("gml:pos", coordinate(p[0]) + " " + coordinate(p[1]))

    def geometry_id(self):
        current, self.geometry = self.geometry, next_id(self.geometry)
        return current

    def begin_feature(self, cls):
        self.open("wfs:member")
        self.open(cls, xmlns=NAS, xmlns_gml=GML, gml_id=self.feature)
        self.leaf("gml:identifier", OID + self.feature, codeSpace="http://www.adv-online.de/")
        self.open("lebenszeitintervall")
        self.open("AA_Lebenszeitintervall")
        self.leaf("beginnt", UTC)
        self.close()
        self.close()
        self.open("modellart")
        self.open("AA_Modellart")
        self.leaf("advStandardModell", "DLKM")
        self.close()
        self.close()

    def end_feature(self):
        self.close()
        self.close()
        self.feature = next_id(self.feature)

    def start(self, application_number):
        self.lines.append('<?xml version="1.0" encoding="utf-8"?>')
        self.lines += ("<!--  " + COMMENT + "  -->").split("\n")
        self.open("AX_Bestandsdatenauszug", xmlns_gco="http://www.isotc211.org/2005/gco",
                  xmlns_fes="http://www.opengis.net/fes/2.0", xmlns_swe="http://www.opengis.net/swe/2.0",
                  xmlns_xlink=XLINK, xmlns_ows="http://www.opengis.net/ows/1.1",
                  xmlns_gmlcov="http://www.opengis.net/gmlcov/1.0", xmlns_gmd="http://www.isotc211.org/2005/gmd",
                  xmlns_gts="http://www.isotc211.org/2005/gts",
                  xmlns_wfsext="http://www.adv-online.de/namespaces/adv/gid/wfsext", xmlns_gml=GML, xmlns=NAS,
                  xmlns_wfs="http://www.opengis.net/wfs/2.0", xmlns_xsi="http://www.w3.org/2001/XMLSchema-instance",
                  xsi_schemaLocation=NAS + " NAS-Operationen.xsd")
        self.leaf("erlaeuterung", "Datenauszug NAS 7.1", xmlns=NAS)
        self.leaf("erfolgreich", "true", xmlns=NAS)
        self.leaf("antragsnummer", application_number, xmlns=NAS)
        self.open("allgemeineAngaben", xmlns=NAS)
        self.open("AX_K_Benutzungsergebnis")
        self.open("folgeverarbeitung")
        self.leaf("AX_FOLGEVA", "")
        self.close()
        self.open("empfaenger")
        self.open("AA_Empfaenger")
        self.leaf("direkt", "true")
        self.close()
        self.close()
        self.close()
        self.close()
        self.open("koordinatenangaben", xmlns=NAS)
        self.open("AA_Koordinatenreferenzsystemangaben")
        self.leaf("crs", "", xmlns_xlink=XLINK, xlink_href=CRS)
        self.leaf("anzahlDerNachkommastellen", "3")
        self.leaf("standard", "true")
        self.close()
        self.close()
        self.open("enthaelt")
        self.open("wfs:FeatureCollection", timeStamp=UTC, numberMatched="0", numberReturned="0")

    def envelope(self, points, lines):
        """Over every position written: the building points, the positions and arc middles of the lines."""
        covered = [(p[2], p[3]) for p in points if p[0] == "AX_BesondererGebaeudepunkt"]
        for line in lines:
            for _, ps in segments(line):
                covered += ps
        self.open("wfs:boundedBy")
        self.open("gml:Envelope", xmlns_gml=GML)
        self.leaf("gml:pos", "%.3f %.3f" % (min(p[0] for p in covered), min(p[1] for p in covered)), srsName=CRS)
        self.leaf("gml:pos", "%.3f %.3f" % (max(p[0] for p in covered), max(p[1] for p in covered)), srsName=CRS)
        self.close()
        self.close()

    def points(self, points):
        for cls, _, x, y, kind, level, height in points:
            if cls != "AX_BesondererGebaeudepunkt":
                continue
            self.begin_feature(cls)
            if kind:
                self.leaf("art", str(kind))
            if abs(height) > 0.05:
                self.open("objekthoehe")
                self.open("AX_RelativeHoehe")
                self.leaf("hoehe", "%.1f" % (math.copysign(math.floor(abs(height) * 10 + 0.5), height) / 10),
                          uom="urn:adv:uom:m")
                self.close()
                self.close()
            part_of = self.feature
            self.end_feature()
            self.begin_feature("AX_PunktortAG")
            self.leaf("istTeilVon", "", xmlns_xlink=XLINK, xlink_href=OID + part_of)
            self.open("position")
            self.open("gml:Point", gml_id=self.point)
            self.point = next_id(self.point)
            self.pos((x, y))
            self.close()
            self.close()
            self.open("qualitaetsangaben")
            self.open("AX_DQPunktort")
            self.leaf("genauigkeitsstufe", str(level or 2100))
            self.close()
            self.close()
            self.end_feature()

    def curves(self, line):
        for kind, ps in segments(line):
            self.open("gml:curveMember")
            self.open("gml:Curve", gml_id=self.geometry_id())
            self.open("gml:segments")
            if kind == "arc":
                self.open("gml:Arc")
                for p in ps:
                    self.pos(p)
                self.close()
            else:
                self.open("gml:LineStringSegment")
                self.leaf("gml:posList", " ".join(coordinate(v) for p in ps for v in p))
                self.close()
            self.close()
            self.close()
            self.close()

    def polyline(self, line, inner):
        self.open("position")
        if not closed(line):
            self.open("gml:CompositeCurve", gml_id=self.geometry_id())
            self.curves(line)
            self.close()
            self.close()
            return
        if signed_area(line) < 0:
            reverse(line)
        self.open("gml:Surface", gml_id=self.geometry_id())
        self.open("gml:patches")
        self.open("gml:PolygonPatch")
        self.open("gml:exterior")
        self.open("gml:Ring")
        self.curves(line)
        self.close()
        self.close()
        for ring in inner:
            if signed_area(ring) > 0:
                reverse(ring)
            self.open("gml:interior")
            self.open("gml:Ring")
            self.curves(ring)
            self.close()
            self.close()
        for _ in range(4):
            self.close()

    def features(self, lines):
        for line in lines:
            if not written(line):
                continue
            self.begin_feature(line["cls"])
            inner = []
            if line["cls"] in RINGED:
                inner = [o for o in lines if o is not line and o["cls"] == line["cls"] and o["group"] == line["group"]
                         and all(inside(x, y, line) for x, y in positions(o))]
            self.polyline(line, inner)
            for name in ATTRIBUTES[line["cls"]]:
                value = line.get(name, "" if name == "name" else 0)
                if value:
                    self.leaf(name, str(value))
            self.end_feature()

    def end(self):
        while self.depth:
            self.close()
        return "".join(line + "\r\n" for line in self.lines)


def main():
    document = Document()
    document.start("4711")
    document.envelope(POINTS, LINES)
    document.points(POINTS)
    document.features(LINES)
    with open(os.path.join(HERE, "GB_4711-2021.xml"), "w", encoding="utf-8", newline="") as out:
        out.write(document.end())


if __name__ == "__main__":
    main()
