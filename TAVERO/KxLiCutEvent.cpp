/*
 * Hands type, name and three integer fields to KxFieldEvent.
 */
#include "KxLiCutEvent.h"

KxLiCutEvent::KxLiCutEvent()
    : KxFieldEvent(kType, "EditLiCut", "iii")
{
}
