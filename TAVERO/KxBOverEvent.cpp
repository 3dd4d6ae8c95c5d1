/*
 * Stores range, mode and character as fields 0 to 2, matching the layout "iit" given to
 * KxFieldEvent.
 */
#include "KxBOverEvent.h"

KxBOverEvent::KxBOverEvent(int range, int mode, char16_t character)
    : KxFieldEvent(kType, "EditBOver", "iit")
{
    SetRange(range);
    SetMode(mode);
    SetChar(character);
}

char16_t KxBOverEvent::GetChar() const
{
    const QString& text = GetText(2);
    return text.size() == 1 ? text.at(0).unicode() : u'\0';
}
