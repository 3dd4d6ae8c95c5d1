#include "rawconv/KxZeissValue.h"

#include "rawfile/KxRawTexts.h"

#include "files/KxFile.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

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

int ParseZeissColumns(unsigned rawType, const QString& text, bool* clipped)
{
    static constexpr int kLimits[][2] = {{9, 35}, {22, 48}, {11, 17}, {20, 26}};
    const auto& limits = kLimits[rawType >= 8 && rawType <= 10 ? rawType - 8 : 3];
    return ParseZeissColumns(limits[0], limits[1], text, clipped);
}
