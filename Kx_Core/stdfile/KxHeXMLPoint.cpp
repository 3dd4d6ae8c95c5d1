/*
 * Turns one open Point element into typed fields plus a list of key and value pairs. The
 * constructor walks the children and hands nested ones to a helper, which stops at the end of its
 * element so that the constructor can close it.
 */
#include "stdfile/KxHeXMLPoint.h"

#include "stdfile/KxLandXMLFile.h"
#include "stdfile/KxLandXMLUnits.h"
#include "stdfile/KxXMLReader.h"

#include <charconv>

namespace
{
/// The longest decimal number at the start of the text; 0 without one.
double HeXmlPointNumber(const std::string& text)
{
    double value = 0.0;
    const char* first = text.data();
    // from_chars accepts a minus sign but no plus, so "+12.5" would otherwise read as 0.
    if (!text.empty() && *first == '+')
        ++first;
    // Trailing text is ignored ("12.5m" gives 12.5), while leading blanks or an out-of-range
    // number give 0.
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    return error == std::errc() ? value : 0.0;
}
} // namespace

KxHeXMLPoint::KxHeXMLPoint(KxXMLReader& reader, const KxLandXMLUnits& units)
    : uniqueID(reader.eAttribute("uniqueID")), lineworkFlag(reader.eAttribute("lineworkFlag"))
{
    Add(".|lineworkFlag|", lineworkFlag);
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "Coordinates") {
            ReadCoordinates(reader, units);
        } else if (name == "PointCode") {
            ReadPointCode(reader);
        } else if (name == "Annotations") {
            for (int k = 1; k <= kAnnotations; ++k) {
                const std::string attribute = "annotation" + std::to_string(k);
                // Only annotations that exist get a pair; codes and quality values are added even
                // when empty.
                if (reader.eHasAttribute(attribute))
                    Add(("annotations|" + attribute + "|").c_str(), reader.eAttribute(attribute));
            }
        } else if (name == "OnboardImages") {
            ReadImages(reader);
        } else if (name == "PointQuality") {
            Add("PointQuality|Position|", reader.eAttribute("CQPos"));
            Add("PointQuality|Height|", reader.eAttribute("CQHeight"));
            Add("PointQuality|3D|", reader.eAttribute("CQ3D"));
        }
        // Needed for unknown elements too, since each successful eOpenToEnd is paired with one
        // eClose.
        reader.eClose();
    }
}

void KxHeXMLPoint::ReadCoordinates(KxXMLReader& reader, const KxLandXMLUnits& units)
{
    while (reader.eOpenToEnd()) {
        // For a child other than Local the name test fails first, so nothing is opened and the
        // outer eClose skips it.
        while (reader.eName() == "Local" && reader.eOpenToEnd()) {
            if (reader.eName() == "Grid") {
                // A later Grid overwrites all three values, with 0 where its attribute is missing.
                e = HeXmlPointNumber(reader.eAttribute("e")) * units.LinearFactor();
                n = HeXmlPointNumber(reader.eAttribute("n")) * units.LinearFactor();
                hghthO = HeXmlPointNumber(reader.eAttribute("hghthO")) * units.LinearFactor();
            }
            reader.eClose();
        }
        reader.eClose();
    }
}

void KxHeXMLPoint::ReadPointCode(KxXMLReader& reader)
{
    code = reader.eAttribute("code");
    codeDesc = reader.eAttribute("codeDesc");
    codeGroup = reader.eAttribute("codeGroup");
    Add(".|code|", code);
    Add(".|codeDesc|", codeDesc);
    Add(".|codeGroup|", codeGroup);
    while (reader.eOpenToEnd()) {
        // An Attribute named "Width" is stored under "pointCode|Width|".
        if (reader.eName() == "Attribute")
            Add(("pointCode|" + reader.eAttribute("name") + "|").c_str(), reader.eAttribute("value"));
        reader.eClose();
    }
}

void KxHeXMLPoint::ReadImages(KxXMLReader& reader)
{
    QString images;
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "landxml:DocFileRef" || name == "DocFileRef") {
            // Paths are joined by ">", as in img\a.jpg>img\b.jpg, with none before the first.
            if (!images.isEmpty())
                images += u'>';
            images += KxLandXMLFile::WideText(reader.eAttribute("location") + "\\" + reader.eAttribute("name") + "." +
                                              reader.eAttribute("fileFormat"));
        }
        reader.eClose();
    }
    // Added once per OnboardImages element, with an empty value if it names no file.
    infos.emplace_back(QStringLiteral(".|OnboardImages|"), images);
}

void KxHeXMLPoint::Add(const char* key, const std::string& value)
{
    infos.emplace_back(KxLandXMLFile::WideText(key), KxLandXMLFile::WideText(value));
}
