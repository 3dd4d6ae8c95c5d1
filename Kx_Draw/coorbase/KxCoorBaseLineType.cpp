// KxCoorBase: the object type of a line that a task makes, chosen in the object-type table's line dialog.

#include "coorbase/KxCoorBase.h"

#include "app/KxCoreServices.h"
#include "objects/KxObjectTypes.h"

int KxCoorBase::QueryLineType(const QString& name, tag_OBJINFO& info, KxFeedback& feedback)
{
    KxObjectTypes* table = KxCoreServices::IsInstalled() ? m_pApp->GetObjectTypes() : nullptr;
    return table ? table->QueryLineInfos(name, &info, feedback) : 0;
}
