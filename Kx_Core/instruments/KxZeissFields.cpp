/*
 * Reads numbers with their units out of fixed columns and handles the column codes and conditions
 * that tell where a field stands. ParseZeissColumns makes a code from a text, GetZeissColumn
 * splits it again into string positions and tests the condition on the line. The functions share
 * no state.
 */
#include "instruments/KxZeissFields.h"

#include "utilities/KxLogiTerm.h"
#include "utilities/KxNumbers.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

double GetZeissValue(const QString& line, int start, int length)
{
    // The number begins at the first character of the field that is not a blank and ends at a blank or at the
    // end of the field; its unit text stands one blank after it, also behind the field.
    const int end = std::min(start + length, static_cast<int>(line.size()));
    int first = start;
    while (first < end && line.at(first) == u' ')
        ++first;
    int last = first;
    while (last < end && line.at(last) != u' ')
        ++last;
    // A blank field, or one that starts behind the end of the line, gives 0 without a conversion.
    if (first >= end)
        return 0.0;
    int error = 0;
    double value = GetDouble(line, first, last - first, 1, &error);
    if (last < line.size() && line.at(last) == u' ') {
        const QString unit = line.mid(last + 1).section(u' ', 0, 0);
        ConvertZeissUnit(unit, value);
    }
    return value;
}

int ConvertZeissUnit(QStringView unit, double& value)
{
    if (unit.startsWith(u"DMS")) {
        value = HexToDec(value, 1);
        return 1;
    }
    if (unit.startsWith(u"deg")) {
        // 90 degrees are 100 gon, so 45 becomes 50.
        value /= 0.9;
        return 1;
    }
    if (unit.startsWith(u"ft")) {
        value *= 0.3048;
        return 1;
    }
    return unit.startsWith(u'm') ? 1 : 0;
}

int GetZeissColumn(const QString& line, int code, KxLogiTerm* condition, int& start, int& end)
{
    if (code < 1)
        return 0;
    // Code 9035 gives start 8 and end 35, the 27 characters of columns 9 to 35. Both are set
    // before the condition is tested, so they are changed even when the result is 0.
    start = code / 1000 - 1;
    end = code % 1000;
    if (!condition)
        return 1;
    return condition->CalculateResult(line) ? 1 : 0;
}

int CheckZeissCondition(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 1;
    if (!text.contains(u'[') || text.count(u'[') != text.count(u']'))
        return 0;
    KxLogiTerm term;
    return term.SetTerm(text, 0) ? 1 : 0;
}

int ParseZeissColumns(int lower, int upper, const QString& text, bool* clipped)
{
    if (clipped)
        *clipped = false;
    if (text.trimmed().isEmpty())
        return 0;
    // The minus sign separates too, so "-5" reads as column 5.
    static const QRegularExpression separators(QStringLiteral("[ .,\\-_=]+"));
    const QStringList numbers = text.split(separators, Qt::SkipEmptyParts);
    bool firstOk = false;
    int first = numbers.value(0).toInt(&firstOk);
    if (!firstOk) {
        if (clipped)
            *clipped = true;
        return 0;
    }
    bool lastOk = false;
    int last = numbers.value(1).toInt(&lastOk);
    if (!lastOk)
        last = first;
    const int wantedFirst = first;
    const int wantedLast = last;
    // With the limits 9 and 35, "05-12" becomes 9012; "40-50" first gets the last column 35, then
    // the first follows it and the code is 35035. Both set `clipped`.
    last = std::min(last, upper);
    first = std::max(first, lower);
    if (first > last)
        first = last;
    if (clipped)
        *clipped = first != wantedFirst || last != wantedLast;
    return first * 1000 + last;
}
