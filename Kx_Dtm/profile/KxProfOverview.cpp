// KxProfOverview: the chart of the profile overview.

#include "profile/KxProfOverview.h"

#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "drawing/KxDrawBase.h"
#include "profile/KxProfilesFacade.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kxprofoverview
{
constexpr double kAxisX = 8.0;
constexpr double kFirstRowY = 16.0;
constexpr double kRowHeight = 1.5;
constexpr double kLeastWidth = 29.5;
constexpr double kHeight = 21.0;
constexpr double kLabelGap = 0.18;
/// Stations closer than this (m) are one.
constexpr double kSameStation = 0.001;
constexpr unsigned kCrossSection = 3;

KxProfOverview::Starter g_starter = nullptr;

// Null for a missing project, a missing facade or one of another type, so callers need a single
// test.
KxProfilesFacade* ProfilesOf(KxProject* project)
{
    return project ? dynamic_cast<KxProfilesFacade*>(project->GetFacade(KxCoorFacadeKind::Profiles)) : nullptr;
}

KxAxesFacade* AxesOf(KxProject* project)
{
    return project ? dynamic_cast<KxAxesFacade*>(project->GetFacade(KxCoorFacadeKind::Axes)) : nullptr;
}

QString Station(double station)
{
    return KxAxisTexts::FormatStation(station, 3, 0);
}

/// The chart's mapping and its running state.
struct Chart
{
    KxDrawBase& sheet;
    double from;
    double to;
    int scale;
    // Drawing units from the sheet's left edge: with from 200 and scale 100, station 250 lies at
    // 50 * 100 / 100 + 8 = 58.
    double X(double station) const { return (station - from) * 100.0 / scale + kAxisX; }
    void Line(double x1, double y1, double x2, double y2) const { sheet.AddLine(x1, y1, x2, y2, QString(), ~0u, 0); }
};

/// Draws the row of the project at y; the x of its last tick (the axis start without ticks). Collects stations.
double DrawRow(const Chart& chart, KxProject* project, const QString& name, double y, std::vector<double>& stations)
{
    chart.sheet.AddText(2.0, y + 0.75, 0.35, project->GetNameAlias());
    KxProfilesFacade* profiles = ProfilesOf(project);
    // A project without profiles still keeps its row, with the name alone.
    if (!profiles || profiles->GetCount() == 0) return kAxisX;
    const KxAxesFacade* axes = AxesOf(project);
    const KxAxis* axis = axes ? axes->GetAxis(name) : nullptr;
    if (axis) {
        double first = 0.0;
        double last = 0.0;
        axis->GetMinMaxStation(&first, &last, 1);
        // The axis line is cut to the charted range; an axis that ends before the range gets none.
        if (last >= chart.from)
            chart.Line(chart.X(std::clamp(first, chart.from, chart.to)), y + 0.75,
                       chart.X(std::clamp(last, chart.from, chart.to)), y + 0.75);
    }
    double lastTick = kAxisX;
    for (std::int64_t i = 0; i < profiles->GetCount(); ++i) {
        const KxProfile* profile = profiles->GetProfile(i);
        if (profile->GetType() != kCrossSection || profile->GetAxisName() != name) continue;
        // The name alone is not enough: the profile must hang on the very axis object found above.
        // If the project has no such axis, only profiles without an axis object get a tick.
        if (profile->GetAxis() != axis) continue;
        const double s = profile->GetStation();
        chart.Line(chart.X(s), y + 1.35, chart.X(s), y + 0.15);
        lastTick = chart.X(s);
        // Keeps the list sorted and shared by all rows. With 10.0 held, 10.0005 searches from
        // 9.9995, meets 10.0 within the tolerance and is not added, so projects with the same
        // station share one label.
        const auto at = std::lower_bound(stations.begin(), stations.end(), s - kSameStation);
        if (at == stations.end() || *at > s + kSameStation) stations.insert(at, s);
    }
    return lastTick;
}
} // namespace kxprofoverview

// Keeps kLeastScale while the range fits into kChartLength at that scale; otherwise the scale
// follows from the length, with the fraction cut off. A range of 1000 gives r = 100000.
int KxProfOverview::ProposeScale(double from, double to)
{
    const double r = (to - from) * 100.0;
    return r / kLeastScale > kChartLength ? static_cast<int>(r / kChartLength) : kLeastScale;
}

