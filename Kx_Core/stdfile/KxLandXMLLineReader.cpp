/*
 * Turns the geometry of one feature element at a time into a list of point indices with arc
 * markers between them. ReadPolyline sends each child of a CoordGeom to the reader for its kind;
 * these resolve a vertex to an index by name, by place or by making a point, and add it through
 * Append. Places are looked up in a hash grid that is built at the first look-up by coordinates
 * and lives as long as the reader, so points made for one feature serve the features after it.
 */
#include "stdfile/KxLandXMLLineReader.h"

#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "stdfile/KxLandXMLFile.h"
#include "stdfile/KxLandXMLUnits.h"
#include "stdfile/KxStdFileTexts.h"
#include "stdfile/KxXMLError.h"
#include "stdfile/KxXMLReader.h"
#include "utilities/KxFeedback.h"


#include <cmath>
#include <limits>
#include <utility>

namespace
{
const QString kLandXmlLineModule = QStringLiteral("LandXML");
constexpr double kLandXmlLineTolerance = 1e-6;   ///< metres: a coordinate this near a point is that point
// Must not be smaller than the tolerance: PointAt goes one cell to each side, so a match lying
// further off would be missed.
constexpr double kLandXmlLineCell = 1e-3;        ///< metres: the cell of the grid of places
constexpr int kLandXmlLineVertexSlot = 0;
} // namespace

/// One feature while it is read: its line and the running number of the points made for it.
struct KxLandXMLLineReader::Feature
{
    KxLandXMLLine line;
    std::int64_t made = 0;
    std::int64_t position = 0;   ///< of the geometry element among the children of all CoordGeom
};

std::size_t KxLandXMLLineReader::CellHash::operator()(const Cell& cell) const
{
    // Mixed so that the low bits, which pick the slot, depend on every bit of both cell numbers.
    std::uint64_t h = std::uint64_t(cell.x) * 0x9E3779B97F4A7C15ull ^ std::uint64_t(cell.y) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 31;
    return std::size_t(h * 0xBF58476D1CE4E5B9ull ^ (h >> 29));
}

KxLandXMLLineReader::KxLandXMLLineReader(KxPointArray& points, KxObjectTypes* types, const KxLandXMLUnits& units,
                                         QString path, KxFeedback& feedback)
    : m_points(points)
    , m_types(types)
    , m_units(units)
    , m_path(std::move(path))
    , m_feedback(feedback)
{
}

std::int64_t KxLandXMLLineReader::ReadPolyline(KxXMLReader& reader, std::vector<KxLandXMLLine>& lines)
{
    Feature feature;
    // Name and desc are set before any geometry is read, because MakePoint takes the names and the
    // object type of new points from them.
    feature.line.name = KxLandXMLFile::WideText(reader.eAttribute("name"));
    feature.line.desc = KxLandXMLFile::WideText(reader.eAttribute("desc"));
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "CoordGeom") {
            while (reader.eOpenToEnd()) {
                ReadGeometry(reader, feature);
                reader.eClose();
                ++feature.position;
            }
        } else if (name == "Feature") {
            KxLandXMLFile::ReadXMLFeature(reader, feature.line.features, std::string());
        }
        reader.eClose();
    }
    // Counted before the line is moved away. Points made for a feature that stays below two
    // entries remain in the store.
    const auto entries = static_cast<std::int64_t>(feature.line.vertices.size());
    if (entries >= 2)
        lines.push_back(std::move(feature.line));
    return entries;
}

// Leaves the open child for ReadPolyline to close, so an element that is warned and skipped needs
// no further step. A Feature inside CoordGeom is passed over without a warning.
void KxLandXMLLineReader::ReadGeometry(KxXMLReader& reader, Feature& feature)
{
    const std::string name = reader.eName();
    if (name == "Line")
        ReadLine(reader, feature);
    else if (name == "Curve")
        ReadCurve(reader, feature);
    else if (name == "IrregularLine")
        ReadIrregularLine(reader, feature);
    else if (name == "Chain")
        ReadChain(reader, feature);
    else if (name != "Feature")
        Warn(reader, kxw::LoadString(7407));
}

