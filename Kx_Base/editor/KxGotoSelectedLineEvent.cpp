/*
 * Gives the base class a single integer field, reached at index 0.
 */
#include "editor/KxGotoSelectedLineEvent.h"

KxGotoSelectedLineEvent::KxGotoSelectedLineEvent() : KxFieldEvent(kType, "EditGotoSelectedLine", "i") {}
