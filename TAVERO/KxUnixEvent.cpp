/*
 * Fixes the step's name and its single whole-number field, the direction.
 */
#include "KxUnixEvent.h"

KxUnixEvent::KxUnixEvent()
    : KxFieldEvent(kType, "EditUnix", "i")
{
}
