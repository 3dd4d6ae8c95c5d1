/*
 * Reads one set-up by walking its child elements and closing each.
 */
#include "stdfile/KxHeXMLInstrumentSetup.h"

#include "stdfile/KxXMLReader.h"

KxHeXMLInstrumentSetup::KxHeXMLInstrumentSetup(KxXMLReader& reader)
    : uniqueID(reader.eAttribute("uniqueID"))
{
    while (reader.eOpenToEnd()) {
        if (reader.eName() == "RawObservation") {
            KxHeXMLRawObservation observation(reader);
            // emplace ignores a target already present; the key is copied before the record is
            // moved.
            observations.emplace(observation.targetPntRef, std::move(observation));
        }
        reader.eClose();
    }
}
