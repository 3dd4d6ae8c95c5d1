// KxSymbolsAlongLines: stations, places and symbols along polylines.

#include "elements/KxSymbolsAlongLines.h"

#include "drawing/KxDrawArcs.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "elements/KxPlacementTexts.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxSheetParallels.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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
} // namespace kxsymbolsalonglines

KxSymbolsAlongLines::KxSymbolsAlongLines(KxFeedback& feedback) : m_feedback(feedback) {}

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

std::vector<tagDRAWDESC*> KxSymbolsAlongLines::Symbols(KxDrawSheet& sheet, const tagDRAWDESC& templateSymbol,
                                                       const Options& options)
{
    using namespace kxsymbolsalonglines;
    std::vector<tagDRAWDESC*> symbols;
    m_failed = 0;
    const std::int64_t n = sheet.GetSelectedCount(nullptr, 0, 0);
    for (std::int64_t i = 0; i < n; ++i) {
        const tagDRAWDESC* line = sheet.GetSelectedElement(i);
        if (!line || line->nType != kDrawPolyline) continue;
        std::vector<tagPOLYVERTEX> vertices;
        KxDrawArcs::GetVerticesOfPolyline(line, vertices, 1);
        if (std::fabs(options.sideOffset) >= kTiny) {
            std::vector<tagPOLYVERTEX> parallel;
            if (KxSheetParallels::CalcParallel(vertices, options.sideOffset, &parallel, nullptr, nullptr) &&
                parallel.size() >= 2)
                vertices = parallel;
            else
                ++m_failed;
        }
        for (const Place& place : Places(vertices, options)) {
            tagDRAWDESC* symbol = KxDrawBase::CopyElement(&templateSymbol, 0);
            if (!symbol) continue;
            double* d = KxDrawDesc::Slots(symbol);
            d[0] = place.point.x;
            d[1] = place.point.y;
            d[2] = place.z;
            d[4] = SymbolAngle(place, options);
            symbol->pNext = symbol->pPrev = nullptr;
            symbols.push_back(symbol);
        }
    }
    if (m_failed > 0 && (!m_warned || std::fabs(options.sideOffset - m_warnedOffset) > kTiny)) {
        m_feedback.Ask(kxplacementtexts::Module(), 0, kxplacementtexts::kStopPicture, 0,
                       kxplacementtexts::kParallelsFailed, m_failed);
        m_warned = true;
        m_warnedOffset = options.sideOffset;
    }
    return symbols;
}
