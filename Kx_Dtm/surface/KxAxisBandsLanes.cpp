// The crossfall and width bands of KxAxisBands: the diagrams, legends and texts of the selected lanes of the
// alignment's road surface. Kept beside the road surface, which the alignment folder does not include.

#include "axis/KxAxisBands.h"

#include "api/KxDtmPlotParams.h"
#include "axis/KxAxisSheet.h"
#include "drawing/KxDrawBase.h"
#include "surface/KxLane.h"
#include "surface/KxSurface.h"
#include "utilities/KxNumbers.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <vector>

namespace kxaxisbandslanes
{
constexpr int kAxisTable = 2;
// 180 divided by pi, for turning the result of atan2 into the degrees of a text angle.
constexpr double kToDegrees = 57.2957795;

double Value(const KxDtmPlotParams& params, int row)
{
    return params.GetValue(kAxisTable, row);
}

std::uint32_t PenOf(const KxDtmPlotParams& params, int row)
{
    // The step through a signed 64-bit integer gives negative values a defined result: -1 becomes
    // 4294967295, whereas a direct conversion of a negative double to unsigned is undefined.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(Value(params, row)));
}

int Whole(double value)
{
    return static_cast<int>(IntOfDouble(value));
}

double XOf(const KxDrawBase& sheet, double station)
{
    // The parameters are fetched at each call, so the result follows the sheet's current
    // transformation. Only x is used; callers work out y from the band's zero line and scale.
    double params[6];
    sheet.GetTransParams(params);
    double x = 0.0;
    double y = 0.0;
    KxDrawBase::UtmToPlan(params, station, 0.0, &x, &y);
    return x;
}

/// The indices of the lane's points that carry crossfalls or widths.
std::vector<int> Carrying(const KxLane& lane, int crossfall)
{
    // The indices come in the order of the lane. Callers pair neighbours in this list, so a point
    // without the flag is bridged by the segment between the two around it.
    std::vector<int> found;
    const unsigned flag = crossfall ? KxLane::kCrossfall : KxLane::kWidth;
    for (int i = 0; i < lane.GetPointCount(); ++i)
        if (lane.GetPoint(i).flags & flag) found.push_back(i);
    return found;
}

double Curvature(double radius)
{
    // A radius up to 0.001 in size means no rounding and is handed back as it is, a curvature of
    // practically zero, which avoids the division. A radius of 2000 gives 0.0005, and the sign is
    // kept.
    return std::fabs(radius) > 0.001 ? 1.0 / radius : radius;
}

/// The largest |crossfall| or |width| at the points of the lane.
double Largest(const KxLane* lane, int crossfall)
{
    double largest = 0.0;
    // A missing lane counts as 0, so the maximum over both sides also works when only one lane is
    // there.
    if (!lane) return largest;
    for (int i = 0; i < lane->GetPointCount(); ++i) {
        const double s = lane->GetPoint(i).station;
        largest = std::max(largest, std::fabs(crossfall ? lane->GetCrossfall(s, 0, 0) : lane->GetWidth(s, 0, 0)));
    }
    return largest;
}
} // namespace kxaxisbandslanes

void KxAxisBands::DrawLegend(KxDrawBase& sheet, double from, const KxDtmPlotParams& params, const KxLane* lane,
                             double y, int penRow) const
{
    if (!lane) return;
    const double x0 = kxaxisbandslanes::Value(params, 4);
    // The sample line covers 40 percent of the way from the legend's left edge to the start of the
    // diagram: with an edge at 2 and a start at 12 it ends at 6, and the name follows 0.3 further
    // on.
    const double x1 = x0 + (kxaxisbandslanes::XOf(sheet, from) - x0) * 0.4;
    sheet.SetPen(kxaxisbandslanes::PenOf(params, penRow));
    sheet.SetLineStyle(kxaxisbandslanes::Whole(kxaxisbandslanes::Value(params, penRow + 1)), 1.0);
    sheet.AddToLine(x0, y, 0);
    sheet.AddToLine(x1, y, 1);
    sheet.SetTextAlign(21);
    sheet.AddText(x1 + 0.3, y, kxaxisbandslanes::Value(params, 93), lane->GetName());
}

