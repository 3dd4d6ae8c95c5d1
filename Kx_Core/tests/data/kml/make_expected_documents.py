#!/usr/bin/env python3
"""Writes by-kind.kml, by-code.kml and by-description.kml, the documents the KML file must write for the
records of KxKMLFileTest (kKmlTestRecords) with the test's object types, options and fixed clock.

The documents are built here from the format's own rules, not from the program's output:
- the XML writer: line ends stored as CR LF, two blanks of indentation per open element at the start of a line, one blank between two
  values on a line, every end tag followed by a line end, attributes sorted by name, no empty-element form;
- the points: merged by name, visited in name order, validity 0 left out; packed degrees (D.MMSS) turned into
  decimal degrees with exact fractions, so no rounding of the program's arithmetic leaks in;
- styles per used code in the order of the code table, the LookAt over all points with a position, and the
  three groupings (by kind, by code, by description).

Run it from anywhere; it writes beside itself. Other libraries' tests build their documents with `document`.
"""

from fractions import Fraction
from pathlib import Path

HERE = Path(__file__).resolve().parent

# The fixed clock and origin of the test: ORTELA 1.0 released 1 December 2026, written 3 January 2027 14:05:06,
# in the suite's default date and time formats "%2d-%3B-%4Y" and "%2H:%2M" (German month abbreviations).
DESCRIPTION = "Created by ORTELA version 1.0 (01-Dez-2026) on 03-Jan-2027 at 14:05"
DOCUMENT_NAME = "Projekt"
KML_NAMESPACE = "http://www.opengis.net/kml/2.2"
METRES_PER_DEGREE = Fraction("111352.00625633332")
ICON_ADDRESS = "http://symbole.example/png/"

# The test's object types: code -> (description, colour 0x00BBGGRR, line weight, symbol name or None,
# symbol size, symbol rotation, attribute names). The empty code is the default type of a fresh table: symbol
# 99 at size 0.1, no rotation, the colour (black) and weight (0) of the empty layer; ZAUN takes its weight from
# that layer too.
TYPES = {
    "": ("", 0x000000, 0, "99", Fraction("0.1"), Fraction(0), []),
    "GEB": ("Gebäude", 0x0000FF, 2, "-12", Fraction("0.5"), Fraction(30), ["Art"]),
    "ZAUN": ("Zaun", 0x00FF00, 0, None, Fraction(0), Fraction(0), []),
}

# The records handed to Write, as in the test: name, packed longitude, packed latitude, height, validity,
# code, attribute values. Validity 0x20 starts a line, 1 is an arc (x the radius), bit 4 a height.
RECORDS = [
    ("1", "9.3", "51.0", "100.123", 7, "GEB", ["Wohnhaus"]),
    ("2", "9.3030", "51.0015", "0", 3, "", []),
    ("5", "9.31", "51.01", "0", 0, "GEB", []),
    ("Z1", "0", "0", "0", 0x20, "ZAUN", []),
    ("1", "9.3", "51.0", "100.123", 7, "GEB", ["Wohnhaus"]),
    ("3", "9.3100", "51.0030", "101.5", 7, "ZAUN", []),
    ("", "12.5", "0", "0", 1, "", []),
    ("4", "9.3130", "51.0045", "102", 7, "ZAUN", []),
    ("Z2", "0", "0", "0", 0x20, "GEB", []),
    ("2", "9.3030", "51.0015", "0", 3, "", []),
    ("3", "9.3100", "51.0030", "101.5", 7, "ZAUN", []),
]


def fixed(value, decimals):
    """Fixed notation with `decimals` decimals, rounded half away from zero, of an exact fraction."""
    value = Fraction(value)
    scaled = abs(value) * 10**decimals
    whole = int(scaled)
    if scaled - whole >= Fraction(1, 2):
        whole += 1
    sign = "-" if value < 0 and whole else ""
    digits = str(whole).rjust(decimals + 1, "0")
    return sign + (digits[:-decimals] + "." + digits[-decimals:] if decimals else digits)


def packed_to_degrees(text):
    """D.MMSSsss as decimal degrees: degrees, two digits of minutes, then the seconds."""
    value = Fraction(text)
    degrees = int(value)
    rest = (value - degrees) * 100
    minutes = int(rest)
    seconds = (rest - minutes) * 100
    return degrees + Fraction(minutes, 60) + seconds / 3600


