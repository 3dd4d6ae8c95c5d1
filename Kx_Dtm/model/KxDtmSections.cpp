// KxDtmSections: cross sections and long profiles from the terrain model.
//
// The cross section through (x0, y0) runs along the alignment's right normal: the point at offset o is
// (x0 + o cos b, y0 - o sin b). A model line P1-P2 meets it where, with A = (y1 - y2) cos b + (x1 - x2) sin b,
// the line parameter is t = ((y1 - y0) cos b + (x1 - x0) sin b) / A and the offset
// o = ((x1 - x0)(y1 - y2) - (y1 - y0)(x1 - x2)) / A; |A| <= 1e-6 is a line parallel to the cut.

#include "model/KxDtmSections.h"

#include "api/KxProfile.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "geometry/KxRect.h"
#include "model/KxDtmBase.h"
#include "model/KxDtmLineWalk.h"
#include "utilities/KxFeedback.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace
{
constexpr double kSectionParallel = 1e-6;
constexpr double kSectionUnlimited = 1e20;
constexpr double kProfileUnlimited = 1e100;
constexpr double kSectionBorderWidening = 0.001;
constexpr double kSectionHeightTolerance = 0.001;
constexpr unsigned kSectionValidity = 7;
/// Above the margin (m) by which the alignment widens a segment's box to find the elements it may cross.
constexpr double kProfileLineMargin = 0.1;
/// The sagitta (m) of the element extents the alignment searches by.
constexpr double kProfileExtentTolerance = 0.01;
/// Corners nearer than this (m) to a straight's parallel count as lying on it, and the walk along it runs this much
/// beyond its ends: far above the rounding of the cut of a line with the straight, so that no line the cut takes is
/// missed.
constexpr double kProfileWalkMargin = 1e-6;
/// The station distance (m) beyond an element's ends within which its cut with a line may still fall.
constexpr double kProfileStationReach = 0.01;
/// The distance (m) from every side of its triangle that a position keeps when the triangle is taken as the one that
/// holds it: ten times the least tolerance of the model's search for the element at a position.
constexpr double kProfileHeldClear = 1e-5;
/// Bits of an offer's rank for the crossings of one line, and the ranks of the given stations, after all crossings.
constexpr unsigned kProfileCrossingBits = 8;
/// Bits of a line's rank for the straight it is cut with, below those of its row; the rows and straights they
/// allow for, so that every line's rank with its crossings stays below those of the stations.
constexpr unsigned kProfileStraightBits = 22;
constexpr std::int64_t kProfileStraights = std::int64_t(1) << kProfileStraightBits;
constexpr std::int64_t kProfileRows = std::int64_t(1) << (62 - kProfileCrossingBits - kProfileStraightBits);
constexpr std::uint64_t kProfileStationRanks = std::uint64_t(1) << 62;
/// The least station length (m) of a piece of an element in its cut with a line.
constexpr double kProfileShortestPiece = 0.001;

QString SectionPointName()
{
    return QString(16, u' ');
}

/// The points of a long profile as they are offered: a place within the tolerance of one taken before (of smaller
/// rank) gets none. The offers are decided at the end. Sorted by station they fall into runs whose neighbours lie
/// within twice the tolerance of each other; as only offers within the tolerance of each other decide about each
/// other, each run is decided on its own, in the order of rank, and most runs are a single offer.
class LongProfilePoints
{
public:
    explicit LongProfilePoints(double tolerance) : m_tolerance(tolerance) {}
    /// Offers a place; of places within the tolerance of each other the one of the smallest rank is taken first.
    void Offer(double station, double height, std::uint64_t rank) { m_offers.push_back({station, height, rank}); }
    void Clear() { m_offers.clear(); }
    /// The points taken, in the order the profile keeps them: by station, an equal station after the earlier one.
    std::vector<PTPROF> Records(double offset, const tag_OBJINFO* info, double shift)
    {
        const std::vector<Offered> taken = Taken();
        const QString name = SectionPointName();
        std::vector<PTPROF> records(taken.size());
        for (std::size_t k = 0; k < taken.size(); ++k) {
            records[k].name = name;
            records[k].offset = offset;
            records[k].station = taken[k].station;
            records[k].elevation = taken[k].height + shift;
            records[k].flags = kSectionValidity;
            if (info) records[k].objInfo = *info;
        }
        return records;
    }

private:
    struct Offered
    {
        double station;
        double height;
        std::uint64_t order;
    };
    /// By station, an equal station by order (a type of its own, so that the sorts compare inline).
    struct ByStation
    {
        bool operator()(const Offered& a, const Offered& b) const
        {
            return a.station < b.station || (a.station == b.station && a.order < b.order);
        }
    };
    /// Sorts offers that come mostly in order: by insertion while that moves them little, else by std::sort (the
    /// orders are distinct, so both give the same sequence).
    static void SortMostlySorted(std::vector<Offered>::iterator begin, std::vector<Offered>::iterator end)
    {
        const ByStation less;
        const auto size = end - begin;
        std::ptrdiff_t budget = 8 * size;
        for (auto next = begin; next != end; ++next) {
            if (next == begin || !less(*next, *(next - 1)))
                continue;
            const Offered offer = *next;
            auto place = next;
            for (; place != begin && less(offer, *(place - 1)) && budget > 0; --place, --budget)
                *place = *(place - 1);
            *place = offer;
            if (budget == 0) {
                std::sort(begin, end, less);
                return;
            }
        }
    }
    /// The offers taken, sorted by station. The crossings come along the alignment and the given stations after
    /// them in their order, so the two parts are sorted each on its own and merged (which sorts any offers).
    std::vector<Offered> Taken()
    {
        std::vector<Offered>& sorted = m_offers;
        const auto stations = std::find_if(sorted.begin(), sorted.end(), [](const Offered& offer) {
            return offer.order >= kProfileStationRanks;
        });
        SortMostlySorted(sorted.begin(), stations);
        SortMostlySorted(stations, sorted.end());
        std::inplace_merge(sorted.begin(), stations, sorted.end(), ByStation());
        std::vector<Offered> taken;
        taken.reserve(sorted.size());
        for (std::size_t begin = 0; begin < sorted.size();) {
            std::size_t end = begin + 1;
            while (end < sorted.size() && !(sorted[end].station - sorted[end - 1].station > 2.0 * m_tolerance))
                ++end;
            if (end - begin == 1)
                taken.push_back(sorted[begin]);
            else
                DecideRun(sorted.begin() + static_cast<std::ptrdiff_t>(begin),
                          sorted.begin() + static_cast<std::ptrdiff_t>(end), taken);
            begin = end;
        }
        return taken;
    }
    /// Takes the offers of a run in the order of rank, each unless one taken before lies within the
    /// tolerance, and appends them by station.
    void DecideRun(std::vector<Offered>::const_iterator begin, std::vector<Offered>::const_iterator end,
                   std::vector<Offered>& taken) const
    {
        std::vector<Offered> run(begin, end);
        std::sort(run.begin(), run.end(), [](const Offered& a, const Offered& b) { return a.order < b.order; });
        std::multiset<double> stations;
        std::vector<Offered> kept;
        for (const Offered& offer : run) {
            const auto near = stations.lower_bound(offer.station - m_tolerance);
            if (near != stations.end() && *near <= offer.station + m_tolerance) continue;
            stations.insert(offer.station);
            kept.push_back(offer);
        }
        std::sort(kept.begin(), kept.end(), ByStation());
        taken.insert(taken.end(), kept.begin(), kept.end());
    }

    double m_tolerance;
    std::vector<Offered> m_offers;
};

/// Whether the alignment's result places the position (off the alignment only when extrapolation is allowed).
bool SectionPlaced(int result, bool extrapolate)
{
    return result >= 0 || result == KxAxis::kKink ||
           (extrapolate && (result == KxAxis::kBeforeStart || result == KxAxis::kBeyondEnd));
}
} // namespace

