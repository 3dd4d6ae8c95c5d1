// KxContourLabels: kinds of crossed lines, crossings of an auxiliary line with their heights and turned
// directions, height texts and the label elements.

#include "measure/KxContourLabels.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "elements/KxTextElement.h"
#include "geometry/KxPoint.h"
#include "objects/KxLayer.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxcontourlabels
{
// Serves both as the limit for height 0 and as the allowed deviation from a contour's first
// height.
constexpr double kZero = 1e-5;
constexpr double kCrossingTolerance = 1e-5;
constexpr double kHigher = 1e-8;
constexpr double kSignless = 1e-7;
constexpr int kMaxDecimals = 6;
constexpr int kMiddleCentre = 22;
constexpr double kDegreesPerRadian = 57.29577951308232;

bool AtZero(const tagPOLYVERTEX& v)
{
    return std::fabs(v.z) < kZero;
}

/// The height of the line at the station, linear between the vertices around it.
double HeightAt(const std::vector<tagPOLYVERTEX>& vertices, double station)
{
    // Stations are measured in plan, without the heights.
    double s = 0.0;
    for (std::size_t i = 1; i < vertices.size(); ++i) {
        const tagPOLYVERTEX& a = vertices[i - 1];
        const tagPOLYVERTEX& b = vertices[i];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        // With heights 10 and 20 over a length of 4, station 1 gives 12.5. Segments without plan
        // length are passed over, which also keeps the division valid; a negative station yields
        // the first height, one past the end the last.
        if (length > 0.0 && station <= s + length) return a.z + (b.z - a.z) * std::max(0.0, station - s) / length;
        s += length;
    }
    return vertices.empty() ? 0.0 : vertices.back().z;
}

/// The crossing's kind, or -1 when the options do not label it.
int KindOf(const std::vector<tagPOLYVERTEX>& vertices, const KxContourLabels::Options& options, double* height)
{
    // The order matters: a line lying wholly at 0 must be taken as a contour before the zero test.
    // A recognised kind that is switched off ends the search with -1 and is not tried as another
    // kind.
    if (KxContourLabels::IsContourLine(vertices, height)) return options.contours ? KxContourLabels::kContour : -1;
    if (KxContourLabels::IsPartlyZeroLine(vertices)) return options.partlyZero ? KxContourLabels::kPartlyZero : -1;
    if (KxContourLabels::Is3DLine(vertices)) return options.threeD ? KxContourLabels::k3D : -1;
    return -1;
}

/// +1 when `lower` lies below `upper`, -1 when above, 0 when equal.
int Rising(double lower, double upper)
{
    if (lower < upper - kHigher) return 1;
    if (lower > upper + kHigher) return -1;
    return 0;
}

// Expects the crossings from `first` on to be sorted by station and to belong to this auxiliary
// line. For each contour it compares the nearest contours before and after to find the downhill
// side, then flips the text direction if its foot points uphill. Only directions change, so the
// order of the turns has no influence.
void TurnDownhill(std::vector<KxContourLabels::Crossing>& crossings, std::size_t first,
                  const std::vector<tagPOLYVERTEX>& auxiliary)
{
    for (std::size_t i = first; i < crossings.size(); ++i) {
        KxContourLabels::Crossing& c = crossings[i];
        if (c.kind != KxContourLabels::kContour) continue;
        double d = KxContourLabels::DirectionAt(auxiliary, c.station);
        int f = 0;
        // The index is compared before it is decremented, so the unsigned counter stops properly
        // even when `first` is 0.
        for (std::size_t j = i; j-- > first;)
            if (crossings[j].kind == KxContourLabels::kContour) {
                f = Rising(crossings[j].height, c.height);
                break;
            }
        int g = 0;
        for (std::size_t j = i + 1; j < crossings.size(); ++j)
            if (crossings[j].kind == KxContourLabels::kContour) {
                g = Rising(c.height, crossings[j].height);
                break;
            }
        // Heights 100, 101, 102 give f + g = 2 for the middle one: the line climbs, so downhill is
        // the reverse direction. A sum of 0, as on a summit or for a lone contour, is treated like
        // falling ground.
        if (f + g > 0) d += 180.0;
        // The foot lies 90 degrees clockwise of the text direction, so the text has to run to the
        // left of downhill. With downhill at 180 and a contour at 90 the sine is -1, and the text
        // turns to 270 with its foot at 180.
        if (std::sin((c.direction - d) / kDegreesPerRadian) < 0.0) c.direction += 180.0;
    }
}
} // namespace kxcontourlabels

