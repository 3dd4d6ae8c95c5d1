#include "editor/KxAlignEvent.h"

KxAlignEvent::KxAlignEvent() : KxFieldEvent(kType, "EditAlign", "iii") {}
