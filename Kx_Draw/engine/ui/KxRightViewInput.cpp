#include "engine/ui/KxRightViewInput.h"

#include "engine/ui/KxRightView.h"
#include "framework/ui/KxScrollView.h"
#include "platform/KxCtrlMessages.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollBar>

KxRightViewInput::KxRightViewInput(KxRightView* view, QObject* parent) : KxDrawCoreInput(view, parent), m_view(view)
{
}

void KxRightViewInput::ConnectViewBar(QScrollBar* bar, int axis)
{
    ConnectBar(bar, axis);
    // Connected after the engine's handlers: the overview follows the scroll that was just made.
    connect(bar, &QScrollBar::actionTriggered, this, [this](int action) {
        const int code = KxScrollView::ScrollCodeOfAction(action);
        if (code >= 0) m_view->UpdatePartnerFocus(code);
    });
    connect(bar, &QScrollBar::sliderReleased, this, [this] { m_view->UpdatePartnerFocus(kxm::SB_THUMBPOSITION); });
}

bool KxRightViewInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_view->GetWidget()) return false;
    switch (event->type()) {
    case QEvent::ParentChange:
        // Splitters and layouts take the widget in after they made it their child: the pane follows later.
        QMetaObject::invokeMethod(this, [this] { m_view->KeepInPane(); }, Qt::QueuedConnection);
        return false;
    case QEvent::Paint:
        m_view->OnPaint(static_cast<QPaintEvent*>(event)->rect());
        return true;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint point = mouse->position().toPoint();
        const unsigned flags = MouseFlags(mouse->buttons(), mouse->modifiers());
        if (mouse->button() == Qt::LeftButton) {
            m_view->OnLButtonDown(flags, point);
            return true;
        }
        if (mouse->button() == Qt::RightButton) {
            m_view->OnRButtonDown(flags, point);
            return true;
        }
        return KxDrawCoreInput::eventFilter(watched, event);
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (m_view->ForwardKeyToTask(*key)) return true;
        const int vk = kxw::KeyState::VirtualKey(key);
        if (vk == 0) return false;
        m_view->OnKeyDown(unsigned(vk), unsigned(key->count()), key->isAutoRepeat() ? 0x4000u : 0u);
        return false;
    }
    default:
        return KxDrawCoreInput::eventFilter(watched, event);
    }
}
