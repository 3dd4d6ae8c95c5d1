#include "rawconv/KxSokkiaColumns.h"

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
