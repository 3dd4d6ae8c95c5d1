// KxAxisAngleTexts: installs the writer of angles in the user's unit (gon or degrees, KxHexEdit::GonToUser) for the
// questions of the alignment constructions when the user interface registers its resources.

#include "axis/KxAxisConstruct.h"
#include "controls/ui/KxHexEdit.h"
#include "platform/KxResourceRegistry.h"

KXW_REGISTER_RESOURCES(KxAxisAngleTexts)
{
    (void)r;
    KxAxisConstruct::SetAngleText(&KxHexEdit::GonToUser);
}
