/*
 * Turns the grid interval and the placement of the frame into lines, ticks and numbers on the
 * frame sheet. DrawGrid builds the transformation between sheet and world, derives coordinate
 * ranges that cover the sheet, and calls DrawGridLine once per family before the margin data.
 * DrawGridLine maps each coordinate value to a sheet segment, crosses it with the inner and the
 * plan frame, and leaves the pairing of the crossings to DrawLineParts. The pieces share the
 * sheet's current pen, text alignment, layer and clip window, so each of these is set before the
 * texts and lines that depend on it.
 */
#include "sheet/KxFrameGrid.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "geometry/KxPoint.h"
#include "geometry/KxRect.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawSheetTexts.h"
#include "sheet/KxFrameEdge.h"
#include "sheet/KxFrameGeometry.h"
#include "sheet/KxFrameValues.h"
#include "sheet/KxParams.h"
#include "utilities/KxArrays.h"
#include "utilities/KxNumbers.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

namespace kxframegrid
{
using kxframevalues::kNotDrawn;
using kxframevalues::Pen;
using kxframevalues::R;

// Bounds the loop of one family when the step is tiny against the range; lines that are skipped
// count too.
constexpr int kMaxLines = 1000;
// Degrees per radian: multiplying gives degrees, dividing gives radians.
constexpr double kDegree = 180.0 / M_PI;

struct Vec
{
    double x;
    double y;
};

Vec operator-(Vec a, Vec b)
{
    return {a.x - b.x, a.y - b.y};
}
Vec operator+(Vec a, Vec b)
{
    return {a.x + b.x, a.y + b.y};
}
Vec operator*(double f, Vec a)
{
    return {f * a.x, f * a.y};
}
double Length(Vec a)
{
    return std::hypot(a.x, a.y);
}

/// One crossing of a grid line with a frame: the point, its position along the line and the frame's edge index.
struct Crossing
{
    Vec point;
    double position;
    std::int64_t edge;
};

// Copies the vertices by value so that the list can be freed here. The closed form repeats the
// first vertex, which makes the last side an edge that can be crossed as well.
std::vector<tagPOLYVERTEX> ClosedFrame(const KxParams& params, int which)
{
    KxPolyVertexArray list;
    KxFrameGeometry::GetFrameVertices(params, list, which, 1);
    std::vector<tagPOLYVERTEX> vertices;
    for (std::int64_t i = 0; i < list.GetSize(); ++i)
        vertices.push_back(*list[i]);
    KxDrawBase::FreePolyVertices(list);
    return vertices;
}

/// The crossings of the segment with the closed polygon, in order along the segment.
std::vector<Crossing> Cross(const std::vector<tagPOLYVERTEX>& polygon, Vec from, Vec to)
{
    std::vector<tagPOLYVERTEX> line(2);
    line[0].x = from.x;
    line[0].y = from.y;
    line[1].x = to.x;
    line[1].y = to.y;
    std::vector<KxPoint> points;
    std::vector<double> polygonStations;
    std::vector<double> lineStations;
    std::vector<std::int64_t> edges;
    std::vector<std::int64_t> segments;
    const std::int64_t count = KxDrawBase::CalcIntersection(polygon, line, points, 0, 0, &polygonStations,
                                                            &lineStations, 0.0, &edges, &segments);
    std::vector<Crossing> crossings;
    for (std::int64_t i = 0; i < count; ++i)
        crossings.push_back({{points[i].x, points[i].y}, lineStations[i], edges[i]});
    // The callers take index 0 as the first crossing from P0 onwards, so the order along the line
    // matters and not the polygon's.
    std::stable_sort(crossings.begin(), crossings.end(),
                     [](const Crossing& a, const Crossing& b) { return a.position < b.position; });
    return crossings;
}

/// What every line of one family shares.
struct Family
{
    // Sheet and parameters are held by reference and must outlive the family; the two frames are
    // traced once and serve all its lines.
    KxDrawBase& sheet;
    const KxParams& params;
    std::vector<tagPOLYVERTEX> inner;
    std::vector<tagPOLYVERTEX> plan;
    double interval; ///< R33, sheet centimetres
    double arm;      ///< R34
    int align;       ///< sheet text alignment of the numbers
    int tickless;    ///< a number without a tick: R50 set and R51 below 0.1
    int fixedTick;   ///< a tick of the fixed length R51
    // 2 centres the number on the tick's line, 1 sets it beside the tick (see the offset in
    // DrawEnd).
    double vertical; ///< v of the number's vertical alignment
};

/// One grid line between P0 and P1 with its crossings and number.
struct GridLine
{
    // u is the unit vector from P0 to P1; crossing positions are sheet centimetres along it,
    // measured from P0.
    Vec p0, p1, u;
    double length;
    double angle; ///< of the numbers, degrees
    double s;     ///< flip sign
    double d;     ///< +1 start to end, -1 end to start
    QString number;
    std::vector<Crossing> inner;
    std::vector<Crossing> plan;
};

/// One end of a line: plan-frame crossing O, inner-frame crossing I, entering (O first) or leaving.
int DrawEnd(Family& f, const GridLine& g, const Crossing& o, const Crossing& i, bool entering)
{
    // Counts as success without drawing: where the frames coincide there is no margin to tick, and
    // with different edge indices the tick would run from one side to another across a corner. The
    // length test also keeps the division by the tick length below away from zero.
    if (Length(i.point - o.point) < 0.01 || i.edge != o.edge) return 1;
    // t points in the running direction of the line at both ends, so start + t is always the later
    // point.
    Vec t = entering ? i.point - o.point : o.point - i.point;
    Vec start = entering ? o.point : i.point;
    const int anchor = kxframevalues::Integer(f.params, 50);
    if (f.fixedTick) {
        t = (R(f.params, 51) / Length(t)) * t;
        // Anchor 1 ties the tick to the plan frame, any other value to the inner frame. If the
        // anchoring point comes later along the line, the tick is measured back from it: leaving
        // with anchor 1 starts at O - t and ends on O.
        const bool atStart = (anchor == 1) == entering;
        if (!atStart) start = (entering ? i.point : o.point) - t;
    }
    const double r40 = R(f.params, 40);
    // Places the number along the tick in its reading direction. For s * d = 1, R40 of 1, 2 and 3
    // gives 0, 0.5 and 1 of the tick; for s * d = -1 it gives 1, 0.5 and 0.
    const double along = (r40 - 2.0) * g.s * g.d * 0.5 + 0.5;
    // Zero for vertical 2. For vertical 1 the number moves to the upper side as it is read, by a
    // fifth of its height but at least 0.05: height 0.5 gives 0.1, height 0.2 gives 0.05.
    const double across = g.s * g.d * (f.vertical - 2.0) * std::max(0.05, 0.2 * R(f.params, 38));
    const double tl = Length(t);
    const Vec at = start + along * t + (across / tl) * Vec{t.y, -t.x};
    f.sheet.SetPen(Pen(f.params, 37));
    f.sheet.SetTextAlign(f.align);
    if (!f.sheet.AddText(at.x, at.y, R(f.params, 38), g.number, g.angle)) return 0;
    if (f.tickless) return 1;
    f.sheet.SetPen(Pen(f.params, 36));
    const Vec end = start + t;
    if (!f.sheet.AddToLine(start.x, start.y, 0) || !f.sheet.AddToLine(end.x, end.y, 1)) return 0;
    return 1;
}

/// The point of the line at the position, a crossing's own point when the position is one.
Vec PointAt(const GridLine& g, double position, const Crossing& crossing)
{
    // The exact comparison works because the caller picks the position from the crossing itself by
    // min or max; the arm then ends on the frame point without rounding.
    return position == crossing.position ? crossing.point : g.p0 + position * g.u;
}

/// The arms of the crosses on the line, each clipped to the map area: an arm lies on the line, so what of it lies
/// inside are its overlaps with the line's stretches between inner crossings 0-1 (and 2-3). A piece of no length
/// (an arm that only touches the frame) is not drawn.
int DrawCrosses(Family& f, const GridLine& g, bool skipGap)
{
    if (f.interval <= 0.0) return 1;
    const std::vector<Crossing>& inner = g.inner;
    // Needs at least one inner crossing, which DrawGridLine ensures before it comes here.
    const double low = inner.front().position - f.arm;
    const double high = inner.back().position + f.arm;
    // Starts at the first cross whose arm can reach the map area: first crossing 7.5, arm 1 and
    // interval 5 give ceil(6.5 / 5) = 2, the cross at 10. Cross 0, at the start of the line, is
    // left out.
    const double first = std::max(1.0, std::ceil(low / f.interval));
    f.sheet.SetPen(Pen(f.params, 35));
    for (double k = first;; k += 1.0) {
        // Multiples from P0 fall on grid points only if the line starts on one; DrawGrid passes
        // run limits that are whole multiples of the interval.
        const double t = k * f.interval;
        if (t > high || g.length - t <= 0.01) break;
        const double start = t - f.arm;
        const double end = t + f.arm;
        // Leaves out crosses whose arm begins in the gap between the second and third plan-frame
        // crossing, where the line is outside the plan frame. Needs at least three plan crossings.
        if (skipGap && start >= g.plan[1].position && start <= g.plan[2].position) continue;
        for (size_t i = 0; i + 1 < inner.size(); i += 2) {
            const double from = std::max(start, inner[i].position);
            const double to = std::min(end, inner[i + 1].position);
            if (to - from < 1e-9) continue;
            const Vec a = from == start ? g.p0 + start * g.u : PointAt(g, from, inner[i]);
            const Vec b = to == end ? g.p0 + end * g.u : PointAt(g, to, inner[i + 1]);
            if (!f.sheet.AddToLine(a.x, a.y, 0) || !f.sheet.AddToLine(b.x, b.y, 1)) return 0;
        }
    }
    return 1;
}

/// The index of the last plan-frame crossing before the position (first after it with `after`), or -1.
int PlanNear(const GridLine& g, double position, bool after)
{
    int found = -1;
    for (int k = 0; k < static_cast<int>(g.plan.size()); ++k) {
        // Positions ascend, so the last match before the position remains in found, while the
        // first one after it returns at once.
        if (!after && g.plan[k].position < position) found = k;
        if (after && g.plan[k].position > position) return k;
    }
    return found;
}

/// Ticks and numbers at both ends and the crosses between them, paired by the counts of crossings.
int DrawLineParts(Family& f, const GridLine& g)
{
    const size_t ni = g.inner.size();
    const size_t np = g.plan.size();
    if ((ni == 2 || ni == 4) && np == 2) {
        return DrawEnd(f, g, g.plan[0], g.inner[0], true) && DrawCrosses(f, g, false) &&
               DrawEnd(f, g, g.plan[1], g.inner[1], false);
    }
    if (ni == 2 && np == 4) {
        // Takes the plan crossing nearest outside each inner one. Plan crossings at 1, 4, 6 and 20
        // with inner ones at 7 and 18 pair 6 with 7 and 20 with 18.
        const int n = PlanNear(g, g.inner[0].position, false);
        const int j = PlanNear(g, g.inner[1].position, true);
        if (n >= 0 && !DrawEnd(f, g, g.plan[n], g.inner[0], true)) return 0;
        if (!DrawCrosses(f, g, false)) return 0;
        return j < 0 || DrawEnd(f, g, g.plan[j], g.inner[1], false);
    }
    for (size_t k = 0; k < 2; ++k)
        if (k < ni && k < np && !DrawEnd(f, g, g.plan[k], g.inner[k], true)) return 0;
    // The gap is skipped only with three or more plan crossings, because DrawCrosses then reads
    // plan[1] and plan[2].
    if (!DrawCrosses(f, g, np >= 3)) return 0;
    for (size_t k = 2; k < 4; ++k)
        if (k < ni && k < np && !DrawEnd(f, g, g.plan[k], g.inner[k], false)) return 0;
    return 1;
}

// The number's angle in degrees, above -180 up to 180. The half turn for d < 0 cancels the
// reversed run of every other line, so neighbouring numbers read the same way. With turn set, an
// upside-down number is turned round and flip becomes -1: 120 becomes -60. The limit of 90.5 keeps
// nearly vertical lines from flipping through rounding.
double NumberAngle(Vec u, double d, double* flip, int turn)
{
    double phi = std::atan2(u.y, u.x) * kDegree + (d < 0.0 ? 180.0 : 0.0);
    while (phi > 180.0)
        phi -= 360.0;
    while (phi <= -180.0)
        phi += 360.0;
    *flip = 1.0;
    if (turn && (phi < -90.5 || phi > 90.5)) {
        phi += phi > 0.0 ? -180.0 : 180.0;
        *flip = -1.0;
    }
    return phi;
}
} // namespace kxframegrid

