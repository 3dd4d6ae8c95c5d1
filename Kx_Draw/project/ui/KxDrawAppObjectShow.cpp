// KxDrawApp: the object type catalogue command - the catalogue dialog, once the plan view's running task has ended.

#include "project/ui/KxDrawApp.h"

#include "document/KxDrawDoc.h"
#include "document/ui/KxDrawDocViews.h"
#include "objtypes/ui/KxObjectShowDialog.h"

void KxDrawApp::OnShowObjectTypes()
{
    if (!GetDrawTemplate()) return;
    if (KxDrawDoc* doc = GetDrawDoc(0); doc && !KxDrawDocViews::ClearTask(*doc)) return;
    StartTask(kObjectShowCommand);
    KxObjectShowDialog dialog(nullptr);
    dialog.DoModal();
    EndTask(kObjectShowCommand);
}
