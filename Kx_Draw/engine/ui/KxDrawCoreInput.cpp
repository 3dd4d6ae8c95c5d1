/*
 * Turns the Qt events of a drawing window's widget into handler calls on its KxDrawCore and
 * registers the window's accelerator table. Widget events come in through eventFilter, mouse
 * events pass on to MouseEvent, and the scroll bars reach the core by signals that ConnectBar sets
 * up. No input state is kept here: drag, zoom and task state lives in the core. The core's handler
 * runs first and the cursor is chosen after it, so that the cursor matches the new state. The
 * return value decides whether the widget still sees the event.
 */
#include "engine/ui/KxDrawCoreInput.h"

#include "engine/ui/KxDrawCore.h"
#include "framework/ui/KxScrollView.h"
#include "platform/KxAccelTable.h"
#include "platform/KxCtrlMessages.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace
{
/// The keys of the drawing windows (accelerator table 10045), translated before the window's own messages.
kxw::AccelTable DrawCoreKeys()
{
    using kxw::FALT;
    using kxw::FCONTROL;
    using kxw::FSHIFT;
    using kxw::FVIRTKEY;
    // With FVIRTKEY the second column is a virtual key code, which for letters is the capital's
    // character code. So 'A' matches the key whether or not Shift is down, and Shift has to be
    // asked for by its own flag.
    constexpr quint8 key = FVIRTKEY;
    constexpr quint8 ctrl = FVIRTKEY | FCONTROL;
    constexpr quint8 ctrlShift = ctrl | FSHIFT;
    constexpr quint8 ctrlAlt = ctrl | FALT;
    constexpr quint8 shift = FVIRTKEY | FSHIFT;
    return kxw::AccelTable{
        {ctrl, 'A', 33116},
        {ctrlShift, 'A', 33006},
        {ctrl, 'C', 33010},
        {ctrl, quint16(kxm::VK_INSERT), 33010},
        {ctrlShift, 'C', 33037},
        {ctrl, 'F', 33035},
        {ctrl, 'G', 33035},
        {ctrl, 'R', 33104},
        {ctrl, 'V', 33078},
        {ctrlShift, 'V', 33038},
        {ctrl, 'W', 33055},
        {ctrlAlt, 'W', 33207},
        {ctrlShift, 'W', 33054},
        {quint8(ctrlAlt | FSHIFT), 'W', 33206},
        {ctrl, 'X', 33014},
        {shift, quint16(kxm::VK_DELETE), 33014},
        {ctrlShift, 'X', 33053},
        {ctrl, 'Y', 33100},
        {ctrlShift, 'Z', 33100},
        {ctrl, 'Z', 33142},
        {key, quint16(kxm::VK_F3), 33146},
        {key, quint16(kxm::VK_F4), 33030},
        {key, quint16(kxm::VK_F8), 33016},
        {key, quint16(kxm::VK_DELETE), 33016},
        {ctrl, quint16(kxm::VK_DELETE), 33203},
        {key, quint16(kxm::VK_MULTIPLY), 33118},
        {ctrl, quint16(kxm::VK_TAB), 33086},
        {key, quint16(kxm::VK_ESCAPE), 33032},
    };
}
} // namespace

KXW_REGISTER_RESOURCES(KxDrawCoreInput)
{
    // The table is found again by the module name together with kAccelTableId, so both have to
    // match where it is loaded.
    r.Add(QStringLiteral(KXW_MODULE_NAME), kxw::ResourceType::Accelerator, int(KxDrawCore::kAccelTableId),
          DrawCoreKeys());
}

KxDrawCoreInput::KxDrawCoreInput(KxDrawCore* core, QObject* parent) : QObject(parent), m_core(core) {}

unsigned KxDrawCoreInput::MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    // Qt's buttons() holds what is still down after the event. The flags of a left release
    // therefore lack MK_LBUTTON, while a left press with Ctrl gives MK_LBUTTON | MK_CONTROL.
    unsigned flags = 0;
    if (buttons & Qt::LeftButton) flags |= kxm::MK_LBUTTON;
    if (buttons & Qt::RightButton) flags |= kxm::MK_RBUTTON;
    if (buttons & Qt::MiddleButton) flags |= kxm::MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier) flags |= kxm::MK_SHIFT;
    if (modifiers & Qt::ControlModifier) flags |= kxm::MK_CONTROL;
    return flags;
}

