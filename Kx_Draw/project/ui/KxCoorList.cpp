// KxCoorList: the pane window.

#include "project/ui/KxCoorList.h"

#include <QWidget>

KxCoorList::KxCoorList() = default;

KxCoorList::~KxCoorList() = default;

bool KxCoorList::CreateView(kxw::Wnd* parent, int id, KxCoorBase* base)
{
    m_pBase = base;
    return Create(new QWidget, parent, id);
}
