// KxDtmFacade: the view settings and the drawing of the model into a view (lines, contours, gradient, shading).

#include "facade/KxDtmFacade.h"

#include "api/KxDatum.h"
#include "display/KxDtmAreas.h"
#include "display/KxDtmContours.h"
#include "display/KxDtmDrawArea.h"
#include "display/KxDtmGradient.h"
#include "display/KxDtmLineDrawing.h"
#include "display/KxDtmSlopeShading.h"
#include "facade/KxDtmAreaList.h"
#include "facade/KxDtmPolygonAreaList.h"
#include "model/KxDtmBase.h"

#include <algorithm>
#include <cmath>

namespace
{
// Draws the terrain model into a view and produces its lists, legends and area figures, mostly
// from the view settings in m_view, which SetViewParams updates by key. This helper turns a view's
// scales, origins and feedback into the draw area that the display classes work on. The draw
// methods return 1 without drawing when the model is not valid. The geoid variants take their
// interval and colour from the call and leave m_view alone.
KxDtmDrawArea FacadeDrawArea(const KxDtmFacade::View& view)
{
    return KxDtmDrawArea(view.dc, view.xScale, view.xOrigin, view.yScale, view.yOrigin, view.update, view.second,
                         view.feedback);
}
} // namespace

int KxDtmFacade::GetShadingMode(int* classes) const
{
    // The class count has a meaning only in mode 1: with six slope classes it gives 6 there and 0
    // in other modes. A null pointer asks for the mode alone.
    if (classes) *classes = m_view.shadingMode == 1 ? static_cast<int>(m_view.slopeClasses.size()) : 0;
    return m_view.shadingMode;
}

void KxDtmFacade::CheckFastDraw()
{
    if (m_pBase) KxDtmLineDrawing::CheckFastDraw(*m_pBase, m_view);
}

KxDtmViewSettings& KxDtmFacade::LineViewSettings()
{
    // Loads the line view from the store on each call, so Draw works with the stored settings and
    // not with what m_view last held.
    m_view.LoadLineView(ViewStore());
    return m_view;
}

int KxDtmFacade::Draw(const View& view, const KxDtmLineRequest& request)
{
    if (!IsValid()) return 1;
    KxDtmDrawArea area = FacadeDrawArea(view);
    return KxDtmLineDrawing::Draw(*m_pBase, area, LineViewSettings(), request);
}

int KxDtmFacade::DrawLines(const View& view, std::int64_t active, double numberSize)
{
    KxDtmLineRequest request;
    request.line = active;
    request.numberFactor = numberSize;
    return Draw(view, request);
}

void KxDtmFacade::SetViewParams(const QString& key, const QString& text)
{
    // Keys are matched exactly and case-sensitively; an unknown key changes nothing.
    if (key == QStringLiteral("DTMLINEVIEW"))
        SetLineViewParams(text);
    else if (key == QStringLiteral("DTMCONTOURVIEW"))
        SetContourViewParams(text);
    else if (key == QStringLiteral("DTMGRADIENTVIEW"))
        SetGradientViewParams(text);
    else if (key == QStringLiteral("DTMSLOPEVIEW"))
        SetSlopeViewParams(text);
}

int KxDtmFacade::DrawContourLines(const View& view, double density)
{
    if (!IsValid()) return 1;
    KxDtmDrawArea area = FacadeDrawArea(view);
    // The levels come straight from the view settings and not from the plan's m_contourCache, so
    // SetContourHeights has no effect on this drawing.
    return KxDtmContours::DrawContourLines(*m_pBase, area, m_view.contourInterval, density, m_view.contourFlags,
                                           static_cast<std::uint32_t>(m_view.equidistantColor),
                                           static_cast<std::uint32_t>(m_view.individualColor), m_view.individualLevels);
}

int KxDtmFacade::DrawColorGradient(const View& view, double density)
{
    if (!IsValid()) return 1;
    // The density is thinned to the model's height range only for a positive step outside table
    // mode 1. If the range cannot be had, the caller's density stays.
    if (m_view.gradientTableMode != 1 && m_view.gradientStep > 0.0) {
        double low = 0.0;
        double high = 0.0;
        if (m_pBase->GetMinMaxElevation(&low, &high))
            density = KxDtmGradient::ThinnedDensity(low, high, m_view.gradientStep, density);
    }
    const KxDtmGradient gradient(*m_pBase, m_view, density);
    KxDtmDrawArea area = FacadeDrawArea(view);
    if (m_view.shadingMode != 2) return gradient.Draw(*m_pBase, area, {});
    const KxDtmSlopeShading shading(m_view);
    // In mode 2 the class colour is passed through the slope shading before it is drawn. The
    // lambda holds shading by reference, so that object has to live until Draw returns.
    return gradient.Draw(*m_pBase, area, [&shading](double shade, std::uint32_t color) {
        return shading.GetSlopeColor(shade, nullptr, color);
    });
}

int KxDtmFacade::DrawSlopeShading(const View& view, double exaggeration)
{
    if (!IsValid()) return 1;
    // Stored before the shading is built from m_view, and it stays in the settings after this
    // drawing.
    m_view.exaggeration = exaggeration;
    KxDtmDrawArea area = FacadeDrawArea(view);
    return KxDtmSlopeShading(m_view).Draw(*m_pBase, area);
}

void KxDtmFacade::ListArea(KxReports& reports)
{
    if (IsValid()) KxDtmAreaList::ListArea(reports, *m_pBase, ProjectName());
}

void KxDtmFacade::ListSlopesShort(KxReports& reports)
{
    if (IsValid()) KxDtmAreaList::ListSlopesShort(reports, *m_pBase, ProjectName(), m_view.slopeClasses);
}

