#pragma once
// KxLandXMLRawObservation: one RawObservation of a LandXML raw measurement document, completed from the target
// set-up it names, its target point, its offsets, its observation feature and, when the document carries the
// Hexagon extension, the reflector of the Hexagon observation of its set-up and target. Values in document units
// and angle units; the slope distance is held without the prism constant.

#include "stdfile/KxLandXMLFile.h"

#include <cstdint>
#include <string>

class KxLandXMLSurveyTables;
class KxXMLReader;

struct KxLandXMLRawObservation
{
    KxLandXMLRawObservation() = default;
    /// Reads the RawObservation element the reader has just opened; the reader then stands at its end. The
    /// tables give the set-up read last, the target set-ups (a missing one is created empty) and the Hexagon
    /// set-ups.
    KxLandXMLRawObservation(KxXMLReader& reader, KxLandXMLSurveyTables& tables);

    std::string setupID;              ///< the set-up read last when the element names none
    double targetHeight = 0.0;
    double horizAngle = 0.0;
    double zenithAngle = 0.0;
    double slopeDistance = 0.0;
    double horizDistance = 0.0;
    std::string targetName;           ///< cut before its first "@"
    std::string pntRef;
    double prismConstant = 0.0;
    std::string reflectorName;
    bool check = false;               ///< purpose "check"
    std::string correctionRef;
    double offsetInOut = 0.0;
    double offsetLeftRight = 0.0;
    double offsetUpDown = 0.0;
    std::int64_t line = 0;            ///< reader line + 1
    std::int64_t column = 0;
    KxLandXMLFeatures properties;     ///< ".|targetHeight|" and ".|prismConstant|"

private:
    void ReadTarget(const KxXMLReader& reader);
    void ReadFeature(KxXMLReader& reader);
    void TakeHexagonReflector(const KxLandXMLSurveyTables& tables);
};
