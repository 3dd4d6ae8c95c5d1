#pragma once
// KxHeXMLPoint: the information that Leica/Hexagon field software gives a point in the HexagonLandXML section of
// a LandXML document, beside the coordinates of its CgPoints: its unique id, feature code with description and
// group, linework flag, coded attributes, annotations, image references and quality values. The information is
// kept as (key, value) pairs in document order, keyed as the feature properties of the document are
// (group "|" name "|", the group "." for the point's own values), so that the load dialog can offer them for
// the point attributes; a key may occur twice.
//
// Coordinates in metres (the document's linear unit converted). A plain value.

#include <QString>

#include <map>
#include <string>
#include <utility>
#include <vector>

class KxLandXMLUnits;
class KxXMLReader;

struct KxHeXMLPoint
{
    KxHeXMLPoint() = default;
    /// Reads the open Point element up to its end (the reader then stands at its end tag).
    KxHeXMLPoint(KxXMLReader& reader, const KxLandXMLUnits& units);

    double e = 0.0;         ///< east (m) of the last Coordinates/Local/Grid
    double n = 0.0;         ///< north (m)
    double hghthO = 0.0;    ///< orthometric height (m)
    std::string uniqueID;
    std::string code;
    std::string codeDesc;
    std::string codeGroup;
    std::string lineworkFlag;
    std::vector<std::pair<QString, QString>> infos;

    /// The annotations read: "annotation1" to "annotation10".
    static constexpr int kAnnotations = 10;

private:
    void ReadCoordinates(KxXMLReader& reader, const KxLandXMLUnits& units);
    void ReadPointCode(KxXMLReader& reader);
    void ReadImages(KxXMLReader& reader);
    void Add(const char* key, const std::string& value);
};

/// The points of a section by their uniqueID.
using KxHeXMLPointMap = std::map<std::string, KxHeXMLPoint>;
