// KxAttributeSettings: registration and line type of the attribute settings of the dimensioning tasks.

#include "measure/ui/KxAttributeSettings.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxDialog.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"

// Ties the caller's variables to settings keys and later turns the stored line type name back into
// a pointer, which takes two calls because the name is filled by the load that runs between
// Register and TakeLineType.
void KxAttributeSettings::Register(KxDialog& dialog, const Fields& fields)
{
    dialog.LoadINI(QStringLiteral("COLORBYPARENT"), &fields.colourFromOriginal);
    dialog.LoadINI(QStringLiteral("WEIGHTBYPARENT"), &fields.weightFromOriginal);
    dialog.LoadINI(QStringLiteral("STYLEBYPARENT"), &fields.lineTypeFromOriginal);
    dialog.LoadINI(QStringLiteral("PEN"), &fields.pen);
    fields.lineTypeName = fields.lineType ? fields.lineType->GetName() : QString();
    dialog.LoadINI(QStringLiteral("STYLE"), &fields.lineTypeName);
}

// An empty name or one the table does not know leaves the current line type in place.
void KxAttributeSettings::TakeLineType(const Fields& fields)
{
    if (fields.lineTypeName.isEmpty()) return;
    if (KxLineTypes* types = KxCoreServices::Get().GetLineTypes())
        if (KxLineType* type = types->GetLineType(fields.lineTypeName, 0)) fields.lineType = type;
}
