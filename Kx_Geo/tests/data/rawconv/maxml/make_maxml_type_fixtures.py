#!/usr/bin/python3
"""Writes the MAXML field books of the raw type-check tests into this folder.

    make_maxml_type_fixtures.py

feet.mxl       US survey feet, inches of mercury, Fahrenheit, two code descriptions; vertical angles 85 (a
               resection shot), 95 and 315 gon: folded 85, 95, 85, median 85, zenith angles.
elevations.mxl no units; vertical angles 2, -3 and 5 gon: median 2, elevations.
degrees.mxl    decimal degrees, mmHg, a vertical angle of 90 degrees in HV data (100 gon) and one of 270 degrees
               (300, folded 100 gon): zenith angles; two shots of an element that is no shot hold 0, which would
               bring the median to 50 (elevations) if they were taken.
radians.mxl    radians, millimetres, an unknown pressure unit (the factor stays 1), Celsius.
bad_number.mxl a code description, then a vertical angle that is no number: accepted, no attribute entries,
               elevations.
wrong_end.mxl  a wrong end tag after the first child of the root: refused.
other.xml      a well-formed document of another root: refused.
shots.mxl      US survey feet and decimal degrees, vertical angles from the horizon (1.8, -2.7 and 4.5 degrees are
               2, -3 and 5 gon): P1 with target height 1.5 m, 100 ft, 90 degrees; P2 without target height and with
               a slope distance of 0; a shot with a target height only; P4 with the code Tree and the value Oak;
               P5 with a code the catalogue lacks.
convert.mxl    a job with its creation time, the weather in inHg and Fahrenheit, US survey feet, station S1 with
               instrument height 1.55 and the side shots P1 (100 ft, 50 gon, zenith 95 gon, target height 1.5) and
               P2 (200 ft, 150 gon, zenith 105 gon).
short_date.mxl the same with a creation time that holds no time."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
HEAD = '<?xml version="1.0" encoding="UTF-8"?>\n<tps:MAXML xmlns:tps="http://www.topconsokkia.com/maxml">\n'
TAIL = "</tps:MAXML>\n"
CODES = """  <tps:CodeDescriptions>
    <tps:CodeDescription id="c1"><tps:Name>Tree</tps:Name>
      <tps:AttrDescription><tps:Name>Species</tps:Name></tps:AttrDescription><tps:Layer idRef="L1"/>
    </tps:CodeDescription>
    <tps:CodeDescription id="c2"><tps:Name>Mast</tps:Name></tps:CodeDescription>
  </tps:CodeDescriptions>
