#pragma once
// KxDrawCtrlEvents: the events of a drawing control's widget that the control answers after the engine, as a
// dialog child that wants all keys: the paint goes to the control; every key stays with the control once the
// engine has seen it (Tab and the arrows move no focus, Enter and Esc reach no dialog button).
//
// Installed before the engine's input filter, so that it sees the keys after the engine. UI thread only.

#include <QObject>

class KxDrawCtrl;

class KxDrawCtrlEvents : public QObject
{
public:
    KxDrawCtrlEvents(KxDrawCtrl* control, QObject* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KxDrawCtrl* m_control;
};
