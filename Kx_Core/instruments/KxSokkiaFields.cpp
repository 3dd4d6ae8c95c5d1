/*
 * Cuts fields out of lines by column code, tests the integer in a condition field, and turns sheet
 * texts into such codes and values. Field and condition go through one range helper, so both
 * follow the same column rules.
 */
#include "instruments/KxSokkiaFields.h"

#include <algorithm>

namespace
{
// Code 5008 gives start 4 and end 8, the half-open range the callers cut out. A first column of 0
// counts as 1, and a last column before the first is widened to one column.
void SokkiaFieldsRange(int code, int& start, int& end)
{
    start = std::max(code / 1000, 1) - 1;
    end = std::max(code % 1000, start + 1);
}
} // namespace

int CheckSokkiaColumn(const QString& line, int conditionColumn, int expected)
{
    if (conditionColumn < 1)
        return 0;
    int start = 0;
    int end = 0;
    SokkiaFieldsRange(conditionColumn, start, end);
    if (start >= line.size())
        return 0;
    bool ok = false;
    const int value = QStringView(line).mid(start, end - start).trimmed().toInt(&ok);
    return ok && value == expected ? 1 : 0;
}

int GetSokkiaColumn(const QString& line, int code, int conditionColumn, int expected, int& start, int& end)
{
    if (code < 1)
        return 0;
    SokkiaFieldsRange(code, start, end);
    if (start >= line.size())
        return 0;
    // A line that ends inside the field yields the part that is there.
    end = std::min(end, static_cast<int>(line.size()));
    return conditionColumn < 1 || CheckSokkiaColumn(line, conditionColumn, expected) ? 1 : 0;
}

namespace kxsokkiafields
{
/// The unsigned number that starts at `at` (advanced past it); -1 when no digit stands there.
int ReadNumber(const QString& text, qsizetype& at)
{
    // Reading stops once the value reaches 100000, so a long run of digits cannot overflow an int;
    // ParseColumnCode turns anything above 999 into 0.
    int value = -1;
    for (; at < text.size() && text[at].isDigit() && value < 100000; ++at)
        value = (value < 0 ? 0 : value * 10) + text[at].digitValue();
    return value;
}
} // namespace kxsokkiafields

int ParseColumnCode(const QString& text)
{
    qsizetype at = 0;
    while (at < text.size() && !text[at].isDigit())
        ++at;
    const int first = kxsokkiafields::ReadNumber(text, at);
    if (first < 0)
        return 0;
    while (at < text.size() && text[at] == u' ')
        ++at;
    int last = first;
    if (at < text.size() && text[at] == u'-') {
        ++at;
        while (at < text.size() && text[at] == u' ')
            ++at;
        const int second = kxsokkiafields::ReadNumber(text, at);
        last = second < 0 ? first : second;
    }
    return first > 999 || last > 999 ? 0 : first * 1000 + last;
}

int GetConditionValue(const QString& text)
{
    qsizetype at = text.indexOf(u'=');
    if (at < 0)
        at = text.indexOf(u' ');
    if (at < 0)
        return 0;
    return text.mid(at + 1).trimmed().section(u' ', 0, 0).toInt();
}

