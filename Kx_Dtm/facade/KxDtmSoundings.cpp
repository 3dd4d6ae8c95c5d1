#include "facade/KxDtmSoundings.h"

#include "api/KxProject.h"
#include "facade/KxDtmSonarFilterDecision.h"
#include "facade/KxDtmTideDecision.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

int KxDtmSoundings::CorrectTidalEffect(KxFeedback& feedback)
{
    KxPointArray* points = m_project.GetPointArray();
    double lowest = 0.0;
    double highest = 0.0;
    if (!points || points->GetCount() <= 0 || points->GetMinMaxHeight(&lowest, &highest) <= 0) return 0;
    KxDtmTideDecision decision(m_project);
    feedback.Decide(decision);
    if (!decision.accepted || decision.points.empty() || decision.points.size() != decision.corrections.size())
        return 0;
    return m_project.CorrectZvalues(decision.points.data(), decision.corrections.data(),
                                    static_cast<std::int64_t>(decision.points.size()), 1, 1);
}

int KxDtmSoundings::FilterPoints(KxFeedback& feedback)
{
    KxPointArray* points = m_project.GetPointArray();
    if (!points || points->GetCount() <= 0) return 0;
    points->SetUserSlot(0, kFilterSlot);
    KxDtmSonarFilterDecision decision(m_project, kFilterSlot);
    feedback.Decide(decision);
    return decision.accepted ? 1 : 0;
}
