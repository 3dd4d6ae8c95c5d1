/*
 * Builds one observation in a fixed order: attributes of the element, then its child elements,
 * then the Hexagon reflector, and last the slope distance reduced by the prism constant. Later
 * sources override earlier ones, so the prism constant may come from the target set-up, the
 * observation feature or the Hexagon tables. The survey tables must therefore already hold the
 * set-ups and target set-ups read before this element.
 */
#include "rawconv/KxLandXMLRawObservation.h"

#include "rawconv/KxLandXMLSurveyTables.h"
#include "stdfile/KxXMLReader.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace
{
double LandXmlObsNumber(const KxXMLReader& reader, const char* name)
{
    return KxLandXMLFile::LeadingNumber(reader.eAttribute(name));
}

/// The text before its first "@".
std::string LandXmlObsBeforeAt(const std::string& text)
{
    // Without an "@" find returns npos and substr gives the whole text.
    return text.substr(0, text.find('@'));
}

QString LandXmlObsProperty(double value)
{
    return FormatDouble(value, 4, 0, 1);
}
} // namespace

KxLandXMLRawObservation::KxLandXMLRawObservation(KxXMLReader& reader, KxLandXMLSurveyTables& tables)
    : setupID(reader.eAttribute("setupID"))
    , check(reader.eAttribute("purpose") == "check")
    , line(reader.pos().GetLine() + 1)
    , column(reader.pos().GetColumn())
{
    if (setupID.empty() && !tables.setups.empty())
        setupID = tables.setups.back().id;
    const std::string target = reader.eAttribute("targetSetupID");
    if (!target.empty()) {
        // Indexing with [] inserts a missing target set-up, whose height and constant are then 0;
        // this is why the tables are not const.
        const KxLandXMLTargetSetup& setup = tables.targets[target];
        targetHeight = setup.targetHeight;
        prismConstant = setup.prismConstant;
    }
    // The test is on the text and not on the number, so a written height of 0 still replaces that
    // of the target set-up.
    if (!reader.eAttribute("targetHeight").empty())
        targetHeight = LandXmlObsNumber(reader, "targetHeight");
    horizAngle = LandXmlObsNumber(reader, "horizAngle");
    zenithAngle = LandXmlObsNumber(reader, "zenithAngle");
    horizDistance = LandXmlObsNumber(reader, "horizDistance");
    slopeDistance = LandXmlObsNumber(reader, "slopeDistance");
    // Without a slope distance it is derived from its components: horizontal 3 and vertical 4 give
    // 5.
    if (slopeDistance == 0.0)
        slopeDistance = std::hypot(horizDistance, LandXmlObsNumber(reader, "vertDistance"));
    // The element's own attributes have to be read before this loop, because eAttribute answers
    // for the child once one is open.
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "TargetPoint") {
            ReadTarget(reader);
        } else if (name == "OffsetVals") {
            offsetInOut = LandXmlObsNumber(reader, "offsetInOut");
            offsetLeftRight = LandXmlObsNumber(reader, "offsetLeftRight");
            offsetUpDown = LandXmlObsNumber(reader, "offsetUpDown");
        } else if (name == "Feature") {
            ReadFeature(reader);
        }
        reader.eClose();
    }
    // This has to follow the loop, since the lookup needs the pntRef that ReadTarget takes from
    // the TargetPoint.
    if (!tables.hexagon.empty())
        TakeHexagonReflector(tables);
    properties.emplace_back(QStringLiteral(".|targetHeight|"), LandXmlObsProperty(targetHeight));
    properties.emplace_back(QStringLiteral(".|prismConstant|"), LandXmlObsProperty(prismConstant));
    // Subtracted last, when no source can change the constant any more: a slope distance of 50.000
    // with a constant of 0.034 is held as 49.966.
    slopeDistance -= prismConstant;
}

void KxLandXMLRawObservation::ReadTarget(const KxXMLReader& reader)
{
    targetName = LandXmlObsBeforeAt(reader.eAttribute("name"));
    pntRef = reader.eAttribute("pntRef");
    if (targetName.empty())
        targetName = LandXmlObsBeforeAt(pntRef);
}

void KxLandXMLRawObservation::ReadFeature(KxXMLReader& reader)
{
    KxLandXMLFeatures pairs;
    KxLandXMLFile::ReadXMLFeature(reader, pairs, std::string());
    for (const auto& [key, value] : pairs) {
        if (key == u"observationInfo|reflectorConstant|")
            prismConstant = KxLandXMLFile::LeadingNumber(value.toStdString());
        else if (key == u"observationInfo|reflectorName|")
            reflectorName = GetAnsiString(value);
        else if (key == u"observationInfo|TPSCorrectionRef|")
            correctionRef = GetAnsiString(value);
    }
}

void KxLandXMLRawObservation::TakeHexagonReflector(const KxLandXMLSurveyTables& tables)
{
    // Reset before the lookups, so that an observation missing from the Hexagon tables ends with
    // constant 0 and no reflector name, even if its feature or target set-up gave values.
    prismConstant = 0.0;
    reflectorName.clear();
    const auto setup = tables.hexagon.find(setupID);
    if (setup == tables.hexagon.end())
        return;
    const auto observation = setup->second.observations.find(pntRef);
    if (observation == setup->second.observations.end())
        return;
    prismConstant = observation->second.reflectorConstant;
    reflectorName = observation->second.reflectorName;
}