int KxDtmFacade::DrawGeoidContourLines(const View& view, std::uint32_t color, double density)
{
    if (!IsValid()) return 1;
    const double step = KxDtmContours::GetAutoInterval(*m_pBase, density, nullptr, nullptr, nullptr);
    // Without a positive interval there are no levels to draw, which counts as done.
    if (step <= 0.0) return 1;
    KxDtmDrawArea area = FacadeDrawArea(view);
    // The density is already contained in step, so 1.0 is passed here to keep it from being
    // applied twice. The empty list means no individual levels.
    return KxDtmContours::DrawContourLines(*m_pBase, area, step, 1.0, KxDtmContours::kEquidistant, color, color, {});
}

int KxDtmFacade::DrawGeoidColorGradient(const View& view, double density, std::uint32_t base)
{
    if (!IsValid()) return 1;
    // A local settings object, so the geoid's step and colour do not overwrite the terrain's own
    // gradient settings.
    KxDtmViewSettings geoid;
    geoid.gradientStep = KxDtmContours::GetAutoInterval(*m_pBase, density, nullptr, nullptr, nullptr);
    // Keeps the lower 24 bits: 0xFF112233 becomes 0x112233.
    geoid.gradientColor = static_cast<std::int32_t>(base & 0xFFFFFF);
    const KxDtmGradient gradient(*m_pBase, geoid, 1.0);
    KxDtmDrawArea area = FacadeDrawArea(view);
    return gradient.Draw(*m_pBase, area, {});
}

void KxDtmFacade::ListSlopesDetailed(KxReports& reports)
{
    if (IsValid()) KxDtmAreaList::ListSlopesDetailed(reports, *m_pBase, ProjectName(), m_view.slopeClasses);
}

std::vector<KxDtmLegendPage> KxDtmFacade::GetColorGradientLegend(const KxDtmLegendFrame& frame, double density,
                                                                 int classesPerRow, int decimals)
{
    if (!IsValid()) return {};
    return KxDtmLegend::Gradient(*m_pBase, m_view, density, frame, classesPerRow, decimals);
}

std::vector<KxDtmLegendPage> KxDtmFacade::GetSlopeShadingLegend(const KxDtmLegendFrame& frame, double angleStep,
                                                                int decimals, const KxDtmLegend::AngleText& angleText)
{
    if (!IsValid()) return {};
    return KxDtmLegend::Slope(m_view, frame, angleStep, decimals, angleText);
}

int KxDtmFacade::CalculateArea(const std::int64_t* polygon, std::int64_t count, int excludeHidden, const QString& title,
                               double result[4], int listMode, KxReports* reports, KxFeedback& feedback)
{
    if (!IsValid()) {
        // The four results are zeroed so that the caller never reads old values, and the return is
        // still 1.
        std::fill(result, result + 4, 0.0);
        return 1;
    }
    return KxDtmPolygonAreaList::CalculateArea(reports, *m_pBase, polygon, count, ProjectName(), excludeHidden != 0,
                                               title, result, listMode, feedback);
}

int KxDtmFacade::CalculateAreaReduc(const std::int64_t* polygon, std::int64_t count, int excludeHidden,
                                    double result[4], KxDatum& datum, int mode, KxFeedback& feedback)
{
    std::fill(result, result + 4, 0.0);
    if (!IsValid()) return 1;
    const KxDtmPolygonArea area =
        KxDtmAreas::CalculateArea(*m_pBase, polygon, count, excludeHidden != 0, feedback, {},
                                  [&datum, mode](const double from[3], double to[2], double height) {
                                      // Called back during the area calculation; it moves the end
                                      // point to in place, so the area is formed from reduced
                                      // distances.
                                      ReducePoint(from, to, height, datum, mode);
                                  });
    std::copy(area.values, area.values + 4, result);
    return 1;
}

void KxDtmFacade::ReducePoint(const double point[3], double target[2], double height, KxDatum& datum, int mode)
{
    const double dx = target[0] - point[0];
    const double dy = target[1] - point[1];
    const double distance = std::hypot(dx, dy);
    // Coinciding points have no direction and would divide by zero below, so the target stays as
    // it is.
    if (distance <= 0.0) return;
    // The bearing in gon, from north towards east.
    double bearing = std::atan2(dx, dy) * 63.66197723;
    // atan2 gives -200 to 200 gon; the shift makes that 0 to 400. A line due west, dx = -1 and dy
    // = 0, gives -100 and so 300.
    if (bearing < 0.0) bearing += 400.0;
    // The datum brings the grid distance into the horizon at the point's height; the ellipsoid wants it without
    // that height correction, which the terrain horizon then applies once with the mean height.
    const double horizontal = datum.ReduceDist(point, distance, bearing, 0);
    const double heightCorrection =
        KxDatum::ReduceDist(point[2], distance, datum.GetZeroLevel(), datum.GetEarthRadius(), 0.0);
    double factor = (horizontal + heightCorrection) / distance;
    // Scales from the zero level to the given height: 637 m above it with a radius of 6370000 m
    // gives 1.0001, or 1 cm on 100 m. Mode 1 leaves this out.
    if (mode != 1) factor *= 1.0 + (height - datum.GetZeroLevel()) / datum.GetEarthRadius();
    // Both parts take the same factor, so the length changes but not the direction: from (0, 0), a
    // target of (30, 40) with factor 1.0001 becomes (30.003, 40.004).
    target[0] = point[0] + factor * dx;
    target[1] = point[1] + factor * dy;
}
