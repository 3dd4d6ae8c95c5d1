/*
 * Cuts trailing spaces, but no other white space, before the base class stores a text.
 */
#include "editor/KxUmfEvent.h"

KxUmfEvent::KxUmfEvent() : KxFieldEvent(kType, "EditUmf", "ti") {}

void KxUmfEvent::TakeText(int field, const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
        --end;
    KxFieldEvent::TakeText(field, text.left(end));
}
