/*
 * The format text, field 1, stands between the two integers.
 */
#include "editor/KxColSumEvent.h"

KxColSumEvent::KxColSumEvent() : KxFieldEvent(kType, "EditColSum", "iti") {}
