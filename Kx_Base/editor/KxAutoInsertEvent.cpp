#include "editor/KxAutoInsertEvent.h"

KxAutoInsertEvent::KxAutoInsertEvent() : KxFieldEvent(kType, "EditAutoInsert", "ititii")
{
    // A file's end-of-file characters are left out unless the step says otherwise.
    SetInt(4, 1);
}
