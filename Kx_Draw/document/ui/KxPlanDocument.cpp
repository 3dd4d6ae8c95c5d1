/*
 * Builds the plan document on the program's services and maps its two save commands to
 * SaveDrawings: 0 saves, 1 saves for hand-over.
 */
#include "document/ui/KxPlanDocument.h"

#include "app/KxCoreServices.h"

KxPlanDocument::KxPlanDocument() : KxDrawDoc(KxCoreServices::Get()) {}

void KxPlanDocument::OnFileSave()
{
    SaveDrawings(0);
}

void KxPlanDocument::OnFileTransfer()
{
    SaveDrawings(1);
}
