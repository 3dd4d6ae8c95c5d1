#pragma once
// KxRawDistanceReduction: the distance reduction of one raw station (KxRawStation::ReduceDistances) - the
// estimation of E and dH per target (KxTargetEstimation), the readings of the target at hand in its working
// arrays and the state of the distance list - with its steps. Distances in m, their list texts in m with 7
// decimals.

#include "tachy/KxTargetEstimation.h"

#include <cstddef>
#include <vector>

class KxObsSet;
class KxRawStation;
struct KxObsTarget;

class KxRawDistanceReduction
{
public:
    /// `list` non-zero lists each distance with its corrections; `z100dh` the horizontal-sight option.
    KxRawDistanceReduction(KxRawStation& station, int list, int z100dh);

    /// The target's horizontal distance and height difference with their sigmas into its record, listed on
    /// request. False when the target has no reading that gives one.
    bool ReduceTarget(KxObsTarget& target);

private:
    /// What the readings of a target tell beside their values.
    struct Collected
    {
        bool any = false;
        bool heightsGiven = false;
        int lastSetup = 0;
    };

    Collected CollectReadings(const KxObsTarget& target, KxObsSet& apriori);
    void StoreResult(KxObsTarget& target, const KxTargetResult& result, const KxObsSet& apriori) const;
    std::vector<size_t> ListedReadings() const;
    void ListHeading(size_t listed);
    double ListReading(const KxObsTarget& target, size_t i);
    void ListMean(const KxObsTarget& target, const KxTargetResult& result, const KxObsSet& distances);
    void ListTarget(const KxObsTarget& target, const KxTargetResult& result);

    KxRawStation& m_station;
    KxReports& m_reports;
    KxTargetEstimation m_estimation;
    int m_list;
    int m_z100dh;
    bool m_headingDue = true;
    KxTargetReadings m_r;
};
