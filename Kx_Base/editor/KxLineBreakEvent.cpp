/*
 * Lays out four integer fields, reached at indexes 0 to 3.
 */
#include "editor/KxLineBreakEvent.h"

KxLineBreakEvent::KxLineBreakEvent() : KxFieldEvent(kType, "EditLineBreak", "iiii") {}
