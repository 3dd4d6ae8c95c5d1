// KxSymbolsAlongLines: stations, places and symbols along polylines.

#include "elements/KxSymbolsAlongLines.h"

#include "api/KxDatum.h"
#include "drawing/KxDrawArcs.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "elements/KxPlacementTexts.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxSheetParallels.h"
#include "sheet/KxSheetPasses.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace kxsymbolsalonglines
{
constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kTiny = 1e-5;

/// One segment: start station, length, ends, and for an arc its centre, signed sweep (radians, counter-clockwise
/// positive) and radius.
struct Leg
{
    double station = 0.0;
    double length = 0.0;
    KxPoint from{0.0, 0.0};
    KxPoint to{0.0, 0.0};
    double z0 = 0.0;
    double z1 = 0.0;
    KxPoint centre{0.0, 0.0};
    double sweep = 0.0;
    double radius = 0.0;
};

std::vector<Leg> LegsOf(const std::vector<tagPOLYVERTEX>& v)
{
    std::vector<Leg> legs;
    double station = 0.0;
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
        Leg leg;
        leg.station = station;
        leg.from = KxPoint(v[i].x, v[i].y);
        leg.to = KxPoint(v[i + 1].x, v[i + 1].y);
        leg.z0 = v[i].z;
        leg.z1 = v[i + 1].z;
        const double chord = std::hypot(leg.to.x - leg.from.x, leg.to.y - leg.from.y);
        leg.length = chord;
        if (std::fabs(v[i].bulge) > 1e-12 && chord > 0.0) {
            leg.sweep = 4.0 * std::atan(v[i].bulge);
            leg.radius = chord / (2.0 * std::sin(std::fabs(leg.sweep) / 2.0));
            leg.length = leg.radius * std::fabs(leg.sweep);
            // The centre lies to the left of the chord for a counter-clockwise arc.
            const double h = leg.radius * std::cos(leg.sweep / 2.0) * (leg.sweep > 0.0 ? 1.0 : -1.0);
            const KxPoint m((leg.from.x + leg.to.x) / 2.0, (leg.from.y + leg.to.y) / 2.0);
            const KxPoint left(-(leg.to.y - leg.from.y) / chord, (leg.to.x - leg.from.x) / chord);
            leg.centre = KxPoint(m.x + h * left.x, m.y + h * left.y);
        }
        legs.push_back(leg);
        station += leg.length;
    }
    return legs;
}

/// Point, height and direction at the station (clamped to the line).
KxSymbolsAlongLines::Place PlaceAt(const std::vector<Leg>& legs, double station)
{
    std::size_t i = 0;
    while (i + 1 < legs.size() && station > legs[i].station + legs[i].length)
        ++i;
    const Leg& leg = legs[i];
    const double t = leg.length > 0.0 ? std::clamp((station - leg.station) / leg.length, 0.0, 1.0) : 0.0;
    KxSymbolsAlongLines::Place place;
    place.station = station;
    place.z = leg.z0 + t * (leg.z1 - leg.z0);
    if (leg.sweep == 0.0) {
        place.point = KxPoint(leg.from.x + t * (leg.to.x - leg.from.x), leg.from.y + t * (leg.to.y - leg.from.y));
        place.tangent = std::atan2(leg.to.y - leg.from.y, leg.to.x - leg.from.x) / kDegree;
    } else {
        const double start = std::atan2(leg.from.y - leg.centre.y, leg.from.x - leg.centre.x);
        const double a = start + t * leg.sweep;
        place.point = KxPoint(leg.centre.x + leg.radius * std::cos(a), leg.centre.y + leg.radius * std::sin(a));
        place.tangent = (a + (leg.sweep > 0.0 ? 1.0 : -1.0) * std::numbers::pi / 2.0) / kDegree;
    }
    return place;
}

bool IsClosed(const std::vector<tagPOLYVERTEX>& v)
{
    return v.size() > 2 && std::hypot(v.front().x - v.back().x, v.front().y - v.back().y) < kTiny;
}

double Normalized(double degrees)
{
    double d = std::fmod(degrees, 360.0);
    if (d < 0.0) d += 360.0;
    return d >= 360.0 ? 0.0 : d;
}

/// A plan length reduced to the grid at the line (plan to world, reduced, back to plan).
double ReducedPlanLength(const KxDrawBase& drawing, KxDatum& datum, const std::vector<tagPOLYVERTEX>& line,
                         double planLength)
{
    if (std::fabs(planLength) < kTiny) return planLength;
    const double world = drawing.PlanToUtmLength(planLength);
    return drawing.UtmToPlanLength(KxSymbolsAlongLines::ReduceLength(drawing, datum, line, world, 1));
}

