#pragma once
// KxEllingPlans: the cross-section plans drawn for an Elling run and the run's hold on them.
//
// Connect puts every plan into pointer mode and fills it from the projects again, so that each plan shows the
// projects' own profiles; FindProfileSheet then answers, through an index by station, the plan on whose sheet a
// profile is drawn (station within 0.0001 m, holding that very profile). Release gives every plan copies of its
// profiles again and clears its redraw flag, so that the plans stay as drawn.
//
//     KxEllingPlans plans(drawnPlans, KxProfilePlanDrawing::Get());
//     plans.Connect();
//     KxProfileSet* plan = plans.FindProfileSheet(profile);
//     plans.Release();
//
// UI thread only.

#include <utility>
#include <vector>

class KxProfile;
class KxProfilePlanDrawing;
class KxProfileSet;

class KxEllingPlans
{
public:
    /// The plans (not owned) and the drawing that fills them and knows their sheets (may be null: the plans are
    /// then taken as they are).
    KxEllingPlans(std::vector<KxProfileSet*> plans, KxProfilePlanDrawing* drawing);

    const std::vector<KxProfileSet*>& GetPlans() const { return m_plans; }
    /// Every plan drops its own copies and shows the projects' profiles by pointer; the station index is built.
    void Connect();
    /// The plan of the sheet that shows the profile, or null when no plan at its station holds it.
    KxProfileSet* FindProfileSheet(const KxProfile& profile) const;
    /// Every plan takes copies of its profiles again and needs no redraw; 1, or 0 when one could not.
    int Release();

private:
    void BuildIndex();

    std::vector<KxProfileSet*> m_plans;
    KxProfilePlanDrawing* m_drawing;
    /// The plans by station, ascending.
    std::vector<std::pair<double, KxProfileSet*>> m_byStation;
};