bool KxDtmSections::IsChosen(std::int64_t info, const KxDtmSectionLines& lines)
{
    if ((info & KxDtmCore::kHidden) && lines.hidden)
        return false;
    if ((info & KxDtmCore::kOuterBorder) && lines.kinds[0])
        return true;
    if ((info & KxDtmCore::kHoleBorder) && lines.kinds[1])
        return true;
    if ((info & KxDtmCore::kBreakLine) && lines.kinds[2])
        return true;
    const std::int64_t special = KxDtmCore::kBreakLine | KxDtmCore::kHoleBorder | KxDtmCore::kOuterBorder;
    return !(info & special) && lines.kinds[3];
}

bool KxDtmSections::Progress(int half, double fraction)
{
    return m_feedback.Progress(m_start + m_span * 0.5 * (half + fraction));
}

template <class Visit>
KxDtmSections::ScanEnd KxDtmSections::ForChosenLines(const KxRect& rect, const KxDtmSectionLines& lines, Visit visit,
                                                     const std::vector<std::int64_t>* rows)
{
    std::int64_t low = 0, high = 0;
    m_model.GetPointRange(rect, &low, &high);
    // Points on the rectangle's left or right edge all belong to the range, not only the last (first) of them.
    const std::int64_t points = m_model.GetPointCount(0);
    while (low > 0 && m_model.GetPoint(low - 1).x >= rect.left)
        --low;
    while (high + 1 < points && m_model.GetPoint(high + 1).x <= rect.right)
        ++high;
    std::int64_t count = 0;
    const std::int64_t* table = m_model.GetLineTable(&count);
    const std::int64_t steps = rows ? static_cast<std::int64_t>(rows->size()) : count;
    for (std::int64_t step = 0; step < steps; ++step) {
        const std::int64_t row = rows ? (*rows)[static_cast<std::size_t>(step)] : step;
        if (step % 1000 == 0 && !Progress(0, static_cast<double>(step) / static_cast<double>(steps)))
            return kScanStopped;
        const std::int64_t* line = table + 5 * row;
        if (line[0] - 1 > high) {
            if (rows)
                continue;
            break;
        }
        if (line[1] - 1 < low || !IsChosen(line[4], lines))
            continue;
        double p1[3], p2[3];
        m_model.GetPoint(line[0] - 1, &p1[0], &p1[1], &p1[2], nullptr, nullptr);
        m_model.GetPoint(line[1] - 1, &p2[0], &p2[1], &p2[2], nullptr, nullptr);
        if (!rect.IsOverlappedBy(KxRect(p1[0], p1[1], p2[0], p2[1])))
            continue;
        const ScanEnd end = visit(p1, p2, step);
        if (end != kScanDone)
            return end;
    }
    return Progress(0, 1.0) ? kScanDone : kScanStopped;
}

