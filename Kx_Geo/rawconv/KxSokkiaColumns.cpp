#include "rawconv/KxSokkiaColumns.h"

#include "rawconv/KxRawSokkiaOptions.h"

#include "rawfile/KxRawTexts.h"

#include "files/KxFile.h"
#include "utilities/KxFeedback.h"

#include <algorithm>

namespace
{
void SokkiaRange(int code, int& start, int& end)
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
    SokkiaRange(conditionColumn, start, end);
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
    SokkiaRange(code, start, end);
    if (start >= line.size())
        return 0;
    end = std::min(end, static_cast<int>(line.size()));
    return conditionColumn < 1 || CheckSokkiaColumn(line, conditionColumn, expected) ? 1 : 0;
}

int DetectSokkiaType(const QString& path, int showMessage, KxFeedback& feedback)
{
    KxFile file;
    file.SetFeedback(&feedback);
    int type = 0;
    QString header;
    if (file.Open(path, 1, 13, 26)) {
        // The header record names the data collector in columns 5 to 8 or 9.
        if (file.Read(header, 1, 0) >= 0 && header.startsWith(QStringLiteral("00")))
            type = header.mid(4, 4) == QStringLiteral("SDR2") ? 5 : header.mid(4, 5) == QStringLiteral("SDR33") ? 6 : 0;
        file.Close(0);
    }
    if (type == 0 && showMessage)
        feedback.Ask(QStringLiteral("Sokkia"), 5860, 1050, 0, kxraw::Text(5862), path);
    return type;
}

namespace kxsokkiacolumns
{
/// The unsigned number that starts at `at` (advanced past it); -1 when no digit stands there.
int ReadNumber(const QString& text, qsizetype& at)
{
    int value = -1;
    for (; at < text.size() && text[at].isDigit() && value < 100000; ++at)
        value = (value < 0 ? 0 : value * 10) + text[at].digitValue();
    return value;
}
} // namespace kxsokkiacolumns

int ParseColumnCode(const QString& text)
{
    qsizetype at = 0;
    while (at < text.size() && !text[at].isDigit())
        ++at;
    const int first = kxsokkiacolumns::ReadNumber(text, at);
    if (first < 0)
        return 0;
    while (at < text.size() && text[at] == u' ')
        ++at;
    int last = first;
    if (at < text.size() && text[at] == u'-') {
        ++at;
        while (at < text.size() && text[at] == u' ')
            ++at;
        const int second = kxsokkiacolumns::ReadNumber(text, at);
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

KxRawSokkiaOptions NoSokkiaColumns()
{
    KxRawSokkiaOptions options;
    options.fields.fill(-1);
    options.conditionColumns.fill(-1);
    options.conditionValues.fill(-1);
    return options;
}

void SetSokkiaColumns(KxRawSokkiaOptions& options, size_t slot, const QString& where, const QString& condition)
{
    if (!where.isEmpty())
        options.fields[slot] = ParseColumnCode(where);
    if (condition.isEmpty())
        return;
    options.conditionColumns[slot] = ParseColumnCode(condition);
    options.conditionValues[slot] = GetConditionValue(condition);
}
