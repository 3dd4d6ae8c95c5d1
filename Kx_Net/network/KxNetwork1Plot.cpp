// KxNetwork1: the network plan of the levelling network - the overview map (height figures, height labels, the
// section lines or all height differences with their level arrows) and the section plans of the selected section
// lines, both read from the section file; the plot extent with the height figures.

#include "network/KxNetwork1.h"

#include "api/KxNetObs.h"
#include "drawing/KxDrawBase.h"
#include "network/KxNetPlot.h"
#include "network/KxNetSectionPlan.h"

#include "geometry/KxRect.h"

#include <cmath>
#include <set>
#include <span>
#include <utility>

namespace kxnetwork1plot
{
// Degrees per radian, to turn atan2 results into symbol angles.
constexpr double kDegrees = 57.29577951308232;

// Mode 0 would yield the 'fall' text, so HeightRowMarks returns before asking when arrows are off.
QString ArrowText(int mode)
{
    return mode > 0 ? QStringLiteral("Arrow points towards 'rise'") : QStringLiteral("Arrow points towards 'fall'");
}

/// The legend marks of a height-difference row: end symbols, the line and, with arrows, the arrow and its text.
void HeightRowMarks(KxDrawBase& page, double y, int arrowMode, double arrow, double arrowX)
{
    // The symbols sit at 7 and 10.5 with size 0.2. The line runs from 7.1 to 10.4, half a symbol
    // short at either end, and its middle is the 8.75 on which the callers base their marks.
    page.AddSymbol(1, 7, y, 0.2, 0);
    page.AddSymbol(1, 10.5, y, 0.2, 0);
    page.AddToLine(7.1, y, 0);
    page.AddToLine(10.4, y, 1);
    page.Close();
    if (arrowMode == 0) return;
    page.AddSymbol(19, arrowX, y, arrow, 0);
    page.AddText(11.9, y, 0.35, ArrowText(arrowMode));
}
} // namespace kxnetwork1plot

// An empty snapshot fails the bounds test, so before PrepareSectionData or after FreeSectionLines
// the height comes straight from the point store.
double KxNetwork1::ProvisionalHeight(std::int64_t i) const
{
    const auto k = static_cast<std::size_t>(i);
    if (k < m_storeHeights.size()) return m_storeHeights[k];
    double z = 0;
    GetNetPointCoords(i, nullptr, nullptr, &z);
    return z;
}

double KxNetwork1::AdjustedHeight(std::int64_t i) const
{
    const auto k = static_cast<std::size_t>(i);
    if (k < m_adjustedHeights.size()) return m_adjustedHeights[k];
    const std::vector<double>& adjusted = ProvisionalCoordinates();
    // The adjusted vector holds the eastings, then the northings, then the heights, each by
    // network index: with 5 points, height 2 is in slot 12. If the vector is too short, the
    // provisional height is returned and the point shows no change.
    const auto slot = static_cast<std::size_t>(2 * GetNetPointCount() + i);
    return slot < adjusted.size() ? adjusted[slot] : ProvisionalHeight(i);
}

bool KxNetwork1::BuildOverview(KxNetSheetTarget& target, const PlotProgress& progress)
{
    const PlotRequest& r = m_plot;
    KxNetPlot plot(*this, target);
    if (!plot.Start(r.overviewScale, r.symbolSize, r.nameHeight, r.labelHeight, r.switches)) return false;
    // Reciprocal of the vertical factor, with 0 standing for no figures. Paper coordinates are in
    // centimetres, hence the 100 in the displacement line below: a factor of 10 gives f = 0.1, and
    // a rise of 0.002 m is drawn 0.002 * 100 / 0.1 = 2 cm long. The test f > 0 also keeps that
    // division from dividing by zero.
    const double f = r.verticalFactor > 0 ? 1 / r.verticalFactor : 0;
    const std::int64_t n = GetNetPointCount();
    if (r.heightMode == 1) {
        plot.PlotEllipses(0, f);
    } else if (f > 0) {
        plot.NextLegendRow();
        plot.AddLegendText(QStringLiteral("Height displacements:"));
        plot.AddLegendScaleBar(f);
        plot.Layer(QStringLiteral("HEIGHT MOVE"), 0, 0);
        for (std::int64_t i = 0; i < n; ++i)
            plot.Line({plot.Paper(i), plot.Paper(i) + QPointF(0, (AdjustedHeight(i) - ProvisionalHeight(i)) * 100 / f)});
    }
    plot.PlotVerticalReliability(f);
    if (r.labelHeight * 0.1 > 0.01) PlotHeightLabels(plot);
    // With no section line selected, the map shows the observed height differences themselves.
    // Otherwise it shows the lines of the section file, and a cancel or an unreadable file ends
    // the overview before Finish.
    if (r.selected <= 0)
        PlotHeightDifferences(plot);
    else if (!PlotSectionLines(plot, progress))
        return false;
    return plot.Finish();
}