int KxFrameGrid::DrawGridLine(KxDrawBase& sheet, const KxParams& params, const double trans[6], double interval,
                              double armLength, double first, double last, double runStart, double runEnd)
{
    using namespace kxframegrid;
    const double perMetre = std::hypot(trans[2], trans[3]);
    if (perMetre <= 0.0) return 0;
    // World metres between lines: at a scale of 1:500 a metre is 0.2 cm on the sheet, so an
    // interval of 10 cm gives 50 m.
    const double step = interval / perMetre;
    if (step <= 1e-20) return 0;
    // The order of the run limits selects the family, so swapping them changes which coordinate is
    // held constant.
    const bool easting = runStart > runEnd;
    const int anchor = kxframevalues::Integer(params, 50);
    Family f{sheet,
             params,
             ClosedFrame(params, KxFrameGeometry::kInnerFrame),
             ClosedFrame(params, KxFrameGeometry::kPlanFrame),
             interval,
             armLength,
             0,
             0,
             0,
             1.0};
    // With R50 = 0 both flags stay 0 and the tick spans the whole margin between the frames.
    f.tickless = anchor != 0 && R(params, 51) < 0.1;
    f.fixedTick = anchor != 0 && R(params, 51) >= 0.1;
    f.vertical = Pen(params, 35) == kNotDrawn || f.tickless ? 2.0 : 1.0;
    // Tens digit vertical, units digit horizontal alignment: vertical 1 with R40 = 2 gives 12.
    f.align = static_cast<int>(10.0 * f.vertical + R(params, 40) + 0.5);
    const int turn = kxframevalues::Integer(params, 52);
    int index = 0;
    // Each value is computed from first, not summed up, so rounding errors do not grow; index also
    // advances on continue.
    for (double c = first; c <= last && index < kMaxLines; c = first + (++index) * step) {
        GridLine g{};
        // Lines run alternately, the even ones from runEnd to runStart; d records this for the
        // numbers.
        g.d = index % 2 == 0 ? -1.0 : 1.0;
        const double from = g.d < 0.0 ? runEnd : runStart;
        const double to = g.d < 0.0 ? runStart : runEnd;
        double x = 0.0, y = 0.0;
        KxDrawBase::UtmToPlan(trans, easting ? c : from, easting ? from : c, &x, &y);
        g.p0 = {x, y};
        KxDrawBase::UtmToPlan(trans, easting ? c : to, easting ? to : c, &x, &y);
        g.p1 = {x, y};
        g.length = Length(g.p1 - g.p0);
        if (g.length <= 0.0) continue;
        g.u = (1.0 / g.length) * (g.p1 - g.p0);
        // A line that misses the map area draws nothing: neither the plan frame nor its number is needed then.
        g.inner = Cross(f.inner, g.p0, g.p1);
        // Later steps read crossings 0 and 1 of both frames without a check of their own.
        if (g.inner.size() < 2) continue;
        g.plan = Cross(f.plan, g.p0, g.p1);
        if (g.plan.size() < 2) continue;
        g.number = SetGridNumber(params, c);
        g.angle = NumberAngle(g.u, g.d, &g.s, turn);
        if (!DrawLineParts(f, g)) return 0;
    }
    sheet.AddNewPolyLine();
    return 1;
}