bool KxContourLabels::IsContourLine(const std::vector<tagPOLYVERTEX>& vertices, double* height)
{
    if (vertices.empty()) return false;
    for (const tagPOLYVERTEX& v : vertices)
        if (std::fabs(v.z - vertices.front().z) > kxcontourlabels::kZero) return false;
    // Written only on success; on false the caller's value stays as it was.
    if (height) *height = vertices.front().z;
    return true;
}

bool KxContourLabels::IsPartlyZeroLine(const std::vector<tagPOLYVERTEX>& vertices)
{
    // Requires a count strictly between none and all, so an empty line fails too.
    const auto zeros = std::count_if(vertices.begin(), vertices.end(), kxcontourlabels::AtZero);
    return zeros > 0 && std::size_t(zeros) < vertices.size();
}

bool KxContourLabels::Is3DLine(const std::vector<tagPOLYVERTEX>& vertices)
{
    if (vertices.size() < 2) return false;
    if (std::any_of(vertices.begin(), vertices.end(), kxcontourlabels::AtZero)) return false;
    return !IsContourLine(vertices);
}

QString KxContourLabels::FormatHeight(double height, int decimals, int depth)
{
    using namespace kxcontourlabels;
    const int places = std::min(std::abs(decimals), kMaxDecimals);
    QString text = FormatDouble(height, places);
    // With decimals -3 a height of 12.5 goes from "12.500" to "12.5", and 12 loses its point as
    // well. The test for a point protects whole numbers: "120" must keep its zero.
    if (decimals < 1 && text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    if (!depth) return text;
    // Depth texts: -12.5 becomes "12.5" and 12.5 becomes "+12.5"; heights within 1e-7 of 0 stay as
    // formatted.
    if (height < -kSignless && text.startsWith(QLatin1Char('-'))) return text.mid(1);
    if (height > kSignless) return QLatin1Char('+') + text;
    return text;
}

double KxContourLabels::DirectionAt(const std::vector<tagPOLYVERTEX>& vertices, double station)
{
    double s = 0.0;
    double direction = 0.0;
    for (std::size_t i = 1; i < vertices.size(); ++i) {
        const tagPOLYVERTEX& a = vertices[i - 1];
        const tagPOLYVERTEX& b = vertices[i];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        // A segment without length has no direction, so the previous one is kept.
        if (length <= 0.0) continue;
        direction = std::atan2(b.y - a.y, b.x - a.x) * kxcontourlabels::kDegreesPerRadian;
        // A station exactly on a vertex takes the segment that ends there; one past the end takes
        // the last segment.
        if (station <= s + length) break;
        s += length;
    }
    return direction;
}

std::int64_t KxContourLabels::CalcCrossings(const tagDRAWDESC* auxiliary, const tagDRAWDESC* head,
                                            const Options& options, std::vector<Crossing>& crossings)
{
    using namespace kxcontourlabels;
    std::vector<tagPOLYVERTEX> aux;
    KxDrawBase::GetVerticesOfPolyline(auxiliary, aux, 0);
    if (aux.empty()) return 0;
    // Earlier entries are neither sorted nor turned, so the crossings of several auxiliary lines
    // can be gathered in one vector.
    const std::size_t first = crossings.size();
    for (const tagDRAWDESC* e = head; e; e = e->pNext) {
        if (e->nType != kDrawPolyline || e == auxiliary || !e->pLayer || !e->pLayer->GetVisible()) continue;
        std::vector<tagPOLYVERTEX> line;
        KxDrawBase::GetVerticesOfPolyline(e, line, 0);
        double contourHeight = 0.0;
        const int kind = KindOf(line, options, &contourHeight);
        if (kind < 0) continue;
        std::vector<KxPoint> points;
        std::vector<double> stations1;
        std::vector<double> stations2;
        KxDrawBase::CalcIntersection(aux, line, points, 0, 0, &stations1, &stations2, kCrossingTolerance, nullptr,
                                     nullptr);
        for (std::size_t i = 0; i < points.size() && i < stations1.size() && i < stations2.size(); ++i) {
            Crossing c;
            c.auxiliary = auxiliary;
            c.line = e;
            c.x = points[i].x;
            c.y = points[i].y;
            c.station = stations1[i];
            c.kind = kind;
            // Contours use their common height instead of an interpolated one, so the labels of
            // one contour agree exactly. stations1 runs along the auxiliary line, stations2 along
            // the crossed one.
            c.height = kind == kContour ? contourHeight : HeightAt(line, stations2[i]);
            c.direction = DirectionAt(line, stations2[i]);
            crossings.push_back(c);
        }
    }
    // Stable, so crossings at the same station stay in drawing order.
    std::stable_sort(crossings.begin() + std::ptrdiff_t(first), crossings.end(),
                     [](const Crossing& a, const Crossing& b) { return a.station < b.station; });
    // Has to follow the sort, since it looks for neighbours by position in the vector.
    TurnDownhill(crossings, first, aux);
    return std::int64_t(crossings.size() - first);
}

double KxContourLabels::LabelRotation(double direction, int rotation)
{
    double r = 0.0;
    if (rotation == kFootDownhill) r = direction;
    if (rotation == kFootUphill) r = direction + 180.0;
    if (rotation == kUpright) {
        r = direction;
        // Brings the angle into -90 to 90: 200 becomes 20, and 100 becomes -80, returned as 280.
        // Exactly 90 is left alone.
        while (r > 90.0)
            r -= 180.0;
        while (r < -90.0)
            r += 180.0;
    }
    r = std::fmod(r, 360.0);
    return r < 0.0 ? r + 360.0 : r;
}

std::vector<tagDRAWDESC*> KxContourLabels::CreateLabels(const std::vector<Crossing>& crossings, const Options& options)
{
    using namespace kxcontourlabels;
    std::vector<tagDRAWDESC*> labels;
    // The height is tested in centimetres: a textMm of 0.005 gives 0.0005 and no labels. Decimals
    // beyond 6 are refused here, although FormatHeight would limit them.
    if (options.textMm * 0.1 < 0.001 || std::abs(options.decimals) > kMaxDecimals) return labels;
    for (const Crossing& c : crossings) {
        // Unchecked crossings and failed builds leave no gap, so the result cannot be matched to
        // the crossings by index.
        if (!c.checked) continue;
        KxTextElement::Values text;
        text.x = text.refX = c.x;
        text.y = text.refY = c.y;
        text.z = text.refZ = c.height;
        text.heightMm = options.textMm;
        text.rotation = LabelRotation(c.direction, options.rotation);
        text.stretch = 1.0;
        text.slant = 90.0;
        text.backMode = options.transparent ? KxTextElement::kTransparent : KxTextElement::kLayersBackground;
        text.anchor = kMiddleCentre;
        text.font = options.font;
        text.text = FormatHeight(c.height, options.decimals, options.depth);
        tagDRAWDESC* e = KxTextElement::Build(nullptr, text, options.layersBackground);
        if (!e) continue;
        // Reads the crossed element again, so the sheet's elements must still exist when the
        // labels are made.
        if (c.line) e->pLayer = c.line->pLayer;
        labels.push_back(e);
    }
    return labels;
}
