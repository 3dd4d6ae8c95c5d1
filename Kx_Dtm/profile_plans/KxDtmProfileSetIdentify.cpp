// KxDtmProfileSet: mapping a drawn element of the plan's sheet back to the plan profile, point or Elling line it
// shows, and the inventory of horizons and Elling positions over the plan's profiles.
//
// A profile point lies on the sheet where the sheet's transformation puts (station, elevation) in longitudinal
// plans and (offset, elevation) in cross-section plans, mirrored as the plan reads its points; a drawn vertex and a
// point match within 0.01 sheet units. A horizon line is matched by one walk of the line's points with the
// element's vertices in line order: each vertex resumes at the point that matched the vertex before it.

#include "profile_plans/KxDtmProfileSet.h"

#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "api/KxSheetFace.h"
#include "drawing/KxDrawAttributes.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxDrawRecords.h"
#include "files/KxData.h"
#include "geometry/KxLine.h"
#include "geometry/KxPoint.h"
#include "objects/KxLayer.h"
#include "objects/KxObjectTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace kxdtmprofilesetidentify
{
/// A drawn vertex and a profile point this near (sheet units) are one.
constexpr double kMatch = 0.01;
/// The score a candidate must beat.
constexpr std::int64_t kNoScore = 1000000;
/// The elevation flag of a profile point.
constexpr unsigned kElevation = 4;
/// Four doubles per vertex of a drawn line, x and y first.
constexpr std::int64_t kVertexSlots = 4;
constexpr int kLastLine = 99;

QString LayerNameOf(const tagDRAWDESC* element)
{
    return element && element->pLayer ? element->pLayer->GetName() : QString();
}

/// The element's vertices (four doubles each) and their count; null without any.
const double* VerticesOf(tagDRAWDESC* element, std::int64_t& count)
{
    double* data = nullptr;
    KxDrawRecords::GetPointersOfElement(element, &data);
    count = data ? KxDrawRecords::GetVertexCount(element, false) : 0;
    return data;
}

/// The vertices of an Elling line's element: an area that its drawing closed with a vertex on its first one has
/// that vertex left out, so that it counts as many vertices as the line has points.
const double* EllingVerticesOf(tagDRAWDESC* element, std::int64_t& count)
{
    const double* data = VerticesOf(element, count);
    if (!data || element->nType != kDrawArea || count < 3) return data;
    const double* last = data + kVertexSlots * (count - 1);
    if (std::hypot(last[0] - data[0], last[1] - data[1]) < kMatch * 1e-3) --count;
    return data;
}

bool Near(const KxPoint& a, double x, double y)
{
    // The distance is at least either difference: a point that far along either axis is not measured.
    const double dx = a.x - x;
    const double dy = a.y - y;
    if (std::fabs(dx) >= kMatch || std::fabs(dy) >= kMatch) return false;
    return std::hypot(dx, dy) < kMatch;
}

/// Whether the vertex lies within the tolerance of the segment from a to b (its foot on the segment).
bool NearSegment(const KxPoint& a, const KxPoint& b, double x, double y)
{
    // A vertex whose foot lies on the segment is no farther from it than from the segment's box; one twice the
    // tolerance outside the box is not measured.
    constexpr double outside = 2.0 * kMatch;
    if (x < std::min(a.x, b.x) - outside || x > std::max(a.x, b.x) + outside || y < std::min(a.y, b.y) - outside ||
        y > std::max(a.y, b.y) + outside)
        return false;
    const KxPoint frame = KxLine(a, b).OffsetPoint(x, y, 0);
    return frame.Valid() && std::fabs(frame.x) < kMatch;
}

/// Where the sheet puts a profile point of the abscissa and elevation.
KxPoint OnSheet(const KxDrawBase& sheet, double abscissa, double elevation)
{
    KxPoint position;
    sheet.UtmToPlan(abscissa, elevation, &position.x, &position.y);
    return position;
}

/// The points of one horizon of a profile where the sheet puts them, read one after the other in the profile's
/// order; each vertex of a line resumes the walk at the point the vertex before it matched, so a point is placed
/// once. Only the point's place is read: its name and object are not copied.
class HorizonCursor
{
public:
    HorizonCursor(const KxDrawBase& sheet, const KxProfile& profile, int horizon, int mirror, bool crossSection)
        : m_sheet(sheet), m_profile(profile), m_total(profile.GetPointCount()), m_horizon(horizon), m_mirror(mirror),
          m_crossSection(crossSection)
    {}

    /// Moves to the horizon's next point; false past its last.
    bool Next()
    {
        for (; m_next < m_total; ++m_next) {
            double offset = 0.0, station = 0.0, elevation = 0.0;
            const unsigned flags =
                m_profile.GetPoint(m_next, &offset, &station, &elevation, nullptr, nullptr, m_mirror);
            if (!(flags & kElevation) || m_profile.GetPointHorizon(m_next) != m_horizon) continue;
            m_previous = m_point;
            m_point = OnSheet(m_sheet, m_crossSection ? offset : station, elevation);
            ++m_next;
            ++m_index;
            return true;
        }
        return false;
    }

    const KxPoint& Point() const { return m_point; }
    /// The point before; only when Index() > 0.
    const KxPoint& Previous() const { return m_previous; }
    /// The point's place among the horizon's points, from 0.
    std::int64_t Index() const { return m_index; }

private:
    const KxDrawBase& m_sheet;
    const KxProfile& m_profile;
    const std::int64_t m_total;
    const int m_horizon;
    const int m_mirror;
    const bool m_crossSection;
    std::int64_t m_next = 0;
    std::int64_t m_index = -1;
    KxPoint m_point, m_previous;
};
} // namespace kxdtmprofilesetidentify

