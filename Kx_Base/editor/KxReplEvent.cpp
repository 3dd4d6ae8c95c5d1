/*
 * Sets the keyword and field layout of a replace step.
 */
#include "editor/KxReplEvent.h"

// Ten fields: texts 0 and 2, action 1, options 4 to 9.
KxReplEvent::KxReplEvent() : KxFieldEvent(kType, "EditRepl", "tit0iiiiii") {}
