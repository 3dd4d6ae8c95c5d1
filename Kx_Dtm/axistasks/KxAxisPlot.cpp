/*
 * Turns a plot request for an axis gradient into sheet dimensions and draws the plot. Check
 * validates the request and, only when it accepts, has Layout fill the KxAxisPlotLayout that
 * SheetParams, Draw and Plot work from. The band switches reach the gradient drawing through the
 * parameters, so SetBands belongs before Draw. Plot obtains a sheet from the installed output,
 * lets Draw fill it and ends it. Draw lays down the frame first, standard or from a parameter
 * file, then the reference label and the gradient with its bands.
 */
#include "axistasks/KxAxisPlot.h"

#include "api/KxDtmPlotParams.h"
#include "api/KxProfParam.h"
#include "api/KxProfile.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisGradientStart.h"
#include "axis/KxAxisSheet.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawTransforms.h"
#include "platform/KxResourceRegistry.h"
#include "surface/KxSurface.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace kxaxisplot
{
constexpr int kAxisPlot = 2;
constexpr int kProfilePlot = 0;
constexpr unsigned kWarningPicture = 1085;
/// A gradient plot spans at least this many metres of elevation.
constexpr double kMinSpan = 10.0;
/// The interval check forgives the rounding of typed stations (m).
constexpr double kIntervalSlack = 1e-9;
/// The lowest elevation is sampled at whole metres up to the end station and this far beyond it (m).
constexpr double kSampleSlack = 0.001;

/// The plan type of a longitudinal profile, whose drawing of a parameter file heads a gradient plot.
constexpr unsigned kLongProfile = 2;

double Row(const KxDtmPlotParams& params, int kind, int row)
{
    return params.GetValue(kind, row);
}

std::uint32_t PenOf(const KxDtmPlotParams& params, int kind, int row)
{
    // Goes through a signed 64-bit integer because converting a negative double straight to an
    // unsigned type is undefined; this way -1 wraps to 0xFFFFFFFF.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(Row(params, kind, row)));
}

int DecimalsOf(const KxDtmPlotParams& params)
{
    return std::clamp(static_cast<int>(std::lround(Row(params, kProfilePlot, 40))), 0, 9);
}

void AddPlotSegment(KxDrawBase& sheet, double x1, double y1, double x2, double y2)
{
    sheet.AddToLine(x1, y1, 0);
    sheet.AddToLine(x2, y2, 1);
}
} // namespace kxaxisplot

KXW_REGISTER_RESOURCES(KxAxisPlot)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxAxisPlot::kScaleText, QString::fromUtf8("Bitte korrigieren Sie die Maßstabsangabe."));
    r.AddString(module, KxAxisPlot::kIntervalText,
                QStringLiteral("Bitte korrigieren Sie das Stationsintervall %.3f ... %.3f."));
    r.AddString(module, KxAxisPlot::kReferenceText,
                QString::fromUtf8("Bitte korrigieren Sie die Referenzhöhe (sie sollte kleiner sein als %.3f)."));
}

const QString& KxAxisPlot::Module()
{
    static const QString module = QStringLiteral("AxisDlg");
    return module;
}

int KxAxisPlot::GetGradientRange(double* first, double* last) const
{
    // The element count is tested first, so without a gradient first and last stay as the caller
    // set them; Check relies on its zeros surviving.
    return m_axis.GetVtElementCount() > 0 && m_axis.GetMinMaxStation(first, last, 0) ? 1 : 0;
}

double KxAxisPlot::ProposeReference() const
{
    double lowest = 0.0;
    double highest = 0.0;
    if (!m_axis.GetMinMaxElevation(&lowest, &highest)) return 0.0;
    // A range of 100 to 104 falls short of 10 m by 6, so lowest drops by 3 to 97 before
    // BaseElevation derives the reference height.
    if (highest - lowest < kxaxisplot::kMinSpan) lowest -= (kxaxisplot::kMinSpan - (highest - lowest)) / 2.0;
    return KxAxisSheet::BaseElevation(lowest);
}

