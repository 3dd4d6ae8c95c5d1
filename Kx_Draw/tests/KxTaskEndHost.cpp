// KxTaskEndHost: counts the end messages of a task.

#include "KxTaskEndHost.h"

#include "platform/KxMessages.h"

KXW_MAP(KxTaskEndHost, kxw::Wnd)
    .on(kxm::TaskEnded, &KxTaskEndHost::OnTaskEnded)
    .on(kxm::TaskDraw, &KxTaskEndHost::OnTaskDraw);

kxw::LRESULT KxTaskEndHost::OnTaskEnded()
{
    ++ended;
    return 0;
}
