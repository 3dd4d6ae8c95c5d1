#!/usr/bin/env python3
# Writes the LandXML files of KxSurfaceLandXmlLoadTest beside itself. Run: python3 make-landxml-books.py
#
# Each file holds the alignment's cross sections as LandXML 1.2 gives them: CrossSects/CrossSect(sta)/
# DesignCrossSectSurf(name, side)/CrossSectPnt(dataFormat "Slope Distance": crossfall in percent, then width).
import os

HERE = os.path.dirname(os.path.abspath(__file__))
HEAD = '<?xml version="1.0" encoding="UTF-8"?>\n'
ROOT = '<LandXML xmlns="http://www.landxml.org/schema/LandXML-1.2" version="1.2" date="2026-12-31" time="10:00:00">\n'
METRIC = '  <Units><Metric linearUnit="meter" areaUnit="squareMeter" volumeUnit="cubicMeter"/></Units>\n'
FEET = '  <Units><Imperial linearUnit="foot" areaUnit="squareFoot" volumeUnit="cubicYard"/></Units>\n'


def surf(name, side, points, fmt="Slope Distance"):
    side_att = '' if side is None else ' side="%s"' % side
    body = "".join('          <CrossSectPnt dataFormat="%s">%s %s</CrossSectPnt>\n' % (p[2] if len(p) > 2 else fmt,
                                                                                       p[0], p[1]) for p in points)
    return '        <DesignCrossSectSurf name="%s"%s>\n%s        </DesignCrossSectSurf>\n' % (name, side_att, body)


def alignment(name, sections):
    body = "".join('      <CrossSect sta="%s">\n%s      </CrossSect>\n' % (sta, "".join(surfs)) for sta, surfs in sections)
    return ('    <Alignment name="%s" length="100" staStart="0">\n      <CrossSects>\n%s      </CrossSects>\n'
            '    </Alignment>\n' % (name, body))


def write(name, units, alignments, head=HEAD):
    with open(os.path.join(HERE, name), "w") as out:
        out.write(head + ROOT + units + "  <Alignments>\n" + "".join(alignments) + "  </Alignments>\n</LandXML>\n")


# Two layers: "Decke" 3.5 m at -2.5 %, "Planum" 4.0 m at -3 % on the right.
write("two-layers.xml", METRIC, [alignment("S1", [(s, [surf("Decke", "right", [("-2.5", "3.5")]),
                                                      surf("Planum", "right", [("-3.0", "4.0")])])
                                                  for s in ("0", "100")])])
# Negative widths on a left surface; a point of another data format still takes its number (lane -2 stays empty
# of it, lane -3 gets the third point).
write("left-negative.xml", METRIC,
      [alignment("S1", [(s, [surf("Decke", "left", [("-2.0", "-3.0"), ("4.0", "-0.5"), ("1 2", "x", "Offset Elev"),
                                                     ("6.0", "-1.0")])]) for s in ("0", "50")])])
# Thinning: 0, 10, 20 alike, 30 another width; 40 keeps the width of 30 and 50 with another crossfall.
thin = [("0", "-2.5", "3.5"), ("10", "-2.5", "3.5"), ("20", "-2.5", "3.5"), ("30", "-2.5", "4.0"),
        ("40", "-1.0", "4.0"), ("50", "-2.5", "4.0")]
write("thinning.xml", METRIC, [alignment("S1", [(s, [surf("Decke", "right", [(c, w)])]) for s, c, w in thin])])
# Feet: stations and widths times 0.3048.
write("feet.xml", FEET, [alignment("S1", [(s, [surf("Decke", "right", [("-2.5", "10")])]) for s in ("0", "100")])])
# Side "both" (and no side): widths by sign, each side numbered on its own; a side "oben" is skipped.
write("both.xml", METRIC,
      [alignment("S1", [(s, [surf("Decke", "both", [("-2.0", "-3.0"), ("-2.5", "3.5"), ("4.0", "-0.5")]),
                              surf("Decke", "oben", [("9.0", "9.0")])]) for s in ("0", "100")])])
# The book of another alignment; an alignment without cross sections.
write("other-axis.xml", METRIC, [alignment("X9", [(s, [surf("Decke", "right", [("-2.5", "3.5")])])
                                                  for s in ("0", "100")])])
with open(os.path.join(HERE, "no-book.xml"), "w") as out:
    out.write(HEAD + ROOT + METRIC + '  <Alignments>\n    <Alignment name="S1" length="100" staStart="0"/>\n'
              '  </Alignments>\n</LandXML>\n')
# A document type that declares an external entity, referred to in a width.
write("entity-external.xml", METRIC,
      [alignment("S1", [(s, [surf("Decke", "right", [("-2.5", "&breite;")])]) for s in ("0", "100")])],
      head=HEAD + '<!DOCTYPE LandXML [<!ENTITY breite SYSTEM "file:///etc/hostname">]>\n')
