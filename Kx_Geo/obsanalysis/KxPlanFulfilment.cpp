/*
 * Turns planned network records into a table and compares measured targets with it. List first
 * counts every measured target against the plan and gathers those without a match in a second data
 * set, then writes the report from both. The counting has to be complete before the output starts,
 * because the station lists and the final share are taken from the counted plan.
 */
#include "obsanalysis/KxPlanFulfilment.h"

#include "api/KxNetObs.h"
#include "app/KxReports.h"
#include "obs/KxObsData.h"
#include "obsmodel/KxDesignObsData.h"

namespace
{

bool FulfilPart(KxReports& reports, const char* name, bool newList)
{
    return reports.LoadTemplate(QString::fromLatin1(name), newList ? 1 : 0) && reports.OutputList(1);
}
} // namespace

KxObsTable KxPlanFulfilment::PlanTable(const KxNetObs* records, std::int64_t count,
                                       const std::vector<unsigned>& setSizes)
{
    KxObsTable table;
    std::size_t set = 0;
    unsigned left = 0;
    for (std::int64_t i = 0; records && i < count; ++i) {
        const KxNetObs& record = records[i];
        if (record.type != kxNetDirection) {
            table.Add(record, 0);
            continue;
        }
        // The first direction of a set carries the set number, the following ones its negative:
        // sizes 3 and 2 give 1, -1, -1, 2, -2. Directions beyond the given sizes continue the last
        // set.
        if (left == 0 && set < setSizes.size()) {
            left = setSizes[set++];
            table.Add(record, int(set));
        } else {
            table.Add(record, -int(set));
        }
        left = left > 0 ? left - 1 : 0;
    }
    return table;
}

int KxPlanFulfilment::List(const KxObsData& store, const KxObsPoints& points, const KxObsTable& plan,
                           KxReports& reports)
{
    if (plan.GetCount() == 0) return 0;
    KxDesignObsData planned(points);
    if (!planned.BuildPlan(plan)) return 0;
    KxDesignObsData unplanned(points);
    for (const KxObsStationRecord& station : store.GetStations()) {
        for (const KxObsTarget& target : station.targets) {
            if (!planned.CountRealized(station.name, target)) unplanned.AddUnplanned(station.name, target);
        }
    }
    if (!FulfilPart(reports, "Network.FulfilPlan1", true) || !planned.ReportStations(reports)) return 0;
    // Asks for no new list, so this part follows the plan's stations. It is left out when nothing
    // is unplanned.
    if (unplanned.GetStationCount() > 0 &&
        (!FulfilPart(reports, "Network.FulfilPlan3", false) || !unplanned.ReportStations(reports)))
        return 0;
    if (!reports.LoadTemplate(QStringLiteral("Network.FulfilPlan4"), 0)) return 0;
    reports.SetListValue(QStringLiteral("DONE"), planned.GetFulfilment());
    return reports.OutputList(1) ? 1 : 0;
}
