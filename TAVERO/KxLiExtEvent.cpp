/*
 * Hands type, name and two integer fields to KxFieldEvent.
 */
#include "KxLiExtEvent.h"

KxLiExtEvent::KxLiExtEvent()
    : KxFieldEvent(kType, "EditLiExt", "ii")
{
}
