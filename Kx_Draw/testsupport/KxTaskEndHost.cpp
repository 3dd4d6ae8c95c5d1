// KxTaskEndHost: counts the end messages and repaint requests of a task.

#include "testsupport/KxTaskEndHost.h"

#include "platform/KxMessages.h"

KXW_MAP(KxTaskEndHost, kxw::Wnd)
    .on(kxm::TaskEnded, &KxTaskEndHost::OnTaskEnded)
    .on(kxm::TaskDraw, &KxTaskEndHost::OnTaskDraw);

kxw::LRESULT KxTaskEndHost::OnTaskEnded()
{
    ++ended;
    return 0;
}

kxw::LRESULT KxTaskEndHost::OnTaskDraw()
{
    ++draws;
    return 0;
}
