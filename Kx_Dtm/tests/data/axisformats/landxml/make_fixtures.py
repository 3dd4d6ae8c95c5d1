#!/usr/bin/env python3
"""Writes the LandXML alignment fixtures of this folder from the element table of the alignment format:

    Units/Metric or Units/Imperial (linearUnit)
    Alignments/Alignment (name, staStart, desc)
      CoordGeom: Line (Start, End), IrregularLine (Start, PntList2D, End), Curve (rot, length; Start, Center, End),
                 Spiral (spiType, rot, radiusStart, radiusEnd, length; Start, PI, End)
      StaEquation (staInternal, staAhead)
      Profile/ProfAlign (name): PVI, ParaCurve (length), UnsymParaCurve (lengthIn, lengthOut), CircCurve (radius)
    Points are "northing easting"; break points "station elevation".

The spiral's end point comes from scipy.special.fresnel (clothoid x = A*sqrt(pi)*C(t), y = A*sqrt(pi)*S(t),
t = l / (A*sqrt(pi)), A^2 = R*L); the values the tests expect are printed. Run in this folder with the system
python (numpy and scipy): /usr/bin/python3 make_fixtures.py
check_written.py checks a file the suite wrote (xmllint --noout, xml.etree, numpy).
"""

import math

from scipy.special import fresnel

DECLARATION = '<?xml version="1.0" encoding="utf-8"?>\n'


def units(unit):
    kind = "Imperial" if unit in ("foot", "USSurveyFoot", "mile") else "Metric"
    return '  <Units>\n    <%s linearUnit="%s"/>\n  </Units>\n' % (kind, unit)


def point(tag, north, east):
    return "<%s>%s %s</%s>" % (tag, north, east, tag)


def document(body, unit="meter", doctype=""):
    return DECLARATION + doctype + "<LandXML>\n" + units(unit) + "  <Alignments>\n" + body + "  </Alignments>\n</LandXML>\n"


def clothoid_end(north, east, bearing_gon, length, radius):
    """End point of a clothoid from curvature 0 to 1/radius (right turn for a positive radius)."""
    a = math.sqrt(abs(radius) * length)
    scale = a * math.sqrt(math.pi)
    s, c = fresnel(length / scale)
    along, across = scale * c, scale * s * (1 if radius > 0 else -1)
    phi = bearing_gon * math.pi / 200.0
    return (north + along * math.cos(phi) - across * math.sin(phi), east + along * math.sin(phi) + across * math.cos(phi))


def write(name, text):
    with open(name, "w", encoding="utf-8", newline="\n") as out:
        out.write(text)


def geometry():
    # Line east from easting 3000, northing 5000; a quarter arc to the left round a 50 m radius without length; a
    # Curve without Center; a "sinusoid" spiral north from curvature 0 to 1/200 over 40 m; an irregular line of two
    # segments whose point list already holds Start and End.
    end_n, end_e = clothoid_end(5050.0, 3150.0, 0.0, 40.0, 200.0)
    theta = 40.0 / (2 * 200.0)
    p1 = (end_n + 20 * math.cos(theta), end_e + 20 * math.sin(theta))
    p2 = (p1[0] + 30 * math.cos(theta), p1[1] + 30 * math.sin(theta))
    f = lambda v: "%.6f" % v
    body = (
        '    <Alignment name="A" staStart="1000.0" desc="Hauptachse">\n'
        "      <CoordGeom>\n"
        '        <Line staStart="0">' + point("Start", "5000.0", "3000.0") + point("End", "5000.0", "3100.0") + "</Line>\n"
        '        <Curve rot="ccw">' + point("Start", "5000", "3100") + point("Center", "5050", "3100")
        + point("End", "5050", "3150") + "</Curve>\n"
        '        <Curve rot="cw">' + point("Start", "5050", "3150") + point("End", "5100", "3200") + "</Curve>\n"
        '        <Spiral spiType="sinusoid" rot="cw" radiusStart="INF" radiusEnd="200" length="40">'
        + point("Start", "5050", "3150") + point("PI", "5070", "3150") + point("End", f(end_n), f(end_e)) + "</Spiral>\n"
        "        <IrregularLine>" + point("Start", f(end_n), f(end_e))
        + "<PntList2D>%s %s %s %s %s %s</PntList2D>" % (f(end_n), f(end_e), f(p1[0]), f(p1[1]), f(p2[0]), f(p2[1]))
        + point("End", f(p2[0]), f(p2[1])) + "</IrregularLine>\n"
        "      </CoordGeom>\n"
        "    </Alignment>\n"
        '    <Alignment name="Zweite Achse 1234" staStart="0" desc="lang">\n'
        "      <CoordGeom>\n"
        "        <Line>" + point("Start", "0", "0") + point("End", "100", "0") + "</Line>\n"
        "      </CoordGeom>\n"
        "    </Alignment>\n"
        '    <Alignment name="Leer">\n'
        "      <CoordGeom>\n"
        "        <Line>" + point("Start", "0", "0") + "</Line>\n"
        "      </CoordGeom>\n"
        "    </Alignment>\n"
    )
    write("geometry.xml", document(body))
    print("geometry.xml: clothoid end east %.6f north %.6f" % (end_e, end_n))


