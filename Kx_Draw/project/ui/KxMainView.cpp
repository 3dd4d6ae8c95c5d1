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
