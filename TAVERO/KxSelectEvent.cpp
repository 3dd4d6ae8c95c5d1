/*
 * Fixes the step's name and its five whole-number fields, which the accessors address by position.
 */
#include "KxSelectEvent.h"

KxSelectEvent::KxSelectEvent()
    : KxFieldEvent(kType, "EditSelect", "iiiii")
{
}
