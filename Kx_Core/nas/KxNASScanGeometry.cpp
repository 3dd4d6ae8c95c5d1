// KxNASScan: the geometry reader. The GML element paths it knows (points, multi-points, curves of any segment,
// composite and multi curves, polygons, surfaces and multi-surfaces) fill the vertex lists of the record; any other
// element inside the geometry property is skipped whole.
#include "nas/KxNASScan.h"

#include "nas/KxNASRead.h"
#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxXMLReader.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"

#include <QByteArray>
#include <cmath>

namespace
{
// Also used as the coordinates of the separator between the parts of a polygon, so a vertex read
// from the file must not carry it.
constexpr double kNASGeometryUnset = 1e100;
// The largest magnitude ReadXMLPos accepts for a coordinate.
constexpr double kNASGeometryLargest = 1e25;

/// Opens each child of the current element in turn, hands its name to `handle` and closes it.
template <class Handle> void NASGeometryWalk(KxXMLReader& reader, Handle handle)
{
    // The handler must leave the reader on the child it was given, because eClose acts on the
    // current element. A handler may ignore a name, as the close then skips the content. An
    // exception passes without closing.
    while (reader.eOpenToEnd()) {
        handle(reader.eName());
        reader.eClose();
    }
}

bool NASGeometryValid(double value)
{
    // NaN fails the second comparison and is refused as well.
    return value != kNASGeometryUnset && std::fabs(value) <= kNASGeometryLargest;
}
} // namespace

QString KxNASScan::Kind(const std::string& name)
{
    // One shared text per element name, so that a million vertices hold a handful of strings.
    auto found = m_kinds.find(name);
    // The text is converted at the first use of a name only. QString copies share their buffer, so
    // later vertices cost no new text.
    if (found == m_kinds.end()) found = m_kinds.emplace(name, GetGenericString(QByteArray::fromStdString(name))).first;
    return found->second;
}

void KxNASScan::AddVertex(tagFEATUREMEMBER& record, const QString& kind, double x, double y)
{
    // The three lists grow together, so that one index names the kind and both coordinates of a
    // vertex.
    record.m_VertexKinds.append(kind);
    record.m_X.push_back(x);
    record.m_Y.push_back(y);
}

bool KxNASScan::ReadSrsName(KxXMLReader& reader, tagFEATUREMEMBER& record)
{
    const QString name = KxNASRead::ReadCRS(GetGenericString(QByteArray::fromStdString(reader.eAttribute("srsName"))));
    // Without a usable name the record keeps the system it has. A record has one system only, so
    // of several names read on the way down the last one stays.
    if (name.isEmpty()) return false;
    record.m_Crs = name;
    KxNASRead::AddCRS(m_crsList, name);
    return true;
}

void KxNASScan::ReadXMLPosition(KxXMLReader& reader, tagFEATUREMEMBER& record)
{
    // A feature may hold several geometries; each adds to the same vertex lists.
    NASGeometryWalk(reader, [&](const std::string& name) {
        if (name == "gml:MultiPoint") {
            ReadMultiPoint(reader, record);
        } else if (name == "gml:Point") {
            ReadPoint(reader, record, true);
        } else if (name == "gml:CompositeCurve" || name == "gml:MultiCurve") {
            // Read before the members, so that a curve with a name of its own overrides the name
            // of the whole.
            ReadSrsName(reader, record);
            NASGeometryWalk(reader, [&](const std::string& member) {
                if (member == "gml:curveMember") ReadXMLPolyline(reader, record);
            });
        } else if (name == "gml:Curve") {
            ReadCurve(reader, record);
        } else if (name == "gml:MultiSurface") {
            ReadSrsName(reader, record);
            NASGeometryWalk(reader, [&](const std::string& member) {
                if (member != "gml:surfaceMember") return;
                NASGeometryWalk(reader, [&](const std::string& surface) {
                    if (surface == "gml:Surface") ReadSurface(reader, record);
                });
            });
        } else if (name == "gml:Surface") {
            ReadSurface(reader, record);
        } else if (name == "gml:Polygon") {
            ReadSrsName(reader, record);
            ReadBoundaries(reader, record);
        }
    });
}

void KxNASScan::ReadMultiPoint(KxXMLReader& reader, tagFEATUREMEMBER& record)
{
    // A member's srsName is read only until one of the multi-point has named a system.
    bool named = ReadSrsName(reader, record);
    // The marker goes into the kinds alone, without coordinates. In a record that was empty
    // before, the kind of the point at index 0 therefore stands at index 1.
    record.m_VertexKinds.append(QStringLiteral("MultiPoint"));
    NASGeometryWalk(reader, [&](const std::string& member) {
        if (member != "gml:pointMember") return;
        NASGeometryWalk(reader, [&](const std::string& point) {
            if (point != "gml:Point") return;
            if (!named) named = ReadSrsName(reader, record);
            ReadPoint(reader, record, false);
        });
    });
}

void KxNASScan::ReadPoint(KxXMLReader& reader, tagFEATUREMEMBER& record, bool withCrs)
{
    // Off for members of a multi-point, where ReadMultiPoint has already dealt with the name.
    if (withCrs) ReadSrsName(reader, record);
    const QString kind = Kind("gml:Point");
    NASGeometryWalk(reader, [&](const std::string& name) {
        if (name == "gml:pos") ReadXMLPos(reader, record, kind);
    });
}