def feet():
    # Everything in feet: a line of 100 ft from station 100 ft, a station equation at its end (200 ft ahead 1000 ft),
    # a quarter arc to the right round 50 ft with its length, a clothoid to a radius of 500 ft over 60 ft.
    end_n, end_e = clothoid_end(-50.0, 150.0, 200.0, 60.0, 500.0)
    body = (
        '    <Alignment name="F" staStart="100">\n'
        "      <CoordGeom>\n"
        "        <Line>" + point("Start", "0", "0") + point("End", "0", "100") + "</Line>\n"
        '        <Curve rot="cw" length="78.539816">' + point("Start", "0", "100") + point("Center", "-50", "100")
        + point("End", "-50", "150") + "</Curve>\n"
        '        <Spiral spiType="clothoid" rot="cw" radiusStart="INF" radiusEnd="500" length="60">'
        + point("Start", "-50", "150") + point("PI", "-80", "150")
        + point("End", "%.6f" % end_n, "%.6f" % end_e) + "</Spiral>\n"
        "      </CoordGeom>\n"
        '      <StaEquation staInternal="200" staBack="200" staAhead="1000"/>\n'
        "    </Alignment>\n"
    )
    write("feet.xml", document(body, "foot"))
    print("feet.xml: clothoid end (m) east %.6f north %.6f" % (end_e * 0.3048, end_n * 0.3048))


def line(length):
    return "      <CoordGeom><Line>" + point("Start", "0", "0") + point("End", str(length), "0") + "</Line></CoordGeom>\n"


