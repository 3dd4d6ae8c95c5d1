/*
 * Starts a new event with code 128 and insert mode 1.
 */
#include "editor/KxXCharEvent.h"

KxXCharEvent::KxXCharEvent() : KxFieldEvent(kType, "EditXChar", "ii")
{
    SetInt(0, 128);
    SetInt(1, 1);
}