int KxFrameGrid::DrawGrid(KxDrawBase& sheet, const KxParams& params, const KxDrawSheet& plan, const double place[10],
                          int asViewport, const KxRect& adapted, const KxRect& placement, int adaptToFolds,
                          KxFrameEdge::AngleText angleText)
{
    using kxframegrid::R;
    double planTrans[6];
    plan.GetTransParams(planTrans);
    const double alpha =
        (std::atan2(planTrans[3], planTrans[2]) * kxframegrid::kDegree + place[3]) / kxframegrid::kDegree;
    // Sheet centimetres per world metre, as the scale is a plain ratio and a metre has 100 cm.
    const double k = 100.0 * plan.GetHzScale();
    double trans[6] = {0.0, 0.0, k * std::cos(alpha), k * std::sin(alpha), -k * std::sin(alpha), k * std::cos(alpha)};
    double originX = 0.0, originY = 0.0;
    if (asViewport) {
        KxFrameGeometry::GetPlanShift(&originX, &originY, params, adapted, placement, place, 1);
        originX = -originX;
        originY = -originY;
    } else {
        const double theta = place[3] / kxframegrid::kDegree;
        const KxRect clip = KxFrameGeometry::GetClipRect(0, adapted, params);
        const double cx = clip.left + (adaptToFolds ? placement.left - adapted.left : 0.0);
        const double cy = clip.bottom;
        // Solves for the origin that puts the map area's corner (cx, cy), turned by theta, onto
        // the placement point. Corner (5, 3) and point (20, 10) give (15, 7) unturned and (23, 5)
        // at 90 degrees.
        originX = place[1] - (std::cos(theta) * cx - std::sin(theta) * cy);
        originY = place[2] - (std::sin(theta) * cx + std::cos(theta) * cy);
    }
    // Fills the world position of the sheet origin, which the coordinate ranges below start from.
    plan.PlanToUtm(originX, originY, &trans[0], &trans[1]);
    const double perMetre = std::hypot(trans[2], trans[3]);
    const double interval = perMetre > 0.0 ? R(params, 33) / perMetre : 0.0;
    if (interval <= 1e-20) return 0;
    const kxframevalues::FrameSize size = kxframevalues::Size(params);
    const double right = R(params, 4) + R(params, 2) + size.w;
    const double top = R(params, 7) + R(params, 6) + size.h;
    // The sheet's diagonal in metres: however the sheet is turned, no point of it lies farther
    // from the origin.
    const double reach = std::hypot(right, top) / perMetre;
    // The cast cuts towards zero, so the extra 1 keeps the limits outside the range for either
    // sign. With v = 1000, reach 130 and interval 50, low gives 800 and high gives 1150.
    const auto low = [&](double v) {
        return static_cast<double>(static_cast<std::int64_t>((v - reach) / interval - 1.0)) * interval;
    };
    const auto high = [&](double v) {
        return static_cast<double>(static_cast<std::int64_t>((v + reach) / interval + 1.0)) * interval;
    };
    const double northFirst = low(trans[1]);
    const double northLast = high(trans[1]);
    const double eastFirst = low(trans[0]);
    const double eastLast = high(trans[0]);
    sheet.SetClipWindow(0.0, 0.0, right, top);
    sheet.SetLineStyle(1, 1.0);
    sheet.SetLayer(kxsheet::Text(kxsheet::kGridLayer), 0);
    const double arm = R(params, 34);
    if (!DrawGridLine(sheet, params, trans, R(params, 33), arm, northFirst, northLast, eastFirst, eastLast)) return 0;
    // The northing limits are passed in reverse to select the lines of constant easting.
    if (!DrawGridLine(sheet, params, trans, R(params, 33), arm, eastFirst, eastLast, northLast, northFirst)) return 0;
    return KxFrameEdge::DrawMargin(sheet, params, trans, plan, placement, angleText);
}

