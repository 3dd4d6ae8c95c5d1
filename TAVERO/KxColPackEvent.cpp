/*
 * Sets the step's starting values: trimming on, comma as separator type.
 */
#include "KxColPackEvent.h"

KxColPackEvent::KxColPackEvent() : KxFieldEvent(kType, "ColPack", "tiiit")
{
    SetTrim(1);
    SetSeparatorType(1);
}
