// KxMaXMLFile: lines built from the points' line codes, and Read, which hands out the points that stand in no
// line and then every line with its vertices and arc records.

#include "stdfile/KxMaXMLFile.h"

#include "drawing/KxDrawArcs.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "stdfile/KxLineBuilder.h"
#include "utilities/KxArrays.h"
#include "utilities/KxStringList.h"
#include "utilities/KxStrings.h"

#include <cmath>

namespace
{
/// Smallest radius (m) that counts as remembered for the second marker of an arc.
constexpr double kMaXmlLinesNoRadius = 1e-4;
/// Smallest bulge that gives an arc record.
constexpr double kMaXmlLinesNoBulge = 0.001;

// Callers of Read may pass null for values they do not want.
template <class T>
void MaXmlLinesPut(T* out, T value)
{
    if (out)
        *out = value;
}

/// The name right-aligned in the 16-character field (its first 16 characters when longer). A control character,
/// which the reader lets through from a damaged file, becomes a blank: a NUL would end the name early.
void MaXmlLinesName(const QString& text, char16_t* name)
{
    // A buffer that is given must hold kNameLength + 1 characters, as the terminator goes behind
    // the full field. "P1" becomes 14 blanks and "P1".
    if (!name)
        return;
    QString field = text.left(KxStdFile::kNameLength).rightJustified(KxStdFile::kNameLength, u' ');
    for (QChar& character : field) {
        if (character.unicode() < 0x20)
            character = u' ';
    }
    std::copy(field.utf16(), field.utf16() + KxStdFile::kNameLength, name);
    name[KxStdFile::kNameLength] = 0;
}

bool MaXmlLinesMinus(const QString& code)
{
    return code.startsWith(u'-') || code.endsWith(u'-');
}
} // namespace

// ---- Lines from point codes -----------------------------------------------------------------------------------

void KxMaXMLFile::BuildLinesFromCodes()
{
    // The builders work on a copy of the points and answer with indexes. `ids` grows in step with
    // that copy, so index k leads back to the map point ids[k]; a point without a code is
    // therefore added too, with its marks left at 0.
    KxPointArray points(1000, 0);
    points.InitFastLoad();
    KxStringList numbers(0, 0);
    std::vector<std::string> ids;
    ids.reserve(m_points.size());
    QString previous;
    for (const auto& [id, point] : m_points) {
        std::uint64_t marks[6] = {};
        QString code = point.lineInfo.lineCode;
        switch (code.isEmpty() ? 0 : m_lineMethod) {
        case 1:
            // Here "-" means the point before in id order, so its name is put in as the code. The
            // first point has none before it and keeps the "-".
            if (code == u"-" && !ids.empty())
                code = previous;
            // The 16 characters fill marks[2] to marks[5], 4 x 8 = 32 bytes, with no room for a
            // terminator.
            StrEntry(reinterpret_cast<char16_t*>(&marks[2]), kNameLength, code, 0, 0, 1, 0);
            marks[1] = 1;
            break;
        case 2: {
            const bool minus = code.startsWith(u'-');
            const std::int64_t n = numbers.IndexOfString(minus ? code.mid(1) : code, 1);
            // Shifted by 1 because index 0 could carry no sign and would look like a point without
            // a code: index 0 gives 1 or, with a leading minus, -1; index 4 gives 5 or -5.
            marks[1] = static_cast<std::uint64_t>(minus ? -(n + 1) : n + 1);
            break;
        }
        case 3:
            marks[1] = static_cast<std::uint64_t>(std::int64_t(KxLineBuilder::TransformLinecode(code, m_lineCodes)));
            break;
        case 4:
        case 5:
            // For these methods the mark holds just the sign; a minus at either end of the code
            // counts.
            marks[1] = static_cast<std::uint64_t>(MaXmlLinesMinus(code) ? std::int64_t(-1) : std::int64_t(1));
            break;
        default:
            break;
        }
        char16_t name[kNameLength + 1] = {};
        MaXmlLinesName(point.name, name);
        tag_OBJINFO info;
        KxObjectTypes::LineInfoToObjInfo(&info, point.lineInfo);
        points.AddPoint(name, point.east, point.north, point.height, point.flags, &info, marks);
        ids.push_back(id);
        previous = point.name;
    }
    // The names are sorted for the builders' look-ups, but equal names are not merged: every point of the map
    // keeps the index it was added under.
    points.SortNames();
    KxLineBuilder::LineList built;
    KxLineBuilder::BuildFromUserSlots(&points, &built, m_lineMethod, m_equal, m_divide);
    for (std::size_t k = 0; k < built.size(); ++k)
        AppendBuiltLine(points, ids, *built[k], static_cast<std::int64_t>(k + 1));
    // The list holds pointers to the built lines, so it is released after the last of them has
    // been copied.
    KxLineBuilder::ReleaseLines(&built);
}