std::int64_t KxFrameGrid::IntersectLineRect(const KxPolyVertexArray& polygon, const KxPolyVertexArray& line,
                                            KxDoubleArray& xs, KxDoubleArray& ys, KxDoubleArray& polygonStations,
                                            KxDoubleArray& lineStations, KxIntArray* edges, KxIntArray* lineSegments)
{
    const std::int64_t count = KxDrawBase::CalcIntersection(polygon, line, &xs, &ys, 0, 0, &polygonStations,
                                                            &lineStations, 0.0, edges, lineSegments);
    // A negative count yields an empty order, and the lists then stay as they are.
    std::vector<std::int64_t> order(static_cast<size_t>(std::max<std::int64_t>(count, 0)));
    std::iota(order.begin(), order.end(), 0);
    // The order must be complete before any list is rearranged, because lineStations is both the
    // sort key and one of those lists.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::int64_t a, std::int64_t b) { return lineStations[a] < lineStations[b]; });
    const auto reorder = [&](auto& list) {
        // A list with fewer than count entries is left alone, as the order would index past its
        // end.
        if (list.GetSize() < count) return;
        std::vector<std::decay_t<decltype(list[0])>> copy;
        for (std::int64_t i : order)
            copy.push_back(list[i]);
        for (std::int64_t i = 0; i < count; ++i)
            list[i] = copy[static_cast<size_t>(i)];
    };
    reorder(xs);
    reorder(ys);
    reorder(polygonStations);
    reorder(lineStations);
    if (edges) reorder(*edges);
    if (lineSegments) reorder(*lineSegments);
    return count;
}

