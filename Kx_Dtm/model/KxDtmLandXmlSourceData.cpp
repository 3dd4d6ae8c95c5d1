/*
 * Carries the breaklines and boundaries of a LandXML surface over to an existing terrain model,
 * mainly by changing the info bits of its lines. Source vertices are first turned into model point
 * numbers (from 1, with 0 for none), and the later steps work on those numbers and the lines
 * between them. A boundary becomes a closed ring that is forced, marked and then used to classify
 * the lines, in that order, because marking looks up lines that forcing may have to create.
 */
#include "model/KxDtmLandXmlSourceData.h"

#include "model/KxDtmBase.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"

#include <cmath>
#include <cstdlib>

namespace kxdtmlandxmlsourcedata
{
const QString kModule = QStringLiteral("DtmBase");
/// The distance (m) within which a source point names a model point.
constexpr double kSourcePointTolerance = 0.001;
/// The distance (m) from a boundary side within which a model point lies on it.
constexpr double kOnSideTolerance = 5e-4;
/// The tolerances (m) of the classification of points and lines against a ring.
constexpr double kRingPointTolerance = 1e-4;
constexpr double kRingLineTolerance = 1e-6;
/// Class of a point or line inside a ring (GetAllPosToRing, GetLinePosToRing).
constexpr std::int64_t kInsideRing = 2;
constexpr std::int64_t kOutsideRing = 1;

void RegisterStringsDtmLandXmlSourceData(kxw::ResourceRegistry& registry)
{
    // The %Id takes the 64-bit boundary number that Build passes to Format, so text and argument
    // must change together.
    registry.AddString(QStringLiteral(KXW_MODULE_NAME), KxDtmLandXmlSourceData::kBoundaryMissesPoints,
                       QString::fromUtf8("Die Grenzlinie %Id kann nicht eingebaut werden, da in der Vermaschung "
                                         "Stützpunkte fehlen."));
}
} // namespace kxdtmlandxmlsourcedata

KXW_REGISTER_RESOURCES(KxDtmLandXmlSourceData)
{
    kxdtmlandxmlsourcedata::RegisterStringsDtmLandXmlSourceData(r);
}

KxDtmLandXmlSourceData::KxDtmLandXmlSourceData(KxDtmBase& model, KxFeedback& feedback)
    : m_model(model), m_feedback(feedback)
{
}

std::int64_t KxDtmLandXmlSourceData::PointOf(const KxDtmLandXmlVertex& vertex) const
{
    using namespace kxdtmlandxmlsourcedata;
    // The model's index counts from 0 and is negative for no hit; the result counts from 1, which
    // leaves 0 free for "none".
    const std::int64_t index = m_model.GetNearestPoint(vertex.x, vertex.y, kSourcePointTolerance);
    if (index < 0)
        return 0;
    if (vertex.hasHeight) {
        double x = 0.0, y = 0.0, z = 0.0;
        m_model.GetPoint(index, &x, &y, &z, nullptr, nullptr);
        // Only the nearest point in plan is tested: with a model height of 100.000 a vertex at
        // 100.002 gets 0, and no other point is tried.
        if (std::abs(z - vertex.z) > kSourcePointTolerance)
            return 0;
    }
    return index + 1;
}

void KxDtmLandXmlSourceData::ApplyBreaklines(const std::vector<KxDtmLandXmlLine>& breaklines)
{
    // Flat pairs of line number (from 1) and complete new info value, the form in which this class
    // hands its changes to ApplyInfoChanges.
    std::vector<std::int64_t> changes;
    for (const KxDtmLandXmlLine& breakline : breaklines) {
        std::int64_t before = 0;
        for (const KxDtmLandXmlVertex& vertex : breakline) {
            const std::int64_t here = PointOf(vertex);
            const std::int64_t line = before > 0 && here > 0 && before != here ? m_model.GetLineIndex(before, here) : 0;
            if (line > 0)
                changes.insert(changes.end(), {line, m_model.GetLineInfo(line) | KxDtmCore::kBreakLine});
            before = here;
        }
    }
    m_model.ApplyInfoChanges(changes, nullptr);
}

void KxDtmLandXmlSourceData::ApplyBoundaries(const std::vector<KxDtmLandXmlLine>& outer,
                                             const std::vector<KxDtmLandXmlLine>& holes)
{
    // With holes alone the borders already in the model stay.
    if (!outer.empty())
        m_model.RemoveAllBorders(nullptr, 0);
    bool anyOuter = false;
    // The first outer boundary that gets built counts as the first, not the first in the list. If
    // outer[0] is left out, outer[1] must still hide everything outside itself; as a further one
    // it would only clear outside bits. Outer boundaries are numbered from 1 for the message,
    // holes carry 0.
    for (std::size_t k = 0; k < outer.size(); ++k)
        if (Build(outer[k], anyOuter ? Area::FurtherOuter : Area::FirstOuter, static_cast<std::int64_t>(k) + 1))
            anyOuter = true;
    for (const KxDtmLandXmlLine& hole : holes)
        Build(hole, Area::Hole, 0);
    m_model.InvalidateTriangleNumbers();
}

bool KxDtmLandXmlSourceData::RingOf(const KxDtmLandXmlLine& boundary, std::vector<std::int64_t>& ring) const
{
    for (const KxDtmLandXmlVertex& vertex : boundary) {
        const std::int64_t number = PointOf(vertex);
        if (number == 0)
            return false;
        // Neighbouring vertices may name the same point; 4, 4, 7, 9 becomes 4, 7, 9, so that no
        // side joins a point to itself.
        if (ring.empty() || ring.back() != number)
            ring.push_back(number);
    }
    // Closes an open boundary (4, 7, 9 becomes 4, 7, 9, 4) and leaves one that already ends at its
    // start alone. An empty boundary stays an empty ring, which Build turns away by its size.
    if (!ring.empty() && ring.back() != ring.front())
        ring.push_back(ring.front());
    return true;
}

