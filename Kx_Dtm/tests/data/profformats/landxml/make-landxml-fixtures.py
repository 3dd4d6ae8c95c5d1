#!/usr/bin/env python3
"""Writes the LandXML profile fixtures of this folder from the element table of the profile exchange:

    Alignments/Alignment (name)
      CrossSects/CrossSect (sta: station in the file's length unit)
        CrossSectSurf (name: surface)  PntList2D: offset elevation pairs
      Profile/ProfSurf (name: surface)  PntList2D: station elevation pairs

Units/Metric or Units/Imperial carry linearUnit. Run: python3 make-landxml-fixtures.py (in this folder).
check-landxml-export.sh checks an export of the suite with xmllint --noout.
"""

DECLARATION = '<?xml version="1.0" encoding="utf-8"?>\n'


def units(unit):
    kind = "Imperial" if unit in ("foot", "USSurveyFoot") else "Metric"
    return '  <Units>\n    <%s linearUnit="%s"/>\n  </Units>\n' % (kind, unit)


def point_list(pairs):
    return "<PntList2D>" + " ".join("%s %s" % pair for pair in pairs) + "</PntList2D>"


def cross_sects(sections):
    lines = ["      <CrossSects>"]
    for sta, surfaces in sections:
        lines.append('        <CrossSect sta="%s">' % sta)
        for name, pairs in surfaces:
            lines.append('          <CrossSectSurf name="%s">' % name)
            lines.append("            " + point_list(pairs))
            lines.append("          </CrossSectSurf>")
        lines.append("        </CrossSect>")
    lines.append("      </CrossSects>")
    return "\n".join(lines) + "\n"


def profile(surfaces):
    lines = ["      <Profile>"]
    for name, pairs in surfaces:
        lines.append('        <ProfSurf name="%s">' % name)
        lines.append("          " + point_list(pairs))
        lines.append("        </ProfSurf>")
    lines.append("      </Profile>")
    return "\n".join(lines) + "\n"


def document(unit, alignments, doctype="", root_extra=""):
    text = DECLARATION + doctype + "<LandXML>\n" + units(unit) + root_extra + "  <Alignments>\n"
    for name, body in alignments:
        text += '    <Alignment name="%s">\n' % name + body + "    </Alignment>\n"
    return text + "  </Alignments>\n</LandXML>\n"


def write(name, text):
    with open(name, "w", encoding="utf-8", newline="\n") as out:
        out.write(text)


# road.xml: alignment A with a cross section at 12.5 holding EG and HZ03 (and Plan, which the tests leave
# unassigned), a second one at 40 whose EG list has an odd count of numbers, a "ground" surface that differs from
# "Ground" only in case, and two profile surfaces; alignment B has profile surfaces hz03 and HZ3 (no horizon
# names) and two cross sections with EG and Plan each; alignment C has none.
write("road.xml", document("meter", [
    ("A", profile([("HZ03", [("0.0", "100.0"), ("20.0", "101.0")]),
                   ("Gelaende", [("10.0", "99.5")])]) +
          cross_sects([("12.5", [("EG", [("-5.0", "100.5"), ("5.0", "100.25")]),
                                 ("HZ03", [("-2.5", "101.0"), ("2.5", "101.5")]),
                                 ("Plan", [("0.0", "102.0")])]),
                       ("40", [("EG", [("-3.0", "98.0"), ("3.0", "98.5"), ("4.0", "")]),
                               ("Ground", [("1.0", "97.0")]),
                               ("ground", [("2.0", "96.0")])])])),
    ("B", profile([("hz03", [("0", "1")]), ("HZ3", [("0", "2")])]) +
          cross_sects([("100", [("EG", [("-1.0", "50.0")]), ("Plan", [("0.0", "50.5")])]),
                       ("200", [("EG", [("-1.0", "51.0")]), ("Plan", [("0.0", "52.0")])])])),
    ("C", ""),
]))

# feet.xml: the same kind of content in feet: sta 100 ft, offsets -10 and 10 ft, elevations 328.084 ft.
write("feet.xml", document("foot", [
    ("F", profile([("HZ01", [("50", "328.084")])]) +
          cross_sects([("100", [("HZ01", [("-10", "328.084"), ("10", "330")])])])),
]))

# Entities: an external one, one declared inside (expansion), one in an attribute. The reader must refuse each.
write("entity-external.xml", document("meter", [
    ("X", cross_sects([("10", [("EG", [("&xxe;", "1.0")])])])),
], doctype='<!DOCTYPE LandXML [<!ENTITY xxe SYSTEM "file:///etc/passwd">]>\n'))

write("entity-expansion.xml", document("meter", [
    ("X", cross_sects([("10", [("EG", [("1.0", "&lol3;")])])])),
], doctype='<!DOCTYPE LandXML [<!ENTITY lol "lol"><!ENTITY lol2 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;">'
           '<!ENTITY lol3 "&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;">]>\n'))

write("entity-attribute.xml", document("meter", [
    ("X", cross_sects([("&lol;", [("EG", [("1.0", "2.0")])])])),
], doctype='<!DOCTYPE LandXML [<!ENTITY lol "12.5">]>\n'))
