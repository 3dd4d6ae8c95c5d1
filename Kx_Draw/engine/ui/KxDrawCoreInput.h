#pragma once
// KxDrawCoreInput: carries the Qt input of a drawing window's widget to the handlers of its KxDrawCore, as the
// window messages would: left button down, up and double click, mouse moves, the middle button (a drag from its
// press to its release), the wheel, keys, resizes, and the actions of the window's scroll bars (a thumb being
// dragged is tracked, its release scrolls).
//
// Mouse flags are the MK_* bits of the buttons and of Shift and Ctrl; keys are virtual keys. The filter is a child
// of the window's connection context and dies with it. UI thread only.

#include <QObject>

class KxDrawCore;
class QScrollBar;

class KxDrawCoreInput : public QObject
{
public:
    KxDrawCoreInput(KxDrawCore* core, QObject* parent);

    /// Connects the bar's actions to the core's scroll handler of the axis (0 horizontal, 1 vertical).
    void ConnectBar(QScrollBar* bar, int axis);

    /// The MK_* flags of the buttons and modifiers.
    static unsigned MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool MouseEvent(QEvent* event);
    void BarAction(QScrollBar* bar, int axis, int action);

    KxDrawCore* m_core;
};
