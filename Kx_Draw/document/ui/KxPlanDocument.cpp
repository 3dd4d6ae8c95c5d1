#include "document/ui/KxPlanDocument.h"

void KxPlanDocument::OnFileSave()
{
    SaveDrawings(0);
}

void KxPlanDocument::OnFileTransfer()
{
    SaveDrawings(1);
}
