/*
 * Lays out nine fields: texts at 3 and 4, a real at 7, integers elsewhere.
 */
#include "editor/KxLine2Event.h"

KxLine2Event::KxLine2Event() : KxFieldEvent(kType, "EditLine2", "iiittiiri") {}