int KxAxisBands::DrawCrossfallBand(KxDrawBase& sheet, double from, double to, const KxDtmPlotParams& params,
                                   const KxSurface* surface) const
{
    const double h = kxaxisbandslanes::Value(params, 85);
    // A band with practically no height is left out, and that counts as success, not as an error.
    if (h < 0.01) return 1;
    // The frame is drawn before the surface is tested, so a plot without a road surface still
    // shows the empty band.
    DrawBandFrame(sheet, from, to, params, kCrossfallBand, QStringLiteral("Querneigung"));
    if (!surface) return 1;
    const double y0 = ZeroLine(params, kCrossfallBand);
    // The selected lane is asked for only when the side has lanes; otherwise the null pointer
    // makes the later steps skip that side.
    const KxLane* left = surface->GetLlaneCount() > 0 ? surface->GetSelLlane() : nullptr;
    const KxLane* right = surface->GetRlaneCount() > 0 ? surface->GetSelRlane() : nullptr;
    DrawLegend(sheet, from, params, left, y0 - 1.0, 88);
    DrawLegend(sheet, from, params, right, y0 - 2.0, 90);
    const double largest = std::max(kxaxisbandslanes::Largest(right, 1), kxaxisbandslanes::Largest(left, 1));
    // One factor for both lanes keeps them comparable and lets the largest value reach 45 percent
    // of the height from the zero line. With h = 4 and a largest crossfall of 0.05 it is 36, and
    // 0.05 * 36 = 1.8. When all values are zero, 1.0 avoids a division by zero.
    const double f = largest > 1e-10 ? 0.45 * h / largest : 1.0;
    const auto pens = [&](int row) {
        sheet.SetPen(kxaxisbandslanes::PenOf(params, row));
        sheet.SetLineStyle(kxaxisbandslanes::Whole(kxaxisbandslanes::Value(params, row + 1)), 1.0);
    };
    if (right) {
        pens(90);
        DrawCrossfallLine(sheet, from, to, *right, y0, f);
    }
    if (left) {
        pens(88);
        DrawCrossfallLine(sheet, from, to, *left, y0, f);
    }
    // The texts come after both lines and need their own pen and line style, as the lanes have
    // changed these settings.
    sheet.SetPen(kxaxisbandslanes::PenOf(params, 94));
    sheet.SetLineStyle(1, 1.0);
    if (right) DrawCrossfallText(sheet, from, to, params, *right, y0, f, 1);
    if (left) DrawCrossfallText(sheet, from, to, params, *left, y0, f, 0);
    return 1;
}

int KxAxisBands::DrawWidthBand(KxDrawBase& sheet, double from, double to, const KxDtmPlotParams& params,
                               const KxSurface* surface) const
{
    const double h = kxaxisbandslanes::Value(params, 85);
    // The width band has a switch of its own in row 97, besides the height it shares with the
    // crossfall band.
    if (kxaxisbandslanes::Value(params, 97) == 0.0 || h < 0.01) return 1;
    DrawBandFrame(sheet, from, to, params, kWidthBand, QStringLiteral("Breitenband"));
    if (!surface) return 1;
    const double y0 = ZeroLine(params, kWidthBand);
    const KxLane* left = surface->GetLlaneCount() > 0 ? surface->GetSelLlane() : nullptr;
    const KxLane* right = surface->GetRlaneCount() > 0 ? surface->GetSelRlane() : nullptr;
    DrawLegend(sheet, from, params, left, y0 - 1.0, 88);
    DrawLegend(sheet, from, params, right, y0 - 2.0, 90);
    const double largest = std::max(kxaxisbandslanes::Largest(right, 0), kxaxisbandslanes::Largest(left, 0));
    // As in the crossfall band, but over widths: h = 4 and a largest width of 7.5 give 0.24.
    const double f = largest > 1e-10 ? 0.45 * h / largest : 1.0;
    const auto pens = [&](int row) {
        sheet.SetPen(kxaxisbandslanes::PenOf(params, row));
        sheet.SetLineStyle(kxaxisbandslanes::Whole(kxaxisbandslanes::Value(params, row + 1)), 1.0);
    };
    if (right) {
        pens(90);
        DrawWidthLine(sheet, from, to, *right, y0, f, 0);
    }
    if (left) {
        pens(88);
        DrawWidthLine(sheet, from, to, *left, y0, f, 1);
    }
    sheet.SetPen(kxaxisbandslanes::PenOf(params, 94));
    sheet.SetLineStyle(1, 1.0);
    if (right) DrawWidthText(sheet, from, to, params, *right, y0, f, 1);
    if (left) DrawWidthText(sheet, from, to, params, *left, y0, f, 0);
    return 1;
}