void KxLandXMLLineReader::ReadLine(KxXMLReader& reader, Feature& feature)
{
    // The end of one element is the start of the next: only the first element of a feature gives its Start.
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if ((name == "Start" && feature.line.vertices.empty()) || name == "End")
            Append(feature, ReadRefPoint(reader, feature));
        reader.eClose();
    }
}

void KxLandXMLLineReader::ReadCurve(KxXMLReader& reader, Feature& feature)
{
    const double sense = reader.eAttribute("rot") == "ccw" ? -1.0 : 1.0;
    bool hasCentre = false;
    double centreX = 0.0, centreY = 0.0;
    std::int64_t end = -1;
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "Start" && feature.line.vertices.empty()) {
            Append(feature, ReadRefPoint(reader, feature));
        } else if (name == "Center") {
            const std::string ref = reader.eAttribute("pntRef");
            if (!ref.empty()) {
                const std::int64_t index = PointNamed(ref);
                hasCentre = index >= 0;
                if (hasCentre)
                    m_points.GetPoint(index, &centreX, &centreY, nullptr);
            } else {
                // Bits 1 and 2 stand for the two plane coordinates; with one of them missing the
                // centre cannot be used.
                hasCentre = (KxLandXMLFile::ReadXMLCoords(reader, &centreX, &centreY, nullptr, &m_units) & 3) == 3;
            }
        } else if (name == "End") {
            end = ReadRefPoint(reader, feature);
        }
        reader.eClose();
    }
    // Leaving before a marker is pushed keeps the rule that a marker stands between two points, so
    // that vertices.back() below is a point index.
    if (feature.line.vertices.empty() || end < 0)
        return;
    if (!hasCentre) {
        Warn(reader, kxstdfile::Text(5738));
        Append(feature, end);
        return;
    }
    double startX = 0.0, startY = 0.0, endX = 0.0, endY = 0.0;
    m_points.GetPoint(feature.line.vertices.back(), &startX, &startY, nullptr);
    m_points.GetPoint(end, &endX, &endY, nullptr);
    const double chordX = endX - startX, chordY = endY - startY;
    const double chord = std::hypot(chordX, chordY);
    // Positive to the right of the chord's direction (x east, y north).
    const double offset = chord > 0.0 ? (chordY * (centreX - startX) - chordX * (centreY - startY)) / chord : 0.0;
    const double radius = std::hypot(centreX - startX, centreY - startY);
    // Start (0,0), End (0,10) and centre (5,5) give an offset of 5 and a radius of about 7.07.
    // Clockwise the product is 5, which gives kArc and radius 7.07; with ccw it is -5, which gives
    // kLargeArc and radius -7.07. Start and End in one place give offset 0 and so kArc.
    feature.line.vertices.push_back(offset * sense >= 0.0 ? KxLandXMLLine::kArc : KxLandXMLLine::kLargeArc);
    feature.line.radii.push_back(radius * sense);
    Append(feature, end);
}

void KxLandXMLLineReader::ReadIrregularLine(KxXMLReader& reader, Feature& feature)
{
    // Start, End and list are gathered first and appended after the loop, so the vertex order does
    // not depend on the order of the children. The numbers of new points do: in a fresh feature
    // with Start and End ahead of the list and all places new, these two take -1 and -2 and the
    // list begins at -3.
    std::int64_t start = -1, end = -1;
    std::vector<double> x, y, z;
    bool threeD = false;
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "Start") {
            start = ReadRefPoint(reader, feature);
        } else if (name == "End") {
            end = ReadRefPoint(reader, feature);
        } else if (name == "PntList2D" || name == "PntList3D") {
            threeD = name == "PntList3D";
            KxLandXMLFile::ReadXMLPtList(reader, x, y, z, &m_units);
        }
        reader.eClose();
    }
    Append(feature, start);
    const unsigned validity = threeD ? 7 : 3;
    for (std::size_t i = 0; i < x.size(); ++i) {
        // A point made for an earlier entry is in the grid by now, so a list that returns to the
        // same place gets the same index again.
        const std::int64_t at = PointAt(x[i], y[i], z[i], threeD);
        // The list's first and last points are the Start and End themselves when they lie on them.
        if ((i == 0 && at >= 0 && at == start) || (i + 1 == x.size() && at >= 0 && at == end))
            continue;
        Append(feature, at >= 0 ? at : MakePoint(feature, x[i], y[i], z[i], validity));
    }
    Append(feature, end);
}

