#include "editor/KxAutoInsertEvent.h"

KxAutoInsertEvent::KxAutoInsertEvent() : KxFieldEvent(kType, "EditAutoInsert", "ititii") {}