bool KxDtmSections::HeightAt(double x, double y, int hidden, double* z)
{
    const int found = m_model.InterpolateElevation(x, y, z, kSectionHeightTolerance);
    return found == 0 || (found == 1 && !hidden);
}

// A position held clear of its triangle's sides is one that the model's own search finds in that triangle and in
// no other element at its least tolerance, so the triangle is handed over instead of searched for.
bool KxDtmSections::HeightAlong(const KxDtmLineWalk& walk, const Walked& walked, double station, double x, double y,
                                int hidden, double* z)
{
    std::int64_t tri[3] = {0, 0, 0};
    if (!TriangleAlong(walk, walked, station, KxPoint(x, y), tri)) {
        // The search then starts next to the place instead of where it ended last.
        if (tri[0] > 0) m_model.SetWalkStart(tri);
        return HeightAt(x, y, hidden, z);
    }
    const int found = m_model.InterpolateElevation(x, y, z, kSectionHeightTolerance, 1.0, 0.0, 0.0, 0.0, tri);
    return found == 0 || (found == 1 && !hidden);
}

void KxDtmSections::CrossSectionRange(double x0, double y0, double sinB, double cosB,
                                      const std::vector<double>& offsets, int hidden, double range[2]) const
{
    range[0] = -kSectionUnlimited;
    range[1] = kSectionUnlimited;
    if (!offsets.empty()) {
        range[0] = offsets.front();
        range[1] = offsets.back();
        return;
    }
    if (!hidden)
        return;
    std::vector<double> crossings;
    std::int64_t count = 0;
    const std::int64_t* table = m_model.GetLineTable(&count);
    const std::int64_t borderBits = KxDtmCore::kOuterBorder | KxDtmCore::kHidden;
    for (std::int64_t row = 0; row < count; ++row) {
        const std::int64_t* line = table + 5 * row;
        if ((line[4] & borderBits) != KxDtmCore::kOuterBorder)
            continue;
        const KxPoint p1 = m_model.GetPoint(line[0] - 1), p2 = m_model.GetPoint(line[1] - 1);
        const double d = (p1.y - p2.y) * cosB + (p1.x - p2.x) * sinB;
        if (std::fabs(d) <= kSectionParallel)
            continue;
        const double t = ((p1.y - y0) * cosB + (p1.x - x0) * sinB) / d;
        if (t < 0.0 || t > 1.0)
            continue;
        const double offset = ((p1.x - x0) * (p1.y - p2.y) - (p1.y - y0) * (p1.x - p2.x)) / d;
        if (std::none_of(crossings.begin(), crossings.end(),
                         [offset](double known) { return std::fabs(known - offset) <= kSectionParallel; }))
            crossings.insert(std::upper_bound(crossings.begin(), crossings.end(), offset), offset);
    }
    if (crossings.size() < 3)
        return;
    std::size_t best = 0;
    for (std::size_t k = 2; k + 1 < crossings.size(); k += 2) {
        if (std::fabs(crossings[k] + crossings[k + 1]) < std::fabs(crossings[best] + crossings[best + 1]))
            best = k;
    }
    range[0] = crossings[best] - kSectionBorderWidening;
    range[1] = crossings[best + 1] + kSectionBorderWidening;
}

