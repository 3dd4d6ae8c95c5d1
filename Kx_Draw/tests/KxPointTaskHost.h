#pragma once
// KxPointTaskHost: the window that hosts a point task in the tests, as a project view does: it receives the
// task's end message and deletes the dialog after the message has returned; repaint requests are taken and
// ignored.

#include "api/ui/KxTaskDialog.h"
#include "platform/KxMessageMap.h"
#include "platform/KxWnd.h"

class KxPointTaskHost : public kxw::Wnd
{
public:
    ~KxPointTaskHost() override;
    /// The running task (owned); null after its end.
    KxTaskDialog* task = nullptr;
    bool ended = false;

    kxw::LRESULT OnTaskEnded();
    kxw::LRESULT OnTaskDraw() { return 0; }
    KXW_DECLARE_MAP();
};
