#include "editor/KxXCharEvent.h"

KxXCharEvent::KxXCharEvent() : KxFieldEvent(kType, "EditXChar", "ii") {}
