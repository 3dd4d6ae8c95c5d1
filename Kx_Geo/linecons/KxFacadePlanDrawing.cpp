/*
 * Draws the laid-out plan element by element into the sheet. Draw runs the parts in a fixed order
 * in which each relies on the state left by the one before: ticks and lowest line use the layer,
 * pen and line style set by the frame, and the grid keeps the pen of the points. Polyline and Line
 * take sheet coordinates and shift them by the layout's origin, while symbols and texts go to the
 * store in plan coordinates, so sheet positions need PlanX and PlanY first.
 */
#include "linecons/KxFacadePlanDrawing.h"

#include "drawing/KxDrawBase.h"

#include <algorithm>

namespace kxfacadeplandrawing
{
constexpr int kFramePen = 38;
constexpr int kPointPen = 28;
constexpr int kHeightMark = 7;
constexpr int kPointSymbol = 35;
constexpr double kCrossArm = 0.25;
} // namespace kxfacadeplandrawing

KxFacadePlanDrawing::KxFacadePlanDrawing(const KxFacadePlan::Layout& layout, std::vector<Point> points,
                                         const QString& facadeName, std::optional<double> lowest)
    : m_layout(layout), m_points(std::move(points)), m_name(facadeName.trimmed()), m_lowest(lowest)
{}

void KxFacadePlanDrawing::GetSheetParams(double params[8]) const
{
    // Exactly eight values are copied, so the caller's array must have room for them.
    const double values[8] = {m_layout.x0, m_layout.y0, 1.0, 0.0, 0.0, 1.0, m_layout.width, m_layout.height};
    std::copy(values, values + 8, params);
}

bool KxFacadePlanDrawing::Draw(KxDrawBase& sheet) const
{
    // The chain stops at the first part that fails, but the sheet is closed in either case, which
    // also covers a polyline broken off before its own Close.
    const bool ok = DrawFrame(sheet) && DrawTicks(sheet) && DrawLowest(sheet) && DrawPoints(sheet) && DrawGrid(sheet);
    sheet.Close();
    return ok;
}

bool KxFacadePlanDrawing::Polyline(KxDrawBase& sheet, const std::vector<std::pair<double, double>>& sheetPoints) const
{
    // The last argument is 0 for the first point, which starts the line, and 1 for those that
    // continue it.
    for (std::size_t i = 0; i < sheetPoints.size(); ++i)
        if (!sheet.AddToLine(PlanX(sheetPoints[i].first), PlanY(sheetPoints[i].second), i ? 1 : 0)) return false;
    sheet.Close();
    return true;
}

bool KxFacadePlanDrawing::Line(KxDrawBase& sheet, double x1, double y1, double x2, double y2) const
{
    return Polyline(sheet, {{x1, y1}, {x2, y2}});
}

bool KxFacadePlanDrawing::DrawFrame(KxDrawBase& sheet) const
{
    using namespace kxfacadeplandrawing;
    const double w = m_layout.width, h = m_layout.height;
    sheet.SetLayer(QStringLiteral("RAHMEN"), 0);
    sheet.SetOldPen(kFramePen);
    sheet.SetLineStyle(1, 1.0);
    // The title block ends at sheet x = 7, left of the first station, which the layout puts at
    // 7.5.
    if (!Polyline(sheet, {{1, h - 4.5}, {1, h - 1}, {7, h - 1}, {7, h - 4.5}, {1, h - 4.5}})) return false;
    sheet.SetTextAlign(12);
    if (!sheet.AddText(PlanX(4), PlanY(h - 2), 0.5, QStringLiteral("Fassadenansicht")) ||
        !sheet.AddText(PlanX(4), PlanY(h - 3), 0.5, m_name) ||
        !sheet.AddText(PlanX(4), PlanY(h - 4), 0.25, QStringLiteral("Maßstab 1:100")))
        return false;
    // The top edge of the base band at sheet y = 3 is the reference height itself, because y0 lies
    // 3 m below the bottom. The mark and the number above it therefore name this edge.
    if (!Polyline(sheet, {{1, 1}, {1, 3}, {w - 1, 3}, {w - 1, 1}, {1, 1}})) return false;
    sheet.SetTextAlign(21);
    if (!sheet.AddText(PlanX(1.5), PlanY(2), 0.5, QStringLiteral("Fassade"))) return false;
    if (!sheet.AddSymbol(kHeightMark, PlanX(1), PlanY(3.3), 0.5, 180.0)) return false;
    sheet.SetTextAlign(11);
    return sheet.AddText(PlanX(1.5), PlanY(3.2), 0.5, QString::asprintf("%.3f", m_layout.bottom)) != 0;
}

