// KxMainView: the plan view pane of a project window.

#include "project/ui/KxMainView.h"

#include "coorbase/KxCoorBase.h"

KxMainView::KxMainView() = default;

KxMainView::~KxMainView() = default;

int KxMainView::ClearTask()
{
    return 1;
}

void KxMainView::PrepareTaskDraw(int, const KxRect* rect)
{
    RefreshView(4, 0, rect);
}

QString KxMainView::GetActiveText()
{
    return m_pBase ? m_pBase->GetActiveText() : QString();
}

void KxMainView::OnDraw(QPainter& painter, const QRect& invalid)
{
    m_bDrawing = 1;
    KxCoorView::OnDraw(painter, invalid);
    m_bDrawing = 0;
    if (!m_bOverviewPending) return;
    m_bOverviewPending = 0;
    if (m_peerView && m_peerView->GetWidget()) m_peerView->Invalidate(false);
}