KxProfOverview::Proposal KxProfOverview::Propose(const std::vector<KxProject*>& projects, const QString& name)
{
    Proposal proposal;
    double least = std::numeric_limits<double>::max();
    double most = 0.0;
    // The limit counts rows, not projects: those without cross sections of the name use none up.
    // Projects after the last row do not widen the station range.
    for (std::size_t j = 0; j < projects.size() && proposal.rows.size() < static_cast<std::size_t>(kMaxRows); ++j) {
        const KxProfilesFacade* profiles = kxprofoverview::ProfilesOf(projects[j]);
        if (!profiles || profiles->GetCount(name, kxprofoverview::kCrossSection) <= 0) continue;
        for (std::int64_t i = 0; i < profiles->GetCount(); ++i) {
            const KxProfile* profile = profiles->GetProfile(i);
            if (profile->GetType() != kxprofoverview::kCrossSection || profile->GetAxisName() != name) continue;
            least = std::min(least, profile->GetStation());
            most = std::max(most, profile->GetStation());
        }
        // Stores the position in the projects passed in, which differs from the row number as soon
        // as a project was skipped.
        proposal.rows.push_back({projects[j]->GetNameAlias(), static_cast<int>(j)});
    }
    if (proposal.rows.empty()) return proposal;
    proposal.from = least;
    proposal.to = most;
    proposal.scale = ProposeScale(least, most);
    return proposal;
}

double KxProfOverview::SheetWidth(double from, double to, int scale)
{
    // The 8.5 is the chart's left offset of 8 plus 0.5 at the right. A range of 1000 at scale 1000
    // gives 108.5; a drawn length below 21 gives the least width of 29.5.
    return std::max(kxprofoverview::kLeastWidth, (to - from) * 100.0 / scale + 8.5);
}

void KxProfOverview::SheetParams(double from, double to, int scale, double params[8])
{
    // The third value is the factor of Chart::X, so the stations keep the same scale in both; it
    // divides by the scale, which must not be 0.
    const double values[8] = {
        0.0, 0.0, 100.0 / scale, 0.0, 0.0, 1.0, SheetWidth(from, to, scale), kxprofoverview::kHeight};
    std::copy(values, values + 8, params);
}

int KxProfOverview::Draw(KxDrawBase& sheet, const std::vector<KxProject*>& projects, const QString& name, double from,
                         double to, int scale)
{
    using namespace kxprofoverview;
    // Rejected before anything is added to the sheet; a scale of 0 would divide by zero in the
    // mapping. A range of zero length is allowed.
    if (scale <= 0 || to < from) return 0;
    const Chart chart{sheet, from, to, scale};
    const double width = SheetWidth(from, to, scale);
    sheet.SetTextAlign(21);
    sheet.AddText(2.0, 18.25, 0.35, QString::fromUtf8("Profilübersicht"));
    sheet.AddText(8.0, 18.5, 0.25, QStringLiteral("Bezugachse: %1").arg(name));
    // The UTF-8 temporaries live until the call is complete, so the pointers passed to asprintf
    // stay valid.
    sheet.AddText(8.0, 18.0, 0.25,
                  QString::asprintf("Maßstab 1:%-5d     Von Station %-8s    Bis Station %-8s", scale,
                                    Station(from).toUtf8().constData(), Station(to).toUtf8().constData()));
    std::vector<double> stations;
    double last = kAxisX;
    double y = kFirstRowY;
    std::vector<double> tops;
    for (KxProject* project : projects) {
        // Each row reports its last tick, and the greatest decides below how far the frame
        // reaches. DrawRow also fills the stations, so the labels can only follow after this loop.
        last = std::max(last, DrawRow(chart, project, name, y, stations));
        tops.push_back(y);
        y -= kRowHeight;
    }
    // The frame has a fixed least length and grows to 0.5 beyond the last tick, but it does not
    // pass the sheet's width.
    double right = last > kChartLength + 8.5 ? last + 0.5 : kChartLength + 8.5;
    right = std::min(right, width);
    for (double top : tops)
        chart.Line(1.5, top, right, top);
    // The 0.5 deepens the strip for the station labels: three rows have their lower edges at 16,
    // 14.5 and 13, and the frame ends at 11.
    const double bottom = kFirstRowY - kRowHeight * static_cast<double>(projects.size()) - 0.5;
    sheet.SetTextAlign(22);
    double previous = 7.5;
    for (double s : stations) {
        // Measured from the last label drawn, not from the last station. At scale 1000, stations
        // 0, 1 and 2 lie at 8.0, 8.1 and 8.2 when the chart starts at 0: the second is left out,
        // the third is written. The ticks are not affected.
        if (chart.X(s) - previous < kLabelGap) continue;
        sheet.AddText(chart.X(s), bottom + 1.0, 0.18, Station(s), 270.0);
        previous = chart.X(s);
    }
    for (double x : {1.5, 7.5, right})
        chart.Line(x, 19.0, x, bottom);
    for (double yy : {19.0, 17.5, bottom})
        chart.Line(1.5, yy, right, yy);
    sheet.SetTextAlign(21);
    sheet.AddText(2.0, bottom + 1.0, 0.35, QStringLiteral("Stationen"));
    sheet.AddSymbol(99, 1.0, 0.1, 0.1, 0.0);
    return 1;
}

void KxProfOverview::SetStarter(Starter starter)
{
    kxprofoverview::g_starter = starter;
}

KxProfOverview::Starter KxProfOverview::GetStarter()
{
    return kxprofoverview::g_starter;
}