bool KxFacadePlanDrawing::DrawTicks(KxDrawBase& sheet) const
{
    sheet.SetTextAlign(22);
    for (const double tick : m_layout.ticks) {
        // Polyline adds the origin again, so it is subtracted here; the text below takes the tick
        // directly, as a station already is a plan x.
        if (!Polyline(sheet, {{tick - m_layout.x0, m_layout.bottom - m_layout.y0},
                              {tick - m_layout.x0, m_layout.top - m_layout.y0}}) ||
            !sheet.AddText(tick, PlanY(2), 0.18, QString::asprintf("%0.3lf", tick), 90.0))
            return false;
    }
    const double top = m_layout.top - m_layout.y0;
    // front and back need at least one tick, which holds for a layout from KxFacadePlan::Lay,
    // since it returns none without ticks.
    return Line(sheet, m_layout.ticks.front() - m_layout.x0, top, m_layout.ticks.back() - m_layout.x0, top);
}

bool KxFacadePlanDrawing::DrawLowest(KxDrawBase& sheet) const
{
    using namespace kxfacadeplandrawing;
    // Without a lowest elevation there is nothing to draw, and this must count as success or Draw
    // would stop before the points.
    if (!m_lowest) return true;
    const double y = *m_lowest - m_layout.y0;
    if (!Line(sheet, m_layout.ticks.front() - m_layout.x0, y, m_layout.ticks.back() - m_layout.x0, y) ||
        !sheet.AddSymbol(kHeightMark, PlanX(1), PlanY(y + 0.3), 0.5, 180.0))
        return false;
    // Mark and number stand 0.3 and 0.2 above the line, the same distances as at the reference
    // height in DrawFrame.
    sheet.SetTextAlign(11);
    return sheet.AddText(PlanX(1.5), PlanY(y + 0.2), 0.5, QString::asprintf("%.3f", *m_lowest)) != 0;
}

bool KxFacadePlanDrawing::DrawPoints(KxDrawBase& sheet) const
{
    using namespace kxfacadeplandrawing;
    sheet.SetLayer(QStringLiteral("PUNKTE"), 0);
    sheet.SetOldPen(kPointPen);
    for (const Point& p : m_points) {
        if (!sheet.AddSymbol(kPointSymbol, p.station, p.height, 0.15, 45.0, p.offset, &p.name, &p.objInfo))
            return false;
        // Name and offset share one position and differ only in alignment, so it has to be set
        // before each of the two texts for every point.
        sheet.SetTextAlign(11);
        if (!sheet.AddText(p.station + 0.075, p.height, 0.18, p.name.trimmed(), 0.0, 0, p.offset)) return false;
        sheet.SetTextAlign(31);
        if (!sheet.AddText(p.station + 0.075, p.height, 0.18, QString::asprintf("%0.3lf", p.offset))) return false;
    }
    return true;
}

bool KxFacadePlanDrawing::DrawGrid(KxDrawBase& sheet) const
{
    using namespace kxfacadeplandrawing;
    sheet.SetLayer(QStringLiteral("GITTER"), 0);
    for (const double i : m_layout.gridStations) {
        for (const double j : m_layout.gridHeights) {
            const double x = i - m_layout.x0, y = j - m_layout.y0;
            // The arms reach 0.25 to each side, and GridValues keeps its values at least that far
            // from the ends, so a cross does not stick out of its range.
            if (!Line(sheet, x - kCrossArm, y, x + kCrossArm, y) || !Line(sheet, x, y - kCrossArm, x, y + kCrossArm))
                return false;
        }
    }
    return true;
}
