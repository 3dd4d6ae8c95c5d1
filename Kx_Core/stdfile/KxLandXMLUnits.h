#pragma once
// KxLandXMLUnits: the units of a LandXML file. Only the linear unit is used: its factor turns the file's lengths
// into metres (1 until a Units element says otherwise). The Units element holds one "Metric" or "Imperial" child
// whose attribute "linearUnit" names the unit.

#include <string>

class KxXMLReader;

class KxLandXMLUnits
{
public:
    /// The factor from the file's linear unit to metres.
    double linearFactor = 1.0;

    /// Reads the open Units element and closes it. False, the factor unchanged, when the linear unit is not one
    /// of LandXML's (millimeter, centimeter, meter, kilometer, foot, USSurveyFoot, inch, mile).
    bool Read(KxXMLReader& reader);
    /// The factor of a LandXML linear unit to metres; 0 for an unknown name.
    static double FactorOf(const std::string& linearUnit);
};