std::unique_ptr<KxProfile> KxDtmSections::CrossSection(KxAxes* axes, const KxAxis& axis, double station,
                                                       double profileStation, const std::vector<double>& offsets,
                                                       const KxDtmSectionLines& lines,
                                                       const KxDtmSectionPoints& points)
{
    auto profile = std::make_unique<KxProfile>(axes, axis.GetName(), KxProfile::kCrossSection, profileStation);
    double x0 = 0.0, y0 = 0.0, direction[4] = {0.0, 0.0, 0.0, 0.0};
    if (!SectionPlaced(axis.GetPosition(station, 0.0, &x0, &y0, direction, points.mode), points.mode != 0))
        return nullptr;
    const double sinB = direction[0], cosB = direction[1];
    double range[2];
    CrossSectionRange(x0, y0, sinB, cosB, offsets, lines.hidden, range);
    KxRect cut;
    cut.AddPoint(x0 + range[0] * cosB, y0 - range[0] * sinB, 1);
    cut.AddPoint(x0 + range[1] * cosB, y0 - range[1] * sinB, 1);
    const auto addPoint = [&](double offset, double height) {
        return profile->AddPoint(SectionPointName(), offset, profileStation, height + points.shift, points.info,
                                 kSectionValidity) >= 0;
    };
    const ScanEnd end = ForChosenLines(cut, lines, [&](const double p1[3], const double p2[3], std::int64_t) {
        const double a = (p1[1] - p2[1]) * cosB + (p1[0] - p2[0]) * sinB;
        if (std::fabs(a) <= kSectionParallel)
            return kScanDone;
        const double t = ((p1[1] - y0) * cosB + (p1[0] - x0) * sinB) / a;
        const double offset = ((p1[0] - x0) * (p1[1] - p2[1]) - (p1[1] - y0) * (p1[0] - p2[0])) / a;
        if (t < 0.0 || t > 1.0 || offset < range[0] || offset > range[1])
            return kScanDone;
        return addPoint(offset, p1[2] + t * (p2[2] - p1[2])) ? kScanDone : kScanFailed;
    });
    if (end != kScanDone)
        return nullptr;
    for (std::size_t k = 0; k < offsets.size(); ++k) {
        if (!Progress(1, static_cast<double>(k) / static_cast<double>(offsets.size())))
            return nullptr;
        double z = 0.0;
        if (!HeightAt(x0 + offsets[k] * cosB, y0 - offsets[k] * sinB, lines.hidden, &z))
            continue;
        if (!addPoint(offsets[k], z))
            return nullptr;
    }
    if (!Progress(1, 1.0) || profile->GetPointCount() <= 1)
        return nullptr;
    return profile;
}

