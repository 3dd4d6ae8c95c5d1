#include "rawconv/KxZeissValue.h"

#include "rawfile/KxRawTexts.h"

#include "files/KxFile.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxLogiTerm.h"
#include "utilities/KxNumbers.h"

#include <QRegularExpression>

#include <algorithm>

namespace
{
/// 1 when one of the observation labels stands at one of the 1-based columns.
bool ZeissLabelAt(const QString& line, std::initializer_list<int> columns)
{
    for (int column : columns) {
        const QString label = line.mid(column - 1, 2);
        for (const char* known : {"D ", "SD", "E ", "HD", "Hz", "V1", "V2", "h "})
            if (label == QLatin1String(known))
                return true;
    }
    return false;
}

constexpr uint64_t kZeissLabelledLines = 50;

/// The type a line marks: "Hz" at columns 52-53 or "Lr" at 37-38 a REC 500 record, the first words of a REC-E,
/// R4 or R5 file; 0 for none.
int ZeissMarkedType(const QString& line)
{
    if (line.mid(51, 2) == QStringLiteral("Hz"))
        return 8;
    if (line.startsWith(QStringLiteral("For M5")))
        return 9;
    if (line.startsWith(QStringLiteral("For R4")))
        return 10;
    if (line.startsWith(QStringLiteral("For R5")))
        return 11;
    return line.mid(36, 2) == QStringLiteral("Lr") ? 8 : 0;
}
} // namespace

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
    if (first >= end)
        return 0.0;
    int error = 0;
    const double value = GetDouble(line, first, last - first, 1, &error);
    const QString unit = last < line.size() && line.at(last) == u' ' ? line.mid(last + 1).section(u' ', 0, 0) : QString();
    if (unit == QStringLiteral("DMS"))
        return HexToDec(value, 1);
    if (unit == QStringLiteral("deg"))
        return value / 0.9;
    if (unit == QStringLiteral("ft"))
        return value * 0.3048;
    return value;
}

int DetectZeissType(const QString& path, int showMessage, KxFeedback& feedback)
{
    KxFile file; // a file that cannot be opened is not told
    if (!file.Open(path, 1, 13, 26))
        return 0;
    int type = 0;
    int labelled = 0;
    QString line;
    for (uint64_t number = 1; type == 0 && file.Read(line, number, 0) >= 0; ++number) {
        type = ZeissMarkedType(line);
        // Files whose lines carry neither mark are told by where the observation labels stand in their first
        // lines, unless a later line is marked.
        if (labelled == 0 && number <= kZeissLabelledLines)
            labelled = ZeissLabelAt(line, {28, 48}) ? 11 : ZeissLabelAt(line, {37, 52}) ? 8 : 0;
    }
    file.Close(0);
    if (type == 0)
        type = labelled;
    if (type == 0 && showMessage)
        feedback.Ask(QStringLiteral("Zeiss"), 5830, 1090, 0, kxraw::Text(5832), path);
    return type;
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

int ParseZeissColumns(unsigned rawType, const QString& text, bool* clipped)
{
    static constexpr int kLimits[][2] = {{9, 35}, {22, 48}, {11, 17}, {20, 26}};
    const auto& limits = kLimits[rawType >= 8 && rawType <= 10 ? rawType - 8 : 3];
    if (clipped)
        *clipped = false;
    if (text.trimmed().isEmpty())
        return 0;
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
    last = std::min(last, limits[1]);
    first = std::max(first, limits[0]);
    if (first > last)
        first = last;
    if (clipped)
        *clipped = first != wantedFirst || last != wantedLast;
    return first * 1000 + last;
}
