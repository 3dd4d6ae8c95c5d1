#pragma once
// KxPlanFulfilment: how far the observations realise the network plan - every measured target is counted against
// the planned observations of its station, the targets that match none are collected as not planned, and the list
// shows the plan per station ("Network.FulfilPlan1", the stations), the unplanned observations when there are any
// ("Network.FulfilPlan3", their stations) and the share realised ("Network.FulfilPlan4", DONE in percent).

#include "obs/KxObsTable.h"

#include <cstdint>
#include <vector>

class KxObsData;
class KxObsPoints;
class KxReports;
struct KxNetObs;

class KxPlanFulfilment
{
public:
    /// The planned records as the network hands them (in blocks of kinds, the directions in sets of the given
    /// sizes) as a table.
    static KxObsTable PlanTable(const KxNetObs* records, std::int64_t count, const std::vector<unsigned>& setSizes);
    /// Lists the fulfilment of the plan into a new list; 1 when written, 0 for an empty plan, a plan naming no
    /// network point, or a template that does not load.
    static int List(const KxObsData& store, const KxObsPoints& points, const KxObsTable& plan, KxReports& reports);
};
