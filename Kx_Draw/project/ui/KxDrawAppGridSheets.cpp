/*
 * Drives the application's current drawing document through guarded lookups made afresh on each
 * call, so no document pointer is kept between calls.
 */
#include "project/ui/KxDrawAppGridSheets.h"

#include "document/KxDrawDoc.h"
#include "document/ui/KxDrawFrame.h"
#include "platform/KxMessages.h"
#include "project/ui/KxDrawApp.h"

int KxDrawAppGridSheets::HasDrawing()
{
    KxDrawApp* app = KxDrawApp::GetDrawApp();
    return app && app->GetDrawFrame(1) && app->GetDrawDoc(0) ? 1 : 0;
}

KxDrawDoc* KxDrawAppGridSheets::Document()
{
    KxDrawApp* app = KxDrawApp::GetDrawApp();
    return app ? app->GetDrawDoc(0) : nullptr;
}

void KxDrawAppGridSheets::ShowSheet(int index)
{
    KxDrawApp* app = KxDrawApp::GetDrawApp();
    if (KxDrawFrame* frame = app ? app->GetDrawFrame(0) : nullptr) frame->ActivateFrame(kxm::SW_SHOWMAXIMIZED);
    KxDrawDoc* doc = Document();
    if (!doc) return;
    // First 0 and end 0 leave an empty selection, set before the new index so no earlier selection
    // outlasts the change.
    doc->SetSheetSelection(0, 0, 1);
    doc->SetSheetIndex(index, 1, nullptr, 1);
}