QString KxFrameGrid::SetGridNumber(const KxParams& params, double value)
{
    const double format = kxframegrid::R(params, 39);
    const int groups = static_cast<int>(format + 0.001);
    // The small addend absorbs binary rounding: 1.7 - 1 can come out just below 0.7 and would
    // otherwise lose a decimal.
    const int decimals = std::max(0, static_cast<int>((format - groups) * 10.0 + 0.001));
    // Twenty places for the integer part, then the point and decimals; the cuts at 20 below rely
    // on this width.
    QString field = QString(20, u'#');
    if (decimals > 0) field += u'.' + QString(decimals, u'#');
    SetDouble(std::fabs(value), field);
    const QString digits = field.left(20).trimmed();
    const QString fraction = field.mid(20);
    QString integer;
    if (groups < 1) {
        integer = digits;
    } else {
        qsizetype end = digits.size();
        // Takes group widths from the last digit of g: 23 cuts "350" and then "12" from 5712350
        // and drops "57". A number that runs out of digits ends the loop early, so 50 stays "50".
        for (int rest = groups; rest > 0 && end > 0; rest /= 10) {
            const int width = rest % 10;
            if (width == 0) continue;
            const qsizetype begin = std::max<qsizetype>(0, end - width);
            integer = digits.mid(begin, end - begin) + (integer.isEmpty() ? QString() : u' ' + integer);
            end = begin;
        }
    }
    // The digits come from the absolute value, so the sign goes in front only after grouping and
    // takes no place in a group.
    if (value < 0.0 && !integer.isEmpty()) integer.prepend(u'-');
    return integer + fraction;
}