int KxAxisBands::DrawCrossfallLine(KxDrawBase& sheet, double from, double to, const KxLane& lane, double zeroLine,
                                   double scale) const
{
    // The final 0 has no effect here, because the side is read only in the width branches of
    // DrawLaneLine.
    return DrawLaneLine(sheet, from, to, lane, zeroLine, scale, 1, 0);
}

int KxAxisBands::DrawWidthLine(KxDrawBase& sheet, double from, double to, const KxLane& lane, double zeroLine,
                               double scale, int left) const
{
    return DrawLaneLine(sheet, from, to, lane, zeroLine, scale, 0, left);
}

// Draws the sampled diagram of one lane first and then the straight tangents at rounded vertices.
// Returns 1 also when there is nothing to draw, and 0 as soon as the sheet refuses an element,
// leaving what was added before.
int KxAxisBands::DrawLaneLine(KxDrawBase& sheet, double from, double to, const KxLane& lane, double zeroLine,
                              double scale, int crossfall, int left) const
{
    const std::vector<int> points = kxaxisbandslanes::Carrying(lane, crossfall);
    if (points.size() < 2) return 1;
    // The height on the sheet at any station, taken from the lane's own interpolation. Widths are
    // negated, so a positive one lies below the zero line.
    const auto diagram = [&](double s) {
        return crossfall ? lane.GetCrossfall(s, 0, 0) * scale + zeroLine
                         : -lane.GetWidth(s, left, 0) * scale + zeroLine;
    };
    // The height of a stored value at a vertex, before rounding. Stored crossfalls are
    // percentages: 2.5 at a scale of 36 lies 0.9 above the zero line. A stored width of 3.5 at a
    // scale of 0.24 lies 0.84 above it for a left lane drawn as left, and 0.84 below it otherwise.
    const auto vertex = [&](double stored) {
        if (crossfall) return stored / 100.0 * scale + zeroLine;
        const double signedWidth = left && lane.IsLeft() ? -stored : stored;
        return -signedWidth * scale + zeroLine;
    };
    struct Run
    {
        double start, end, startValue, endValue, t1, t2, r1, r2;
    };
    std::vector<Run> runs;
    std::vector<KxDrawRun> clipped;
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        Run run{};
        run.start = lane.GetStart(points[k], points[k + 1], &run.startValue, &run.t1, &run.r1, crossfall);
        run.end = lane.GetEnd(points[k], points[k + 1], &run.endValue, &run.t2, &run.r2, crossfall);
        runs.push_back(run);
        // Only the part of a segment inside the plotted range is sampled: a segment from 100 to
        // 200 with a range from 150 to 400 leaves 150 to 200. One that lies wholly outside gives
        // s1 >= s2 and is dropped.
        const double s1 = std::max(run.start, from);
        const double s2 = std::min(run.end, to);
        if (s1 < s2)
            clipped.push_back(
                {s1, s2, run.t1, run.t2, kxaxisbandslanes::Curvature(run.r1), kxaxisbandslanes::Curvature(run.r2)});
    }
    if (clipped.empty()) return 1;
    std::vector<std::pair<double, double>> sampled;
    // The first point is put in by hand, at the start of the range or of the lane's data,
    // whichever is later; SampleRuns then adds to the same list.
    const double first = std::max(from, lane.GetPoint(points.front()).station);
    sampled.emplace_back(first, diagram(first));
    const double paper = 0.0001 / sheet.GetYScale() / (crossfall ? scale : 1.0);
    KxAxisSheet::SampleRuns(
        clipped, paper, [&](std::size_t, double s) { return diagram(s); }, sampled);
    // The first point goes in with 0 and starts the line; the following ones are joined to it with
    // 1.
    int draw = 0;
    for (const auto& [station, y] : sampled) {
        if (!sheet.AddToLine(kxaxisbandslanes::XOf(sheet, station), y, draw)) return 0;
        draw = 1;
    }
    // Ends the diagram's polyline, so the tangents below are not joined to it.
    if (!sheet.AddNewPolyLine()) return 0;
    const auto tangent = [&](double s1, double y1, double s2, double y2) {
        return sheet.AddToLine(kxaxisbandslanes::XOf(sheet, s1), y1, 0) &&
               sheet.AddToLine(kxaxisbandslanes::XOf(sheet, s2), y2, 1);
    };
    for (const Run& run : runs) {
        // At a rounded start the tangent runs from the vertex at its stored value to the diagram
        // t1 further on: a segment starting at 100 with t1 = 20 gets a line from 100 to 120. The
        // end below mirrors this with t2.
        if (std::fabs(run.r1) > 0.001) {
            const double v = std::max(run.start, from);
            if (!tangent(v, vertex(run.startValue), v + run.t1, diagram(v + run.t1))) return 0;
        }
        if (std::fabs(run.r2) > 0.001) {
            const double w = std::min(run.end, to);
            if (!tangent(w - run.t2, diagram(w - run.t2), w, vertex(run.endValue))) return 0;
        }
    }
    return sheet.AddNewPolyLine();
}

