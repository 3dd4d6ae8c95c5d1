// KxNetwork1: the network plan of the levelling network - the section plans of the selected section lines, read
// from the section file, and the plot extent with the height figures.

#include "network/KxNetwork1.h"

#include "network/KxNetSectionPlan.h"

#include "geometry/KxRect.h"

#include <span>

bool KxNetwork1::BuildPlot(KxNetSheetTarget& target, const PlotRequest& request, const PlotProgress& progress)
{
    m_plot = request;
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
        const qsizetype slot = static_cast<qsizetype>(34 * i);
        if (slot >= request.sectionList.size() || request.sectionList.at(slot) != u'+') continue;
        if (progress && !progress(QStringLiteral("Map of network"))) return false;
        if (!KxNetSectionPlan::Draw(target, sections[i], settings)) return false;
    }
    return true;
}

bool KxNetwork1::GetPlotExtent(KxRect& extent) const
{
    const double heights = m_plot.verticalFactor > 0 ? 1 / m_plot.verticalFactor : 0;
    return CalcPlotExtent({m_plot.overviewScale, 0, heights, 0, heights, 0, heights}, extent);
}

std::int64_t KxNetwork1::GetSectionLengths(std::vector<double>& lengths) const
{
    lengths.clear();
    const std::size_t n = static_cast<std::size_t>(GetNetPointCount());
    const std::vector<double>& adjusted = ProvisionalCoordinates();
    if (adjusted.size() < 2 * n) return 0;
    const std::span<const double> east(adjusted.data(), n);
    const std::span<const double> north(adjusted.data() + n, n);
    for (const KxNetSectionLines::Line& line : m_sectionLines)
        lengths.push_back(KxNetSectionLines::Length(line, east, north));
    return static_cast<std::int64_t>(lengths.size());
}
