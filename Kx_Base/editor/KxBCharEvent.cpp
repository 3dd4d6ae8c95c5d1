/*
 * Builds the event with two integer fields, the second preset to 1.
 */
#include "editor/KxBCharEvent.h"

KxBCharEvent::KxBCharEvent() : KxFieldEvent(kType, "EditBChar", "ii")
{
    SetInt(1, 1);
}