void KxDrawCoreInput::ConnectBar(QScrollBar* bar, int axis)
{
    // With this object as the context, the connection ends when the filter is destroyed, so the
    // captured pointers are not used after that.
    connect(bar, &QScrollBar::actionTriggered, this, [this, bar, axis](int action) { BarAction(bar, axis, action); });
    connect(bar, &QScrollBar::sliderReleased, this, [this, bar, axis] {
        const int position = bar->sliderPosition();
        if (axis == 0)
            m_core->OnHScroll(kxm::SB_THUMBPOSITION, position);
        else
            m_core->OnVScroll(kxm::SB_THUMBPOSITION, position);
    });
}

void KxDrawCoreInput::BarAction(QScrollBar* bar, int axis, int action)
{
    const int code = KxScrollView::ScrollCodeOfAction(action);
    if (code < 0) return;
    // Only a tracked thumb carries a position; line and page steps are worked out by the core from
    // the code alone.
    const int position = code == kxm::SB_THUMBTRACK ? bar->sliderPosition() : 0;
    // The bar shows what the scroll decides, not its own step.
    const int before = bar->value();
    if (axis == 0)
        m_core->OnHScroll(code, position);
    else
        m_core->OnVScroll(code, position);
    // Qt has already moved the slider position when the signal comes and takes it over as the
    // value afterwards. If the value was 100, a page step proposes 150 and the core did not move
    // the bar, putting the position back to 100 cancels Qt's step.
    if (code != kxm::SB_THUMBTRACK && bar->value() == before) bar->setSliderPosition(before);
}

bool KxDrawCoreInput::MouseEvent(QEvent* event)
{
    // The cast holds because eventFilter passes on only the four mouse event types.
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint point = mouse->position().toPoint();
    const unsigned flags = MouseFlags(mouse->buttons(), mouse->modifiers());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton)
            m_core->OnLButtonDown(flags, point);
        else if (mouse->button() == Qt::MiddleButton && !m_core->m_bDragging)
            m_core->BeginMouseDrag(flags, point);
        return true;
    case QEvent::MouseButtonRelease:
        if (mouse->button() == Qt::LeftButton)
            m_core->OnLButtonUp(flags, point);
        else if (mouse->button() == Qt::MiddleButton)
            m_core->OnMButtonUp(flags, point);
        return true;
    case QEvent::MouseButtonDblClick:
        if (mouse->button() == Qt::LeftButton) m_core->OnLButtonDblClk(flags, point);
        return true;
    default:
        m_core->OnMouseMove(flags, point);
        return true;
    }
}

bool KxDrawCoreInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_core->GetWidget()) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        const bool handled = MouseEvent(event);
        m_core->OnSetCursor(KxDrawCore::kHitClient);
        return handled;
    }
    case QEvent::Enter:
        m_core->OnSetCursor(KxDrawCore::kHitClient);
        return false;
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const unsigned flags = MouseFlags(wheel->buttons(), wheel->modifiers());
        // A result of 0 leaves the event unhandled, so Qt goes on delivering it.
        return m_core->OnMouseWheel(flags, short(wheel->angleDelta().y()), wheel->globalPosition().toPoint()) != 0;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        // The running task has first claim on a key; what it takes reaches neither the core nor
        // the cursor choice.
        if (m_core->ForwardKeyToTask(*key)) return true;
        const int vk = kxw::KeyState::VirtualKey(key);
        if (vk == 0) return false;
        const unsigned repeat = unsigned(key->count());
        if (event->type() == QEvent::KeyPress)
            m_core->OnKeyDown(unsigned(vk), repeat, key->isAutoRepeat() ? 0x4000u : 0u);
        else
            m_core->OnKeyUp(unsigned(vk), repeat, 0u);
        // Ctrl and the zoom key change the cursor over the selection.
        m_core->OnSetCursor(KxDrawCore::kHitClient);
        // The key is passed on even after the core acted on it, so the widget's own key handling
        // still runs.
        return false;
    }
    case QEvent::Resize: {
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        m_core->OnSize(unsigned(kxm::SIZE_RESTORED), size.width(), size.height());
        return false;
    }
    default:
        return false;
    }
}