// A line can cross an element only where it meets the element's extent widened by the offset and the margin of the
// alignment's own crossing search; the extents are those the alignment searches its elements by.
bool KxDtmSections::RowsAlong(const KxAxis& axis, double offset, std::vector<std::int64_t>& rows) const
{
    const double widening = std::fabs(offset) + kProfileLineMargin;
    for (std::int64_t k = 0; k < axis.GetHzElementCount(); ++k) {
        KxRect extent;
        axis.GetHzElement(k)->GetExtent(extent, kProfileExtentTolerance, 0.0);
        const KxRect around(extent.left - widening, extent.bottom - widening, extent.right + widening,
                            extent.top + widening);
        if (!m_model.LinesMeeting(around, rows))
            return false;
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return true;
}

bool KxDtmSections::TriangleAlong(const KxDtmLineWalk& walk, const Walked& walked, double station, const KxPoint& p,
                                  std::int64_t tri[3])
{
    const auto after = std::upper_bound(walked.straights.begin(), walked.straights.end(), station,
                                        [](double s, const Walked::Straight& straight) { return s < straight.s1; });
    if (after == walked.straights.begin())
        return false;
    return TriangleOnStraight(walk, walked, static_cast<std::size_t>(after - 1 - walked.straights.begin()), station,
                              p, tri);
}

bool KxDtmSections::TriangleOnStraight(const KxDtmLineWalk& walk, const Walked& walked, std::size_t place,
                                       double station, const KxPoint& p, std::int64_t tri[3])
{
    const Walked::Straight& straight = walked.straights[place];
    if (station > straight.s2)
        return false;
    const double dx = straight.b.x - straight.a.x, dy = straight.b.y - straight.a.y;
    const double share = ((p.x - straight.a.x) * dx + (p.y - straight.a.y) * dy) / (dx * dx + dy * dy);
    const auto first = walked.spans.begin() + static_cast<std::ptrdiff_t>(straight.firstSpan);
    const auto end = walked.spans.begin() + static_cast<std::ptrdiff_t>(straight.endSpan);
    const auto span = std::lower_bound(first, end, share,
                                       [](const KxDtmLineWalk::Span& s, double value) { return s.until < value; });
    if (span == end)
        return false;
    std::copy_n(span->tri, 3, tri);
    return walk.HeldBy(p, kProfileHeldClear, tri);
}

bool KxDtmSections::WalkedAlong(KxDtmLineWalk& walk, const KxAxis& axis, double offset, double first, double last,
                                StationWalk& stations, Walked& walked)
{
    std::int64_t lines = 0;
    m_model.GetLineTable(&lines);
    // Ranks hold a row and a straight side by side.
    if (lines >= kProfileRows)
        return false;
    std::vector<std::int64_t> rows;
    for (std::int64_t k = 0; k < axis.GetHzElementCount(); ++k) {
        const KxHzElement& element = *axis.GetHzElement(k);
        const double s1 = element.GetStartStation(), s2 = element.GetEndStation();
        if (s2 < first - kProfileStationReach || s1 > last + kProfileStationReach)
            continue;
        if (!element.IsStraight())
            return false;
        // An element shorter than its own least piece crosses nothing.
        if (s2 - s1 < kProfileShortestPiece)
            continue;
        // The ends of the parallel: the cut's chord, which holds the element's positions there.
        KxHzStraightCut cut(element, offset);
        KxPoint a = cut.GetFrom(), b = cut.GetTo(), tangent;
        if (!cut.Decides() && (element.GetPosition(s1, offset, a, tangent) < kHzAfter ||
                               element.GetPosition(s2, offset, b, tangent) < kHzAfter))
            return false;
        const double length = a.DistTo(b.x, b.y);
        if (!(length > 0.0))
            return false;
        const double ux = (b.x - a.x) / length * kProfileWalkMargin, uy = (b.y - a.y) / length * kProfileWalkMargin;
        rows.clear();
        const KxPoint from(a.x - ux, a.y - uy), to(b.x + ux, b.y + uy);
        const std::size_t firstSpan = walked.spans.size();
        if (!walk.Crossed(from, to, kProfileWalkMargin, rows, &walked.spans))
            return false;
        const auto straight = static_cast<std::int64_t>(walked.straights.size());
        if (straight >= kProfileStraights)
            return false;
        walked.straights.push_back({s1, s2, from, to, firstSpan, walked.spans.size(), k, cut});
        AddPairs(rows, straight, walked);
        HeightsOnLast(walk, stations, walked);
    }
    walked.ascending = std::is_sorted(walked.straights.begin(), walked.straights.end(),
                                      [](const Walked::Straight& a, const Walked::Straight& b) { return a.s1 < b.s1; });
    return true;
}

// The heights of the stations within the straight just walked, while its triangles are at hand. They need no
// search by the model, so they are what the station loop would find there, in whatever order they are taken.
void KxDtmSections::HeightsOnLast(const KxDtmLineWalk& walk, StationWalk& stations, Walked& walked)
{
    const std::size_t place = walked.straights.size() - 1;
    const Walked::Straight& straight = walked.straights[place];
    walked.heights.resize(stations.stations.size());
    for (; stations.next < stations.stations.size(); ++stations.next) {
        const double station = stations.stations[stations.next];
        if (!(station < straight.s2))
            return;
        if (!(station >= straight.s1))
            continue;
        double x = 0.0, y = 0.0;
        if (!SectionPlaced(stations.axis.GetPlace(station, stations.offset, x, y, stations.Mode(station)),
                           stations.mode == 1))
            continue;
        std::int64_t tri[3] = {0, 0, 0};
        if (!TriangleOnStraight(walk, walked, place, station, KxPoint(x, y), tri))
            continue;
        Walked::Height& height = walked.heights[stations.next];
        height.found = m_model.InterpolateElevation(x, y, &height.z, kSectionHeightTolerance, 1.0, 0.0, 0.0, 0.0, tri);
        height.straight = place;
        height.known = true;
    }
}

// A height taken on a straight holds when the station loop would find that straight too: the last one that starts
// at the station or before.
const KxDtmSections::Walked::Height* KxDtmSections::KnownHeight(const Walked& walked, std::size_t k, double station)
{
    if (!walked.ascending || k >= walked.heights.size() || !walked.heights[k].known)
        return nullptr;
    const Walked::Height& height = walked.heights[k];
    const std::size_t next = height.straight + 1;
    return next == walked.straights.size() || station < walked.straights[next].s1 ? &height : nullptr;
}

// A walk finds a line once where it crosses it and again at a corner near the parallel: the first time counts.
void KxDtmSections::AddPairs(const std::vector<std::int64_t>& rows, std::int64_t straight, Walked& walked)
{
    std::vector<std::int64_t>& sorted = walked.sorted;
    sorted.assign(rows.begin(), rows.end());
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end()) {
        for (const std::int64_t row : rows)
            walked.pairs.emplace_back(row, straight);
        return;
    }
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::vector<char> taken(sorted.size(), 0);
    for (const std::int64_t row : rows) {
        const auto place = static_cast<std::size_t>(std::lower_bound(sorted.begin(), sorted.end(), row) - sorted.begin());
        if (taken[place])
            continue;
        taken[place] = 1;
        walked.pairs.emplace_back(row, straight);
    }
}

