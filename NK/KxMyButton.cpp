/*
 * Turns a launcher button into its stored record and back, tests its program and computes its
 * place; Format and Parse must keep the same order of parts.
 */
#include "KxMyButton.h"

#include "files/KxFileAPI.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <QPushButton>

QString KxMyButton::Format() const
{
    // One arg call with all the texts replaces the markers in a single pass, so a "%" in the
    // parameters stays as it is.
    return QStringLiteral("%1|%2|%3|%4|%5|%6").arg(path, title, iconFile, toolTip, QString::number(cell), parameters);
}

void KxMyButton::Parse(const QString& record)
{
    path = StrPart(record, 0, u'|');
    title = StrPart(record, 1, u'|');
    iconFile = StrPart(record, 2, u'|');
    toolTip = StrPart(record, 3, u'|');
    cell = int(GetInt(StrPart(record, 4, u'|')));
    parameters = record.count(u'|') < 5 ? QStringLiteral("%") : StrPart(record, 5, u'|');
}

void KxMyButton::CheckProgram()
{
    if (KxFileAPI::IsNetworkDrive(path))
        programExists = KxFileAPI::IsExistingExe(path, 0, KxFeedback::Silent());
    else
        programExists = KxFileAPI::IsExisting(path);
}

QRect KxMyButton::GetRect(int x, int y, double sx, double sy, int iconArea) const
{
    int left = x + int(21 * sx);
    const int right = left + int(50 * sx);
    const int bottom = y + int(14 * sy);
    // Moves only the left edge. With x = 100 and sx = 2 the button spans 142 to 241, with the icon
    // area 114 to 241.
    if (iconArea)
        left -= int(14 * sx);
    return QRect(QPoint(left, y), QPoint(right - 1, bottom - 1));
}
