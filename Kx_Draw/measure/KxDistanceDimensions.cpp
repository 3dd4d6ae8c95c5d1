/*
 * Turns two clicked points into dimension elements, row by row. Build runs BuildRow for the
 * enabled rows; RowPoints picks the row's base line, which is shifted sideways to become the
 * dimension line, and end marks and label are placed relative to that. The label comes from Text,
 * which formats what Value works out from the world differences. Plan lengths are in centimetres,
 * so millimetre options are multiplied by 0.1.
 */
#include "measure/KxDistanceDimensions.h"

#include "api/KxDatum.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "elements/KxSymbolElement.h"
#include "geometry/KxLine.h"
#include "measure/KxDimensionText.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxdistancedimensions
{
using Point = KxDimensionLabel::Point;
constexpr double kMinOffset = 0.001;
constexpr double kSamePoint = 1e-9;
constexpr double kSin45 = 0.70710678118654752;

/// A straight line of the plan with its direction and its right-hand normal.
struct Axis
{
    Point a;
    double ux = 1.0;
    double uy = 0.0;
    double length = 0.0;

    Axis(const Point& from, const Point& to) : a(from)
    {
        length = std::hypot(to.x - from.x, to.y - from.y);
        if (length > 0.0) ux = (to.x - from.x) / length, uy = (to.y - from.y) / length;
    }
    /// The point `right` to the right of the line at `along` from its start.
    Point At(double right, double along) const
    {
        return {a.x + ux * along + uy * right, a.y + uy * along - ux * right, 0.0};
    }
    double Degrees() const { return std::atan2(uy, ux) * 180.0 / M_PI; }
};

Point Middle(const Point& p, const Point& q)
{
    return {(p.x + q.x) / 2.0, (p.y + q.y) / 2.0, 0.0};
}
} // namespace kxdistancedimensions

// Collects the elements of one row. Keep skips null, so `written` matches what really reached
// `out`.
struct KxDistanceDimensions::Writer
{
    const KxDimensionLabel::Style& style;
    std::vector<tagDRAWDESC*>& out;
    int written = 0;

    void Keep(tagDRAWDESC* e)
    {
        if (!e) return;
        e->pLayer = style.layer;
        e->dwPen = style.pen;
        out.push_back(e);
        ++written;
    }
    void Line(const kxdistancedimensions::Point& p, const kxdistancedimensions::Point& q, KxLineType* lineType)
    {
        tagPOLYVERTEX from, to;
        from.x = p.x, from.y = p.y, from.z = p.z;
        to.x = q.x, to.y = q.y, to.z = q.z;
        tagDRAWDESC* e = KxDrawBase::CreateItemFromVertices(std::vector<tagPOLYVERTEX>{from, to}, kDrawPolyline, 0);
        if (e) e->pResource = lineType;
        Keep(e);
    }
    void Arrow(KxSymbol* symbol, double sizeMm, const kxdistancedimensions::Point& at, double angle)
    {
        if (!symbol) return;
        KxSymbolElement::Values values;
        values.x = at.x, values.y = at.y;
        values.sizeMm = sizeMm;
        values.rotation = angle;
        values.symbol = symbol;
        Keep(KxSymbolElement::Build(nullptr, values, nullptr));
    }
};

// `base` and `datum` are not copied, so both must outlive this object; the options are copied.
KxDistanceDimensions::KxDistanceDimensions(const KxDrawBase& base, KxDatum* datum, const Options& options)
    : m_base(base), m_datum(datum), m_options(options)
{}

void KxDistanceDimensions::RowPoints(int row, const Points& points, KxDimensionLabel::Point* a,
                                     KxDimensionLabel::Point* b) const
{
    *a = points.p1, *b = points.p2;
    if (row != kEasting && row != kNorthing) return;
    const KxPoint w1 = m_base.PlanToUtm(points.p1.x, points.p1.y);
    const KxPoint w2 = m_base.PlanToUtm(points.p2.x, points.p2.y);
    // The sign of the product picks the corner that lies to the right of the direction from p1 to
    // p2 in world coordinates. For p1 (0, 0) and p2 (3, 4) it is (3, 0): easting runs from p1 to
    // the corner, northing from the corner to p2. For p2 (3, -4) it is (0, -4), and northing comes
    // first. Either way both legs run from the p1 side to the p2 side, so their differences keep
    // the sign.
    const bool eastFirst = (w2.y - w1.y) * (w2.x - w1.x) >= 0.0;
    const KxPoint k = eastFirst ? m_base.UtmToPlan(w2.x, w1.y) : m_base.UtmToPlan(w1.x, w2.y);
    const KxDimensionLabel::Point corner{k.x, k.y, 0.0};
    if ((row == kEasting) == eastFirst)
        *b = corner;
    else
        *a = corner;
}

