/*
 * Hands the step's type, name and four integer fields to KxFieldEvent.
 */
#include "KxGotoEvent.h"

KxGotoEvent::KxGotoEvent()
    : KxFieldEvent(kType, "EditGoto", "iiii")
{
}
