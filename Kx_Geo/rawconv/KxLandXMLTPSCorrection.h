#pragma once
// KxLandXMLTPSCorrection: one TPS correction of the Corrections of a LandXML raw measurement document, either a
// Feature coded "TPSCorrection" (its properties by label) or the Corrections element itself (its refraction
// coefficient only). The conversion applies the four ppm values to the slope distances.

#include <QString>

#include <string>

class KxXMLReader;

struct KxLandXMLTPSCorrection
{
    KxLandXMLTPSCorrection() = default;
    /// Reads the Feature (`fromFeature`) or the Corrections element the reader has just opened.
    KxLandXMLTPSCorrection(KxXMLReader& reader, bool fromFeature);

    bool fromFeature = false;
    std::string id;
    double dryTemperature = 20.0;
    double pressure = 1000.0;
    double refractionCoefficient = 0.0;
    double atmosphericPPM = 0.0;
    double projectionPPM = 0.0;
    double heightReductionPPM = 0.0;
    double individualPPM = 0.0;

private:
    void Take(const QString& label, const QString& value);
};
