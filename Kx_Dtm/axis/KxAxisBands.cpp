/*
 * Draws the profile strips of an axis onto a sheet: the gradient with its vertices, the curvature
 * diagram, and the zero line and caption of further bands. Settings come from numbered rows of one
 * parameter table, and ZeroLine stacks the bands from the heights and switches found there.
 * Stations pass through the sheet's transformation to become plan x, while heights inside the
 * curvature and frame bands are already plan units. Pen, line style and text alignment are state
 * kept in the sheet, so they are set before the calls that use them. The gradient drawing returns
 * 0 as soon as a checked sheet call fails; the curvature and frame drawing return 1 throughout.
 */
#include "axis/KxAxisBands.h"

#include "api/KxDtmPlotParams.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisSheet.h"
#include "axis/KxAxisTexts.h"
#include "axis/KxHzElement.h"
#include "drawing/KxDrawBase.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace kxaxisbands
{
constexpr int kAxis = 2;
// Tolerance in station units: it lets points lying on the range limits count as inside and keeps
// interpolated points from doubling a vertex.
constexpr double kNear = 1e-4;
constexpr double kDegrees = 57.2957795;

std::uint32_t Pen(double value)
{
    // The detour through a signed 64-bit value matters for negative settings: converting a
    // negative double straight to unsigned is undefined, while this way -1 wraps to 4294967295.
    // Fractions are cut off.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(value));
}

int Int(double value)
{
    return static_cast<int>(IntOfDouble(value));
}

double Row(const KxDtmPlotParams& params, int row)
{
    // The row numbers used throughout are positions in this one table, so renumbering the table
    // means changing them here as well.
    return params.GetValue(kAxis, row);
}

void ToPlan(const KxDrawBase& sheet, double station, double elevation, double* x, double* y)
{
    double params[6];
    sheet.GetTransParams(params);
    KxDrawBase::UtmToPlan(params, station, elevation, x, y);
}

// Passes elevation 0 and drops y, so the result fits points of any height only while plan x
// depends on the station alone.
double PlanX(const KxDrawBase& sheet, double station)
{
    double x = 0.0;
    double y = 0.0;
    ToPlan(sheet, station, 0.0, &x, &y);
    return x;
}

// The last argument of AddToLine is 0 for the point that begins a line and 1 for a point joined to
// the one before; the polylines below follow the same pattern with their draw flag.
int AddSegment(KxDrawBase& sheet, double x1, double y1, double x2, double y2)
{
    if (!sheet.AddToLine(x1, y1, 0)) return 0;
    return sheet.AddToLine(x2, y2, 1);
}

/// The grade text of the gradient band, by the slope-text rules of the profiles: unit 1 percent, 2 per mille, 0
/// percent below 30 % and a ratio above.
QString GradeText(double grade, int decimals, int unit)
{
    const auto number = [decimals](double value) { return FormatDouble(value, decimals, 0, 1); };
    const double rise = grade / 100.0;
    if (unit == 1) return number(grade) + QStringLiteral(" %");
    if (unit != 0) return number(rise * 1000.0) + QStringLiteral(" ") + QChar(0x2030);
    // Near-zero slopes get a fixed text, which avoids a signed or padded zero. This applies to
    // unit 0 alone; the other two units have returned by now.
    if (std::fabs(rise) <= 1e-5) return QStringLiteral("0 %");
    if (std::fabs(rise) < 0.3) return number(grade) + QStringLiteral(" %");
    // Ratios drop the sign, and the larger number goes on the side that keeps it at 1 or more: a
    // grade of 50 gives rise 0.5 and "1 : 2", a grade of 200 gives rise 2 and "2 : 1".
    if (std::fabs(rise) <= 1.0) return QStringLiteral("1 : ") + number(std::fabs(1.0 / rise));
    return number(std::fabs(rise)) + QStringLiteral(" : 1");
}

/// A horizontal element clipped to the band's range: its stations and curvatures there.
struct Clipped
{
    // Borrowed from the axis and not freed here, so it must not outlive the axis's elements.
    const KxHzElement* element;
    double a;
    double b;
    double ca;
    double cb;
};

std::vector<Clipped> Overlapping(const KxAxis& axis, double from, double to)
{
    std::vector<Clipped> found;
    for (std::int64_t i = 0; i < axis.GetHzElementCount(); ++i) {
        const KxHzElement* element = axis.GetHzElement(i);
        const double a = std::max(from, element->GetStartStation());
        const double b = std::min(to, element->GetEndStation());
        // Elements that merely touch the range, or lie outside it, are dropped. What remains has b
        // greater than a, which the stepping and the slope angles of the curvature band rely on.
        // An element from 100 to 200 with a range of 150 to 300 is kept as 150 to 200.
        if (a >= b) continue;
        found.push_back({element, a, b, element->GetCurvature(a), element->GetCurvature(b)});
    }
    return found;
}

/// The vertices of the gradient with the points at from and to interpolated in.
std::vector<std::pair<double, double>> TangentPolygon(const KxAxis& axis, double from, double to)
{
    std::vector<std::pair<double, double>> points;
    double elevation = 0.0;
    points.emplace_back(axis.GetVtElementStart(0, &elevation, nullptr, nullptr), elevation);
    for (std::int64_t i = 0; i < axis.GetVtElementCount(); ++i) {
        const double station = axis.GetVtElementEnd(i, &elevation, nullptr, nullptr);
        points.emplace_back(station, elevation);
    }
    std::vector<std::pair<double, double>> noted;
    for (std::size_t k = 1; k < points.size(); ++k) {
        const auto& p = points[k - 1];
        const auto& q = points[k];
        const auto at = [&](double s) {
            // Linear interpolation between neighbouring vertices: from 0 at height 100 to 200 at
            // height 110, station 50 gives 100 + 10 * 50 / 200 = 102.5. The checks below demand a
            // station strictly between both vertices, so this never divides by a zero length.
            return p.second + (q.second - p.second) * (s - p.first) / (q.first - p.first);
        };
        if (from > p.first + kNear && from < q.first - kNear) noted.emplace_back(from, at(from));
        if (to > p.first + kNear && to < q.first - kNear) noted.emplace_back(to, at(to));
    }
    points.insert(points.end(), noted.begin(), noted.end());
    // The interpolated points were appended at the end and must be moved to their stations, or the
    // polyline would run back and forth.
    std::stable_sort(points.begin(), points.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    return points;
}
} // namespace kxaxisbands

// Bands are stacked upwards in the order width, crossfall, curvature, and one that is switched off
// takes no space. With row 85 at 20, row 71 at 30 and both switches on, the zero lines lie at 10,
// 30 and 15 + 20 + 20 = 55; with the width band off, the latter two drop to 10 and 35.
double KxAxisBands::ZeroLine(const KxDtmPlotParams& params, Band band)
{
    const double h = kxaxisbands::Row(params, 85);
    const bool width = kxaxisbands::Row(params, 97) != 0.0;
    const bool crossfall = kxaxisbands::Row(params, 84) != 0.0;
    switch (band) {
    case kWidthBand:
        return h / 2.0;
    case kCrossfallBand:
        return h / 2.0 + (width ? h : 0.0);
    case kCurvatureBand:
        break;
    }
    return kxaxisbands::Row(params, 71) / 2.0 + (crossfall ? h : 0.0) + (width ? h : 0.0);
}

int KxAxisBands::DrawGradientBand(KxDrawBase& sheet, double from, double to, double base, const KxDtmPlotParams& params,
                                  const QString* layer) const
{
    const std::int64_t n = m_axis.GetVtElementCount();
    if (n == 0) return 1;
    const double raise = kxaxisbands::Row(params, 51);
    const double lo = from - kxaxisbands::kNear;
    const double hi = to + kxaxisbands::kNear;
    // Open interval widened by the tolerance, so the points interpolated exactly at from and to
    // pass.
    const auto inside = [lo, hi](double s) { return s > lo && s < hi; };
    // With a layer given, the sheet's current layer is left as it is; the pointer is tested for
    // null but its text is not read.
    if (!layer) sheet.SetLayer(KxAxisSheet::LayerName(4), 0);
    sheet.SetPen(kxaxisbands::Pen(kxaxisbands::Row(params, 54)));
    int draw = 0;
    for (const auto& [station, elevation] : kxaxisbands::TangentPolygon(m_axis, from, to)) {
        if (!inside(station)) continue;
        double x = 0.0;
        double y = 0.0;
        kxaxisbands::ToPlan(sheet, station, elevation, &x, &y);
        if (!sheet.AddToLine(x, y + raise, draw)) return 0;
        draw = 1;
    }
    if (!sheet.AddNewPolyLine()) return 0;
    // Plan slopes are steeper than real ones when the height scale is exaggerated. With a factor
    // of 10, a grade of 4 percent is drawn at atan(0.4), about 21.8 degrees, and the texts must
    // turn by that angle to follow the line.
    const double slopeFactor = sheet.GetYScale() / sheet.GetXScale();
    const double format = kxaxisbands::Row(params, 56);
    const int decimals = kxaxisbands::Int(format);
    // One setting carries two values: the whole part is the number of decimals and the first digit
    // after the point the unit. 2.1 gives 2 decimals and 21 - 20 = 1, which is percent.
    const int unit = kxaxisbands::Int(10.0 * format) - 10 * decimals;
    for (std::int64_t i = 0; i < n; ++i) {
        double e1 = 0.0;
        double e2 = 0.0;
        const double s1 = m_axis.GetVtElementStart(i, &e1, nullptr, nullptr);
        const double s2 = m_axis.GetVtElementEnd(i, &e2, nullptr, nullptr);
        const double middle = (s1 + s2) / 2.0;
        // An element is labelled when its middle lies in the range, even if its ends do not; grade
        // and length then describe the whole element, not the visible part.
        if (!inside(middle)) continue;
        const double grade = m_axis.GetVtElementGradient(i);
        double x = 0.0;
        double y = 0.0;
        kxaxisbands::ToPlan(sheet, middle, (e1 + e2) / 2.0, &x, &y);
        const double angle = std::atan(grade / 100.0 * slopeFactor) * kxaxisbands::kDegrees;
        // A text height of practically zero switches the text off; the length text below and the
        // vertex texts work the same way.
        if (kxaxisbands::Row(params, 55) > 0.001) {
            sheet.SetTextAlign(12);
            if (!sheet.AddText(x, y + raise + 0.3, kxaxisbands::Row(params, 55),
                               kxaxisbands::GradeText(grade, decimals, unit), angle))
                return 0;
        }
        if (kxaxisbands::Row(params, 57) > 0.001) {
            sheet.SetTextAlign(32);
            if (!sheet.AddText(x, y + raise - 0.3, kxaxisbands::Row(params, 57),
                               FormatDouble(s2 - s1, kxaxisbands::Int(kxaxisbands::Row(params, 58))), angle))
                return 0;
        }
    }
    if (!layer) sheet.SetLayer(KxAxisSheet::LayerName(4), 0);
    // n elements have n + 1 vertices: vertex 0 is the start of element 0, and vertex j the end of
    // element j - 1. DrawVertex uses the same numbering.
    for (std::int64_t j = 0; j <= n; ++j) {
        const double t = j == 0 ? m_axis.GetVtElementStart(0, nullptr, nullptr, nullptr)
                                : m_axis.GetVtElementEnd(j - 1, nullptr, nullptr, nullptr);
        if (inside(t) && !DrawVertex(sheet, j, base, params)) return 0;
    }
    return 1;
}

int KxAxisBands::DrawVertex(KxDrawBase& sheet, std::int64_t j, double base, const KxDtmPlotParams& params) const
{
    const std::int64_t n = m_axis.GetVtElementCount();
    double e = 0.0;
    double tangent = 0.0;
    double k = 0.0;
    const double t =
        j == 0 ? m_axis.GetVtElementStart(0, &e, &tangent, &k) : m_axis.GetVtElementEnd(j - 1, &e, &tangent, &k);
    sheet.SetPen(kxaxisbands::Pen(kxaxisbands::Row(params, 54)));
    double x = 0.0;
    double y = 0.0;
    double yBase = 0.0;
    kxaxisbands::ToPlan(sheet, t, e, &x, &y);
    // Overwrites x with the value for the same station and yields the foot of the vertical line.
    // The raise from row 51 is then added to the vertex but not to the foot.
    kxaxisbands::ToPlan(sheet, t, base, &x, &yBase);
    y += kxaxisbands::Row(params, 51);
    const double size = kxaxisbands::Row(params, 53);
    if (!sheet.AddSymbol(kxaxisbands::Int(kxaxisbands::Row(params, 52)), x, y, size, 180.0)) return 0;
    if (!kxaxisbands::AddSegment(sheet, x, yBase, x, y)) return 0;
    sheet.SetPen(kxaxisbands::Pen(kxaxisbands::Row(params, 60)));
    sheet.SetTextAlign(12);
    y += size / 2.0 + 0.5;
    const bool inner = j > 0 && j < n;
    // Writes one line and moves y up by 1.7 text heights, so texts stack upwards from the symbol
    // and a disabled one leaves no gap. A height of 2 puts the next text 3.4 higher.
    const auto write = [&](int row, const QString& text) {
        if (!sheet.AddText(x, y, kxaxisbands::Row(params, row), text)) return 0;
        y += 1.7 * kxaxisbands::Row(params, row);
        return 1;
    };
    if (kxaxisbands::Row(params, 61) > 0.01 &&
        !write(61, QStringLiteral("TS-Höhe = %1").arg(FormatDouble(e, kxaxisbands::Int(kxaxisbands::Row(params, 62))))))
        return 0;
    // The first and last vertex have an element on one side only, so they end with the height
    // text. The code below reads element j, which exists just for inner vertices.
    if (!inner) return 1;
    if (kxaxisbands::Row(params, 63) > 0.01) {
        // Distance between the gradient's elevation at the vertex station and the vertex itself;
        // the absolute value makes crests and sags read alike.
        const double ordinate = std::fabs(m_axis.GetElevation(j, t, 1) - e);
        if (!write(63, QStringLiteral("f = %1").arg(
                           FormatDouble(ordinate, kxaxisbands::Int(kxaxisbands::Row(params, 64))))))
            return 0;
    }
    if (kxaxisbands::Row(params, 65) > 0.01) {
        const int decimals = kxaxisbands::Int(kxaxisbands::Row(params, 66));
        QString text = QStringLiteral("T = ");
        if (m_axis.GetGradientArc()) {
            double startTangent = 0.0;
            m_axis.GetVtElementStart(j, nullptr, &startTangent, nullptr);
            // In this mode the two sides may differ, so the tangent at the end of the element
            // before is written first and the one at the start of the following element second.
            text += FormatDouble(tangent, decimals) + QStringLiteral(" / ") + FormatDouble(startTangent, decimals);
        } else {
            text += FormatDouble(tangent, decimals);
        }
        if (!write(65, text)) return 0;
    }
    if (kxaxisbands::Row(params, 67) > 0.01 &&
        !write(67, KxAxisTexts::FormatRadius(k, kxaxisbands::Int(kxaxisbands::Row(params, 68)), 0, 1)))
        return 0;
    return 1;
}

int KxAxisBands::DrawCurvatureBand(KxDrawBase& sheet, double from, double to, const KxDtmPlotParams& params) const
{
    const double hk = kxaxisbands::Row(params, 71);
    if (hk < 0.01) return 1;
    const double y0 = ZeroLine(params, kCurvatureBand);
    sheet.SetPen(kxaxisbands::Pen(kxaxisbands::Row(params, 72)));
    sheet.SetLineStyle(kxaxisbands::Int(kxaxisbands::Row(params, 73)), 1.0);
    kxaxisbands::AddSegment(sheet, kxaxisbands::PlanX(sheet, from), y0, kxaxisbands::PlanX(sheet, to), y0);
    const std::vector<kxaxisbands::Clipped> elements = kxaxisbands::Overlapping(m_axis, from, to);
    double largest = 0.0;
    for (const kxaxisbands::Clipped& c : elements)
        largest = std::max({largest, std::fabs(c.ca), std::fabs(c.cb)});
    // The largest end curvature fills 45 percent of the band height on its side of the zero line.
    // With a height of 20 and a curvature of 0.01 the factor is 900 and the peak lies 9 from the
    // line. If everything is straight, 1.0 avoids dividing by zero.
    const double f = largest > 1e-10 ? 0.45 * hk / largest : 1.0;
    sheet.SetPen(kxaxisbands::Pen(kxaxisbands::Row(params, 74)));
    sheet.SetLineStyle(kxaxisbands::Int(kxaxisbands::Row(params, 75)), 1.0);
    int draw = 0;
    for (const kxaxisbands::Clipped& c : elements) {
        // Changing curvature is sampled in ten steps, constant curvature needs just its two ends.
        // From 0 to 50 the step is 5, and the loop stops at 55.
        const double d = std::fabs(c.ca - c.cb) > 1e-10 ? (c.b - c.a) / 10.0 : c.b - c.a;
        for (int k = 0;; ++k) {
            const double s = c.a + k * d;
            if (s >= c.b + kxaxisbands::kNear) break;
            // Rounding can carry the last station slightly past the end, so the curvature is read
            // at c.b at most. Since draw is not reset between elements, a jump in curvature
            // appears as a vertical step in one continuous line.
            sheet.AddToLine(kxaxisbands::PlanX(sheet, s), c.element->GetCurvature(std::min(s, c.b)) * f + y0, draw);
            draw = 1;
        }
    }
    sheet.AddNewPolyLine();
    const double hc = kxaxisbands::Row(params, 77);
    const double x0 = kxaxisbands::PlanX(sheet, from);
    sheet.SetTextAlign(21);
    sheet.SetPen(kxaxisbands::Pen(kxaxisbands::Row(params, 76)));
    sheet.AddText(kxaxisbands::Row(params, 4), y0, hc, QStringLiteral("Krümmung"));
    sheet.SetLineStyle(1, 1.0);
    kxaxisbands::AddSegment(sheet, x0 - 10.0 * hc, y0, x0 - 2.0 * hc, y0);
    sheet.SetTextAlign(12);
    // Positive curvature is drawn upwards, so these two words tell the reader which side of the
    // zero line means a right-hand or left-hand bend.
    sheet.AddText(x0 - 6.0 * hc, y0 + 0.3, hc, QStringLiteral("Rechts"));
    sheet.SetTextAlign(32);
    sheet.AddText(x0 - 6.0 * hc, y0 - 0.3, hc, QStringLiteral("Links"));
    sheet.SetPen(kxaxisbands::Pen(kxaxisbands::Row(params, 78)));
    const double th = kxaxisbands::Row(params, 79);
    const auto stationText = [&](double station, double c) {
        const QString text = params.FormatStation(station);
        if (text.isEmpty()) return;
        const double v = c * f;
        double y = v / 2.0 + y0;
        int align = 22;
        // Where the curve is far from the zero line, the station text sits halfway between them.
        // Close to it there is no room, so the text moves 0.2 beyond the curve, away from the zero
        // line. With a band height of 20 the limit is 5: an ordinate of 9 puts the text at 4.5,
        // one of 3 at 3.2.
        if (std::fabs(v) <= hk / 4.0) {
            align = c >= 0.0 ? 23 : 21;
            y = v + y0 + (c >= 0.0 ? 0.2 : -0.2);
        }
        sheet.SetTextAlign(align);
        sheet.AddText(kxaxisbands::PlanX(sheet, station), y, th, text, -90.0);
    };
    for (std::size_t k = 0; k < elements.size(); ++k) {
        // The start is written for the first element alone; later ones begin where the previous
        // one ended and would print the same station twice.
        if (k == 0) stationText(elements[k].a, elements[k].ca);
        stationText(elements[k].b, elements[k].cb);
    }
    const double plan = sheet.GetXScale() * 100.0;
    for (const kxaxisbands::Clipped& c : elements) {
        // Slope of the drawn curve: rise in plan units over the element's length, brought to plan
        // units by the factor above.
        const double angle = std::atan2((c.cb - c.ca) * f, plan * (c.b - c.a)) * kxaxisbands::kDegrees;
        const bool straight = std::fabs(c.ca) < 1e-10 && std::fabs(c.cb) < 1e-10;
        sheet.SetTextAlign(straight ? 32 : 12);
        // A straight lies on the zero line, so its text hangs below it; other elements carry
        // theirs just above the drawn curve at their mean curvature.
        const double y = straight ? y0 - 0.2 : (c.ca + c.cb) / 2.0 * f + y0 + 0.2;
        sheet.AddText(kxaxisbands::PlanX(sheet, (c.a + c.b) / 2.0), y, th,
                      m_axis.GetInfo((c.a + c.b) / 2.0, kxaxisbands::Int(kxaxisbands::Row(params, 80))), angle);
    }
    return 1;
}

int KxAxisBands::DrawBandFrame(KxDrawBase& sheet, double from, double to, const KxDtmPlotParams& params, Band band,
                               const QString& caption) const
{
    // Only the band height is tested here. The switches in rows 84 and 97 merely shift the
    // position through ZeroLine, so the caller decides whether the band is wanted.
    if (kxaxisbands::Row(params, 85) < 0.01) return 1;
    const double y0 = ZeroLine(params, band);
    sheet.SetPen(kxaxisbands::Pen(kxaxisbands::Row(params, 86)));
    sheet.SetLineStyle(kxaxisbands::Int(kxaxisbands::Row(params, 87)), 1.0);
    kxaxisbands::AddSegment(sheet, kxaxisbands::PlanX(sheet, from), y0, kxaxisbands::PlanX(sheet, to), y0);
    sheet.SetTextAlign(21);
    sheet.SetPen(kxaxisbands::Pen(kxaxisbands::Row(params, 92)));
    sheet.AddText(kxaxisbands::Row(params, 4), y0, kxaxisbands::Row(params, 93), caption);
    return 1;
}
