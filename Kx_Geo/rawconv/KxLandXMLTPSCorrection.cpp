/*
 * Reads a correction in one of two ways: from the attribute of the Corrections element, or from
 * the property pairs of a feature, which Take assigns to the members by label. Values not given
 * keep the defaults of the header.
 */
#include "rawconv/KxLandXMLTPSCorrection.h"

#include "stdfile/KxLandXMLFile.h"
#include "stdfile/KxXMLReader.h"
#include "utilities/KxCodePages.h"

namespace
{
/// The length of "TPSCorrection|" in front of the labels of the feature's property keys.
constexpr int kLandXmlTpsKeyPrefix = 14;
} // namespace

KxLandXMLTPSCorrection::KxLandXMLTPSCorrection(KxXMLReader& reader, bool feature)
    : fromFeature(feature)
{
    if (!feature) {
        refractionCoefficient = KxLandXMLFile::LeadingNumber(reader.eAttribute("refractionCoefficient"));
        return;
    }
    KxLandXMLFeatures pairs;
    KxLandXMLFile::ReadXMLFeature(reader, pairs, std::string());
    // Cuts the label out of the key: "TPSCorrection|pressure|" loses its first 14 characters and
    // the closing "|" and becomes "pressure". A key of 14 characters or fewer gives an empty
    // label, which Take ignores.
    for (const auto& [key, value] : pairs)
        Take(key.mid(kLandXmlTpsKeyPrefix).chopped(key.size() > kLandXmlTpsKeyPrefix ? 1 : 0), value);
}

void KxLandXMLTPSCorrection::Take(const QString& label, const QString& value)
{
    if (label == u"oID") {
        id = GetAnsiString(value);
        return;
    }
    // The two arrays are matched by position, so a new field needs its label at the same place.
    double* const fields[] = {&dryTemperature, &pressure, &refractionCoefficient, &atmosphericPPM,
                              &projectionPPM, &heightReductionPPM, &individualPPM};
    const char16_t* const labels[] = {u"dryTemperature", u"pressure", u"refractionCoefficient", u"atmosphericPPM",
                                      u"projectionPPM", u"heightReductionPPM", u"individualPPM"};
    for (std::size_t i = 0; i < std::size(labels); ++i) {
        if (label == labels[i])
            *fields[i] = KxLandXMLFile::LeadingNumber(value.toStdString());
    }
}
