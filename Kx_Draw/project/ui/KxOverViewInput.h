#pragma once
// KxOverViewInput: the overview's own mouse handling, ahead of the project view's (KxCoorViewInput): a double
// click and the right button only beep (the overview has no context menu). Other events, the cursor among them
// (KxOverView::OnSetCursor), go on to the project view's handling. UI thread only.

#include <QObject>

class KxOverView;

class KxOverViewInput : public QObject
{
public:
    KxOverViewInput(KxOverView* view, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KxOverView* m_view;
};
