#include "KxCaseEvent.h"

KxCaseEvent::KxCaseEvent(int range, int lower)
    : KxFieldEvent(kType, "EditCase", "ii")
{
    SetRange(range);
    SetCase(lower);
}