"""


def units(distance=None, angle=None, pressure=None, temperature=None):
    parts = [("DistanceUnits", distance), ("AngleUnits", angle), ("PressureUnits", pressure),
             ("TemperatureUnits", temperature)]
    inner = "".join("<tps:%s>%s</tps:%s>" % (tag, text, tag) for tag, text in parts if text)
    return "  <tps:Units>%s</tps:Units>\n" % inner


def shot(tag, vertical, data="SD"):
    return ("    <tps:%s><tps:Name>T</tps:Name><tps:TSData><tps:%s><tps:HorizAngle>1</tps:HorizAngle>"
            "<tps:VertAngle>%s</tps:VertAngle></tps:%s></tps:TSData></tps:%s>\n" % (tag, data, vertical, data, tag))


def session(*shots):
    return "  <tps:ObservationSession>\n%s  </tps:ObservationSession>\n" % "".join(shots)


STATION = ("    <tps:TSRawStn><tps:Name>S1</tps:Name><tps:Resection>\n  " + shot("ResShot", "85")
           + "    </tps:Resection></tps:TSRawStn>\n")



def data(distance, horizontal, vertical):
    return ("<tps:TSData><tps:SD><tps:SlopeDistance>%s</tps:SlopeDistance><tps:HorizAngle>%s</tps:HorizAngle>"
            "<tps:VertAngle>%s</tps:VertAngle></tps:SD></tps:TSData>" % (distance, horizontal, vertical))


SHOTS = ("    <tps:TSRawSS><tps:Name>P1</tps:Name><tps:TargetHeight>1.5</tps:TargetHeight>%s</tps:TSRawSS>\n"
         % data("100", "90", "1.8")
         + "    <tps:TSRawSS><tps:Name>P2</tps:Name>%s</tps:TSRawSS>\n" % data("0", "45", "-2.7")
         + "    <tps:TSRawBS><tps:TargetHeight>1.6</tps:TargetHeight></tps:TSRawBS>\n"
         + "    <tps:TSRawSS><tps:Name>P4</tps:Name>%s<tps:Code><tps:CodeDescription idRef=\"c1\"/>"
           "<tps:AttribValue>Oak</tps:AttribValue></tps:Code></tps:TSRawSS>\n" % data("10", "0", "4.5")
         + "    <tps:TSRawSS><tps:Name>P5</tps:Name>%s<tps:Code><tps:CodeDescription idRef=\"c9\"/></tps:Code>"
           "</tps:TSRawSS>\n" % data("10", "0", "4.5"))



def job(creation):
    return ("  <tps:ProjectInfo><tps:Name>Job1</tps:Name><tps:CreationTime>%s</tps:CreationTime></tps:ProjectInfo>\n"
            "  <tps:ObservationInfos><tps:ObservationInfo><tps:Pressure>29.92</tps:Pressure>"
            "<tps:Temperature>68</tps:Temperature></tps:ObservationInfo></tps:ObservationInfos>\n" % creation)


CONVERT = (units("us_feet", "grad_gons", "inhg", "fahrenheit")
           + session("    <tps:TSRawStn><tps:Name>S1</tps:Name><tps:TargetHeight>1.55</tps:TargetHeight></tps:TSRawStn>\n",
                     "    <tps:TSRawSS><tps:Name>P1</tps:Name><tps:TargetHeight>1.5</tps:TargetHeight>%s</tps:TSRawSS>\n"
                     % data("100", "50", "95"),
                     "    <tps:TSRawSS><tps:Name>P2</tps:Name>%s</tps:TSRawSS>\n" % data("200", "150", "105")))

DOCUMENTS = {
    "feet.mxl": HEAD + units("us_feet", "grad_gons", "inhg", "fahrenheit") + CODES
    + session(STATION, shot("TSRawSS", "95"), shot("TSRawBS", "315")) + TAIL,
    "elevations.mxl": HEAD + session(shot("TSRawSS", "2"), shot("TSRawBKB", "-3"), shot("TSRawSS", "5")) + TAIL,
    "degrees.mxl": HEAD + units(angle="dec_deg", pressure="mmhg") + session(shot("TSRawSS", "90", "HV"))
    + session(shot("TSRawSS", "270"), shot("TSRawIgnored", "0"), shot("TSRawIgnored", "0")) + TAIL,
    "radians.mxl": HEAD + units("millimeters", "radians", "torr", "celsius") + TAIL,
    "bad_number.mxl": HEAD + CODES + session(shot("TSRawSS", "hundred")) + TAIL,
    "wrong_end.mxl": HEAD + units("int_feet") + "  <tps:ObservationSession>\n  </tps:Session>\n" + TAIL,
    "shots.mxl": HEAD + units("us_feet", "dec_deg") + CODES + session(SHOTS) + TAIL,
    "convert.mxl": HEAD + job("2019-03-21T10:15:30Z") + CONVERT + TAIL,
    "short_date.mxl": HEAD + job("2019-03") + CONVERT + TAIL,
    "other.xml": '<?xml version="1.0" encoding="UTF-8"?>\n<JOBFile><Point/></JOBFile>\n',
}

for name, text in DOCUMENTS.items():
    with open(os.path.join(HERE, name), "w", encoding="utf-8", newline="\n") as out:
        out.write(text)
