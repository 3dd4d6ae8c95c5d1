// NameFromMask: names from masks with "*" (the line's name) and "#" (a running number).

#include "polytasks/KxNameFromMask.h"

#include "coorbase/KxCoorLine.h"
#include "files/KxFileName.h"

namespace kxnamefrommask
{
/// The mask with its first "*" and its first "#" filled in.
QString FillMask(const QString& mask, const KxCoorLine* line, std::int64_t number)
{
    QString name;
    bool lineDone = false;
    bool numberDone = false;
    for (const QChar c : mask) {
        if (c == u'*' && !lineDone) {
            if (line) name += line->GetName(0).trimmed();
            lineDone = true;
        } else if (c == u'#' && !numberDone) {
            name += QString::number(number);
            numberDone = true;
        } else {
            name += c;
        }
    }
    return name;
}
} // namespace kxnamefrommask

QString NameFromMask(const QString& mask, const QString& previous, const KxCoorLine* line, std::int64_t number)
{
    if (mask.contains(u'#') || (mask.contains(u'*') && number == 1))
        return kxnamefrommask::FillMask(mask, line, number);
    if (previous.isEmpty()) return mask;
    // Counted up as in a name field with room in front, so that "99" becomes "100" and not "00".
    QString next = QLatin1Char(' ') + previous;
    IncrementName(next);
    return next.startsWith(u' ') ? next.mid(1) : next;
}
