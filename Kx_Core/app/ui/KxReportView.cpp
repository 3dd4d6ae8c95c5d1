#include "app/ui/KxReportView.h"

#include "app/KxReports.h"
#include "platform/KxMessages.h"

namespace
{
/// The tool buttons and indicators of a text view that shows a file read-only.
constexpr unsigned kViewControls = 0x1C408;
} // namespace

KxReportView::KxReportView(KxReports* owner, const QString& title, kxw::Wnd* parent, const QString& name)
    : KxTextView(title, 1, parent, kViewControls, 0, 1, name), m_pOwner(owner)
{
    if (QWidget* widget = GetWidget())
        widget->setObjectName(name);
}

void KxReportView::OnCancel()
{
    OnClose();
}

void KxReportView::OnClose()
{
    // Shown modally (the error file on request of the report box) it ends like any text view.
    if (IsProcessRunning() || !m_pOwner || (m_pOwner->GetListWnd() != this && m_pOwner->GetErrWnd() != this)) {
        OnEndView();
        return;
    }
    if (!SaveModified())
        return;
    SaveSize();
    m_pOwner->CloseView(this);
}

KXW_MAP(KxReportView, KxTextView)
    .onControl(kxm::BN_CLICKED, KxTextView::kCloseId, &KxReportView::OnClose);