KxPoint KxDtmProfileSet::SheetPosition(const KxDrawBase& sheet, const PTPROF& point) const
{
    return kxdtmprofilesetidentify::OnSheet(sheet, m_type == kTypeCrossSection ? point.offset : point.station,
                                            point.elevation);
}

bool KxDtmProfileSet::PassesLayerTest(const KxProfile& profile, const QString& layerName) const
{
    const KxProject* project = profile.GetBase();
    if (!project) return true;
    return KxData::CompareKeys(layerName, KxLayer::MakeDxfName(project->GetName(0)), 1) == 0;
}

std::int64_t KxDtmProfileSet::HorizonScore(KxDrawBase& sheet, KxProfile& profile, int horizon,
                                           const double* vertices, std::int64_t count) const
{
    using namespace kxdtmprofilesetidentify;
    if (count <= 0) return -1;
    HorizonCursor line(sheet, profile, horizon, m_mirror, m_type == kTypeCrossSection);
    // A profile without a point of the horizon matches no vertex.
    if (!line.Next()) return -1;
    for (std::int64_t v = 0; v < count; ++v) {
        const double x = vertices[kVertexSlots * v];
        const double y = vertices[kVertexSlots * v + 1];
        while (!Near(line.Point(), x, y) && !(line.Index() > 0 && NearSegment(line.Previous(), line.Point(), x, y)))
            // A vertex without match leaves the profile without candidacy: the walk ends here.
            if (!line.Next()) return -1;
    }
    // The points passed beyond one per vertex, either way: a line with fewer points than the element's vertices
    // matches them on its segments and must not win over the line that has a point at every vertex.
    return std::llabs(line.Index() - (count - 1));
}

KxProfile* KxDtmProfileSet::IdentifyHorizon(KxDrawSheet* sheet, tagDRAWDESC* element)
{
    using namespace kxdtmprofilesetidentify;
    if (!sheet || !element || element->nType != kDrawPolyline) return nullptr;
    const int horizon = KxDrawRecords::GetHZCode(element);
    if (horizon < 0) return nullptr;
    std::int64_t count = 0;
    const double* vertices = VerticesOf(element, count);
    if (!vertices) return nullptr;
    const QString layerName = LayerNameOf(element);
    KxDrawBase& base = SheetFaceOf(sheet)->SheetElements();
    KxProfile* best = nullptr;
    std::int64_t bestScore = kNoScore;
    for (KxProfile* profile : m_profiles) {
        if (profile->HasHorizon(horizon) != 1) continue;
        const std::int64_t score = HorizonScore(base, *profile, horizon, vertices, count);
        if (score < 0 || score >= bestScore) continue;
        if (horizon == 0 && !PassesLayerTest(*profile, layerName)) continue;
        best = profile;
        bestScore = score;
        // A point at every vertex and none between: no later profile can score lower, and a tie keeps the first.
        if (bestScore == 0) break;
    }
    return best;
}

