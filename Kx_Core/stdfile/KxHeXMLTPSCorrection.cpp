/*
 * Copies one correction's attributes into a record, with the numbers parsed by LeadingNumber and
 * the element left open for the caller to close.
 */
#include "stdfile/KxHeXMLTPSCorrection.h"

#include "stdfile/KxLandXMLFile.h"
#include "stdfile/KxXMLReader.h"

// No linear factor is applied, unlike for the coordinates of KxHeXMLPoint, so lengths such as
// referenceRadius stay in the document's unit. A scaleFactorCentralMeridian of 0 can simply mean
// an absent attribute, so check it before multiplying or dividing by it.
KxHeXMLTPSCorrection::KxHeXMLTPSCorrection(const KxXMLReader& reader)
    : uniqueID(reader.eAttribute("uniqueID"))
    , instrumentDetailsID(reader.eAttribute("instrumentDetailsID"))
    , dryTemperature(KxLandXMLFile::LeadingNumber(reader.eAttribute("dryTemperature")))
    , wetTemperature(KxLandXMLFile::LeadingNumber(reader.eAttribute("wetTemperature")))
    , pressure(KxLandXMLFile::LeadingNumber(reader.eAttribute("pressure")))
    , refractionCoefficient(KxLandXMLFile::LeadingNumber(reader.eAttribute("refractionCoefficient")))
    , atmosphericPPM(KxLandXMLFile::LeadingNumber(reader.eAttribute("atmosphericPPM")))
    , projectionPPM(KxLandXMLFile::LeadingNumber(reader.eAttribute("projectionPPM")))
    , heightReductionPPM(KxLandXMLFile::LeadingNumber(reader.eAttribute("heightReductionPPM")))
    , individualPPM(KxLandXMLFile::LeadingNumber(reader.eAttribute("individualPPM")))
    , referenceRadius(KxLandXMLFile::LeadingNumber(reader.eAttribute("referenceRadius")))
    , offsetCentralMeridian(KxLandXMLFile::LeadingNumber(reader.eAttribute("offsetCentralMeridian")))
    , scaleFactorCentralMeridian(KxLandXMLFile::LeadingNumber(reader.eAttribute("scaleFactorCentralMeridian")))
{
}
