/*
 * Lays out seven fields, with text at 2, and completes lines of the older form after the base has
 * read them.
 */
#include "editor/KxLineSelectEvent.h"

KxLineSelectEvent::KxLineSelectEvent() : KxFieldEvent(kType, "EditLineSelect", "iitiiii") {}

int KxLineSelectEvent::Parse(const QString& line)
{
    if (!KxFieldEvent::Parse(line)) return 0;
    // The keyword counts as a part, so five fields make six.
    if (Fields(line).size() == 6) {
        SetInt(5, GetInt(1));
        SetInt(6, 0);
    }
    return 1;
}