KxProfile* KxDtmProfileSet::IdentifyPoint(KxDrawSheet* sheet, tagDRAWDESC* element, int* index, int* code, int* line)
{
    using namespace kxdtmprofilesetidentify;
    if (!sheet || !element || element->nType != kDrawSymbol) return nullptr;
    const QString symbolCode = KxDrawAttributes::GetSymbolCode(element);
    const int horizon = KxObjectTypes::GetHorizon(symbolCode);
    const int position = KxObjectTypes::GetEllingPos(symbolCode);
    if (code && horizon >= 0) *code = horizon;
    else if (code && position > 0) *code = -position;
    if (horizon < 0 && position <= 0) return nullptr;
    std::int64_t count = 0;
    const double* vertices = VerticesOf(element, count);
    if (!vertices || count < 1) return nullptr;
    const double x = vertices[0];
    const double y = vertices[1];
    const QString layerName = LayerNameOf(element);
    KxDrawBase& base = SheetFaceOf(sheet)->SheetElements();
    KxProfile* best = nullptr;
    double bestDistance = kMatch;
    for (KxProfile* profile : m_profiles) {
        if (horizon == 0 && !PassesLayerTest(*profile, layerName)) continue;
        for (std::int64_t i = 0; i < profile->GetPointCount(); ++i) {
            PTPROF point;
            profile->GetPoint(i, point, m_mirror);
            if (!(point.flags & kElevation)) continue;
            int pointLine = 0;
            if (horizon >= 0 ? profile->GetPointHorizon(i) != horizon
                             : KxObjectTypes::GetEllingPos(point.objInfo, &pointLine, nullptr) != position)
                continue;
            const KxPoint at = SheetPosition(base, point);
            const double distance = std::hypot(at.x - x, at.y - y);
            if (distance >= bestDistance) continue;
            bestDistance = distance;
            best = profile;
            if (index) *index = static_cast<int>(i);
            if (line && horizon < 0) *line = pointLine;
        }
    }
    return best;
}

bool KxDtmProfileSet::EllingLineMatches(const KxDrawBase& sheet, const std::vector<PTPROF>& line,
                                        const double* vertices, std::int64_t count) const
{
    using namespace kxdtmprofilesetidentify;
    if (static_cast<std::int64_t>(line.size()) != count) return false;
    for (std::int64_t v = 0; v < count; ++v) {
        const KxPoint at = SheetPosition(sheet, line[static_cast<std::size_t>(v)]);
        if (!Near(at, vertices[kVertexSlots * v], vertices[kVertexSlots * v + 1])) return false;
    }
    return true;
}

KxProfile* KxDtmProfileSet::IdentifyElling(KxDrawSheet* sheet, tagDRAWDESC* element, int* line)
{
    using namespace kxdtmprofilesetidentify;
    if (line) *line = 0;
    if (!sheet || !element || !KxDrawDesc::IsLine(element->nType)) return nullptr;
    const int position = KxDrawRecords::GetEPCode(element);
    if (position <= 0) return nullptr;
    std::int64_t count = 0;
    const double* vertices = EllingVerticesOf(element, count);
    const KxDrawBase& base = SheetFaceOf(sheet)->SheetElements();
    std::vector<PTPROF> points;
    for (KxProfile* profile : m_profiles) {
        if (profile->HasEllingPos(position, 0) != 1) continue;
        points.clear();
        int lastPosition = -1;
        int lastLine = -1;
        const std::int64_t total = profile->GetPointCount();
        for (std::int64_t place = 0; place <= total; ++place) {
            int number = 0;
            int pointPosition = -1;
            PTPROF point;
            if (place < total) {
                const std::int64_t i = profile->GetEllingIndex(place);
                pointPosition = profile->GetPointEllingPos(i, &number, nullptr);
                if (pointPosition < 0) continue;
                profile->GetPoint(i, point, m_mirror);
                if (!(point.flags & kElevation)) continue;
            }
            const bool ends = place == total || pointPosition != lastPosition || number != lastLine;
            if (ends && lastPosition == position &&
                (count == 0 || EllingLineMatches(base, points, vertices, count))) {
                if (line) *line = lastLine;
                return profile;
            }
            if (ends) points.clear();
            lastPosition = pointPosition;
            lastLine = number;
            if (place < total && pointPosition == position) points.push_back(point);
        }
    }
    return nullptr;
}

void KxDtmProfileSet::GetHorizons(int counts[100]) const
{
    for (int i = 0; i <= kxdtmprofilesetidentify::kLastLine; ++i) counts[i] = 0;
    for (const KxProfile* profile : m_profiles) profile->GetHorizons(counts, 0);
}

void KxDtmProfileSet::GetEllingPos(int counts[100]) const
{
    for (int i = 0; i <= kxdtmprofilesetidentify::kLastLine; ++i) counts[i] = 0;
    for (const KxProfile* profile : m_profiles) profile->GetEllingPositions(counts, 0, nullptr, 0);
}

int KxDtmProfileSet::CountHorizons(const int counts[100])
{
    int used = 0;
    for (int i = 0; i <= kxdtmprofilesetidentify::kLastLine; ++i) used += counts[i] != 0 ? 1 : 0;
    return used;
}

int KxDtmProfileSet::CountEllingPositions(const int counts[100])
{
    int used = 0;
    for (int i = 1; i <= kxdtmprofilesetidentify::kLastLine; ++i) used += counts[i] != 0 ? 1 : 0;
    return used;
}
