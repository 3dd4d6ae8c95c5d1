/*
 * Field 0 is the format text; three integers follow it.
 */
#include "editor/KxColFormEvent.h"

KxColFormEvent::KxColFormEvent() : KxFieldEvent(kType, "EditColForm", "tiii") {}
