#pragma once
// KxLandXMLLine: one line of a LandXML coordinate file, as read from a PlanFeature or Parcel, built by a link
// method or collected from the records an export is handed. Its vertices are real indices into the file's
// point store; an arc marker between two vertices makes the segment between them an arc whose radius is the
// next entry of the radius list (the first arc of the line takes the first radius, and so on).
//
// A line whose first and last vertex are the same point is closed (a parcel); any other is open (a plan
// feature). A plain value.

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

struct KxLandXMLLine
{
    /// Vertex list entries that are no point index.
    static constexpr std::int64_t kArc = -1;       ///< an arc of at most a half circle follows
    static constexpr std::int64_t kLargeArc = -2;  ///< an arc of more than a half circle follows

    QString name;
    QString desc;                           ///< the object code of the line
    std::vector<std::int64_t> vertices;     ///< point indices and arc markers
    std::vector<double> radii;              ///< metres; positive clockwise, negative counter-clockwise
    std::vector<std::pair<QString, QString>> features;   ///< key and value of each feature property

    /// First and last vertex entry are equal; false for a line without vertices.
    bool IsClosed() const { return !vertices.empty() && vertices.front() == vertices.back(); }
};
