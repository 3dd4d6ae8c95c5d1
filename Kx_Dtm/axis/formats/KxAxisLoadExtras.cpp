#include "axis/formats/KxAxisLoadExtras.h"

#include "axis/KxAxis.h"

void KxAxisLoadExtras::Add(const KxAxis* axis, std::vector<KxAxesFacade::StationGap> gaps,
                           SuperElevations superElevations)
{
    if (!axis || (gaps.empty() && superElevations.starts.empty())) return;
    m_entries.push_back({axis, std::move(gaps), std::move(superElevations)});
}

std::vector<KxAxisLoadAddition> KxAxisLoadExtras::TakeAdditions()
{
    std::vector<KxAxisLoadAddition> additions;
    additions.reserve(m_entries.size());
    for (Entry& entry : m_entries) {
        KxAxisLoadAddition addition;
        addition.axis = entry.axis;
        for (const KxAxesFacade::StationGap& gap : entry.gaps)
            addition.gaps.insert(addition.gaps.end(), {gap.x, gap.y, gap.station});
        SuperElevations& table = entry.superElevations;
        addition.superStations = std::move(table.starts);
        addition.superEndStations = std::move(table.ends);
        addition.superStartValues = std::move(table.startValues);
        addition.superEndValues = std::move(table.endValues);
        addition.superSides = std::move(table.sides);
        addition.superMode = table.mode;
        addition.superWidth = table.width;
        additions.push_back(std::move(addition));
    }
    m_entries.clear();
    return additions;
}
