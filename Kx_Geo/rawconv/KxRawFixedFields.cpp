/*
 * Cuts column ranges out of a line, the last column included, so 4 to 10 give seven characters,
 * and reads numbers from them.
 */
#include "rawconv/KxRawFixedFields.h"

#include "utilities/KxNumbers.h"

QString RawFixedText(const QString& line, int first, int last)
{
    return line.mid(first, last - first + 1);
}

double RawFixedNumber(const QString& line, int first, int last)
{
    const QString text = RawFixedText(line, first, last);
    int error = 0;
    return GetDouble(text, 0, static_cast<int>(text.size()), 1, &error);
}
