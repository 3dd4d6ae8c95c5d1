#pragma once
// KxTaskEndHost: a window that stands in for a view or a parent dialog of a task in the tests: it counts the
// task's end messages (1045) and its repaint requests (1044). The test owns the dialog and may still read it
// after its end, as a parent dialog reads its child's result.

#include "platform/KxMessageMap.h"
#include "platform/KxWnd.h"

class KxTaskEndHost : public kxw::Wnd
{
public:
    /// The end messages received.
    int ended = 0;

    /// The repaint requests received.
    int draws = 0;

    kxw::LRESULT OnTaskEnded();
    kxw::LRESULT OnTaskDraw();
    KXW_DECLARE_MAP();
};