/// The reference system that reduces the entered lengths, or null.
KxDatum* ReducingDatum(KxDrawSheet& sheet, const KxSymbolsAlongLines::Options& options)
{
    return options.reduce && sheet.CanReduce() == 2 ? sheet.GetDatum(0, 0) : nullptr;
}

/// The polyline's vertices, or its parallel at the side offset reduced for it; false when the offset asks for a
/// parallel that cannot be made (the vertices then stay the polyline's).
bool LineUsed(const KxDrawSheet& sheet, KxDatum* datum, const tagDRAWDESC* polyline, double sideOffset,
              std::vector<tagPOLYVERTEX>& vertices)
{
    vertices.clear();
    KxDrawArcs::GetVerticesOfPolyline(polyline, vertices, 1);
    const double side = datum ? ReducedPlanLength(sheet, *datum, vertices, sideOffset) : sideOffset;
    if (std::fabs(side) < kTiny) return true;
    std::vector<tagPOLYVERTEX> parallel;
    if (!KxSheetParallels::CalcParallel(vertices, side, &parallel, nullptr, nullptr) || parallel.size() < 2)
        return false;
    vertices = std::move(parallel);
    return true;
}

/// One place of a symbol with the polyline it belongs to.
struct LinePlace
{
    const tagDRAWDESC* line = nullptr;
    KxSymbolsAlongLines::Place place;
};

/// The items made by make(0 .. count - 1) in ascending order (by operator<), as std::sort orders them: a counting
/// pass spreads them over buckets of equal key ranges (the key function is ascending with the order), then each
/// bucket is sorted on its own. The buckets keep the many places and symbols of a large sheet off the n log n of one
/// sort over scattered memory; keys that crowd into few buckets (or are no numbers) leave it at std::sort's cost.
template <class Item, class Make, class Key>
std::vector<Item> BucketOrder(std::size_t count, Make make, Key key)
{
    double low = 1e300, high = -1e300;
    for (std::size_t i = 0; i < count; ++i) {
        const double k = key(make(i));
        low = std::min(low, k);
        high = std::max(high, k);
    }
    constexpr std::size_t kFewItems = 256, kBucketSize = 8;
    const std::size_t buckets = count / kBucketSize + 1;
    const double scale = static_cast<double>(buckets) / (high - low);
    std::vector<Item> items(count);
    if (count < kFewItems || !(high > low) || !std::isfinite(scale)) {
        for (std::size_t i = 0; i < count; ++i)
            items[i] = make(i);
        std::sort(items.begin(), items.end());
        return items;
    }
    const auto bucketOf = [&](const Item& item) {
        const double at = (key(item) - low) * scale;
        return at >= 0.0 ? static_cast<std::size_t>(std::min(at, static_cast<double>(buckets - 1))) : std::size_t{0};
    };
    std::vector<std::size_t> starts(buckets + 1, 0);
    for (std::size_t i = 0; i < count; ++i)
        ++starts[bucketOf(make(i)) + 1];
    for (std::size_t b = 0; b < buckets; ++b)
        starts[b + 1] += starts[b];
    std::vector<std::size_t> next(starts.begin(), starts.end() - 1);
    for (std::size_t i = 0; i < count; ++i) {
        const Item item = make(i);
        items[next[bucketOf(item)]++] = item;
    }
    for (std::size_t b = 0; b < buckets; ++b)
        if (starts[b + 1] - starts[b] > 1)
            std::sort(items.begin() + static_cast<std::ptrdiff_t>(starts[b]),
                      items.begin() + static_cast<std::ptrdiff_t>(starts[b + 1]));
    return items;
}

/// A place in the sweep: its x and index (the order) and its y beside them, so that the sweep reads one array.
struct SweepPlace
{
    double x = 0.0;
    std::size_t index = 0;
    double y = 0.0;
    bool operator<(const SweepPlace& other) const
    {
        return x < other.x || (!(other.x < x) && index < other.index);
    }
};