void KxNetwork1::PlotHeightLabels(KxNetPlot& plot)
{
    const PlotRequest& r = m_plot;
    const double hh = r.labelHeight * 0.1;
    plot.Layer(QStringLiteral("ALTITUDES"), 0, 0);
    KxDrawBase& sheet = *plot.Sheet();
    sheet.SetTextAlign(11);
    for (std::int64_t i = 0; i < GetNetPointCount(); ++i) {
        const double provisional = ProvisionalHeight(i);
        const double adjusted = AdjustedHeight(i);
        // A negative index means the point has no ellipse entry. Its label then carries the height
        // alone, without a standard error or a change.
        const std::int64_t e = FindEllipse(i);
        QString text;
        if (r.heightMode == 1) {
            text = QString::number(adjusted, 'f', r.decimals);
            double height = 0;
            if (e >= 0) GetEllipse(e, nullptr, nullptr, nullptr, &height, nullptr, nullptr);
            if (e >= 0) text += QStringLiteral(" \u00b1 ") + QString::number(height, 'f', r.decimals);
        } else {
            text = QString::number(provisional, 'f', r.decimals);
            // The sign is written as text and the amount as an absolute value, so a provisional
            // 100.000 with an adjusted 99.995 reads "100.000 - 0.005" at three decimals.
            if (e >= 0)
                text += (adjusted >= provisional ? QStringLiteral(" + ") : QStringLiteral(" - ")) +
                        QString::number(std::abs(adjusted - provisional), 'f', r.decimals);
        }
        double x = 0, y = 0;
        GetNetPointCoords(i, &x, &y, nullptr);
        const QPointF p = plot.Paper(i);
        // The label is shifted by half its height when the name height is under 0.1 mm, and by
        // 1.25 times its height otherwise.
        const double dy = r.nameHeight * 0.1 < 0.01 ? -0.5 * hh : -1.25 * hh;
        sheet.AddText(plot.PlanX(p.x() + 0.08 * r.symbolSize), plot.PlanY(p.y() + dy), plot.Ground(hh), text, 0, 0,
                      provisional, 0, 0, &x, &y, &provisional);
    }
}

