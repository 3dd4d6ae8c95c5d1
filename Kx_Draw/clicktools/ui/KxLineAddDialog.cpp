// KxLineAddDialog: joining clicked polylines to the growing one.

#include "clicktools/ui/KxLineAddDialog.h"

#include "clicktools/ui/KxClickToolTexts.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"

namespace kxlineadddialog
{
/// End distances without limit (m).
constexpr double kAnyDistance = 1e99;
} // namespace kxlineadddialog

KxLineAddDialog::KxLineAddDialog(kxw::Wnd* owner, KxCoorBase* project, KxCoorLine* active)
    : KxArrayDialog(kTemplateId, owner), m_pCurrent(active)
{
    m_pBase = project;
    m_strResult = kxclicktext::Text(kxclicktext::kJoinPrompt);
    m_nWanted = kWantLine;
    CreateHidden(owner);
}

// A right click (flags 3) ends the tool, flags 1 picks a polyline, and other flags return 0.
// Clicking the current polyline also returns 0, since it cannot be joined to itself.
int KxLineAddDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags == 3) {
        EndTask();
        OnCancel();
        return 1;
    }
    if (flags != 1 || !m_pBase) return 0;
    const std::int64_t line = m_pBase->GetNearestLine(x, y, tolerance, -1);
    if (line < 0) return 0;
    KxCoorLine* clicked = m_pBase->GetLine(line);
    return clicked == m_pCurrent ? 0 : Join(clicked);
}

int KxLineAddDialog::CatchLine(std::int64_t index)
{
    if (!m_pBase || index < 0 || index >= m_pBase->GetLineCount(0)) return 0;
    KxCoorLine* clicked = m_pBase->GetLine(index);
    return clicked == m_pCurrent ? 0 : Join(clicked);
}

// Both click methods end here with a polyline other than the current one. LockEdit returns the
// earlier lock state, which is put back after the join.
int KxLineAddDialog::Join(KxCoorLine* clicked)
{
    if (!m_pCurrent) return 0;
    const int locked = m_pBase->LockEdit(0);
    m_pBase->JoinLines(m_pCurrent, clicked, kxlineadddialog::kAnyDistance, kxlineadddialog::kAnyDistance, 1);
    m_pBase->LockEdit(locked);
    // The pointer is fetched anew because the joined polyline is now the active one, and the next
    // click has to extend that one.
    m_pCurrent = m_pBase->GetActiveLine();
    NotifyChanged(0, nullptr);
    return 1;
}
