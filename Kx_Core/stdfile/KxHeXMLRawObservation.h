#pragma once
// KxHeXMLRawObservation: what the Hexagon extension of a LandXML document adds to one observation of a set-up:
// the reflector (name and constant), the distance meter's kind and mode and the reference of the TPS correction
// that applies to its slope distance. Every field is the attribute of that name, read as written; an absent
// attribute gives an empty text, false or 0, as does a default record.

#include <string>

class KxXMLReader;

struct KxHeXMLRawObservation
{
    KxHeXMLRawObservation() = default;
    /// The record of the RawObservation element the reader has just opened (its attributes only).
    explicit KxHeXMLRawObservation(const KxXMLReader& reader);

    std::string targetPntRef;       ///< the target point; the key of the observation in its set-up
    std::string tpsCorrectionRef;   ///< uniqueID of the TPS correction that applies
    bool meanFace = false;          ///< the attribute says exactly "true"
    std::string edmKind;
    std::string edmMode;
    std::string atrMode;
    std::string reflectorName;
    double reflectorConstant = 0.0;
    double inclinationLength = 0.0;
    double inclinationCross = 0.0;
};
