#pragma once
// KxLandXMLInstrumentSetup: one InstrumentSetup of a LandXML raw measurement document with the observations that
// belong to it (those inside it and those of observation groups naming it), in the order they were read.

#include "rawconv/KxLandXMLRawObservation.h"

#include <cstdint>
#include <string>
#include <vector>

struct KxLandXMLInstrumentSetup
{
    std::string id;
    std::string stationName;          ///< the InstrumentPoint's name when it has one
    std::string pntRef;               ///< of the InstrumentPoint
    std::string instrumentDetailsID;
    double instrumentHeight = 0.0;    ///< document units
    std::vector<KxLandXMLRawObservation> observations;
    std::int64_t line = 0;            ///< reader line + 1
    std::int64_t column = 0;
};
