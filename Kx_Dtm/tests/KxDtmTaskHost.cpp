/*
 * Routes the two task messages; on the end it clears task at once but deletes the dialog only from
 * a zero timer, back in the event loop.
 */
#include "KxDtmTaskHost.h"

#include "platform/KxMessages.h"

#include <QTimer>

KXW_MAP(KxDtmTaskHost, kxw::Wnd)
    .on(kxm::TaskEnded, &KxDtmTaskHost::OnTaskEnded)
    .on(kxm::TaskDraw, &KxDtmTaskHost::OnTaskDraw);

kxw::LRESULT KxDtmTaskHost::OnTaskEnded()
{
    KxTaskDialog* done = task;
    task = nullptr;
    ended = true;
    QTimer::singleShot(0, Context(), [done] { delete done; });
    return 0;
}
