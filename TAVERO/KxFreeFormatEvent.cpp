/*
 * Sets up the eight fields of the step and lets a line too short to carry widths keep the ones
 * already held.
 */
#include "KxFreeFormatEvent.h"

KxFreeFormatEvent::KxFreeFormatEvent() : KxFieldEvent(kType, "EditFreeForm", "ittiiiit")
{
    SetDelimiters(QStringLiteral(" ,"));
    SetFill(QStringLiteral(" "));
}

int KxFreeFormatEvent::Parse(const QString& line)
{
    const QString widths = GetWidths();
    const int result = KxFieldEvent::Parse(line);
    if (!result) return 0;
    // Eight fields need seven separators, so six or fewer before the remark mean the widths field
    // is absent.
    if (line.section(QChar(kRemarkSeparator), 0, 0).count(QChar(kFieldSeparator)) <= 6) SetWidths(widths);
    return result;
}
