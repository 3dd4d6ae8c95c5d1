/*
 * Gives coordinates as short texts the user can edit, marks both position texts as not valid by
 * parentheses, and reads such texts back into validity bits.
 */
#include "ptcalc/KxNewPointEntry.h"

#include "points/KxPointArray.h"

namespace
{
/// Drops the zeros after the last figure of the fraction (and a point left alone) and a lone zero before the point.
QString ShortNumberEntry(QString text)
{
    const qsizetype point = text.indexOf(u'.');
    // Zeros go only from a text with a point: "100.000" becomes "100." and then "100", whereas a
    // plain "100" would otherwise shrink to "1".
    if (point >= 0) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.')) text.chop(1);
    }
    const qsizetype lead = text.startsWith(u'-') ? 1 : 0;
    // The sign is skipped, so "-0.5" becomes "-.5"; a single "0" is too short to match and stays.
    if (lead < text.size() - 1 && text[lead] == u'0' && text[lead + 1] == u'.') text.remove(lead, 1);
    return text;
}
} // namespace

QString KxNewPointEntry::CoordinateText(double value, unsigned validity, bool height)
{
    const QString text = height ? KxPointArray::FormatZ(value, validity, 0, u'.', 0)
                                : KxPointArray::FormatX(value, validity, 0, u'.', 0);
    if (text.startsWith(u'(')) return text;
    return ShortNumberEntry(text.trimmed());
}

unsigned KxNewPointEntry::Validity(const QString& east, const QString& north, const QString& height)
{
    const auto notValid = [](const QString& text) { return text.contains(u'(') && !text.startsWith(u')'); };
    unsigned validity = notValid(east.trimmed()) && notValid(north.trimmed()) ? 0u : 3u;
    if (!height.trimmed().isEmpty()) validity |= 4u;
    return validity;
}

void KxNewPointEntry::MarkPosition(QString& east, QString& north, bool valid)
{
    for (QString* text : {&east, &north}) {
        // A call with false adds a pair even around a marked text, and a call with true takes off
        // one at most.
        if (!valid) {
            *text = u'(' + *text + u')';
            continue;
        }
        if (text->startsWith(u'(')) text->remove(0, 1);
        if (text->endsWith(u')')) text->chop(1);
    }
}
