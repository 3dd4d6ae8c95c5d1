// KxTransformation: loading and storing parameters through the PARAM.DAT dialogs.

#include "geometry/KxTransformation.h"

#include "geometry/ui/KxTransLoadDialog.h"
#include "geometry/ui/KxTransSaveDialog.h"
#include "platform/KxIds.h"

int KxTransformation::LoadParams(const QPoint& position, unsigned type)
{
    // The type goes only to the dialog here, whereas SaveParams sets it on the object.
    KxTransLoadDialog dialog(position, this, type);
    return dialog.DoModal() == IDOK ? 1 : 0;
}

int KxTransformation::SaveParams(const QPoint& position, unsigned type)
{
    // Set before the dialog opens and not taken back, so a cancelled save still leaves the new
    // type.
    SetType(type);
    KxTransSaveDialog dialog(position, this);
    return dialog.DoModal() == IDOK ? 1 : 0;
}