double KxAxisPlot::LowestBetween(double first, double last) const
{
    double lowest = 1e100;
    // Samples lie 1 m apart counted from first: 12.5 to 15.5 reads 12.5, 13.5, 14.5 and 15.5. The
    // slack keeps the final one when last carries a rounding error.
    for (double station = first; station < last + kxaxisplot::kSampleSlack; station += 1.0) {
        double elevation = 0.0;
        if (m_axis.GetElevation(station, &elevation)) lowest = std::min(lowest, elevation);
    }
    return lowest;
}

KxAxisPlot::Field KxAxisPlot::Check(const KxAxisPlotRequest& request, const KxDtmPlotParams& params,
                                    KxAxisPlotLayout& layout)
{
    using namespace kxaxisplot;
    // Negated so that a scale that is not a number is refused too.
    const bool lengthScaleOk = request.lengthScale >= kMinScale;
    if (!lengthScaleOk || !(request.heightScale >= kMinScale)) {
        m_feedback.Ask(Module(), kHelpId, kWarningPicture, 0, kScaleText);
        return lengthScaleOk ? kHeightScaleField : kLengthScaleField;
    }
    // Both stay zero without a gradient. Then first is at least 0 and last at most 0, so the
    // interval test below refuses the request.
    double start = 0.0;
    double end = 0.0;
    GetGradientRange(&start, &end);
    const double first = std::max(request.from, start);
    const double last = std::min(request.to, end);
    // Typed stations 100.2 and 100.3 may differ by slightly less than 0.1 in binary, which the
    // slack lets through. A NaN station makes the comparison false and is refused like a reversed
    // interval.
    if (!(first <= last - kMinInterval + kIntervalSlack)) {
        m_feedback.Ask(Module(), kHelpId, kWarningPicture, 0, kIntervalText, first, last);
        return kIntervalField;
    }
    const double lowest = LowestBetween(first, last);
    if (!(request.reference <= lowest)) {
        m_feedback.Ask(Module(), kHelpId, kWarningPicture, 0, kReferenceText, lowest);
        return kReferenceField;
    }
    Layout(request, params, first, last, lowest, layout);
    return kAccepted;
}

void KxAxisPlot::SetBands(const KxAxisPlotRequest& request, KxDtmPlotParams& params)
{
    params.SetValue(kxaxisplot::kAxisPlot, 50, request.gradeBand ? 1.0 : 0.0);
    params.SetValue(kxaxisplot::kAxisPlot, 70, request.curvatureBand ? 1.0 : 0.0);
    params.SetValue(kxaxisplot::kAxisPlot, 84, request.crossfallBand ? 1.0 : 0.0);
    params.SetValue(kxaxisplot::kAxisPlot, 97, request.widthBand ? 1.0 : 0.0);
}