void KxLandXMLLineReader::ReadChain(KxXMLReader& reader, Feature& feature)
{
    std::string name;
    // Each read gives one name; the loop ends at the first token that is no text. A name for which
    // the store gives a negative index is dropped by Append.
    while (reader.read(name) && reader.state() == KxXML::stText) {
        if (!name.empty())
            Append(feature, PointNamed(name));
    }
}

std::int64_t KxLandXMLLineReader::ReadRefPoint(KxXMLReader& reader, Feature& feature)
{
    const std::string ref = reader.eAttribute("pntRef");
    if (!ref.empty())
        return PointNamed(ref);
    double x = 0.0, y = 0.0, z = 0.0;
    const unsigned read = KxLandXMLFile::ReadXMLCoords(reader, &x, &y, &z, &m_units);
    if (read == 0)
        return -1;
    const std::int64_t at = PointAt(x, y, z, read == 7);
    return at >= 0 ? at : MakePoint(feature, x, y, z, read);
}

std::int64_t KxLandXMLLineReader::PointNamed(const std::string& name)
{
    // Names pass through StoreName here as they do in MakePoint, so that a reference and a
    // generated name are brought to the same form.
    const QString stored = KxLandXMLFile::StoreName(KxLandXMLFile::WideText(name));
    return m_points.GetIndex(reinterpret_cast<const char16_t*>(stored.utf16()));
}

std::int64_t KxLandXMLLineReader::PointAt(double x, double y, double z, bool withHeight)
{
    IndexStore();
    // A point at x 4.9999996 lies in cell 4999 and a vertex at 5.0000004 in cell 5000, though they
    // are 0.0000008 m apart; hence the search covers the nine cells around the vertex.
    const auto cellX = static_cast<std::int64_t>(std::floor(x / kLandXmlLineCell));
    const auto cellY = static_cast<std::int64_t>(std::floor(y / kLandXmlLineCell));
    std::int64_t best = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (std::int64_t dx = -1; dx <= 1; ++dx)
        for (std::int64_t dy = -1; dy <= 1; ++dy) {
            if (m_grid.empty())
                continue;
            const Slot& found = SlotOf(Cell{cellX + dx, cellY + dy});
            for (std::int64_t index = found.first; index >= 0; index = m_nextInCell[std::size_t(index)]) {
                double px = 0.0, py = 0.0, pz = 0.0;
                m_points.GetPoint(index, &px, &py, &pz);
                const double distance = std::hypot(px - x, py - y);
                // The first point met stays when another is equally near.
                if (distance > kLandXmlLineTolerance || distance >= bestDistance)
                    continue;
                if (withHeight && std::fabs(pz - z) > kLandXmlLineTolerance)
                    continue;
                best = index;
                bestDistance = distance;
            }
        }
    return best;
}

std::int64_t KxLandXMLLineReader::MakePoint(Feature& feature, double x, double y, double z, unsigned validity)
{
    ++feature.made;
    const QString name = KxLandXMLFile::StoreName(feature.line.name + QStringLiteral("-%1").arg(feature.made));
    tag_OBJINFO info;
    if (m_types)
        m_types->ObjInfoFromString(feature.line.desc, &info, 0, 0);
    const std::int64_t index = m_points.AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), validity, x, y,
                                                 validity & 4 ? z : 0.0, &info, nullptr, -1, nullptr, 1);
    // Entered in the grid at once, so that the next vertex at this place binds to the point and
    // makes no second one.
    if (index >= 0)
        IndexPoint(index, x, y);
    return index;
}

