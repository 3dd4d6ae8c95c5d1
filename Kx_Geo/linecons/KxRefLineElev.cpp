// KxRefLineElev: height texts of measurement-line points, their modes and values.

#include "linecons/KxRefLineElev.h"

#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxreflineelev
{
// Packs a point height together with the way it was entered into one text, and reads it back.
// RowText writes the text from the edit field and the settings; GetHeightMode recognises the mode
// from the first letter or an inner sign, and EvalHeight and EditText branch on it. A prefix or
// separator changed in the writer must therefore change in these readers too. No state is kept
// here: results go out as return values or through the caller's edit and settings pointers.
constexpr double kNotSet = 1e100;

bool IsSet(double value)
{
    return std::isfinite(value) && std::abs(value) < 1e99;
}

/// The part after "=" of a line-mode text.
QString AfterEquals(const QString& text)
{
    // EditText calls this for modes 0 and 1 as well; the empty result for a text without "=" is
    // not used there.
    const int at = int(text.indexOf(u'='));
    return at < 0 ? QString() : text.mid(at + 1);
}

/// Splits "height/slope" at the first "/".
void SplitSlope(const QString& text, QString* height, QString* slope)
{
    const int at = int(text.indexOf(u'/'));
    *height = at < 0 ? text : text.left(at);
    *slope = at < 0 ? QString() : text.mid(at + 1);
}
} // namespace kxreflineelev

double KxRefLineElev::LeadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) ++i;
    // Only the first point or comma belongs to the number: "-12,5 m" gives -12.5, while "1.234,5"
    // stops at the comma and gives 1.234.
    bool point = false;
    while (i < t.size() && (t[i].isDigit() || (!point && (t[i] == u'.' || t[i] == u',')))) {
        if (!t[i].isDigit()) point = true;
        ++i;
    }
    QString number = t.left(i);
    number.replace(u',', u'.');
    bool ok = false;
    // An empty text or a lone sign fails to convert and yields 0.
    const double value = number.toDouble(&ok);
    return ok ? value : 0.0;
}

QString KxRefLineElev::Format(double value, int decimals)
{
    return FormatDouble(value, decimals);
}

int KxRefLineElev::GetHeightMode(const QString& text)
{
    if (text.isEmpty()) return kSingle;
    // Case matters: the capital letters stand for the line height itself, the small ones for a
    // height above it.
    switch (text[0].unicode()) {
    case u'L':
        return kLine;
    case u'l':
        return kAboveLine;
    case u'C':
        return kLineSlope;
    case u'c':
        return kAboveLineSlope;
    default:
        break;
    }
    // The search skips the first character, so the sign of "+5" does not make it a reference text.
    if (text.indexOf(u'+', 1) > 0) return kReference;
    // Starts at the third character, past a leading minus: "-5" stays single, "-100.000-1.5"
    // matches at index 8.
    if (text.size() > 2 && text.indexOf(u'-', 2) >= 2) return kReference;
    return kSingle;
}

KxRefLineElev::Evaluated KxRefLineElev::EvalHeight(const QString& text, double ordinate)
{
    using namespace kxreflineelev;
    Evaluated e;
    switch (GetHeightMode(text)) {
    case kSingle:
        e.value = LeadingNumber(text);
        break;
    case kReference: {
        const int plus = int(text.indexOf(u'+', 1));
        // Taking the plus first keeps a leading minus with the reference: "-100.000+0.25" gives
        // -100 and 0.25.
        if (plus > 0) {
            e.value = GetDouble(text.left(plus));
            e.difference = GetDouble(text.mid(plus + 1));
        } else if (text.startsWith(u'-')) {
            // "-100.000-1.5" splits at index 8 into -100 and -1.5, so the height is -101.5.
            const int second = int(text.indexOf(u'-', 1));
            e.value = -GetDouble(text.mid(1, second - 1));
            e.difference = -GetDouble(text.mid(second + 1));
        } else {
            const int minus = int(text.indexOf(u'-', 2));
            e.value = GetDouble(text.left(minus));
            e.difference = -GetDouble(text.mid(minus + 1));
        }
        break;
    }
    case kLine:
    case kAboveLine:
        e.value = GetDouble(AfterEquals(text));
        break;
    // Both slope modes end here. For "C=100.500/2 %" at ordinate -3, a slope read as 0.02 adds
    // 0.06, giving 100.560.
    default: {
        QString height, slope;
        SplitSlope(AfterEquals(text), &height, &slope);
        e.value = GetDouble(height) + std::abs(ordinate) * GetInclinationOfString(slope.trimmed());
        break;
    }
    }
    return e;
}

QString KxRefLineElev::RowText(const Settings& settings, QString* edit, double lineHeight, int decimals)
{
    using namespace kxreflineelev;
    const QString typed = edit ? *edit : QString();
    if (settings.mode == kSingle) return typed;
    if (settings.mode == kReference) {
        const QString reference = Format(settings.reference, decimals);
        // A negative difference brings its own separator: reference 100 with three decimals and
        // "-1.5" become "100.000-1.5", while "0.25" needs the added plus.
        return GetDouble(typed) >= 0.0 ? reference + u'+' + typed.trimmed() : reference + typed.trimmed();
    }
    // Without a line height there is nothing to refer to, so the typed text is kept without a
    // prefix.
    if (!IsSet(lineHeight)) return typed;
    const double d = GetDouble(typed);
    switch (settings.mode) {
    case kLine:
        if (edit) *edit = Format(lineHeight, 3);
        return QStringLiteral("L=") + Format(lineHeight, decimals);
    case kAboveLine:
        return QStringLiteral("l=") + Format(lineHeight + d, decimals);
    case kLineSlope:
        if (edit) *edit = Format(lineHeight, 3);
        return QStringLiteral("C=") + Format(lineHeight, decimals) + u'/' + settings.cross1;
    default:
        return QStringLiteral("c=") + Format(lineHeight + d, decimals) + u'/' + settings.cross2;
    }
}

QString KxRefLineElev::EditText(const QString& text, double lineHeight, Settings* settings)
{
    using namespace kxreflineelev;
    const int mode = GetHeightMode(text);
    if (settings) settings->mode = mode;
    // With no line height, modes 3 and 5 show the whole stored height rather than a difference.
    const double g = IsSet(lineHeight) ? lineHeight : 0.0;
    QString height, slope;
    SplitSlope(AfterEquals(text), &height, &slope);
    switch (mode) {
    case kSingle:
        return text;
    case kReference: {
        const Evaluated e = EvalHeight(text, 0.0);
        if (settings) settings->reference = e.value;
        // "100.000-1.5" puts 100 into the settings and shows "-1.500".
        return Format(e.difference, 3);
    }
    case kLine:
        return Format(GetDouble(height), 3);
    case kAboveLine:
        // The inverse of RowText: "l=100.700" over a line height of 100.500 shows "0.200".
        return Format(GetDouble(height) - g, 3);
    case kLineSlope:
        if (settings) settings->cross1 = slope;
        return Format(GetDouble(height), 3);
    default:
        if (settings) settings->cross2 = slope;
        return Format(GetDouble(height) - g, 3);
    }
}

QString KxRefLineElev::EditAfterChoice(const Settings& settings, const QString& edit, double lineHeight,
                                       double ordinate)
{
    if (!kxreflineelev::IsSet(lineHeight)) return edit;
    if (settings.mode == kLine) return Format(lineHeight, 3);
    if (settings.mode == kLineSlope)
        return Format(lineHeight + std::abs(ordinate) * GetInclinationOfString(settings.cross1.trimmed()), 3);
    return edit;
}
