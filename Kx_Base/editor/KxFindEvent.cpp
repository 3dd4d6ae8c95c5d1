#include "editor/KxFindEvent.h"

#include "editor/KxRecordEventDialogs.h"

KxFindEvent::KxFindEvent() : KxFieldEvent(kType, "EditFind", "tiiiiiii") {}

int KxFindEvent::ShowDialog()
{
    return KxRecordEventDialogs::Show(*this);
}