void KxLandXMLLineReader::Append(Feature& feature, std::int64_t index)
{
    // A vertex that could not be resolved is left out without a message. Arc markers are negative
    // too and are therefore pushed straight into the list, not through here.
    if (index < 0)
        return;
    feature.line.vertices.push_back(index);
    m_points.SetUserData(index, 1, kLandXmlLineVertexSlot);
}

void KxLandXMLLineReader::Warn(KxXMLReader& reader, const QString& text)
{
    const KxXMLPos at = reader.pos();
    const QString where = kxw::Format(kxw::LoadString(KxXMLError::kFullText), at.GetLine(), at.GetColumn(), text);
    m_feedback.Note(kLandXmlLineModule, kxw::Format(kxw::LoadString(7402), m_path, where));
}

void KxLandXMLLineReader::IndexStore()
{
    if (m_indexed)
        return;
    // Set before the loop, because IndexPoint returns at once while the flag is false.
    m_indexed = true;
    const std::int64_t count = m_points.GetCount();
    // Sized for one cell per point, the most the store can need, so the loop below does not
    // rebuild the table.
    GrowGrid(std::size_t(count));
    m_nextInCell.reserve(std::size_t(count) + std::size_t(count) / 4);
    for (std::int64_t index = 0; index < count; ++index) {
        double x = 0.0, y = 0.0;
        // A point that lacks part of kPosition stays out of the grid and is not found by place.
        if ((m_points.GetPoint(index, &x, &y, nullptr) & KxPointArray::kPosition) == KxPointArray::kPosition)
            IndexPoint(index, x, y);
    }
}

void KxLandXMLLineReader::IndexPoint(std::int64_t index, double x, double y)
{
    if (!m_indexed)
        return;   // the first look-up indexes the whole store, this point with it
    const Cell cell{static_cast<std::int64_t>(std::floor(x / kLandXmlLineCell)),
                    static_cast<std::int64_t>(std::floor(y / kLandXmlLineCell))};
    if (m_nextInCell.size() <= std::size_t(index))
        m_nextInCell.resize(std::size_t(index) + 1, -1);
    // Has to come before SlotOf, as growing replaces the table and would leave a reference into
    // the old one. With 16 slots and 8 in use, 2 * 9 = 18 exceeds 16 and the table goes to 32.
    if (2 * (m_gridUsed + 1) > m_grid.size())
        GrowGrid(m_gridUsed + 1);
    Slot& slot = SlotOf(cell);
    if (slot.first < 0) {
        slot = Slot{cell, index, index};
        ++m_gridUsed;
        return;
    }
    m_nextInCell[std::size_t(slot.last)] = index;
    slot.last = index;
}

KxLandXMLLineReader::Slot& KxLandXMLLineReader::SlotOf(const Cell& cell)
{
    // The mask stands for a modulo and needs a table size that is a power of two, not zero. The
    // probe ends because at least half of the slots are free.
    const std::size_t mask = m_grid.size() - 1;
    for (std::size_t at = CellHash()(cell) & mask;; at = (at + 1) & mask) {
        Slot& slot = m_grid[at];
        if (slot.first < 0 || slot.cell == cell)
            return slot;
    }
}

void KxLandXMLLineReader::GrowGrid(std::size_t cells)
{
    std::size_t size = 16;
    while (size < 2 * cells)
        size *= 2;
    if (size <= m_grid.size())
        return;
    std::vector<Slot> old(size);
    // From here m_grid is the new, empty table and old the filled one. The slots are placed anew
    // because the mask has changed; the chains in m_nextInCell go by point index and stay as they
    // are.
    old.swap(m_grid);
    for (const Slot& slot : old)
        if (slot.first >= 0)
            SlotOf(slot.cell) = slot;
}
