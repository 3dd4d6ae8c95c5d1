#pragma once
// MaXMLLine: one line of a MAXML field book (a tps:Polyline, a tps:Area or a line built from point codes): its
// name, the code of its object type and its vertices in order. A vertex is a point id (key of the file's point
// map) or a marker for the segment to the next vertex: "-1" an arc given by a bulge, "-2" an arc given by a
// radius; `bulges` holds one value per marker, in marker order. A plain value class.

#include <QString>

#include <string>
#include <vector>

struct MaXMLLine
{
    static constexpr const char* kBulgeMarker = "-1";
    static constexpr const char* kRadiusMarker = "-2";

    static bool IsMarker(const std::string& vertex) { return vertex == kBulgeMarker || vertex == kRadiusMarker; }

    QString name;
    QString code;
    std::vector<std::string> vertices;
    std::vector<double> bulges;
};