bool KxDtmLandXmlSourceData::Build(const KxDtmLandXmlLine& boundary, Area area, std::int64_t number)
{
    using namespace kxdtmlandxmlsourcedata;
    std::vector<std::int64_t> ring;
    if (!RingOf(boundary, ring)) {
        m_feedback.Note(kModule, kxw::Format(kxw::LoadString(kBoundaryMissesPoints), number));
        return false;
    }
    // A ring of fewer than three distinct points encloses nothing.
    if (ring.size() < 4)
        return false;
    // A side that runs through model points is forced piece by piece from one to the next.
    m_model.InsertPointsOnPath(ring, kOnSideTolerance);
    ForceRing(ring);
    MarkRing(ring, area);
    HideAgainst(ring, area);
    return true;
}

void KxDtmLandXmlSourceData::ForceRing(const std::vector<std::int64_t>& ring)
{
    int bordersRemoved = 0;
    // Sides that are model lines already are passed over; a result other than 1 ends the work, and
    // the sides forced before it stay.
    for (std::size_t k = 1; k < ring.size(); ++k)
        if (!m_model.GetLineIndex(ring[k - 1], ring[k]) &&
            m_model.TriangulateLine(ring[k - 1], ring[k], nullptr, 1, &bordersRemoved, m_feedback) != 1)
            return;
}

void KxDtmLandXmlSourceData::MarkRing(const std::vector<std::int64_t>& ring, Area area)
{
    const std::int64_t bit = area == Area::Hole ? KxDtmCore::kHoleBorder : KxDtmCore::kOuterBorder;
    // Collected first and applied after the last side, so the early return leaves the info of all
    // lines as it was.
    std::vector<std::int64_t> changes;
    for (std::size_t k = 1; k < ring.size(); ++k) {
        const std::int64_t line = m_model.GetLineIndex(ring[k - 1], ring[k]);
        if (line <= 0)
            return;
        const std::int64_t info = m_model.GetLineInfo(line) | bit;
        changes.insert(changes.end(), {line, area == Area::Hole ? info : info & ~KxDtmCore::kHidden});
    }
    m_model.ApplyInfoChanges(changes, nullptr);
}

// Called for outer rings only, before HideAgainst reads the line table, so that the table read
// there is the one left after the holes are gone.
void KxDtmLandXmlSourceData::DropHolesInside(const std::vector<std::int64_t>& ring)
{
    using namespace kxdtmlandxmlsourcedata;
    const auto count = static_cast<std::int64_t>(ring.size());
    std::vector<KxDtmPoint> hole;
    for (std::int64_t line = 1; line <= m_model.GetLineCount(); ++line) {
        if (!(m_model.GetLineInfo(line) & KxDtmCore::kHoleBorder))
            continue;
        hole.clear();
        m_model.GetBorder(hole, line, 0);
        const bool closed = hole.size() >= 4 && hole.front() == hole.back();
        // The hole's first side stands for the whole hole; its other sides are not tested against
        // the ring.
        if (closed && m_model.GetLinePosToRing(ring.data(), count, hole[0].index, hole[1].index, kRingLineTolerance) ==
                          kInsideRing)
            m_model.RemoveHole(line - 1, nullptr);
    }
}

void KxDtmLandXmlSourceData::HideAgainst(const std::vector<std::int64_t>& ring, Area area)
{
    using namespace kxdtmlandxmlsourcedata;
    const auto count = static_cast<std::int64_t>(ring.size());
    if (area != Area::Hole)
        DropHolesInside(ring);
    // Indexed by point number less 1. A class of 0 means on the ring, which is why placeOf can use
    // a nonzero value directly as its answer.
    std::vector<std::int64_t> classes(static_cast<std::size_t>(m_model.GetPointCount(0)));
    if (m_model.GetAllPosToRing(classes.data(), ring.data(), count, kRingPointTolerance) != 0)
        return;
    // A line lies where its first point lies when that is off the ring, else where its second point lies, else
    // where the line itself lies.
    const auto placeOf = [&](const std::int64_t* row) -> std::int64_t {
        if (const std::int64_t first = classes[static_cast<std::size_t>(row[0] - 1)])
            return first;
        if (const std::int64_t second = classes[static_cast<std::size_t>(row[1] - 1)])
            return second;
        // Both ends lie on the ring here, as with a side of the ring or a chord across it, so only
        // the line itself can tell; the sign of the class is dropped.
        return std::abs(m_model.GetLinePosToRing(ring.data(), count, row[0], row[1], kRingLineTolerance));
    };
    std::vector<std::int64_t> changes;
    std::int64_t rows = 0;
    const std::int64_t* table = m_model.GetLineTable(&rows);
    for (std::int64_t r = 0; r < rows; ++r) {
        // A row has five entries: the two point numbers, the third points of the triangles on
        // either side, and the info bits.
        const std::int64_t* row = table + 5 * r;
        const std::int64_t place = placeOf(row);
        std::int64_t info = row[4];
        if (area == Area::Hole && place == kInsideRing)
            info |= KxDtmCore::kInHole;
        else if (area == Area::FirstOuter && place == kOutsideRing)
            info = (info | KxDtmCore::kOutside) & ~KxDtmCore::kOuterBorder;
        else if (area == Area::FurtherOuter && place == kInsideRing)
            info &= ~KxDtmCore::kOutside;
        // Unchanged lines are left out, and the table is only read during the loop; the changes go
        // in after it.
        if (info != row[4])
            changes.insert(changes.end(), {r + 1, info});
    }
    m_model.ApplyInfoChanges(changes, nullptr);
}