int KxAxisBands::DrawCrossfallText(KxDrawBase& sheet, double from, double to, const KxDtmPlotParams& params,
                                   const KxLane& lane, double zeroLine, double scale, int right) const
{
    DrawLaneText(sheet, from, to, params, lane, zeroLine, scale, right, 1);
    return 1;
}

int KxAxisBands::DrawWidthText(KxDrawBase& sheet, double from, double to, const KxDtmPlotParams& params,
                               const KxLane& lane, double zeroLine, double scale, int right) const
{
    DrawLaneText(sheet, from, to, params, lane, zeroLine, scale, right, 0);
    return 1;
}

// Works segment by segment: a text along the middle, the labels at the ends, and the station where
// the value changes sign. The text height, the decimals and the quarter of the band height come
// from the plot parameters.
void KxAxisBands::DrawLaneText(KxDrawBase& sheet, double from, double to, const KxDtmPlotParams& params,
                               const KxLane& lane, double zeroLine, double scale, int right, int crossfall) const
{
    const std::vector<int> points = kxaxisbandslanes::Carrying(lane, crossfall);
    const double th = kxaxisbandslanes::Value(params, 95);
    const int decimals = kxaxisbandslanes::Whole(kxaxisbandslanes::Value(params, 96));
    const double quarter = kxaxisbandslanes::Value(params, 85) / 4.0;
    const QString side = right ? QStringLiteral(" rechts") : QStringLiteral(" links");
    // Brings stored values to the form the scale expects: percentages become ratios, and widths on
    // the right turn negative so that their texts fall below the zero line.
    const auto value = [&](double stored) { return crossfall ? stored / 100.0 : (right ? -stored : stored); };
    const auto radius = [&](int index) {
        const PTSURF& p = lane.GetPoint(index);
        return crossfall ? p.crossfallRounding : p.widthRounding;
    };
    const auto label = [&](double station, double q, double r) {
        const QString text = params.FormatStation(station);
        // A station that formats to nothing suppresses the whole label, including value and
        // radius.
        if (text.isEmpty()) return;
        const double x = kxaxisbandslanes::XOf(sheet, station);
        const double v = q * scale;
        int align = 10;
        double y = v / 2.0 + zeroLine;
        if (crossfall) {
            // A value up to a quarter of the band height leaves too little room beside its
            // ordinate, so the text moves just past the end of it. With a quarter of 1, v = 0.5
            // puts it at 0.7 above the zero line, while v = 1.8 centres it at 0.9.
            if (std::fabs(v) <= quarter) {
                align = q >= 0.0 ? 3 : 1;
                y = v + zeroLine + (q >= 0.0 ? 0.2 : -0.2);
            } else {
                align = 2;
            }
        } else if (std::fabs(v) > quarter) {
            align = 2;
        } else {
            align = q >= 0.0 ? 3 : 1;
            y = v + zeroLine + 0.6;
        }
        const QString shown = crossfall ? FormatDouble(q * 100.0, decimals) + QStringLiteral(" %")
                                        : FormatDouble(std::fabs(q), decimals) + QStringLiteral(" m");
        // The units digit chosen above is shared, and the tens digit places the texts, turned by
        // -90 degrees, in columns around the station: station text on one side, value on the
        // other, radius beyond it.
        sheet.SetTextAlign(10 + align);
        sheet.AddText(x + 0.4 * th, y, th, text, -90.0);
        sheet.SetTextAlign(20 + align);
        sheet.AddText(x - 0.4 * th, y, th, shown, -90.0);
        if (r == 0.0) return;
        sheet.SetTextAlign(30 + align);
        sheet.AddText(x - 1.2 * th, y, th, QString::asprintf("R=%.2f", r), -90.0);
    };
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        double v1 = 0.0;
        double v2 = 0.0;
        const double g = lane.GetStart(points[k], points[k + 1], &v1, nullptr, nullptr, crossfall);
        const double e = lane.GetEnd(points[k], points[k + 1], &v2, nullptr, nullptr, crossfall);
        // Segments that merely touch the range at one end are skipped too.
        if (!(from < e && to > g)) continue;
        const double q1 = value(v1);
        const double q2 = value(v2);
        const double u = std::max(from, g);
        const double w = std::min(to, e);
        const double m = (q1 + q2) / 2.0;
        // Set anew for every segment, since the labels and the sign change text below leave
        // another alignment behind.
        sheet.SetTextAlign(12);
        const double xm = kxaxisbandslanes::XOf(sheet, (u + w) / 2.0);
        // A constant segment shows its value and the side; a changing one shows its gradient
        // instead, written along the slope.
        if (std::fabs(q1 - q2) < 1e-8) {
            const QString text = crossfall ? FormatDouble(m * 100.0, decimals) + QStringLiteral(" %")
                                           : FormatDouble(std::fabs(m), decimals) + QStringLiteral(" m");
            sheet.AddText(xm, m * scale + zeroLine + 0.2, th, text + side, 0.0);
        } else {
            // Both legs are taken at sheet size, so the text runs parallel to the drawn line. With
            // a rise of 0.05 at a scale of 36, a length of 100 and an x scale of 0.001, the legs
            // are 1.8 and 10, about 10.2 degrees.
            const double angle =
                std::atan2((q2 - q1) * scale, (e - g) * sheet.GetXScale() * 100.0) * kxaxisbandslanes::kToDegrees;
            // The change per length in percent: a crossfall going from -2.5 % to 2.5 % over 50
            // gives 0.1 %.
            sheet.AddText(xm, m * scale + zeroLine + 0.2, th,
                          FormatDouble((q2 - q1) / (e - g) * 100.0, decimals) + QStringLiteral(" %"), angle);
        }
        // Only the first pair labels its start; after that each segment labels its end, so a point
        // shared by two segments gets one label.
        if (k == 0) label(u, q1, radius(points[k]));
        label(w, q2, radius(points[k + 1]));
        // Goes on only when the two values clearly differ in sign, which also keeps q2 - q1 away
        // from zero in the division below.
        if (q1 * q2 >= -1e-10) continue;
        // Linear interpolation of the zero: from 100 to 150 with q1 = -0.02 and q2 = 0.03, z = 100
        // + 50 * 0.02 / 0.05 = 120.
        const double z = g - (e - g) * q1 / (q2 - q1);
        const QString text = params.FormatStation(z);
        if (z <= from || z >= to || text.isEmpty()) continue;
        sheet.SetTextAlign(21);
        sheet.AddText(kxaxisbandslanes::XOf(sheet, z), zeroLine - 0.2, th, text, -90.0);
    }
}