bool KxNetwork1::PlotSectionLines(KxNetPlot& plot, const PlotProgress& progress)
{
    using namespace kxnetwork1plot;
    const PlotRequest& r = m_plot;
    const double arrow = r.arrowLength * 0.1;
    const double y = plot.NextLegendRow();
    plot.AddLegend([y, r, arrow](KxDrawBase& page) {
        page.AddText(3, y, 0.35, QStringLiteral("Delta-H:"));
        HeightRowMarks(page, y, r.arrowMode, arrow, 8.75);
    });
    const QString path = GetSectionFile();
    // Without a section file there is nothing to draw, but that is no failure: the legend row
    // stays and the overview is still finished.
    if (path.isEmpty()) return true;
    std::vector<KxNetSectionPlan::Section> sections;
    if (!KxNetSectionPlan::ReadFile(path, sections)) return false;
    const double m = r.symbolSize / 10;
    KxDrawBase& sheet = *plot.Sheet();
    sheet.SetPen(KxNetPlot::Pen(0));
    for (const KxNetSectionPlan::Section& section : sections) {
        for (std::size_t k = 1; k < section.records.size(); ++k) {
            const KxNetSectionPlan::Record& a = section.records[k - 1];
            const KxNetSectionPlan::Record& b = section.records[k];
            // The file identifies points by name, so each name is looked up again. A leg with an
            // end that is not in this network is skipped, though the progress is still asked for
            // it.
            const std::int64_t i = GetNetIndex(a.name), j = GetNetIndex(b.name);
            if (progress && !progress(QStringLiteral("Map of network"))) return false;
            if (i < 0 || j < 0) continue;
            const QPointF from = plot.Paper(i), to = plot.Paper(j);
            const double l = std::hypot(to.x() - from.x(), to.y() - from.y());
            // The line is shortened by m/2 at both ends to stay clear of the point symbols, so a
            // leg no longer than m would vanish or turn round. The test also keeps a leg of zero
            // length from reaching the division by l.
            if (l <= m) continue;
            const QPointF u = (to - from) / l;
            // The mark of a leg is stored with the record of its end point, so the mark on a
            // section's first record has no effect here.
            sheet.SetLayer(b.legMark ? QStringLiteral("SIGNIFICANT") : QStringLiteral("HEIGHTLINES"), 0);
            plot.Line({from + u * m / 2, to - u * m / 2});
            // The arrow is 2m long and the drawn line l - m, so an arrow appears only where the
            // line is longer than the arrow.
            if (r.arrowMode == 0 || l <= 3 * m) continue;
            const bool rising = b.provisional >= a.provisional;
            // The arrow follows the leg when rise and mode agree. With mode -1 and heights 10.0 to
            // 9.5, rising is false and so is arrowMode > 0, so the arrow points along u, towards
            // the fall. Equal heights count as rising.
            const QPointF d = rising == (r.arrowMode > 0) ? u : -u;
            const QPointF mid = (from + to) / 2;
            sheet.AddSymbol(19, plot.PlanX(mid.x()), plot.PlanY(mid.y()), plot.Ground(2 * m),
                            std::atan2(d.y(), d.x()) * kDegrees);
        }
    }
    return true;
}

void KxNetwork1::PlotHeightDifferences(KxNetPlot& plot)
{
    using namespace kxnetwork1plot;
    const PlotRequest& r = m_plot;
    const double s = r.symbolSize / 10, c = r.crossingLength * 0.1, g = r.levelledMark * 0.1, a = r.arrowLength * 0.1;
    for (const int kind : {kxNetLevelled, kxNetHeight}) {
        const bool levelled = kind == kxNetLevelled;
        plot.Layer(levelled ? QStringLiteral("LEVELING") : QStringLiteral("HEIGHTOBS"), 0, 0);
        KxDrawBase& sheet = *plot.Sheet();
        // Holds the point pairs already drawn for this kind. It starts empty for each kind, so a
        // pair observed both ways of measuring gets a line in both layers.
        std::set<std::pair<std::int64_t, std::int64_t>> drawn;
        plot.ForEachLeg(kind, s + 0.1, [&](const KxNetPlot::Leg& leg) {
            const QPointF m = (leg.from + leg.to) / 2;
            const QPointF u = leg.u, normal(-u.y(), u.x());
            // The marks come before the test for repeated pairs, so each observation gets its own.
            // The offset depends on u: a leg observed back has u reversed, and its mark lands on
            // the other side of the line.
            if (levelled && g > 0.01) {
                const QPointF at = m + 0.6 * g * QPointF(u.y(), -u.x());
                sheet.AddSymbol(7, plot.PlanX(at.x()), plot.PlanY(at.y()), plot.Ground(g),
                                std::atan2(u.y(), u.x()) * kDegrees);
            }
            if (!levelled && c > 0.01)
                plot.Line({m - c * u + c / 2 * normal, m - c / 2 * u + c / 2 * normal, m - c / 2 * u - c / 2 * normal});
            // Ordering the two indices makes 3 to 7 and 7 to 3 the same pair, so line and arrow
            // are drawn once per pair.
            const std::pair<std::int64_t, std::int64_t> pair = std::minmax(leg.station, leg.target);
            if (!drawn.insert(pair).second) return;
            plot.Line({leg.from + s / 2 * u, leg.to - s / 2 * u});
            if (r.arrowMode != 0 && a > 0.01 && a < leg.length / 3) {
                const double rise = ProvisionalHeight(leg.target) - ProvisionalHeight(leg.station);
                double phi = std::atan2(u.y(), u.x());
                // Half a turn when the observed direction runs against the mode. With mode +1 and
                // heights 12.40 at the station and 12.10 at the target, rise is -0.30 and the
                // arrow points back to the station. With no rise it keeps the direction of the
                // observation.
                if ((r.arrowMode > 0 && rise < 0) || (r.arrowMode < 0 && rise > 0)) phi += M_PI;
                const QPointF at = m - a * QPointF(std::cos(phi), std::sin(phi));
                sheet.AddSymbol(19, plot.PlanX(at.x()), plot.PlanY(at.y()), plot.Ground(a), phi * kDegrees);
            }
            // The size is 1 only just after the first pair of this kind was inserted, because
            // repeated pairs have already returned. The kind therefore gets one legend row, and
            // none when it has no legs.
            if (drawn.size() != 1) return;
            const double y = plot.NextLegendRow();
            // Captured by value, which copies the whole request behind r, so the callback does not
            // depend on the locals of this loop.
            plot.AddLegend([=](KxDrawBase& page) {
                page.AddText(3, y, 0.35, levelled ? QStringLiteral("DH (leveled):") : QStringLiteral("DH (other):"));
                if (levelled) {
                    page.AddSymbol(7, 8.75, y - 0.6 * g, g, 0);
                } else {
                    page.AddToLine(8.75 - c, y + c / 2, 0);
                    page.AddToLine(8.75 - c / 2, y + c / 2, 1);
                    page.AddToLine(8.75 - c / 2, y - c / 2, 1);
                    page.Close();
                }
                HeightRowMarks(page, y, r.arrowMode, a, 8.75 - a);
            });
        });
    }
}

