// KxDtmFacade: the starters of the display's lists that the project window calls, and the model's heights for
// the project's plane points (asked through the feedback, changed in one undo group of the project).

#include "facade/KxDtmFacade.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "display/KxDtmHeights.h"
#include "display/KxDtmPlaneHeightsDecision.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <vector>

namespace kxdtmfacadedisplay
{
/// The project's item type of an active point.
constexpr unsigned kActivePointKind = 0;
/// The string of the message that nothing was done.
constexpr unsigned kNothingDone = 1004;
const char16_t* const kNotInterpolated =
    u"Für %d Punkt(e) von %d Punkt(en) konnte die Höhe nicht interpoliert werden.\n\nDiese Punkte liegen außerhalb "
    u"des DGMs oder im unsichtbaren DGM-Bereich.";
} // namespace kxdtmfacadedisplay

void KxDtmFacade::ListArea()
{
    if (!IsValid()) return;
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (!reports) return;
    ListArea(*reports);
    reports->ShowListReport();
}

int KxDtmFacade::CompletePlanePoints(int /*unused*/, KxFeedback& feedback)
{
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    bool listed = false;
    const int result = CompletePlanePoints(reports, feedback, &listed);
    if (listed) reports->ShowListReport();
    return result;
}

int KxDtmFacade::CompletePlanePoints(KxReports* reports, KxFeedback& feedback, bool* listed)
{
    *listed = false;
    if (!IsValid() || !m_pProject || !m_pPoints) return 0;
    KxDtmPlaneHeightsDecision decision;
    feedback.Decide(decision);
    if (!decision.accepted) return 0;
    if (!decision.list || (reports && !reports->LoadTemplate(QStringLiteral("Dtm.CompletePlanePoints"), 1)))
        reports = nullptr;
    unsigned kind = 0;
    const std::int64_t active = m_pProject->GetActiveItem(&kind);
    const auto chosen = [&](std::int64_t index) {
        if (decision.scope == KxDtmHeights::kActivePoint)
            return kind == kxdtmfacadedisplay::kActivePointKind && index == active;
        return m_pProject->IsSelPoint(index) != 0;
    };
    std::vector<KxDtmHeightRow> rows;
    m_pProject->StartUndoGroup(m_pPoints->GetCount(), 0);
    const std::int64_t taken = KxDtmHeights::CompletePlanePoints(
        *m_pBase, *m_pPoints, decision.scope, chosen, decision.visibleOnly, &rows,
        [&](std::int64_t index, double z) { return m_pProject->SetTaskPointHeight(index, z, feedback) != 0; });
    m_pProject->CloseUndoGroup();
    if (taken == 0) {
        feedback.Ask(QStringLiteral("Dtm"), 0, 1050, 0, kxdtmfacadedisplay::kNothingDone);
        return 0;
    }
    const auto considered = static_cast<std::int64_t>(rows.size());
    if (taken < considered)
        feedback.Ask(QStringLiteral("Dtm"), 0, 1050, 0, QString::fromUtf16(kxdtmfacadedisplay::kNotInterpolated),
                     considered - taken, considered);
    if (!reports) return 1;
    for (const KxDtmHeightRow& row : rows) {
        reports->SetListValue(QStringLiteral("$NAME"), m_pProject->GetPointName(row.index, 0).trimmed());
        reports->SetListValue(QStringLiteral("EAST"), row.x);
        reports->SetListValue(QStringLiteral("NORTH"), row.y);
        reports->SetListValue(QStringLiteral("HEIGHT"), row.z < 1e99 ? QString::number(row.z, 'f', 8) : QString());
        reports->SetListValue(QStringLiteral("$REMARK"), row.remark);
    }
    *listed = reports->OutputList(1) != 0;
    return 1;
}