void KxNASScan::ReadXMLPolyline(KxXMLReader& reader, tagFEATUREMEMBER& record)
{
    NASGeometryWalk(reader, [&](const std::string& name) {
        // Only a plain curve counts as a member here; other elements are skipped.
        if (name == "gml:Curve") ReadCurve(reader, record);
    });
}

void KxNASScan::ReadCurve(KxXMLReader& reader, tagFEATUREMEMBER& record)
{
    ReadSrsName(reader, record);
    NASGeometryWalk(reader, [&](const std::string& name) {
        // Each child counts as a segment whatever its name, and that name becomes the kind of its
        // vertices.
        if (name == "gml:segments") NASGeometryWalk(reader, [&](const std::string&) { ReadSegment(reader, record); });
    });
}

void KxNASScan::ReadSegment(KxXMLReader& reader, tagFEATUREMEMBER& record)
{
    // Taken before the walk, since inside it the current element is the coordinate element and no
    // longer the segment.
    const QString kind = Kind(reader.eName());
    NASGeometryWalk(reader, [&](const std::string& name) {
        if (name == "gml:pos") ReadXMLPos(reader, record, kind);
        if (name == "gml:posList") ReadXMLPosList(reader, record, kind);
    });
}

void KxNASScan::ReadSurface(KxXMLReader& reader, tagFEATUREMEMBER& record)
{
    ReadSrsName(reader, record);
    NASGeometryWalk(reader, [&](const std::string& patches) {
        // Both spellings of the patch container lead to the same walk.
        if (patches != "gml:patches" && patches != "gml:polygonPatches") return;
        NASGeometryWalk(reader, [&](const std::string& patch) {
            if (patch == "gml:PolygonPatch") ReadBoundaries(reader, record);
        });
    });
}

void KxNASScan::ReadBoundaries(KxXMLReader& reader, tagFEATUREMEMBER& record)
{
    // The separator is an empty kind with 1e100 as x and y, set before a ring when the record
    // already holds something. An exterior and an interior ring of four vertices each give nine
    // entries, with the separator at index 4. As the test looks at the whole record, further
    // surfaces are separated too.
    NASGeometryWalk(reader, [&](const std::string& boundary) {
        if (boundary != "gml:exterior" && boundary != "gml:interior") return;
        // A further ring starts a new part.
        if (!record.m_VertexKinds.isEmpty()) AddVertex(record, QString(), kNASGeometryUnset, kNASGeometryUnset);
        NASGeometryWalk(reader, [&](const std::string& ring) {
            if (ring == "gml:Ring") {
                // The curves of one ring follow each other without a separator, so they form one
                // part.
                NASGeometryWalk(reader, [&](const std::string& member) {
                    if (member == "gml:curveMember") ReadXMLPolyline(reader, record);
                });
            } else if (ring == "gml:LinearRing") {
                ReadRing(reader, record);
            }
        });
    });
}

void KxNASScan::ReadRing(KxXMLReader& reader, tagFEATUREMEMBER& record)
{
    const QString kind = Kind("gml:LinearRing");
    NASGeometryWalk(reader, [&](const std::string& name) {
        // Single positions and coordinate lists may be mixed; vertices are added in document
        // order.
        if (name == "gml:pos") ReadXMLPos(reader, record, kind);
        if (name == "gml:posList") ReadXMLPosList(reader, record, kind);
    });
}

void KxNASScan::ReadXMLPos(KxXMLReader& reader, tagFEATUREMEMBER& record, const QString& kind)
{
    ReadSrsName(reader, record);
    // Kept for the warning: a pair that is read but out of range is reported at this place, a
    // failed read at the place the error names.
    KxXMLPos at = reader.pos();
    double x = kNASGeometryUnset;
    double y = kNASGeometryUnset;
    try {
        // When either read throws, y has not been assigned and is still 1e100, so the test below
        // refuses the pair.
        x = Number(reader);
        y = Number(reader);
    } catch (const KxXMLError& error) {
        at = error.GetPos();
        x = kNASGeometryUnset;
    }
    if (NASGeometryValid(x) && NASGeometryValid(y)) {
        AddVertex(record, kind, x, y);
        return;
    }
    // The vertex is left out and the scan goes on. The count makes Run add its closing note at the
    // end of the file.
    ++m_warnings;
    m_feedback.Note(QStringLiteral("NASRead"), kxw::Format(kxw::LoadString(7538), m_path,
                                                           static_cast<int>(at.GetLine()),
                                                           static_cast<int>(at.GetColumn())));
}

void KxNASScan::ReadXMLPosList(KxXMLReader& reader, tagFEATUREMEMBER& record, const QString& kind)
{
    ReadSrsName(reader, record);
    try {
        double x = kNASGeometryUnset;
        double y = kNASGeometryUnset;
        // Takes numbers in pairs and stops at the first one missing: "1 2 3 4 5" gives (1, 2) and
        // (3, 4), and the single 5 is dropped. NextNumber ends the usual list without an
        // exception.
        while (NextNumber(reader, x) && NextNumber(reader, y)) {
            // A literal 1e100 ends the list, since as a vertex it would look like a part
            // separator; the vertices before it are kept.
            if (x == kNASGeometryUnset || y == kNASGeometryUnset) return;
            AddVertex(record, kind, x, y);
        }
    } catch (const KxXMLError&) {
        // the list ends at its first pair that cannot be read
    }
}