/// Marks the places where a visible point symbol of the sheet stands within 1e-5 - the answer of the sheet's
/// nearest-symbol search at each place - by one sweep over the symbols and the places, both in x order, so that
/// neither is read at scattered addresses once per place.
std::vector<char> StandingAt(const KxDrawBase& sheet, const std::vector<LinePlace>& places)
{
    using Symbol = std::pair<double, double>;
    std::vector<Symbol> shown;
    for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext)
        if (e->nType == kDrawSymbol && KxSheetPasses::IsVisibleElement(e))
            shown.emplace_back(KxDrawDesc::Slots(e)[0], KxDrawDesc::Slots(e)[1]);
    const std::vector<Symbol> symbols = BucketOrder<Symbol>(
        shown.size(), [&](std::size_t i) { return shown[i]; }, [](const Symbol& s) { return s.first; });
    const std::vector<SweepPlace> order = BucketOrder<SweepPlace>(
        places.size(),
        [&](std::size_t i) {
            const KxPoint& p = places[i].place.point;
            return SweepPlace{p.x, i, p.y};
        },
        [](const SweepPlace& p) { return p.x; });
    std::vector<char> standing(places.size(), 0);
    std::size_t first = 0;
    for (const SweepPlace& p : order) {
        while (first < symbols.size() && symbols[first].first < p.x - kTiny)
            ++first;
        for (std::size_t k = first; k < symbols.size() && symbols[k].first <= p.x + kTiny && !standing[p.index]; ++k)
            standing[p.index] = std::hypot(symbols[k].first - p.x, symbols[k].second - p.y) <= kTiny ? 1 : 0;
    }
    return standing;
}

/// Without offsets the places are the vertices themselves (or the two ends of one part): their own heights.
void TakeVertexHeights(std::vector<KxSymbolsAlongLines::Place>& places, const std::vector<tagPOLYVERTEX>& vertices,
                       int mode)
{
    if (places.empty() || vertices.empty()) return;
    if (mode == KxSymbolsAlongLines::kAtVertices) {
        for (std::size_t j = 0; j < places.size() && j < vertices.size(); ++j)
            places[j].z = vertices[j].z;
        return;
    }
    places.front().z = vertices.front().z;
    if (places.size() > 1) places.back().z = vertices.back().z;
}
} // namespace kxsymbolsalonglines

KxSymbolsAlongLines::KxSymbolsAlongLines(KxFeedback& feedback) : m_feedback(&feedback) {}

std::vector<KxSymbolsAlongLines::Place> KxSymbolsAlongLines::Places(const std::vector<tagPOLYVERTEX>& vertices,
                                                                    const Options& o)
{
    using namespace kxsymbolsalonglines;
    std::vector<Place> places;
    if (vertices.size() < 2) return places;
    if (o.mode == kBySpacing && std::fabs(o.spacing) < kTiny) return places;
    if (o.mode == kByParts && o.parts < 1) return places;
    const std::vector<Leg> legs = LegsOf(vertices);
    const double s0 = 0.0;
    const double s1 = legs.back().station + legs.back().length;
    // Modes 0 and 3 step segment by segment; the closing vertex of a closed line is not used twice.
    const std::size_t segments = legs.size();
    const std::size_t vertexStops = IsClosed(vertices) ? segments : segments + 1;
    if (o.mode == kAtVertices || o.mode == kAtSegmentMiddles) {
        const std::size_t count = o.mode == kAtVertices ? vertexStops : segments;
        for (std::size_t j = 0; j < count; ++j) {
            const double base = j < segments ? legs[j].station : s1;
            const double u = base + (o.mode == kAtSegmentMiddles ? legs[j].length / 2.0 : 0.0) + o.lengthOffset;
            if (u > s1 + kTiny) break;
            places.push_back(PlaceAt(legs, u));
        }
        return places;
    }
    const double spacing = o.mode == kByParts ? (s1 - s0) / o.parts : o.spacing;
    if (spacing < 0.0) return places;
    // Counting steps keeps the last station exact (no sum of rounded spacings).
    for (std::int64_t k = 0;; ++k) {
        const double u = s0 + o.lengthOffset + static_cast<double>(k) * spacing;
        if (u > s1 + kTiny) break;
        places.push_back(PlaceAt(legs, u));
    }
    return places;
}

double KxSymbolsAlongLines::SymbolAngle(const Place& place, const Options& options)
{
    if (options.rotationKind != 1) return kxsymbolsalonglines::Normalized(options.angle);
    return kxsymbolsalonglines::Normalized(place.tangent - 90.0 + options.angle);
}

bool KxSymbolsAlongLines::KeepsExistingPoints(const Options& o)
{
    using namespace kxsymbolsalonglines;
    if (std::fabs(o.sideOffset) >= kTiny || std::fabs(o.lengthOffset) >= kTiny) return false;
    return o.mode == kAtVertices || (o.mode == kByParts && o.parts == 1);
}

