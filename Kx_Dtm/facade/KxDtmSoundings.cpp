/*
 * Puts two dialogs in front of the project's points and answers 1 or 0. For the tide correction
 * the dialog hands back a list of points and one of corrections; this code settles what happens to
 * points corrected before, applies the rest and records them, in that order. For the filter the
 * dialog changes the points itself, so only the clearing of the slot and the answer remain here.
 */
#include "facade/KxDtmSoundings.h"

#include "api/KxProject.h"
#include "facade/KxDtmSonarFilterDecision.h"
#include "facade/KxDtmTideDecision.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "tide/KxTideRecord.h"
#include "utilities/KxFeedback.h"

#include <unordered_set>

namespace kxdtmsoundings
{
const QString kModule = QStringLiteral("Sonar");
constexpr unsigned kQuestion = 1080;
constexpr unsigned kTideDialog = 17470;
} // namespace kxdtmsoundings

KXW_REGISTER_RESOURCES(KxDtmSoundings)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), int(KxDtmSoundings::kCorrectedAgain),
                QString::fromUtf8("%Id der gewählten Punkte wurden bereits mit Pegelständen beschickt. Sollen sie "
                                  "noch einmal beschickt werden (Nein: nur die übrigen Punkte)?|&Ja|&Nein|&Abbrechen"));
}

int KxDtmSoundings::CorrectTidalEffect(KxFeedback& feedback)
{
    KxPointArray* points = m_project.GetPointArray();
    double lowest = 0.0;
    double highest = 0.0;
    // The two heights are not used further; the call only serves to tell whether there are heights
    // to correct.
    if (!points || points->GetCount() <= 0 || points->GetMinMaxHeight(&lowest, &highest) <= 0) return 0;
    KxDtmTideDecision decision(m_project);
    feedback.Decide(decision);
    if (!decision.accepted || decision.points.empty() || decision.points.size() != decision.corrections.size())
        return 0;
    // May shorten both lists in place, so their size is read again below.
    if (!LeaveOutCorrected(decision.points, decision.corrections, feedback)) return 0;
    if (!m_project.CorrectZvalues(decision.points.data(), decision.corrections.data(),
                                  static_cast<std::int64_t>(decision.points.size()), 1, 1))
        return 0;
    // Noted only after the project took the corrections; otherwise a refused run would mark its
    // points as corrected.
    KxTideRecord::Of(m_project).Note(*points, decision.points, decision.corrections);
    return 1;
}

bool KxDtmSoundings::LeaveOutCorrected(std::vector<std::int64_t>& points, std::vector<double>& corrections,
                                       KxFeedback& feedback)
{
    using namespace kxdtmsoundings;
    const KxPointArray* store = m_project.GetPointArray();
    KxTideRecord& record = KxTideRecord::Of(m_project);
    const std::vector<std::int64_t> confirmed = record.TakeConfirmed();
    const std::unordered_set<std::int64_t> agreed(confirmed.begin(), confirmed.end());
    std::vector<std::int64_t> again = record.Corrected(*store, points);
    std::erase_if(again, [&agreed](std::int64_t index) { return agreed.count(index) > 0; });
    if (again.empty()) return true;
    const std::int64_t answer =
        feedback.Ask(kModule, kTideDialog, kQuestion, 0, kCorrectedAgain, static_cast<std::int64_t>(again.size()));
    if (answer == 1) return true;
    // 1 is "&Ja" and -2 is "&Nein"; anything else cancels the whole correction.
    if (answer != -2) return false;
    const std::unordered_set<std::int64_t> corrected(again.begin(), again.end());
    std::size_t kept = 0;
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (corrected.count(points[k])) continue;
        // Moves the kept entries forward in both lists alike, so that points[k] and corrections[k]
        // still belong together: points 4, 7, 9 with corrections 0.3, 0.4, 0.5 and 7 corrected
        // before become 4, 9 and 0.3, 0.5.
        points[kept] = points[k];
        corrections[kept] = corrections[k];
        ++kept;
    }
    points.resize(kept);
    corrections.resize(kept);
    return kept > 0;
}

int KxDtmSoundings::FilterPoints(KxFeedback& feedback)
{
    KxPointArray* points = m_project.GetPointArray();
    if (!points || points->GetCount() <= 0) return 0;
    // Cleared before the dialog opens, so that marks left in the slot by an earlier run do not
    // count.
    points->SetUserSlot(0, kFilterSlot);
    KxDtmSonarFilterDecision decision(m_project, kFilterSlot);
    feedback.Decide(decision);
    return decision.accepted ? 1 : 0;
}