class Writer:
    """The suite's XML writer: element stack, indentation at line starts, one blank between values."""

    def __init__(self):
        self.out = []
        self.stack = []
        self.at_line_start = True
        self.need_sep = False

    def _prep(self):
        if self.need_sep:
            self.out.append(" ")
            self.need_sep = False
        elif self.at_line_start:
            self.out.append("  " * len(self.stack))
            self.at_line_start = False

    def newline(self):
        self.out.append("\n")
        self.at_line_start = True
        self.need_sep = False

    def raw(self, text):
        self.out.append(text)

    def open(self, name, line_end, attributes=None):
        self._prep()
        attrs = "".join(' %s="%s"' % (k, v) for k, v in sorted((attributes or {}).items()) if v)
        self.out.append("<%s%s>" % (name, attrs))
        self.stack.append(name)
        if line_end:
            self.newline()

    def close(self, line_end=True):
        name = self.stack.pop()
        self.need_sep = False
        if self.at_line_start:
            self.out.append("  " * len(self.stack))
            self.at_line_start = False
        self.out.append("</%s>" % name)
        if line_end:
            self.newline()

    def value(self, text):
        self._prep()
        self.out.append(text)
        self.need_sep = True

    def element(self, name, text):
        self.open(name, False)
        self.value(text)
        self.close()

    def text(self):
        return "".join(self.out)


class Point:
    def __init__(self, name, lon, lat, z, validity, code, attributes):
        self.name, self.code, self.attributes, self.validity = name, code, attributes, validity
        self.lon, self.lat, self.z = lon, lat, Fraction(z)

    def has_position(self):
        return self.validity & 3

    def has_height(self):
        return self.validity & 4

    def tuple(self):
        text = fixed(self.lon, 8) + "," + fixed(self.lat, 8)
        return text + "," + fixed(self.z, 5) if self.has_height() else text


def collect(records, elev, degrees):
    """The point store (by name) and the lines, as the records build them; `degrees` turns x and y into decimal
    degrees. Without heights carried the save code delivers no heights, so the height bit is cleared."""
    points, lines, current = {}, [], None
    for name, x, y, z, validity, code, attributes in records:
        if validity & 0x20:
            current = {"name": name, "code": code, "vertices": []}
            lines.append(current)
            continue
        if validity == 1:
            continue  # arcs are marks between vertices and are not written
        if not elev:
            validity &= ~4
        points.setdefault(name, Point(name, degrees(x), degrees(y), z, validity, code, attributes))
        if current is not None:
            current["vertices"].append(name)
    return points, lines


def write_description(w, types, code, attributes):
    description, names = types[code][0], types[code][6]
    w.open("Snippet", False)
    w.value(code)
    w.value(description)
    w.close()
    w.open("description", False)
    for text in [code, description] + [
        "(%d) %s: %s" % (i + 1, names[i], value) for i, value in enumerate(attributes) if value
    ]:
        w.newline()
        w.value(text)
    w.close()


def colour(types, code):
    return "ff%06x" % types[code][1]


def write_styles(w, types, used, labels_shown):
    for code in sorted(types):
        if code not in used:
            continue
        _, _, weight, symbol, size, rotation, _ = types[code]
        w.open("Style", True, {"id": code or "_"})
        w.open("IconStyle", True)
        w.element("color", colour(types, code))
        w.element("colorMode", "normal")
        w.element("scale", fixed(size, 3))
        w.element("heading", fixed(360 - rotation, 3))
        w.open("hotSpot", False, {"x": "0.5", "xunits": "fraction", "y": "0.5", "yunits": "fraction"})
        w.close()
        if symbol:
            w.open("Icon", True)
            w.element("href", ICON_ADDRESS + symbol.lstrip("-") + ".png")
            w.close()
        w.close()
        write_label_style(w, types, code, labels_shown)
        w.open("LineStyle", True)
        w.element("color", colour(types, code))
        w.element("colorMode", "normal")
        w.element("width", str(weight + 1))
        w.close()
        w.close()


def write_label_style(w, types, code, shown):
    w.open("LabelStyle", True)
    w.element("color", colour(types, code))
    w.element("colorMode", "normal")
    w.element("scale", "1.000" if shown else "0.000")
    w.close()


def write_look_at(w, points):
    placed = [p for p in points.values() if p.has_position()]
    heights = [p.z for p in points.values() if p.has_height()]
    lon = sum(p.lon for p in placed) / len(placed)
    lat = sum(p.lat for p in placed) / len(placed)
    altitude = sum(heights) / len(heights) if heights else Fraction(500)
    extent = max(
        max(p.lon for p in placed) - min(p.lon for p in placed),
        max(p.lat for p in placed) - min(p.lat for p in placed),
    )
    w.open("LookAt", True)
    w.element("longitude", fixed(lon, 8))
    w.element("latitude", fixed(lat, 8))
    w.element("altitude", fixed(altitude, 8))
    w.element("heading", "0.000")
    w.element("tilt", "0.000")
    w.element("range", fixed(extent * METRES_PER_DEGREE + altitude, 3))
    w.close()


