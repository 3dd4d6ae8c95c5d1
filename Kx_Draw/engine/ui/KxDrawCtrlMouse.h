#pragma once
// KxDrawCtrlMouse: the mouse presses of a drawing control's widget before the engine sees them: a press first
// gives the control the keyboard focus when it lacks it (the press itself goes on to the engine); the right
// button opens the engine's context menu.
//
// Installed after the engine's input filter, so that it sees the presses first. UI thread only.

#include <QObject>

class KxDrawCtrl;

class KxDrawCtrlMouse : public QObject
{
public:
    KxDrawCtrlMouse(KxDrawCtrl* control, QObject* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KxDrawCtrl* m_control;
};
