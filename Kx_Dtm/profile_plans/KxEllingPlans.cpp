// KxEllingPlans: the plans of an Elling run in pointer mode while it measures, found by station.

#include "profile_plans/KxEllingPlans.h"

#include "api/KxProfile.h"
#include "api/KxProfilePlanDrawing.h"
#include "api/KxProfileSet.h"
#include "profile_plans/KxEllPosition.h"

#include <algorithm>

KxEllingPlans::KxEllingPlans(std::vector<KxProfileSet*> plans, KxProfilePlanDrawing* drawing)
    : m_plans(std::move(plans)), m_drawing(drawing)
{
    // Null plans must go before BuildIndex, which calls each plan.
    m_plans.erase(std::remove(m_plans.begin(), m_plans.end(), nullptr), m_plans.end());
    BuildIndex();
}

// Keeps a copy of each plan's station, so it has to run again when stations may have changed. The
// stable sort leaves plans of equal station in the order given.
void KxEllingPlans::BuildIndex()
{
    m_byStation.clear();
    m_byStation.reserve(m_plans.size());
    for (KxProfileSet* plan : m_plans) m_byStation.emplace_back(plan->GetStation(), plan);
    std::stable_sort(m_byStation.begin(), m_byStation.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

void KxEllingPlans::Connect()
{
    for (KxProfileSet* plan : m_plans) {
        plan->ResetToPtr(1);
        if (m_drawing) m_drawing->FillProfileSet(plan);
    }
    // The plans were reset and filled above, so the index is rebuilt from their present stations.
    BuildIndex();
}

// The binary search finds the first plan not below the station less the tolerance, and the loop
// stops beyond the station plus the tolerance. Several plans can lie in that window, so HasProfile
// decides. The result is null when none holds the profile.
KxProfileSet* KxEllingPlans::FindProfileSheet(const KxProfile& profile) const
{
    const double station = profile.GetStation();
    auto at = std::lower_bound(m_byStation.begin(), m_byStation.end(), station - KxEllPosition::kStationTolerance,
                               [](const std::pair<double, KxProfileSet*>& entry, double s) { return entry.first < s; });
    for (; at != m_byStation.end() && at->first <= station + KxEllPosition::kStationTolerance; ++at) {
        if (!at->second->HasProfile(&profile)) continue;
        KxProfileSet* shown = m_drawing ? m_drawing->GetShownProfileSet(at->second) : nullptr;
        return shown ? shown : at->second;
    }
    return nullptr;
}

// A plan that fails makes the result 0 but does not end the loop, so the rest are still converted
// and have their redraw setting cleared.
int KxEllingPlans::Release()
{
    int result = 1;
    for (KxProfileSet* plan : m_plans) {
        if (!plan->PtrToMem()) result = 0;
        plan->SetRedraw(0);
    }
    return result;
}
