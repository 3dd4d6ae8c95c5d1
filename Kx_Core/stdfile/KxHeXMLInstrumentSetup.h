#pragma once
// KxHeXMLInstrumentSetup: one total-station set-up of a Survey of the Hexagon extension of a LandXML document:
// its id, the TPS corrections of its Survey that stand before it, and its observations by target point (the
// first observation of a target kept: of two faces the first).

#include "stdfile/KxHeXMLRawObservation.h"
#include "stdfile/KxHeXMLTPSCorrection.h"

#include <map>
#include <string>

class KxXMLReader;

struct KxHeXMLInstrumentSetup
{
    KxHeXMLInstrumentSetup() = default;
    /// Reads the InstrumentSetup element the reader has just opened; the reader then stands at its end (the
    /// caller closes it). The TPS corrections are left to the caller.
    explicit KxHeXMLInstrumentSetup(KxXMLReader& reader);

    std::string uniqueID;
    std::map<std::string, KxHeXMLTPSCorrection> corrections;     ///< by uniqueID
    std::map<std::string, KxHeXMLRawObservation> observations;   ///< by targetPntRef
};

/// The set-ups of a document by uniqueID, collected over its Survey elements.
using KxHeXMLSetups = std::map<std::string, KxHeXMLInstrumentSetup>;
