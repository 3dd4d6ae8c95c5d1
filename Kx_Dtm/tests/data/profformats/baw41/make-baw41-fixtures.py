#!/usr/bin/env python3
"""Writes the BAW-41 fixtures of this folder from the format's word layout:

"414141" at the start of a line   begins a block; the next word is the profile identifier
"WSTR" <number>                   waterway number
"PRNY" <east> "PRNX" <north>      null point of the profile line
"PRGY" <east> "PRGX" <north>      direction point of the profile line
"YXZ0" <Y X Z> ...                the points: Y along the profile line, X across it, Z elevation, to the block's end
Words are separated by blanks; other words ("HYST", "AWAS", "SYM0".."SYM4", text) carry no meaning. Lines end with
CR LF.

waterways.b41 holds, after a head line that mentions WSTR outside any block:
  block 12345.6, waterway 3901: null point (3500000, 5800000), direction point (3500100, 5800000), points
      (Y 0, X -1.5, Z 12.34), (5, 0.25, 11.9), (10, 0, 10.5) - the third split over two lines;
  block 1234.5, waterway 3901, keywords in lower case, comma decimals: two points;
  block 777, waterway 3902 (another waterway): one point, to be ignored;
  block 888, waterway 3901 without PRGX: one point, to be ignored;
  block 12.3456, waterway 3901: null (10, 20), direction (10, 50), one point (2, -1, 3).
bad-number.b41: a block whose second point value is no number (line 3).
none.b41: text without a waterway number.

Run: python3 make-baw41-fixtures.py (in this folder)."""


def block(identifier, waterway, coordinates, points, extra=""):
    """The lines of one block: the head with identifier and waterway, the coordinates, the points."""
    lines = ["414141 %s WSTR %d HYST 4 %s" % (identifier, waterway, extra)]
    lines.append(" ".join("%s %s" % pair for pair in coordinates))
    words = ["YXZ0"] + ["%s %s %s" % p for p in points]
    lines.append(" ".join(words))
    return lines


def write(name, lines):
    with open(name, "wb") as out:
        out.write(("\r\n".join(lines) + "\r\n").encode("latin-1"))


lines = ["Kopf der Datei WSTR 9999 ohne Block"]
lines += ["414141 12345.6 WSTR 3901 AWAS 2",
          "PRNY 3500000.000 PRNX 5800000.000",
          "PRGY 3500100.000 PRGX 5800000.000 SYM0 1",
          "YXZ0 0.000 -1.500 12.340 5.000 0.250 11.900",
          "10.000 0.000",
          "10.500"]
lines += ["414141 1234,5 wstr 3901",
          "prny 100,0 prnx 200,0 prgy 100,0 prgx 300,0",
          "yxz0 1,0 2,0 3,0 4,0 5,0 6,0"]
lines += block("777", 3902, [("PRNY", "0"), ("PRNX", "0"), ("PRGY", "1"), ("PRGX", "1")], [("1", "1", "1")])
lines += block("888", 3901, [("PRNY", "0"), ("PRNX", "0"), ("PRGY", "1")], [("1", "1", "1")])
lines += block("12.3456", 3901, [("PRNY", "10"), ("PRNX", "20"), ("PRGY", "10"), ("PRGX", "50")],
               [("2", "-1", "3")])
write("waterways.b41", lines)

write("bad-number.b41", ["414141 5 WSTR 1 PRNY 0 PRNX 0 PRGY 10 PRGX 0",
                         "YXZ0 1 2 3",
                         "4 x5 6"])
write("none.b41", ["414141 5 PRNY 0 PRNX 0", "YXZ0 1 2 3"])