// Turns a list of point indexes and markers into a line of ids. An entry that is no valid index
// becomes a radius marker and adds one value to `bulges`, 0 for a straight segment, which keeps
// markers and values paired for MarkerOut.
void KxMaXMLFile::AppendBuiltLine(const KxPointArray& points, const std::vector<std::string>& ids,
                                  const KxIntArray& built, std::int64_t number)
{
    MaXMLLine line;
    line.name = QStringLiteral("L-%1").arg(number, 6, 10, QChar(u'0'));
    double remembered = 0.0;
    const std::int64_t size = built.GetSize();
    for (std::int64_t k = 0; k < size; ++k) {
        const std::int64_t index = built.GetAt(k);
        if (index >= 0 && index < static_cast<std::int64_t>(ids.size())) {
            MaXMLPoint& point = m_points.at(ids[static_cast<std::size_t>(index)]);
            // The first vertex gives the line its code; later points with other types do not
            // change it.
            if (line.vertices.empty() && point.lineInfo.pObjType)
                line.code = point.lineInfo.pObjType->GetCode();
            point.inLine = 1;
            line.vertices.push_back(ids[static_cast<std::size_t>(index)]);
            continue;
        }
        line.vertices.push_back(MaXMLLine::kRadiusMarker);
        // The second half of an arc repeats the radius found at the first and then clears it, so
        // that the next marker starts anew.
        if (std::fabs(remembered) >= kMaXmlLinesNoRadius) {
            line.bulges.push_back(remembered);
            remembered = 0.0;
            continue;
        }
        // The first marker of an arc point between two markers: the circle through the points around them.
        if (k >= 1 && k + 3 < size && built.GetAt(k + 2) == -1) {
            unsigned firstLarge = 0;
            unsigned lastLarge = 0;
            remembered = points.CalculateRadius(built.GetAt(k - 1), built.GetAt(k + 3), built.GetAt(k + 1),
                                                &firstLarge, &lastLarge);
        }
        line.bulges.push_back(remembered);
    }
    m_lines.push_back(std::move(line));
}

// ---- Hand-out ----------------------------------------------------------------------------------------------------

std::int64_t KxMaXMLFile::ReadRecord(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x,
                                     double* y, double* z, tag_OBJINFO* info, QString* lineInformation)
{
    return Read(name, validity, record, x, y, z, info, lineInformation);
}

std::int64_t KxMaXMLFile::Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y,
                               double* z, tag_OBJINFO* info, QString*)
{
    // A record number of 1 or less starts over; any other is not looked at, and the call gives
    // what follows the last one. Records can thus be fetched in sequence but not picked out by
    // number.
    if (record <= 1) {
        m_pointCursor = m_points.cbegin();
        m_lineCursor = 0;
        m_vertexCursor = -1;
        m_bulgeCursor = 0;
    }
    while (m_pointCursor != m_points.cend()) {
        const MaXMLPoint& point = (m_pointCursor++)->second;
        // Points of a line are passed over here and come out as its vertices, once for each place
        // where they stand in a line.
        if (!point.inLine) {
            PointOut(point, name, validity, x, y, z, info);
            return 1;
        }
    }
    // 1 for a record, -1 at the end; further calls with a record above 1 give -1 again.
    return NextLineRecord(name, validity, x, y, z, info) ? 1 : -1;
}

