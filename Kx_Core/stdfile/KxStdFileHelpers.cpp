// KxStdFile: the static helpers shared by all formats: validity decoders, number
// formatters and column ranges.

#include "stdfile/KxStdFile.h"

#include "app/KxCoreServices.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <algorithm>

namespace
{
/// The value with the quantity's decimals less `fewer`, at most `strip` trailing zeros removed and the
/// first "." replaced by `separator`.
QString FormatQuantity(double value, unsigned quantity, int fewer, char16_t separator, int strip)
{
    QString text = FormatDouble(value, std::max(0, KxStdFile::GetDecimals(quantity) - fewer));
    for (int removed = 0; removed < strip && text.endsWith(u'0'); ++removed)
        text.chop(1);
    const int point = text.indexOf(u'.');
    if (point >= 0)
        text[point] = QChar(separator);
    return text;
}
} // namespace

int KxStdFile::GetDecimals(unsigned quantity)
{
    return KxCoreServices::Get().GetDecimals(quantity);
}

void KxStdFile::GetCorValidity(char16_t digit, short* position, short* height)
{
    const int c = (digit >= u'0' && digit <= u'7') ? digit : u'0';
    *height = static_cast<short>(c & 4);
    *position = static_cast<short>((c & 3) == 3 ? 3 : 0);
}

void KxStdFile::GetObsValidity(char16_t digit, short* first, short* second, short* third)
{
    int c = u'0';
    if (digit >= u'0' && digit <= u'8')
        c = digit;
    else if (digit == u'9')
        c = u'9' + 1;
    *first = static_cast<short>(c & 1);
    *second = static_cast<short>(c & 2);
    *third = static_cast<short>(c & 4);
}

QString KxStdFile::FormatX(double value, unsigned validity, int fewer, char16_t separator, int strip)
{
    return KxPointArray::FormatX(value, validity, fewer, separator, strip);
}

QString KxStdFile::FormatY(double value, unsigned validity, int fewer, char16_t separator, int strip)
{
    return KxPointArray::FormatY(value, validity, fewer, separator, strip);
}

QString KxStdFile::FormatZ(double value, unsigned validity, int fewer, char16_t separator, int strip)
{
    return KxPointArray::FormatZ(value, validity, fewer, separator, strip);
}

QString KxStdFile::FormatDist(double value, int fewer, char16_t separator, int strip)
{
    return FormatQuantity(value, 2, fewer, separator, strip);
}

QString KxStdFile::FormatAngle(double value, int fewer, char16_t separator, int strip)
{
    return FormatQuantity(value, 3, fewer, separator, strip);
}

QString KxStdFile::FormatDeltaH(double value, int fewer, char16_t separator, int strip)
{
    return FormatQuantity(value, 4, fewer, separator, strip);
}

QString KxStdFile::FormatGPS(double value, int fewer, char16_t separator, int strip)
{
    return FormatQuantity(value, 5, fewer, separator, strip);
}

int KxStdFile::GetPosLen(const QString& text, int* length)
{
    if (text.isEmpty()) {
        *length = 0;
        return -1;
    }
    int separator = -1;
    for (int i = 0; i < text.size() && separator < 0; ++i) {
        const QChar c = text.at(i);
        if (c == u'-' || c == u',' || c == u'.' || c == u'/')
            separator = i;
    }
    // Columns are taken as 64-bit numbers and refused (like a reversed range) beyond kLastColumn: no line
    // of a column format is that wide, and callers pad templates to the widest column (a column near the
    // int range made them allocate gigabytes, or overflowed the sum of position and length).
    constexpr std::int64_t kLastColumn = 32767;
    if (separator < 0) {
        const std::int64_t column = GetInt(text);
        if (column > kLastColumn) {
            *length = -1;
            return -1;
        }
        *length = column < 0 ? -1 : 1;
        return static_cast<int>(column) - 1;
    }
    const std::int64_t first = GetInt(text.left(separator));
    const std::int64_t last = GetInt(text.mid(separator + 1));
    if (last < first || last > kLastColumn) {
        *length = -1;
        return -1;
    }
    *length = static_cast<int>(last - first + 1);
    return static_cast<int>(first) - 1;
}
