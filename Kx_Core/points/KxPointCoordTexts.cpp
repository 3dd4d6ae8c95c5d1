// KxPointCoordTexts: coordinate texts of the point store and the validity read back from them.

#include "points/KxPointCoordTexts.h"

#include "app/KxCoreServices.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace
{
// Quantity 0 is a position, 1 a height; without installed core services the fixed defaults keep
// the texts printable.
int CoordTextDecimals(unsigned quantity)
{
    if (KxCoreServices::IsInstalled()) return KxCoreServices::Get().GetDecimals(quantity);
    return quantity == 0 ? 4 : 5;
}

/// Prints the value with the quantity's decimals less `fewer`, then strips zeros.
QString PrintCoordValue(double value, unsigned quantity, int fewer, int strip)
{
    // The clamp keeps a large `fewer` from asking for negative decimals.
    QString text = FormatDouble(value, std::max(0, CoordTextDecimals(quantity) - fewer));
    // Stops at the first character that is not a zero: 12.5000 with strip 2 becomes 12.50, with
    // strip 4 it becomes 12.5.
    for (int removed = 0; removed < strip && text.endsWith(u'0'); ++removed)
        text.chop(1);
    return text;
}

// Both position bits are needed for the plain form. Otherwise `fewer` and `strip` have no effect,
// and a value within 1e-4 of zero gives an empty text.
QString CoordinateText(double value, unsigned validity, int fewer, char16_t separator, int strip)
{
    QString text;
    if ((validity & 3) == 3)
        text = PrintCoordValue(value, 0, fewer, strip);
    else if (std::fabs(value) > 1e-4)
        text = u'(' + FormatDouble(value, 1) + u')';
    if (separator == u'.') return text;
    const auto replaceFirst = [&text](char16_t from, char16_t to) {
        const int at = text.indexOf(QChar(from));
        if (at >= 0) text[at] = QChar(to);
    };
    // Each call changes the first match only and does nothing without one, so plain and empty
    // texts pass through. A provisional 1234.56 with a comma becomes [1234,6].
    replaceFirst(u'.', separator);
    replaceFirst(u'(', u'[');
    replaceFirst(u')', u']');
    return text;
}
} // namespace

QString KxPointCoordTexts::FormatX(double value, unsigned validity, int fewer, char16_t separator, int strip)
{
    return CoordinateText(value, validity, fewer, separator, strip);
}

QString KxPointCoordTexts::FormatY(double value, unsigned validity, int fewer, char16_t separator, int strip)
{
    return CoordinateText(value, validity, fewer, separator, strip);
}

// Tests the height bit alone, so a height is never bracketed, whatever the position bits say.
QString KxPointCoordTexts::FormatZ(double value, unsigned validity, int fewer, char16_t separator, int strip)
{
    if (!(validity & KxPointArray::kHeight)) return QString();
    QString text = PrintCoordValue(value, 1, fewer, strip);
    if (separator != u'.') {
        const int at = text.indexOf(u'.');
        if (at >= 0) text[at] = QChar(separator);
    }
    return text;
}

// The weaker text decides: flags 2 and 1 give 1, and only 2 for both gives 3, the two position
// bits that CoordinateText asks for.
unsigned KxPointCoordTexts::GetValidity(const char16_t* eastText, const char16_t* northText)
{
    const int east = KxPointArray::GetValiFlag(QString::fromUtf16(eastText));
    const int north = KxPointArray::GetValiFlag(QString::fromUtf16(northText));
    const int smaller = std::min(east, north);
    return smaller == 2 ? 3u : static_cast<unsigned>(smaller);
}

// Heights have no provisional state: any flag other than 2 counts as no height.
unsigned KxPointCoordTexts::GetValidity(const char16_t* heightText)
{
    return KxPointArray::GetValiFlag(QString::fromUtf16(heightText)) == 2 ? KxPointArray::kHeight : 0u;
}
