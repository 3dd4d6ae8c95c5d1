#include "document/ui/KxPlanDocument.h"

int KxPlanDocument::OnOpenDocument(const QString& path)
{
    return OpenDrawingDocument(path);
}

int KxPlanDocument::SaveModified()
{
    return AskBeforeClosing();
}
