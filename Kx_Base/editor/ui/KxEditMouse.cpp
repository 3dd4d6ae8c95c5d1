#include "editor/ui/KxEditMouse.h"

#include "editor/ui/KxEditCore.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QWheelEvent>

KxEditMouse::KxEditMouse(KxEditCore& core) : m_core(core) {}

KxEditMouse::~KxEditMouse() = default;

KxEditMouse& KxEditCore::Mouse()
{
    if (!m_pMouse) m_pMouse = std::make_unique<KxEditMouse>(*this);
    return *m_pMouse;
}

void KxEditCore::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
}

void KxEditCore::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
}

void KxEditCore::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
}

void KxEditCore::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
}

void KxEditCore::wheelEvent(QWheelEvent* event)
{
    QWidget::wheelEvent(event);
}

void KxEditCore::contextMenuEvent(QContextMenuEvent* event)
{
    QWidget::contextMenuEvent(event);
}
