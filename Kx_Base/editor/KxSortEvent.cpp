/*
 * Lays out a sort step as six integers, 0 to 5.
 */
#include "editor/KxSortEvent.h"

KxSortEvent::KxSortEvent() : KxFieldEvent(kType, "EditSort", "iiiiii") {}
