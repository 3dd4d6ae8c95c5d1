// KxTransformation: loading and storing parameters through the PARAM.DAT dialogs.

#include "transform/KxTransformation.h"

#include "platform/KxIds.h"
#include "transform/ui/KxTransLoadDialog.h"
#include "transform/ui/KxTransSaveDialog.h"

// The dialog gets this object as its target and writes into it on OK; 0 is returned otherwise.
int KxTransformation::LoadParams(const QPoint& position, unsigned type)
{
    KxTransLoadDialog dialog(position, this, type);
    return dialog.DoModal() == IDOK ? 1 : 0;
}

// The type must be set before the dialog is built, because its constructor reads it. It stays set
// after a cancel.
int KxTransformation::SaveParams(const QPoint& position, unsigned type)
{
    SetType(type);
    KxTransSaveDialog dialog(position, this);
    return dialog.DoModal() == IDOK ? 1 : 0;
}
