#include "TaveroRangeDialog.h"

#include "editor/ui/KxEditView.h"
#include "framework/ui/KxDialogFeedback.h"
#include "platform/KxIds.h"

#include <cmath>

TaveroRangeDialog::TaveroRangeDialog(unsigned templateId, bool hasEvent, KxEditView* view, int live)
    : KxDialog(templateId, view ? view->m_pParentWnd : nullptr), m_pView(view), m_bLive(live && !hasEvent && view)
{
}

int TaveroRangeDialog::InitRange(int entireId, int range, const QString& selectedText, const QString& markedText)
{
    if (!m_bLive) return std::clamp(range, 0, 2);
    KxEditView::SelRecord record;
    const unsigned flags = m_pView->GetSelFlags(&record);
    const bool selected = (flags & 3) != 0;
    const bool marked = (flags & 16) != 0;
    if (selected) SetTextOf(entireId + 1, selectedText.arg(record.line1 + 1).arg(record.line2 + 1));
    if (marked) SetTextOf(entireId + 2, markedText.arg(record.markedLines));
    if (kxw::Wnd* button = GetDlgItem(entireId + 1)) button->EnableWindow(selected);
    if (kxw::Wnd* button = GetDlgItem(entireId + 2)) button->EnableWindow(marked);
    const bool available = range == 1 ? selected : range == 2 && marked;
    if (available) return range;
    return marked ? 2 : selected ? 1 : 0;
}

void TaveroRangeDialog::InitCommon(int progressId)
{
    m_Progress.Create(progressId, this, 0);
    m_Progress.SetPos(0);
    if (!m_bLive) SetHelpID(999);
}

int TaveroRangeDialog::ShowProcess(double percent)
{
    if (m_Progress.IsWindow()) m_Progress.SetPos(int(std::lround(percent)));
    return KxDialog::ShowProcess(percent);
}

bool TaveroRangeDialog::AbortAsked()
{
    if (!IsProcessRunning()) return false;
    ConfirmAbort(0);
    return true;
}

void TaveroRangeDialog::RunLive(const QString& question, const std::function<void(KxFeedback&)>& tool)
{
    SetTextOf(IDOK, QStringLiteral("&Break"));
    StartProcess(question, 0);
    {
        KxDialogFeedback progress(this);
        tool(progress);
    }
    EndProcess(0);
    SaveINI(1);
}