void KxDistanceDimensions::Differences(int row, const Points& points, double* dX, double* dY) const
{
    KxDimensionLabel::Point a, b;
    RowPoints(row, points, &a, &b);
    const KxPoint wa = m_base.PlanToUtm(a.x, a.y), wb = m_base.PlanToUtm(b.x, b.y);
    *dX = wb.x - wa.x;
    *dY = wb.y - wa.y;
    if (!m_options.corrected || !m_datum) return;
    const double z1 = points.p1.z, z2 = points.p2.z;
    // The reduction needs a height: the mean of the two clicked ones, or the site level when both
    // are 0. Both components are reduced at the midpoint and with the bearing of the row's line,
    // and their signs are dropped.
    const double height = (z1 != 0.0 || z2 != 0.0) ? (z1 + z2) / 2.0 : m_datum->GetSiteLevel();
    const double middle[3] = {(wa.x + wb.x) / 2.0, (wa.y + wb.y) / 2.0, height};
    const double bearing = ArcTan(wb.x - wa.x, wb.y - wa.y, KxAngleGon, 1);
    *dX = std::fabs(m_datum->ReduceDist(middle, *dX, bearing, 0));
    *dY = std::fabs(m_datum->ReduceDist(middle, *dY, bearing, 0));
}

double KxDistanceDimensions::Value(int row, const Points& points, double* rise, double* run) const
{
    double dX = 0.0, dY = 0.0;
    Differences(row, points, &dX, &dY);
    const double dH = points.p2.z - points.p1.z;
    const double e = std::hypot(dX, dY);
    double value = 0.0, r = 0.0, q = 0.0;
    switch (row) {
    case kDistance:
        value = m_options.spatial ? std::hypot(e, dH) : e;
        break;
    case kEasting:
        value = dX;
        break;
    case kNorthing:
        value = dY;
        break;
    case kHeight:
        value = dH;
        break;
    case kGradeZ:
        r = dH, q = e;
        break;
    default:
        r = dY, q = dX;
        break;
    }
    // The rise keeps its sign even without signed values; with the run made positive, the
    // gradient's sign is that of the rise.
    if (!m_options.signedValues) value = std::fabs(value), q = std::fabs(q);
    if (rise) *rise = r;
    if (run) *run = q;
    return value;
}

double KxDistanceDimensions::ClickOffsetMm(int row, const Points& points, double x, double y) const
{
    KxDimensionLabel::Point a, b;
    RowPoints(row, points, &a, &b);
    const KxLine base(a.x, a.y, b.x, b.y);
    if (!base.IsValid()) return 0.0;
    // The factor 10 is the inverse of the 0.1 in BuildRow, so the result can be used as offsetMm.
    return base.OffsetPoint(x, y, 1).x * 10.0;
}

QString KxDistanceDimensions::Text(int row, const Points& points) const
{
    const Options& o = m_options;
    const int corrected = o.corrected && m_datum ? 1 : 0;
    double rise = 0.0, run = 0.0;
    const double value = Value(row, points, &rise, &run);
    QString text;
    if (row <= kHeight) {
        const int unit = o.rows[std::size_t(row)].unitName ? o.unit : -o.unit;
        FormatLength(text, value, o.decimals, o.hyphens, unit, row == kDistance && o.spatial,
                     row <= kNorthing && corrected, row == kHeight);
    } else if (o.gradeUnit >= 3) {
        // FormatAngleText expects degrees whatever the target unit, hence the fixed unit here;
        // gradeUnit 5 becomes angle unit 2.
        text = FormatAngleText(ArcTan(rise, run, KxAngleDegree, 0), o.gradeDecimals, o.gradeUnit - 3, corrected);
    } else {
        FormatGrade(text, run != 0.0 ? rise / run : 0.0, o.gradeDecimals, o.gradeUnit, corrected);
    }
    return QLatin1Char(' ') + text + QLatin1Char(' ');
}

