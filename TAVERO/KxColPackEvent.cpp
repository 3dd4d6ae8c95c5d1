#include "KxColPackEvent.h"

KxColPackEvent::KxColPackEvent() : KxFieldEvent(kType, "ColPack", "tiiit")
{
    SetColumns(QStringLiteral("1-10, 11-20"));
    SetTrim(1);
    SetSeparatorType(1);
    SetSeparator(QStringLiteral(","));
}
