#pragma once
// The window that hosts a terrain-model task dialog in the tests, as the project view does: it notes the task's end
// (message 1045) and deletes the dialog after the end message has returned; repaint requests (1044) are taken.

#include "api/ui/KxTaskDialog.h"
#include "platform/KxMessageMap.h"
#include "platform/KxWnd.h"

class KxDtmTaskHost : public kxw::Wnd
{
public:
    KxTaskDialog* task = nullptr;
    bool ended = false;

    kxw::LRESULT OnTaskEnded();
    kxw::LRESULT OnTaskDraw() { return 0; }

    KXW_DECLARE_MAP();
};