// The table scan took the lines in the order of their rows and cut each with the elements in their order; the
// walks find them along the alignment, where the lines at hand lie close in memory, and the rank keeps that order.
std::uint64_t KxDtmSections::PairRank(const std::pair<std::int64_t, std::int64_t>& pair)
{
    return (static_cast<std::uint64_t>(pair.first) << kProfileStraightBits) | static_cast<std::uint64_t>(pair.second);
}

std::unique_ptr<KxProfile> KxDtmSections::LongProfile(KxAxes* axes, const KxAxis& axis,
                                                      const std::vector<double>& stations, double offset,
                                                      const KxDtmSectionLines& lines,
                                                      const KxDtmSectionPoints& points, double tolerance,
                                                      int* success)
{
    auto profile = std::make_unique<KxProfile>(axes, axis.GetName(), KxProfile::kLongSection, offset,
                                              const_cast<KxAxis*>(&axis));
    const bool bounded = stations.size() >= 2;
    const double first = bounded ? stations.front() : -kProfileUnlimited;
    const double last = bounded ? stations.back() : kProfileUnlimited;
    KxRect box;
    axis.GetMinMaxBox(box, 0.001, offset, first, last);
    // Points that lie apart by more than the tolerance are never one in the profile's own comparison either.
    LongProfilePoints found(std::max(tolerance, KxProfile::kTolerance));
    const auto fail = [success]() {
        if (success)
            *success = 0;
        return nullptr;
    };
    std::vector<double> crossStations, crossDistances;
    std::uint64_t rank = 0;
    // The crossings of a line in its order; of the lines' crossings, those of the lower rank first.
    const auto take = [&](const double p1[3], const double p2[3]) {
        const double length = std::hypot(p2[0] - p1[0], p2[1] - p1[1]);
        for (std::size_t k = 0; k < crossStations.size(); ++k) {
            const double station = crossStations[k];
            if (station >= first && station <= last)
                found.Offer(station, p1[2] + crossDistances[k] * (p2[2] - p1[2]) / length,
                            (rank << kProfileCrossingBits) + k);
        }
        return kScanDone;
    };
    // Along straights the walks name the element each line may cross, so that only that one is cut with it.
    KxDtmLineWalk walk(m_model);
    Walked walked;
    double axisFirst = 0.0, axisLast = 0.0;
    axis.GetMinMaxStation(&axisFirst, &axisLast, 1);
    StationWalk stationWalk{stations, axis, offset, points.mode, axisFirst, axisLast};
    const std::vector<std::pair<std::int64_t, std::int64_t>>& pairs = walked.pairs;
    std::vector<std::int64_t> rows;
    ScanEnd end = kScanDone;
    bool along = WalkedAlong(walk, axis, offset, first, last, stationWalk, walked);
    if (along) {
        KxHzStraight::Directions directions;
        for (const auto& pair : pairs)
            rows.push_back(pair.first);
        end = ForChosenLines(box, lines, [&](const double p1[3], const double p2[3], std::int64_t step) {
            crossStations.clear();
            crossDistances.clear();
            const auto place = static_cast<std::size_t>(step);
            const Walked::Straight& straight = walked.straights[static_cast<std::size_t>(pairs[place].second)];
            rank = PairRank(pairs[place]);
            int cut = straight.cut.Cut(p1[0], p1[1], p2[0], p2[1], crossStations, crossDistances, first, last,
                                       &directions);
            if (cut == KxHzStraightCut::kUndecided)
                cut = axis.IntersectLineAt(straight.element, p1[0], p1[1], p2[0], p2[1], crossStations,
                                           crossDistances, offset, first, last);
            // A cut that fails ended the table scan there: the scan itself decides then.
            if (cut < 0)
                return kScanFailed;
            return take(p1, p2);
        }, &rows);
    }
    if (!along || end == kScanFailed) {
        found.Clear();
        rows.clear();
        walked = Walked();
        // The scan ranks the lines afresh (a walk's ranks hold rows in their high bits).
        rank = 0;
        along = RowsAlong(axis, offset, rows);
        end = ForChosenLines(box, lines, [&](const double p1[3], const double p2[3], std::int64_t) {
            crossStations.clear();
            crossDistances.clear();
            if (axis.IntersectLine(p1[0], p1[1], p2[0], p2[1], crossStations, crossDistances, offset, first, last) < 0)
                return kScanEnded;
            ++rank;
            return take(p1, p2);
        }, along ? &rows : nullptr);
    }
    if (end == kScanFailed || end == kScanStopped)
        return fail();

    for (std::size_t k = 0; k < stations.size(); ++k) {
        if (!Progress(1, static_cast<double>(k) / static_cast<double>(stations.size())))
            return fail();
        const double station = stations[k];
        if (const Walked::Height* known = KnownHeight(walked, k, station)) {
            if (known->found == 0 || (known->found == 1 && !lines.hidden))
                found.Offer(station, known->z, kProfileStationRanks + k);
            continue;
        }
        double x = 0.0, y = 0.0;
        if (!SectionPlaced(axis.GetPlace(station, offset, x, y, stationWalk.Mode(station)), points.mode == 1))
            continue;
        double z = 0.0;
        if (HeightAlong(walk, walked, station, x, y, lines.hidden, &z))
            found.Offer(station, z, kProfileStationRanks + k);
    }
    if (!Progress(1, 1.0))
        return fail();
    profile->AddPoints(found.Records(offset, points.info, points.shift), KxProfile::kTolerance);
    if (profile->GetPointCount() <= 1)
        return nullptr;
    if (success)
        *success = 1;
    return profile;
}