double KxSymbolsAlongLines::ReduceLength(const KxDrawBase& drawing, KxDatum& datum,
                                         const std::vector<tagPOLYVERTEX>& vertices, double length, int toGrid)
{
    if (vertices.empty() || length == 0.0) return length;
    double minE = 0.0, maxE = 0.0, minN = 0.0, maxN = 0.0;
    double low = 0.0, high = 0.0;
    bool anyHeight = false;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const KxPoint world = drawing.PlanToUtm(vertices[i].x, vertices[i].y);
        minE = i == 0 ? world.x : std::min(minE, world.x);
        maxE = i == 0 ? world.x : std::max(maxE, world.x);
        minN = i == 0 ? world.y : std::min(minN, world.y);
        maxN = i == 0 ? world.y : std::max(maxN, world.y);
        // A height of exactly 0 is a vertex without height.
        if (vertices[i].z == 0.0) continue;
        low = anyHeight ? std::min(low, vertices[i].z) : vertices[i].z;
        high = anyHeight ? std::max(high, vertices[i].z) : vertices[i].z;
        anyHeight = true;
    }
    const double point[3] = {(minE + maxE) / 2.0, (minN + maxN) / 2.0,
                             anyHeight ? (low + high) / 2.0 : datum.GetSiteLevel()};
    const double reduced = datum.ReduceDist(point, std::fabs(length), 0.0, toGrid);
    return length < 0.0 ? -reduced : reduced;
}

std::vector<tagDRAWDESC*> KxSymbolsAlongLines::Symbols(KxDrawSheet& sheet, const tagDRAWDESC& templateSymbol,
                                                       const Options& options, const Attributes& attributes)
{
    using namespace kxsymbolsalonglines;
    std::vector<tagDRAWDESC*> symbols;
    m_failed = 0;
    const bool keepExisting = KeepsExistingPoints(options);
    KxDatum* datum = ReducingDatum(sheet, options);
    std::vector<LinePlace> all;
    const std::int64_t n = sheet.GetSelectedCount(nullptr, 0, 0);
    for (std::int64_t i = 0; i < n; ++i) {
        const tagDRAWDESC* line = sheet.GetSelectedElement(i);
        if (!line || line->nType != kDrawPolyline) continue;
        std::vector<tagPOLYVERTEX> vertices;
        if (!LineUsed(sheet, datum, line, options.sideOffset, vertices)) ++m_failed;
        // The entered lengths for this polyline: never the value reduced for an earlier one.
        Options own = options;
        if (datum) {
            own.spacing = ReducedPlanLength(sheet, *datum, vertices, options.spacing);
            own.lengthOffset = ReducedPlanLength(sheet, *datum, vertices, options.lengthOffset);
        }
        std::vector<Place> places = Places(vertices, own);
        if (keepExisting) TakeVertexHeights(places, vertices, own.mode);
        for (const Place& place : places)
            all.push_back(LinePlace{line, place});
    }
    const std::vector<char> standing = keepExisting ? StandingAt(sheet, all) : std::vector<char>(all.size(), 0);
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (standing[i]) continue;
        tagDRAWDESC* symbol = KxDrawBase::CopyElement(&templateSymbol, 0);
        if (!symbol) continue;
        symbol->pNext = symbol->pPrev = nullptr;
        if (attributes) attributes(symbol, all[i].line);
        double* d = KxDrawDesc::Slots(symbol);
        d[0] = all[i].place.point.x;
        d[1] = all[i].place.point.y;
        d[2] = all[i].place.z;
        d[4] = SymbolAngle(all[i].place, options);
        symbols.push_back(symbol);
    }
    if (m_failed > 0 && (!m_warned || std::fabs(options.sideOffset - m_warnedOffset) > kTiny)) {
        m_feedback->Ask(kxplacementtexts::Module(), 0, kxplacementtexts::kStopPicture, 0,
                        kxplacementtexts::kParallelsFailed, m_failed);
        m_warned = true;
        m_warnedOffset = options.sideOffset;
    }
    return symbols;
}

std::vector<std::vector<tagPOLYVERTEX>> KxSymbolsAlongLines::SideLines(KxDrawSheet& sheet, const Options& options)
{
    using namespace kxsymbolsalonglines;
    std::vector<std::vector<tagPOLYVERTEX>> lines;
    if (std::fabs(options.sideOffset) < kTiny) return lines;
    KxDatum* datum = ReducingDatum(sheet, options);
    const std::int64_t n = sheet.GetSelectedCount(nullptr, 0, 0);
    for (std::int64_t i = 0; i < n; ++i) {
        const tagDRAWDESC* line = sheet.GetSelectedElement(i);
        if (!line || line->nType != kDrawPolyline) continue;
        std::vector<tagPOLYVERTEX> vertices;
        if (LineUsed(sheet, datum, line, options.sideOffset, vertices)) lines.push_back(std::move(vertices));
    }
    return lines;
}
