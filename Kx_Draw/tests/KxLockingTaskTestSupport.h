#pragma once
// A hidden drawing task that holds its sheet's lock, for tests of commands that must end a running task first.

#include "engine/ui/KxDrawDialog.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

#include <memory>

namespace kxlockingtasktest
{
constexpr unsigned kLockingTaskTemplate = 4896;

/// A task on the view, its window made and hidden (so that ending it asks nothing); null when the window fails.
inline std::unique_ptr<KxDrawDialog> HiddenLockingTask(kxw::Wnd* view, KxDrawSheet* sheet)
{
    kxw::ResourceRegistry::Instance().AddDialog(QStringLiteral(KXW_MODULE_NAME),
                                                kxw::Dlg(kLockingTaskTemplate, u"Zeichenaufgabe")
                                                    .size(120, 40)
                                                    .defButton(IDOK, u"OK")
                                                    .at(10, 20, 50, 14));
    auto task = std::make_unique<KxDrawDialog>(kLockingTaskTemplate, view);
    task->SetSheet(sheet);
    if (!task->Create(kLockingTaskTemplate, view)) return nullptr;
    task->ShowWindow(kxm::SW_HIDE);
    return task;
}
} // namespace kxlockingtasktest
