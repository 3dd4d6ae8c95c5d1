#pragma once
// KxRightViewInput: the input of the plan view's window - the engine's input (KxDrawCoreInput) with the plan view's
// own handlers in front: the paint, the left and right button (peephole focus by click, the menu of an empty
// view), the keys (Return starts the task bar's task) and, after the engine's scroll, the overview's focus
// rectangle following the scroll bars.
//
// A child of the window's connection context; dies with it. UI thread only.

#include "engine/ui/KxDrawCoreInput.h"

class KxRightView;
class QScrollBar;

class KxRightViewInput : public KxDrawCoreInput
{
public:
    KxRightViewInput(KxRightView* view, QObject* parent);

    /// The engine's connection of the bar, then the plan view's follow-up of each action.
    void ConnectViewBar(QScrollBar* bar, int axis);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KxRightView* m_view;
};
