#pragma once
// KxCoorViewInput: carries the Qt events of a project view's widget to its KxCoorView: paint, resize, wheel, the
// left, middle and right buttons, double clicks, mouse moves with the cursor, tool tips, the Alt key (zoom key) and
// the loss of focus. A child of the widget; dies with it. UI thread only.

#include <QObject>

class KxCoorView;

class KxCoorViewInput : public QObject
{
public:
    KxCoorViewInput(KxCoorView* view, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool MouseEvent(QEvent* event);

    KxCoorView* m_view;
};