def gradients():
    # G: PVI, ParaCurve, CircCurve, PVI (mixed roundings) as G1 and a second gradient G2; H: two unnamed ProfAlign;
    # C: circular roundings only and an unsymmetric parabola; K: a station going back; S: a single PVI.
    body = (
        '    <Alignment name="G" staStart="0">\n' + line(300) + "      <Profile>\n"
        '        <ProfAlign name="G1"><PVI>0 100</PVI><ParaCurve length="60">100 110</ParaCurve>'
        '<CircCurve radius="3000">200 100</CircCurve><PVI>300 105</PVI></ProfAlign>\n'
        '        <ProfAlign name="G2"><PVI>0 200</PVI><PVI>300 230</PVI></ProfAlign>\n'
        "      </Profile>\n    </Alignment>\n"
        '    <Alignment name="H" staStart="0">\n' + line(100) + "      <Profile>\n"
        "        <ProfAlign><PVI>0 50</PVI><PVI>100 60</PVI></ProfAlign>\n"
        "        <ProfAlign><PVI>0 70</PVI><PVI>100 80</PVI></ProfAlign>\n"
        "      </Profile>\n    </Alignment>\n"
        '    <Alignment name="C" staStart="0">\n' + line(300) + "      <Profile>\n"
        '        <ProfAlign name="C"><PVI>0 10</PVI><CircCurve radius="2000">100 12</CircCurve>'
        '<PVI>300 10</PVI></ProfAlign>\n'
        "      </Profile>\n    </Alignment>\n"
        '    <Alignment name="U" staStart="0">\n' + line(300) + "      <Profile>\n"
        '        <ProfAlign name="U"><PVI>0 10</PVI><UnsymParaCurve lengthIn="30" lengthOut="50">100 12</UnsymParaCurve>'
        "<PVI>300 10</PVI></ProfAlign>\n"
        "      </Profile>\n    </Alignment>\n"
        '    <Alignment name="K" staStart="0">\n' + line(300) + "      <Profile>\n"
        '        <ProfAlign name="K"><PVI>0 10</PVI><PVI>100 12</PVI><PVI>50 11</PVI><PVI>200 15</PVI>'
        "<PVI>300 14</PVI></ProfAlign>\n"
        "      </Profile>\n    </Alignment>\n"
        '    <Alignment name="S" staStart="0">\n' + line(100) + "      <Profile>\n"
        '        <ProfAlign name="S"><PVI>0 10</PVI></ProfAlign>\n'
        "      </Profile>\n    </Alignment>\n"
    )
    write("gradients.xml", document(body))
    # The parabola at 100: grades +10 % and -10 %, d = 0.1, radius |60 * 0.5 / 0.1| = 300 m.
    print("gradients.xml: parabola radius %.1f" % abs(60 * 0.5 / ((10.0 - (-10.0)) / 200.0)))
    # U: grades +2 % and -1 %, length 80 m: radius |80 * 0.5 / 0.015|.
    print("gradients.xml: unsymmetric radius %.6f" % abs(80 * 0.5 / ((2.0 - (-1.0)) / 200.0)))


def duplicates():
    same = "      <CoordGeom><Line>" + point("Start", "0", "0") + point("End", "100", "0") + "</Line></CoordGeom>\n"
    other = "      <CoordGeom><Line>" + point("Start", "0", "0") + point("End", "0", "100") + "</Line></CoordGeom>\n"
    body = (
        '    <Alignment name="D">\n' + same + "    </Alignment>\n"
        '    <Alignment name="E">\n' + same + "    </Alignment>\n"
        '    <Alignment name="D">\n' + same + "    </Alignment>\n"
        '    <Alignment name="E">\n' + other + "    </Alignment>\n"
    )
    write("duplicates.xml", document(body))


def miles():
    # A station equation whose station ahead is finite in miles and beyond the doubles in metres.
    body = (
        '    <Alignment name="A" staStart="0">\n'
        "      <CoordGeom><Line>" + point("Start", "0", "0") + point("End", "0", "1") + "</Line></CoordGeom>\n"
        '      <StaEquation staInternal="0.5" staAhead="1e308"/>\n'
        "    </Alignment>\n"
    )
    write("miles.xml", document(body, "mile"))


def entities():
    external = '<!DOCTYPE LandXML [<!ENTITY xxe SYSTEM "file:///etc/passwd">]>\n'
    body = (
        '    <Alignment name="X">\n'
        "      <CoordGeom><Line>" + point("Start", "&xxe;", "0") + point("End", "100", "0") + "</Line></CoordGeom>\n"
        "    </Alignment>\n"
    )
    write("entity-external.xml", document(body, doctype=external))
    internal = '<!DOCTYPE LandXML [<!ENTITY n "100">]>\n'
    body = (
        '    <Alignment name="X">\n'
        "      <CoordGeom><Line>" + point("Start", "0", "0") + point("End", "&n;", "0") + "</Line></CoordGeom>\n"
        "    </Alignment>\n"
    )
    write("entity-internal.xml", document(body, doctype=internal))


if __name__ == "__main__":
    geometry()
    feet()
    gradients()
    duplicates()
    miles()
    entities()
