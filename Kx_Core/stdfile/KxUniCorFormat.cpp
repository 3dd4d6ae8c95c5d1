// KxUniCorFormat: reading and writing the descriptor of a user column format.

#include "stdfile/KxUniCorFormat.h"

#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

namespace
{
QString UniCorOrDefault(const QString& text, const char* fallback)
{
    return text.isEmpty() ? QString::fromLatin1(fallback) : text;
}
} // namespace

// "$" stands in for the unprintable DEL. The text holds exactly 15 of them, so HasLinePart is
// false for it. It gives no y factor and no addends; Load fills those in.
QString KxUniCorFormat::DefaultDescriptor()
{
    QString text = QStringLiteral("Mein Format (neu)$ $1.0$1.0$*.?*$Neues Format (*.?*)$$|||||||||||$$$|||||||||||$$$"
                                  "|||||||||||$$ ");
    return text.replace(u'$', QChar(kField));
}

bool KxUniCorFormat::HasLinePart(const QString& descriptor)
{
    return descriptor.count(QChar(kField)) > kPointFields;
}

// Has to run before any splitting: with "€" left in place, "1.0€0.0" would be read as a single
// factor.
QString KxUniCorFormat::MendSubSeparators(const QString& descriptor)
{
    QString mended = descriptor;
    return mended.replace(QChar(kEuro), QChar(kSub));
}

// Field 0 is not read; the description comes from field 5. Without `withLines` the line members
// keep their former values.
void KxUniCorFormat::Load(const QString& descriptor, bool withLines)
{
    const QString text = MendSubSeparators(descriptor);
    const auto field = [&text](int index) { return StrPart(text, index, kField); };
    const QString separators = field(1);
    separator = StrPart(separators, 0, kSub);
    eachSeparator = int(GetInt(StrPart(separators, 1, kSub)));
    leadingZeros = int(GetInt(StrPart(separators, 2, kSub)));
    // Fixed columns have no flag of their own in the descriptor; an empty separator is what marks
    // them.
    fixedColumns = separator.isEmpty() ? 1 : 0;
    const QString plane = field(2);
    factor[0] = StrPart(plane, 0, kSub);
    addend[0] = UniCorOrDefault(StrPart(plane, 1, kSub), "0.0");
    // An empty y factor becomes 1.0, as in SetFactors of the reader. The x and z factors are taken
    // over without a default.
    factor[1] = UniCorOrDefault(StrPart(plane, 2, kSub), "1.0");
    addend[1] = UniCorOrDefault(StrPart(plane, 3, kSub), "0.0");
    const QString height = field(3);
    factor[2] = StrPart(height, 0, kSub);
    addend[2] = UniCorOrDefault(StrPart(height, 1, kSub), "0.0");
    filter = field(4);
    description = field(5);
    for (int mode = 0; mode < kModes; ++mode) {
        condition[size_t(mode)] = field(6 + 3 * mode);
        group[size_t(mode)] = field(7 + 3 * mode);
        outputTemplate[size_t(mode)] = field(8 + 3 * mode);
    }
    if (!withLines) return;
    lineMethod = int(GetInt(field(15)));
    sameCodeOnly = int(GetInt(field(16)));
    lineCodeColumn = field(17);
    breakAtCodeChange = int(GetInt(field(18)));
}

QString KxUniCorFormat::Build(bool withLines, const QString& lineCodeColumn) const
{
    const QChar del(kField);
    const QChar sub(kSub);
    QString text = description + del;
    if (!fixedColumns) text += separator;
    // Written for fixed columns as well, so that the leading-zeros flag stays the third sub-field.
    // Fixed columns with flag 1 give two U+0080 characters followed by "1".
    text += sub;
    if (!fixedColumns) text += QString::number(eachSeparator);
    text += sub + QString::number(leadingZeros) + del;
    text += factor[0] + sub + addend[0] + sub + factor[1] + sub + addend[1] + del;
    text += factor[2] + sub + addend[2] + del;
    text += filter + del + description + del;
    for (int mode = 0; mode < kModes; ++mode)
        text += condition[size_t(mode)] + del + group[size_t(mode)] + del + outputTemplate[size_t(mode)] + del;
    // The parameter `lineCodeColumn` hides the member of the same name, so field 17 holds the
    // caller's text and not the loaded value.
    if (withLines)
        text += QString::number(lineMethod) + del + QString::number(sameCodeOnly) + del + lineCodeColumn + del +
                QString::number(breakAtCodeChange);
    return text;
}