void KxMaXMLFile::PointOut(const MaXMLPoint& point, char16_t* name, std::uint32_t* validity, double* x, double* y,
                           double* z, tag_OBJINFO* info) const
{
    MaXmlLinesName(point.name, name);
    // A missing coordinate goes out as kNoValue, so the caller has to look at the validity before
    // using x, y or z.
    MaXmlLinesPut(validity, point.flags);
    MaXmlLinesPut(x, point.east);
    MaXmlLinesPut(y, point.north);
    MaXmlLinesPut(z, point.height);
    if (info)
        KxObjectTypes::LineInfoToObjInfo(info, point.lineInfo);
}

// Works as a small state machine: m_vertexCursor -1 means the header is due, otherwise it is the
// next vertex. A, marker, B gives four records: header, A, the marker's record, B. After the last
// vertex the loop goes straight to the next line's header, so no call is spent on the change.
bool KxMaXMLFile::NextLineRecord(char16_t* name, std::uint32_t* validity, double* x, double* y, double* z,
                                 tag_OBJINFO* info)
{
    while (m_lineCursor < m_lines.size()) {
        const MaXMLLine& line = m_lines[m_lineCursor];
        if (m_vertexCursor < 0) {
            MaXmlLinesName(line.name, name);
            MaXmlLinesPut(validity, kHeaderRecord);
            MaXmlLinesPut(x, 0.0);
            MaXmlLinesPut(y, 0.0);
            MaXmlLinesPut(z, 0.0);
            if (info) {
                KxObjectTypes::ResetObjInfo(info);
                Types().ObjInfoFromString(line.code, info, 0, 1);
            }
            m_vertexCursor = 0;
            m_bulgeCursor = 0;
            return true;
        }
        const auto vertex = static_cast<std::size_t>(m_vertexCursor);
        if (vertex < line.vertices.size()) {
            ++m_vertexCursor;
            const auto found = m_points.find(line.vertices[vertex]);
            // An id spelled like a marker is treated as the marker, even if a point has it.
            if (found != m_points.end() && !MaXMLLine::IsMarker(line.vertices[vertex])) {
                PointOut(found->second, name, validity, x, y, z, info);
                return true;
            }
            if (name)
                MaXmlLinesName(QString(), name);
            // The record is first set up as a straight segment, with validity 0 and zeros;
            // MarkerOut overwrites it if there is an arc.
            MaXmlLinesPut(validity, std::uint32_t(0));
            MaXmlLinesPut(x, 0.0);
            MaXmlLinesPut(y, 0.0);
            MaXmlLinesPut(z, 0.0);
            if (info)
                KxObjectTypes::ResetObjInfo(info);
            // MarkerOut looks at the vertex after the marker, which the last entry does not have.
            // A polyline made of references ends with such a marker, and its record stays at
            // validity 0.
            if (vertex + 1 < line.vertices.size())
                MarkerOut(line, vertex, validity, x, y);
            return true;
        }
        ++m_lineCursor;
        m_vertexCursor = -1;
    }
    return false;
}

void KxMaXMLFile::MarkerOut(const MaXMLLine& line, std::size_t vertex, std::uint32_t* validity, double* x, double* y)
{
    const double bulge = m_bulgeCursor < line.bulges.size() ? line.bulges[m_bulgeCursor] : 0.0;
    // Moves on before the test for a straight segment, because a 0 entry is used up as well;
    // otherwise the later arcs of the line would get the wrong values.
    ++m_bulgeCursor;
    if (std::fabs(bulge) <= kMaXmlLinesNoBulge)
        return;
    MaXmlLinesPut(validity, std::uint32_t(1));
    // Lines built from codes already hold radii, which go out unchanged, with y left at 0. A bulge
    // describes the arc relative to its chord and needs the points on both sides to become a
    // radius.
    if (line.vertices[vertex] == MaXMLLine::kRadiusMarker) {
        MaXmlLinesPut(x, bulge);
        return;
    }
    const auto before = vertex > 0 ? m_points.find(line.vertices[vertex - 1]) : m_points.end();
    const auto after = m_points.find(line.vertices[vertex + 1]);
    if (before == m_points.end() || after == m_points.end())
        return;
    double radius = 0.0;
    unsigned large = 0;
    KxDrawArcs::BulgeToRadius(before->second.east, before->second.north, after->second.east, after->second.north,
                              bulge, &radius, &large);
    MaXmlLinesPut(x, radius);
    MaXmlLinesPut(y, large ? 1.0 : 0.0);
}
