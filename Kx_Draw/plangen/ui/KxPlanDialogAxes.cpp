// KxPlanDialog: the alignments kind - its check, the alignment drawing dialog with the axis theme's layer names it
// hands back, its summary and what the run takes of it.

#include "plangen/ui/KxPlanDialog.h"

#include "api/KxAxes.h"
#include "coorbase/KxCoorBase.h"
#include "plangen/ui/KxPlanAxesDlg.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"

#include <array>
#include <cstdint>

namespace kxplandialogaxes
{
const QString kSummary = QStringLiteral("%Id Achsen, %Id Parallelen");
/// The masks of the axis theme in the order the alignment drawing dialog gives them.
constexpr std::array<KxPlanSettings::Mask, 4> kMasks = {KxPlanSettings::AxisMask, KxPlanSettings::AxisRMask,
                                                        KxPlanSettings::AxisGMask, KxPlanSettings::StationMask};
} // namespace kxplandialogaxes

void KxPlanDialog::RefreshAxesSummary()
{
    KxAxes* axes = m_pBase ? m_pBase->GetAxes(0) : nullptr;
    m_axes = IsDlgButtonChecked(kAxesCheck) == 1 ? 1 : 0;
    std::int64_t counters[2] = {0, 0};
    const std::int64_t descriptions = axes ? axes->GetDrawInfoCount(counters) : 0;
    if (kxw::Wnd* check = GetDlgItem(kAxesCheck)) check->EnableWindow(descriptions > 0);
    if (kxw::Wnd* options = GetDlgItem(kAxesOptions)) options->EnableWindow(axes && axes->GetCount() > 0);
    kxw::Wnd* summary = GetDlgItem(kAxesSummary);
    if (!summary) return;
    summary->SetWindowText(descriptions > 0 ? kxw::Format(kxplandialogaxes::kSummary, counters[0], counters[1])
                                            : QString());
    summary->EnableWindow(descriptions > 0 && m_axes);
}

void KxPlanDialog::OnAxesOptions()
{
    KxAxes* axes = m_pBase ? m_pBase->GetAxes(0) : nullptr;
    if (!axes || axes->GetCount() < 1) return;
    const QPoint corner = GetCtrlCorner(kAxesCheck);
    KxPlanAxesDlg options(m_pBase, &corner, this, m_settings, *m_pFeedback);
    if (options.DoModal() != IDOK) return;
    std::int64_t counters[2] = {0, 0};
    CheckDlgButton(kAxesCheck, axes->GetDrawInfoCount(counters) > 0 ? 1 : 0);
    m_settings.distinguish[KxPlanSettings::Axis] = options.GetDistinguish();
    m_settings.useMask[KxPlanSettings::Axis] = options.GetUseMask();
    for (std::size_t i = 0; i < kxplandialogaxes::kMasks.size(); ++i)
        m_settings.masks[kxplandialogaxes::kMasks[i]] = options.GetMasks()[i];
    RefreshSummaries();
}

void KxPlanDialog::FillAxesRequest(KxPlanRun::Request& request)
{
    request.checks[KxPlanRun::Axes] = m_axes;
}
