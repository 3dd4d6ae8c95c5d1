// KxUniGeoFormat: reading and writing the descriptor of a user geographic format.

#include "stdfile/KxUniGeoFormat.h"

#include "stdfile/KxUniCorFormat.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

QString KxUniGeoFormat::DefaultDescriptor()
{
    // Each "$" becomes a field separator, so the texts themselves must not contain one.
    QString text = QStringLiteral("Mein Format XYZ (neu)$XYZ$ $|1.0$*.?*$Neues Format (*.?*)$$|||||||||||$$$");
    return text.replace(u'$', QChar(KxUniCorFormat::kField));
}

void KxUniGeoFormat::Load(const QString& descriptor)
{
    constexpr char16_t del = KxUniCorFormat::kField;
    constexpr char16_t sub = KxUniCorFormat::kSub;
    const QString text = KxUniCorFormat::MendSubSeparators(descriptor);
    const auto field = [&text](int index) { return StrPart(text, index, del); };
    const QString separators = field(2);
    separator = StrPart(separators, 0, sub);
    eachSeparator = int(GetInt(StrPart(separators, 1, sub)));
    // An empty separator is the mark of fixed columns. Build relies on this: it trims the
    // separator then, so a blank one is written empty and loads as fixed again.
    fixedColumns = separator.isEmpty() ? 1 : 0;
    leadingZeros = int(GetInt(StrPart(separators, 2, sub)));
    filter = field(4);
    description = field(5);
    const QString factors = field(3);
    factor = StrPart(factors, 1, u'|');
    // The type must be known before the loop below, since ModeCount depends on it.
    type = field(1) == QLatin1String("XYZ") ? kGeocentric : kGeographic;
    if (type == kGeographic) angleFormat = int(GetInt(StrPart(factors, 0, u'|')));
    // Each mode takes three fields, so mode 0 starts at field 6 and mode 1 at field 9. For "XYZ"
    // the values of mode 1 stay as they were.
    for (int mode = 0; mode < ModeCount(); ++mode) {
        condition[size_t(mode)] = field(6 + 3 * mode);
        group[size_t(mode)] = field(7 + 3 * mode);
        outputTemplate[size_t(mode)] = field(8 + 3 * mode);
    }
}

QString KxUniGeoFormat::Build() const
{
    const QChar del(KxUniCorFormat::kField);
    const QChar sub(KxUniCorFormat::kSub);
    const bool geographic = type != kGeocentric;
    QString text = description + del + (geographic ? QStringLiteral("GEO") : QStringLiteral("XYZ")) + del;
    text += (fixedColumns ? separator.trimmed() : separator) + sub + QString::number(eachSeparator) + sub +
            QString::number(leadingZeros) + del;
    // "XYZ" writes an empty index and keeps the bar, for example "|1.0", so the factor stays the
    // second part.
    text += (geographic ? QString::number(angleFormat) : QString()) + u'|' + factor + del;
    text += filter + del + description + del;
    // Six separators precede the loop and each mode adds three, giving the 9 or 12 that
    // KxUniGeoFile::SetFormat requires.
    for (int mode = 0; mode < ModeCount(); ++mode)
        text += condition[size_t(mode)] + del + group[size_t(mode)] + del + outputTemplate[size_t(mode)] + del;
    return text;
}
