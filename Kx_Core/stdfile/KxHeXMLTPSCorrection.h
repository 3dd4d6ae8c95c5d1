#pragma once
// KxHeXMLTPSCorrection: one TPSCorrection of a Survey of the Hexagon extension of a LandXML document: the
// atmospheric values and the ppm corrections that apply to the slope distances of the observations referring to
// it. Every field is the attribute of that name, read from its text as written (no unit applied); an absent
// attribute gives an empty text or 0, as does a default record (what a lookup of a missing id gives).

#include <string>

class KxXMLReader;

struct KxHeXMLTPSCorrection
{
    KxHeXMLTPSCorrection() = default;
    /// The record of the TPSCorrection element the reader has just opened (its attributes only).
    explicit KxHeXMLTPSCorrection(const KxXMLReader& reader);

    std::string uniqueID;
    std::string instrumentDetailsID;
    double dryTemperature = 0.0;
    double wetTemperature = 0.0;
    double pressure = 0.0;
    double refractionCoefficient = 0.0;
    double atmosphericPPM = 0.0;
    double projectionPPM = 0.0;
    double heightReductionPPM = 0.0;
    double individualPPM = 0.0;
    double referenceRadius = 0.0;
    double offsetCentralMeridian = 0.0;
    double scaleFactorCentralMeridian = 0.0;
};
