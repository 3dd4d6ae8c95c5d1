/*
 * Stores a launcher box as text and works out its rectangle and the cells it covers.
 */
#include "KxMyGroup.h"

#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

QString KxMyGroup::Format() const
{
    return QStringLiteral("%1|%2|%3").arg(title, QString::number(cell), QString::number(rows));
}

void KxMyGroup::Parse(const QString& record)
{
    title = StrPart(record, 0, u'|');
    cell = int(GetInt(StrPart(record, 1, u'|')));
    rows = int(GetInt(StrPart(record, 2, u'|')));
}

QRect KxMyGroup::GetRect(int x, int y, double sx, double sy, int hitVariant) const
{
    const int right = x + int(80 * sx);
    // Top and bottom are rounded down to multiples of 3: y = 100, two rows and sy = 2 give 99 and
    // 153.
    int top = y - y % 3;
    const int b = y + int((rows * 18 - 9) * sy);
    const int bottom = b - b % 3;
    if (hitVariant)
        top += int(6 * sy);
    return QRect(QPoint(x, top), QPoint(right - 1, bottom - 1));
}

bool KxMyGroup::Covers(int otherCell) const
{
    // Top cell 12 with three rows covers 12, 22 and 32.
    return cell >= 0 && otherCell % 10 == cell % 10 && otherCell >= cell && otherCell <= BottomCell();
}
