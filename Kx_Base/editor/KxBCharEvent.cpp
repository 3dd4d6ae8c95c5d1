#include "editor/KxBCharEvent.h"

KxBCharEvent::KxBCharEvent() : KxFieldEvent(kType, "EditBChar", "ii") {}
