#include "api/ui/KxSheetOutput.h"

#include "document/KxDrawDoc.h"
#include "document/ui/KxDrawFrame.h"
#include "platform/KxMessages.h"
#include "project/ui/KxDrawApp.h"
#include "sheet/KxDrawSheet.h"

KxDrawBase* KxSheetOutput::StartSheet(const double params[8], int modified, unsigned type, const QString& title)
{
    KxDrawApp* app = KxDrawApp::GetDrawApp();
    KxDrawFrame* frame = app ? app->GetDrawFrame(1) : nullptr;
    KxDrawDoc* doc = app ? app->GetDrawDoc(0) : nullptr;
    if (!frame || !doc) return nullptr;
    return doc->StartSheet(params, modified, type, title, -1);
}

void KxSheetOutput::EndSheet()
{
    KxDrawApp* app = KxDrawApp::GetDrawApp();
    KxDrawDoc* doc = app ? app->GetDrawDoc(0) : nullptr;
    if (!doc) return;
    doc->EndSheet();
    doc->SetSheetSelection(0, 0, 1);
    doc->SetSheetIndex(doc->GetSheetCount(-1) - 1, 1, nullptr, 1);
    if (KxDrawFrame* frame = app->GetDrawFrame(0)) frame->ActivateFrame(kxm::SW_SHOW);
}
