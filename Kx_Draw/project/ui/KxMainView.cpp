// KxMainView: the plan view pane of a project window.

#include "project/ui/KxMainView.h"

#include "coorbase/KxCoorBase.h"

#include <QWidget>

KxMainView::KxMainView() = default;

KxMainView::~KxMainView() = default;

bool KxMainView::CreateView(kxw::Wnd* parent, int id, KxCoorBase* base)
{
    m_pBase = base;
    return Create(new QWidget, parent, id);
}

void KxMainView::OnUpdate(KxDocView*, long hint, void*)
{
    RefreshView(hint, 0, nullptr);
}

void KxMainView::RefreshView(long, int, const KxRect*)
{
    Invalidate();
}

int KxMainView::ClearTask()
{
    return 1;
}

void KxMainView::PrepareTaskDraw(int, const KxRect*)
{
    Invalidate();
}

QString KxMainView::GetActiveText()
{
    return m_pBase ? m_pBase->GetActiveText() : QString();
}
