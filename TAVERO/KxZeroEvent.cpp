/*
 * Fixes the step's name and its two whole-number fields, marked-only first, then the task.
 */
#include "KxZeroEvent.h"

KxZeroEvent::KxZeroEvent()
    : KxFieldEvent(kType, "EditZero", "ii")
{
}