def write_points(w, types, points, options, code=None):
    height_labels = options["labelElev"] and options["elev"]
    for name in sorted(points):
        p = points[name]
        if not p.validity or (code is not None and p.code != code):
            continue
        # The names go out without the blanks that pad them to 16 characters in the point store.
        label, shown = p.name, options["labels"]
        if height_labels and p.has_height():
            height = fixed(p.z, options["decimals"])
            label = p.name + " / " + height if options["labels"] else height
            shown = 1
        w.open("Placemark", True)
        w.element("name", label)
        write_description(w, types, p.code, p.attributes)
        w.element("open", "0")
        w.element("visibility", "1")
        if options["styles"]:
            w.element("styleUrl", "#" + (p.code or "_"))
        else:
            w.open("Style", True)
            write_label_style(w, types, p.code, shown)
            w.close()
        w.open("Point", True)
        w.element("extrude", "1" if p.has_height() else "0")
        w.element("altitudeMode", "absolute" if options["elev"] and p.has_height() else "clampToGround")
        w.open("coordinates", True)
        w.value(p.tuple())
        w.newline()
        w.close()
        w.close()
        w.close()


def write_line(w, types, line, points, options):
    vertices = [points[name] for name in line["vertices"]]
    fully_3d = all(v.has_height() for v in vertices)
    w.open("Placemark", True)
    w.element("name", line["name"])
    write_description(w, types, line["code"], [])
    w.element("open", "0")
    w.element("visibility", "1")
    if options["styles"]:
        w.element("styleUrl", "#" + (line["code"] or "_"))
    w.open("LineString", True)
    w.element("extrude", "1")
    w.element("altitudeMode", "absolute" if fully_3d else "clampToGround")
    w.open("coordinates", True)
    for v in vertices:
        w.value(v.tuple())
        w.newline()
    w.close()
    w.close()
    w.close()


def write_folder_head(w, name):
    w.open("Folder", True)
    w.element("name", name)
    w.element("visibility", "1")
    w.element("open", "1")


def document(
    options, records=RECORDS, types=TYPES, name=DOCUMENT_NAME, description=DESCRIPTION, degrees=packed_to_degrees
):
    """The document of the records for the options (elev, groupBy, styles, labels, labelElev, decimals)."""
    points, lines = collect(records, options["elev"], degrees)
    used = sorted({p.code for p in points.values()} | {line["code"] for line in lines})
    w = Writer()
    w.raw('<?xml version="1.0" encoding="utf-8"?>')
    w.newline()
    w.open("kml", True, {"xmlns": KML_NAMESPACE})
    w.open("Document", True)
    w.element("name", name)
    w.element("description", description)
    if options["styles"]:
        write_styles(w, types, used, options["labels"] or options["labelElev"])
    write_look_at(w, points)
    if options["groupBy"] in (1, 2):
        for code in used:
            description = types[code][0]
            write_folder_head(
                w, "%s (%s)" % (code, description) if options["groupBy"] == 1 else "%s (%s)" % (description, code)
            )
            write_points(w, types, points, options, code)
            for line in lines:
                if line["code"] == code:
                    write_line(w, types, line, points, options)
            w.close()
    else:
        write_folder_head(w, "Points")
        write_points(w, types, points, options)
        w.close()
        write_folder_head(w, "Lines")
        for line in lines:
            write_line(w, types, line, points, options)
        w.close()
    w.close()
    w.close()
    # The writer's file is opened in text mode: every line end is stored as carriage return and line feed.
    return w.text().replace("\n", "\r\n").encode("utf-8")


# The options of the test's three documents.
DOCUMENTS = {
    "by-kind.kml": {"elev": 1, "groupBy": 0, "styles": 1, "labels": 1, "labelElev": 1, "decimals": 2},
    "by-code.kml": {"elev": 1, "groupBy": 1, "styles": 0, "labels": 0, "labelElev": 1, "decimals": 3},
    "by-description.kml": {"elev": 0, "groupBy": 2, "styles": 0, "labels": 1, "labelElev": 1, "decimals": 3},
}

if __name__ == "__main__":
    for file_name, options in DOCUMENTS.items():
        (HERE / file_name).write_bytes(document(options))
        print(file_name)
