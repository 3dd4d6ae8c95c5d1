#pragma once
// KxOverViewInput: the overview's own mouse handling, ahead of the project view's (KxCoorViewInput): a double
// click and the right button only beep (the overview has no context menu), and the cursor is the pan cursor over
// the main view's rectangle and while it is dragged, the normal one elsewhere (the default without a project).
// Other events go on to the project view's handling. UI thread only.

#include <QObject>

class KxOverView;

class KxOverViewInput : public QObject
{
public:
    KxOverViewInput(KxOverView* view, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateCursor(const QPoint& client);

    KxOverView* m_view;
};
