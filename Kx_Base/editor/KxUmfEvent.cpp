#include "editor/KxUmfEvent.h"

KxUmfEvent::KxUmfEvent() : KxFieldEvent(kType, "EditUmf", "ti") {}
