/*
 * Copies the id, target height and prism constant from the attributes of the open element, turning
 * the two numbers from text with LeadingNumber.
 */
#include "rawconv/KxLandXMLTargetSetup.h"

#include "stdfile/KxLandXMLFile.h"
#include "stdfile/KxXMLReader.h"

KxLandXMLTargetSetup::KxLandXMLTargetSetup(const KxXMLReader& reader)
    : id(reader.eAttribute("id"))
    , targetHeight(KxLandXMLFile::LeadingNumber(reader.eAttribute("targetHeight")))
    , prismConstant(KxLandXMLFile::LeadingNumber(reader.eAttribute("prismConstant")))
{
}
