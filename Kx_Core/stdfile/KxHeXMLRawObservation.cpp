/*
 * Copies the attributes of one open element into a record, leaving its children and its closing to
 * the caller.
 */
#include "stdfile/KxHeXMLRawObservation.h"

#include "stdfile/KxLandXMLFile.h"
#include "stdfile/KxXMLReader.h"

// The meanFace comparison is case-sensitive, so "TRUE" or "1" gives false just as an absent
// attribute does.
KxHeXMLRawObservation::KxHeXMLRawObservation(const KxXMLReader& reader)
    : targetPntRef(reader.eAttribute("targetPntRef"))
    , tpsCorrectionRef(reader.eAttribute("tpsCorrectionRef"))
    , meanFace(reader.eAttribute("meanFace") == "true")
    , edmKind(reader.eAttribute("edmKind"))
    , edmMode(reader.eAttribute("edmMode"))
    , atrMode(reader.eAttribute("atrMode"))
    , reflectorName(reader.eAttribute("reflectorName"))
    , reflectorConstant(KxLandXMLFile::LeadingNumber(reader.eAttribute("reflectorConstant")))
    , inclinationLength(KxLandXMLFile::LeadingNumber(reader.eAttribute("inclinationLength")))
    , inclinationCross(KxLandXMLFile::LeadingNumber(reader.eAttribute("inclinationCross")))
{
}