bool KxNetwork1::BuildPlot(KxNetSheetTarget& target, const PlotRequest& request, const PlotProgress& progress)
{
    // Stored first because BuildOverview and its helpers read m_plot, and GetPlotExtent uses it
    // long after the plot is done.
    m_plot = request;
    if (request.overviewScale > 1e-20 && !BuildOverview(target, progress)) return false;
    const QString path = GetSectionFile();
    if (request.selected <= 0 || path.isEmpty()) return true;
    std::vector<KxNetSectionPlan::Section> sections;
    if (!KxNetSectionPlan::ReadFile(path, sections)) return false;
    KxNetSectionPlan::Settings settings;
    settings.horizontalScale = request.horizontalScale;
    settings.verticalFactor = request.verticalFactor;
    settings.nameHeight = request.nameHeight * 0.1;
    settings.labelHeight = request.labelHeight * 0.1;
    settings.decimals = request.decimals;
    settings.temporaryMode = IsTemporaryMode();
    settings.title = GetTitle();
    for (std::size_t i = 0; i < sections.size(); ++i) {
        // The section list has 34 characters per line, a mark and the 33-character header, in the
        // order of the file: the mark of the third section is at 68. A list that is too short
        // leaves the remaining sections out.
        const qsizetype slot = static_cast<qsizetype>(34 * i);
        if (slot >= request.sectionList.size() || request.sectionList.at(slot) != u'+') continue;
        if (progress && !progress(QStringLiteral("Map of network"))) return false;
        if (!KxNetSectionPlan::Draw(target, sections[i], settings)) return false;
    }
    return true;
}

bool KxNetwork1::GetPlotExtent(KxRect& extent) const
{
    // Paper sizes become ground sizes through the overview scale: none before an overview was asked for.
    if (!(m_plot.overviewScale > 0)) return false;
    const double heights = m_plot.verticalFactor > 0 ? 1 / m_plot.verticalFactor : 0;
    return CalcPlotExtent({m_plot.overviewScale, 0, heights, 0, heights, 0, heights}, extent);
}

std::int64_t KxNetwork1::GetSectionLengths(std::vector<double>& lengths) const
{
    lengths.clear();
    const std::size_t n = static_cast<std::size_t>(GetNetPointCount());
    const std::vector<double>& adjusted = ProvisionalCoordinates();
    // Only eastings and northings are needed, so 2n values are enough. With fewer, the result is 0
    // and the list stays empty.
    if (adjusted.size() < 2 * n) return 0;
    const std::span<const double> east(adjusted.data(), n);
    const std::span<const double> north(adjusted.data() + n, n);
    for (const KxNetSectionLines::Line& line : m_sectionLines)
        lengths.push_back(KxNetSectionLines::Length(line, east, north));
    return static_cast<std::int64_t>(lengths.size());
}
