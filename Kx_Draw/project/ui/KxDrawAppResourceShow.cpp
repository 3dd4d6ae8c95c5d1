// KxDrawApp: the overview sheets of "Ansicht > &Tabellen" - symbols, line patterns, object types and hatch patterns
// on new pages of the drawing, each dialog once the drawing's running task has ended.

#include "project/ui/KxDrawApp.h"

#include "document/KxDrawDoc.h"
#include "document/ui/KxDrawDocViews.h"
#include "engine/ui/KxLineShowDialog.h"
#include "engine/ui/KxPatternShowDialog.h"
#include "engine/ui/KxSymbolShowDialog.h"
#include "objtypes/ui/KxObjectShowDialog.h"

template <class Dialog>
void KxDrawApp::RunResourceShow(unsigned command)
{
    if (!GetDrawTemplate()) return;
    if (KxDrawDoc* doc = GetDrawDoc(0); doc && !KxDrawDocViews::ClearTask(*doc)) return;
    StartTask(command);
    Dialog dialog(nullptr);
    dialog.DoModal();
    EndTask(command);
}

void KxDrawApp::OnShowSymbols()
{
    RunResourceShow<KxSymbolShowDialog>(kSymbolShowCommand);
}

void KxDrawApp::OnShowLineTypes()
{
    RunResourceShow<KxLineShowDialog>(kLineShowCommand);
}

void KxDrawApp::OnShowObjectTypes()
{
    RunResourceShow<KxObjectShowDialog>(kObjectShowCommand);
}

void KxDrawApp::OnShowPatterns()
{
    RunResourceShow<KxPatternShowDialog>(kPatternShowCommand);
}