void KxAxisPlot::Layout(const KxAxisPlotRequest& request, const KxDtmPlotParams& params, double first, double last,
                        double lowest, KxAxisPlotLayout& layout) const
{
    using namespace kxaxisplot;
    // At 1:1000 e is 0.001, so 500 m of stations take 500 * 0.001 / 0.01 = 50 cm. The divisions
    // need non-zero scales, which Check guarantees and a direct caller has to ensure.
    const double e = 1.0 / request.lengthScale;
    const double f = 1.0 / request.heightScale;
    const double h = request.reference;
    double minimum = 0.0;
    double maximum = 0.0;
    m_axis.GetMinMaxElevation(&minimum, &maximum);
    double top = maximum + Row(params, kAxisPlot, 53) + 1.0;
    // A gradient from 100 to 104 m with a headroom row of 1 gives top 106; that spans 6 m of the
    // wanted 10, so top rises by 2 to 108. The range is that of the whole gradient, not just first
    // to last.
    if (top - minimum < kMinSpan) top += (kMinSpan - (top - minimum)) / 2.0;
    layout.first = first;
    layout.last = last;
    layout.lowest = lowest;
    layout.top = top;
    // The crossfall and the width band share the height of the crossfall band.
    layout.bands = 0.0;
    if (request.curvatureBand) layout.bands += Row(params, kAxisPlot, 71);
    if (request.crossfallBand) layout.bands += Row(params, kAxisPlot, 85);
    if (request.widthBand) layout.bands += Row(params, kAxisPlot, 85);
    layout.width = (last - first) * e / 0.01 + Row(params, kProfilePlot, 28) + Row(params, kProfilePlot, 29);
    layout.height = (top - h) * f / 0.01 + Row(params, kProfilePlot, 30) + Row(params, kProfilePlot, 34) +
                    layout.bands + (request.gradeBand ? Row(params, kAxisPlot, 51) : 0.0);
    // Places first exactly one left margin in from the sheet edge. With a margin of 2 cm at 1:1000
    // the origin lies 20 m before first, and 20 m * 0.1 cm/m is again 2 cm.
    layout.originX = first - 0.01 / e * Row(params, kProfilePlot, 28);
    // Puts the reference height at plan y = bands + row 34, the height from which Draw places its
    // label and at which DressFromFile ends its frame.
    layout.originY = h - (layout.bands + Row(params, kProfilePlot, 34)) * 0.01 / f;
    layout.xScale = 100.0 * e;
    layout.yScale = 100.0 * f;
}

void KxAxisPlot::SheetParams(const KxAxisPlotLayout& layout, double params[8])
{
    params[0] = layout.originX;
    params[1] = layout.originY;
    params[2] = layout.xScale;
    params[3] = 0.0;
    params[4] = 0.0;
    params[5] = layout.yScale;
    params[6] = layout.width;
    params[7] = layout.height;
}

void KxAxisPlot::SelectLanes(const KxAxisPlotRequest& request, KxSurface& surface)
{
    const int left = request.leftLane, right = request.rightLane;
    // An index of -1, or one past the lanes of this surface, selects null, which also replaces a
    // selection left by an earlier plot.
    surface.SetSelLlane(left >= 0 && left < surface.GetLlaneCount() ? surface.GetLlane(left) : nullptr);
    surface.SetSelRlane(right >= 0 && right < surface.GetRlaneCount() ? surface.GetRlane(right) : nullptr);
}

int KxAxisPlot::Draw(KxDrawBase& sheet, KxAxes* axes, const KxAxisPlotRequest& request, const KxDtmPlotParams& params,
                     const KxAxisPlotLayout& layout, KxSurface* surface) const
{
    using namespace kxaxisplot;
    const KxAxisSheet plot(m_axis);
    const std::unique_ptr<KxProfile> profile = plot.CreateGradientProfile(axes, params, &request.stations);
    if (!profile) return 0;
    if (request.layoutFile) {
        if (!DressFromFile(sheet, request, params, layout)) return 0;
    } else {
        plot.DressStdGradient(layout.width, layout.height, params, sheet, 1.0 / request.lengthScale,
                              1.0 / request.heightScale);
    }
    sheet.SetPen(PenOf(params, kProfilePlot, 39));
    sheet.SetTextAlign(13);
    if (!sheet.AddText(
            Row(params, kProfilePlot, 36), layout.bands + Row(params, kProfilePlot, 34) + Row(params, kProfilePlot, 37),
            Row(params, kProfilePlot, 38), QString::number(request.reference, 'f', DecimalsOf(params))))
        return 0;
    // With both lane bands off the surface is dropped, so DrawGradient gets null and the lanes are
    // not reselected here.
    KxSurface* bandSurface = request.crossfallBand || request.widthBand ? surface : nullptr;
    if (bandSurface) SelectLanes(request, *bandSurface);
    return plot.DrawGradient(sheet, layout.first, layout.last, request.reference, params, *profile, bandSurface,
                             nullptr);
}