int KxDistanceDimensions::BuildRow(int row, const Points& points, const KxDimensionLabel::Style& style,
                                   std::vector<tagDRAWDESC*>& out) const
{
    using namespace kxdistancedimensions;
    const Options& o = m_options;
    const RowOptions& ro = o.rows[std::size_t(row)];
    Point a, b;
    RowPoints(row, points, &a, &b);
    const Axis base(a, b);
    if (base.length <= kSamePoint) return 0;
    Writer writer{style, out};
    const double offset = ro.offsetMm * 0.1;
    Point a2{a.x, a.y, 0.0}, b2{b.x, b.y, 0.0};
    if (std::fabs(offset) > kMinOffset) {
        a2 = base.At(offset, 0.0);
        b2 = base.At(offset, base.length);
        if (ro.offsetLines) {
            writer.Line(a, a2, o.markLineType);
            writer.Line(b, b2, o.markLineType);
        }
    }
    const Axis line(a2, b2);
    const double length = line.length, d = line.Degrees();
    if (ro.layout == kArrowsIn) {
        // This layout draws nothing between the points, just two stubs outwards, each twice the
        // arrow's size: 1.0 plan unit for 5 mm.
        writer.Line(a2, line.At(0.0, -0.2 * o.arrowMm), ro.lineType);
        writer.Line(b2, line.At(0.0, length + 0.2 * o.arrowMm), ro.lineType);
    } else {
        writer.Line(a2, b2, ro.lineType);
    }
    const double tip = 0.05 * o.arrowMm;
    if (ro.layout == kTicks) {
        // With arrowMm 5, `tip` is 0.25 and `t` about 0.354, so each tick is 1.0 plan unit long
        // and crosses the line's end at 45 degrees.
        const double t = tip / kSin45;
        writer.Line(line.At(t, -t), line.At(-t, t), o.markLineType);
        writer.Line(line.At(t, length - t), line.At(-t, length + t), o.markLineType);
    } else if (ro.layout == kArrowsOut) {
        writer.Arrow(o.arrow, o.arrowMm, line.At(0.0, tip), d + 180.0);
        writer.Arrow(o.arrow, o.arrowMm, line.At(0.0, length - tip), d);
    } else if (ro.layout == kArrowsIn) {
        writer.Arrow(o.arrow, o.arrowMm, line.At(0.0, -tip), d);
        writer.Arrow(o.arrow, o.arrowMm, line.At(0.0, length + tip), d + 180.0);
    }

    // `t` runs from -1 to 1 across the line and `v` from -2 to 2 along it. A positive `t` lies to
    // the right of the line's direction, so "above" means left of it.
    int t = o.vertical - 1, v = o.horizontal - 2;
    const double cross = o.textSizeMm * 0.07 * t;
    // Outside positions use a negative distance, which puts the point before the start or past the
    // end; inside ones move it into the line.
    const double along = (o.horizontal == 0 || o.horizontal == 4) ? -o.arrowMm / 10.0 : o.arrowMm / 10.0;
    const Point s = line.At(cross, along), e = line.At(cross, length - along);
    Point at = Middle(s, e), anchor = Middle(a2, b2);
    if (v < 0) at = s, anchor = a2;
    if (v > 0) at = e, anchor = b2;
    double angle = d;
    // A label that would read upside down is turned by 180 degrees; negating `v` and `t` makes the
    // alignment refer to the turned text while `at` stays put. The limit of 91 leaves vertical
    // lines unturned despite rounding.
    if (o.upright && (d > 91.0 || d < -91.0)) angle = d + 180.0, v = -v, t = -t;
    const int units = v == 0 ? 2 : (v == 1 || v == -2) ? 3 : 1;
    // The tens digit comes from `t`, the units digit from `v`. Start outside and above gives v =
    // -2 and t = -1, so 13; turned upright these become 2 and 1, so 31.
    const int alignment = (t + 2) * 10 + units;
    KxDimensionLabel::Style textStyle = style;
    textStyle.heightMm = o.textSizeMm;
    textStyle.stretch = std::clamp(style.stretch, 0.2, 5.0);
    textStyle.slant = std::clamp(style.slant, 60.0, 120.0);
    tagDRAWDESC* label = KxDimensionLabel::Make(textStyle, Text(row, points), at, anchor, angle, alignment);
    if (label) out.push_back(label), ++writer.written;
    return writer.written;
}

int KxDistanceDimensions::Build(const Points& points, const KxDimensionLabel::Style& style,
                                std::vector<tagDRAWDESC*>& out) const
{
    int written = 0;
    for (int row = 0; row < kRows; ++row)
        if (m_options.rows[std::size_t(row)].enabled) written += BuildRow(row, points, style, out);
    return written;
}
