#pragma once
// KxFocusViewInput: carries the Qt input of the overview's widget to the overview, as the window messages would:
// the paint, the left button (dragging the focus rectangle), mouse moves with the cursor shape, the right button,
// the loss of the focus (the zoom mode ends) and resizes (a full paint is due). Everything else (middle button, wheel, keys, and the resize after it) goes on
// to the engine's filter, which the overview installs first.
//
// The filter is a child of the window's connection context and dies with it. UI thread only.

#include <QObject>

class KxFocusView;

class KxFocusViewInput : public QObject
{
public:
    KxFocusViewInput(KxFocusView* view, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// The paint of the window: the device context over the widget, mapped, then OnDraw.
    void Paint();
    bool MouseEvent(QEvent* event);

    KxFocusView* m_view;
};
