// KxPointTaskHost: the test window of the point tasks.

#include "KxPointTaskHost.h"

#include "platform/KxMessages.h"

#include <QTimer>

KXW_MAP(KxPointTaskHost, kxw::Wnd)
    .on(kxm::TaskEnded, &KxPointTaskHost::OnTaskEnded)
    .on(kxm::TaskDraw, &KxPointTaskHost::OnTaskDraw);

KxPointTaskHost::~KxPointTaskHost()
{
    delete task;
}

kxw::LRESULT KxPointTaskHost::OnTaskEnded()
{
    // The local keeps the dialog for the deferred delete; with the member already null, the
    // destructor cannot delete the same dialog a second time.
    KxTaskDialog* done = task;
    task = nullptr;
    ended = true;
    QTimer::singleShot(0, Context(), [done] { delete done; });
    return 0;
}
