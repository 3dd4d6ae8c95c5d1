// KxOverView: the pane window.

#include "project/ui/KxOverView.h"

#include <QWidget>

KxOverView::KxOverView() = default;

KxOverView::~KxOverView() = default;

bool KxOverView::CreateView(kxw::Wnd* parent, int id, KxCoorBase* base)
{
    m_pBase = base;
    return Create(new QWidget, parent, id);
}
