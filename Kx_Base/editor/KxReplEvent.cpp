#include "editor/KxReplEvent.h"

#include "editor/KxRecordEventDialogs.h"

KxReplEvent::KxReplEvent() : KxFieldEvent(kType, "EditRepl", "tit0iiiiii") {}

int KxReplEvent::ShowDialog()
{
    return KxRecordEventDialogs::Show(*this);
}
