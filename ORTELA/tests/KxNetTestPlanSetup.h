#pragma once
// Test helper of the network tests in a real project: the points added with plan positions, the stations added to
// the geodetic part, and a plan network set up from them (the block of the first two points as control points).

#include "KxNetTestStation.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "facade/KxNetFacade.h"
#include "network/KxNetwork.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <vector>

/// The network facade after a successful set-up; null when the set-up failed.
inline KxNetFacade* KxNetTestPlanSetup(KxCoorBase& project, std::span<const KxNetTestPoint> points,
                                       std::initializer_list<KxObsStationRecord> stations, KxFeedback& feedback)
{
    std::vector<std::int64_t> block;
    int mode = 0;
    for (const KxNetTestPoint& p : points)
        block.push_back(project.GetPointArray()->AddPoint(p.name, 3, p.east, p.north, 0, nullptr, nullptr, -1, &mode,
                                                          1));
    auto* geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
    if (!geo) return nullptr;
    for (const KxObsStationRecord& station : stations)
        geo->ReplaceObsStation(-1, station, -1, 0);
    const std::int64_t tail[] = {2, block[0], block[1], 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0};
    block.insert(block.end(), std::begin(tail), std::end(tail));
    auto* net = dynamic_cast<KxNetFacade*>(project.GetNet(1));
    const auto count = static_cast<std::int64_t>(points.size());
    return net && net->Setup(KxNetwork::kPlan, block, count, 0, feedback, 0, 0, 1) == 1 ? net : nullptr;
}