int KxAxisPlot::DressFromFile(KxDrawBase& sheet, const KxAxisPlotRequest& request, const KxDtmPlotParams& params,
                              const KxAxisPlotLayout& layout) const
{
    using namespace kxaxisplot;
    KxProfParam& file = *request.layoutFile;
    if (!file.GetDrawData(0, kLongProfile, 1, request.lengthScale, request.heightScale, m_axis.GetName(), QString(),
                          m_feedback))
        return 0;
    KxProfPlanTexts texts;
    texts.hScale = request.lengthScale;
    texts.vScale = request.heightScale;
    texts.axisName = m_axis.GetName();
    texts.refHeight[0] = request.reference;
    texts.refHeight[1] = DecimalsOf(params);
    // Marks the end of what is already on the sheet, so that the loop below shifts only the
    // elements AddDrawData appends.
    const tagDRAWDESC* before = sheet.GetLastElement();
    file.AddDrawData(sheet, 0, kLongProfile, 1, request.lengthScale, request.heightScale, m_axis.GetName(), QString(),
                     m_feedback, &texts);
    // The drawing stands on the bands under the gradient.
    for (tagDRAWDESC* e = sheet.GetNextOf(before); e; e = e->pNext)
        KxDrawTransforms::ShiftElement(e, 0.0, layout.bands, 0.0, 0, 0);
    const double x1 = Row(params, kProfilePlot, 32);
    const double x2 = layout.width - Row(params, kProfilePlot, 33);
    const double y1 = Row(params, kAxisPlot, 3) + layout.bands;
    const double h1 = Row(params, kAxisPlot, 1) - Row(params, kAxisPlot, 3);
    // h1 and h2 add up to row 34 minus row 3, so the frame's top y1 + h1 + h2 equals bands + row
    // 34, the plan height of the reference elevation.
    const double h2 = Row(params, kProfilePlot, 34) - Row(params, kAxisPlot, 3) - h1;
    sheet.SetPen(PenOf(params, kProfilePlot, 35));
    sheet.SetLineStyle(1, 1.0);
    // Left side, top and right side form one open line; the bottom edge follows separately with
    // its own pen.
    const double frame[4][2] = {{x1, y1}, {x1, y1 + h1 + h2}, {x2, y1 + h1 + h2}, {x2, y1}};
    for (int k = 0; k < 4; ++k)
        sheet.AddToLine(frame[k][0], frame[k][1], k);
    sheet.SetPen(PenOf(params, kAxisPlot, 2));
    AddPlotSegment(sheet, x1, y1, x2, y1);
    sheet.SetPen(PenOf(params, kAxisPlot, 0));
    AddPlotSegment(sheet, x1, y1 + h1, x2, y1 + h1);
    sheet.SetTextAlign(11);
    sheet.SetPen(PenOf(params, kAxisPlot, 6));
    return sheet.AddText(Row(params, kAxisPlot, 4), Row(params, kAxisPlot, 5) + layout.bands, Row(params, kAxisPlot, 7),
                         QString::fromUtf8("Achshöhe"))
               ? 1
               : 0;
}

int KxAxisPlot::Plot(KxAxes* axes, const KxAxisPlotRequest& request, const KxDtmPlotParams& params,
                     const KxAxisPlotLayout& layout, KxSurface* surface) const
{
    KxAxisGradientStart::StartSheet start = nullptr;
    KxAxisGradientStart::EndSheet end = nullptr;
    KxAxisGradientStart::GetOutput(start, end);
    // Both functions are required before starting, because a sheet once started must also be
    // ended.
    if (!start || !end) return 0;
    double sheetParams[8];
    SheetParams(layout, sheetParams);
    KxDrawBase* sheet = start(sheetParams, m_axis.GetName());
    if (!sheet) return 0;
    const int drawn = Draw(*sheet, axes, request, params, layout, surface);
    // Runs whatever Draw returned, so a failed drawing still ends its sheet; the failure is passed
    // on through the return value.
    end();
    return drawn;
}
