#pragma once
// KxDrawCtrlPainter: hands the paint events of a drawing control's widget to the control.
//
// UI thread only.

#include <QObject>

class KxDrawCtrl;

class KxDrawCtrlPainter : public QObject
{
public:
    KxDrawCtrlPainter(KxDrawCtrl* control, QObject* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KxDrawCtrl* m_control;
};
