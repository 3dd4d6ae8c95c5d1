/*
 * Puts source text into a line information; an attribute is changed by splitting the list,
 * replacing one field and joining it again.
 */
#include "rawconv/KxRawInfoField.h"

#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"

#include <QStringList>

QString RawTrimmedName(const QString& text)
{
    QString name = text.trimmed();
    qsizetype zeros = 0;
    while (zeros < name.size() && name.at(zeros) == u'0')
        ++zeros;
    return name.mid(zeros);
}

void SetRawInfoField(tag_LINEINFO& info, int part, const QString& text, bool trim, KxObjectTypes* types)
{
    const QString value = trim ? RawTrimmedName(text) : text;
    if (part == 0) {
        info.pObjType = types && !value.trimmed().isEmpty() ? types->GetObjectType(value, 1, 1) : nullptr;
        return;
    }
    if (part < 1 || part > 8)
        return;
    QStringList attributes = info.attributes.split(u'|');
    // Empty fields fill the list up to the part, and those left at the end are dropped again: "A"
    // with part 3 set to "B" gives "A||B", and clearing part 3 brings back "A".
    while (attributes.size() < part)
        attributes.append(QString());
    attributes[part - 1] = value;
    while (!attributes.isEmpty() && attributes.last().isEmpty())
        attributes.removeLast();
    info.attributes = attributes.join(u'|');
}

void GetRecordField(tag_LINEINFO& info, const QString& text)
{
    QString code = text.trimmed();
    if (code.startsWith(u'+'))
        code.remove(0, 1);
    info.lineCode = code.trimmed();
}
