/*
 * Interprets the fixed columns of Trimble DC lines: record type, version and column ranges. A
 * range travels as one number, first * 1000 + last, which ParseTrimbleRange builds and
 * GetTrimbleColumn splits again. The remaining functions recognise a DC file by its first line and
 * check the text of a column condition.
 */
#include "instruments/KxTrimbleRecords.h"

#include "instruments/KxPositionText.h"

#include "files/KxFile.h"
#include "files/KxFileAPI.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxLogiTerm.h"

#include <algorithm>
#include <array>

namespace
{
constexpr int kTrimbleRecordsLastColumn = 86;

int TrimbleRecordsDigit(QChar c)
{
    // Letters continue after 9: "A" is 65 - 55 = 10, so a record starting with "A5" has type 105.
    if (c >= u'A')
        return c.unicode() - 55;
    return c.isDigit() ? c.unicode() - u'0' : 0;
}
} // namespace

int GetTrimbleColumn(const QString& record, int code, KxLogiTerm* term, int& first, int& end)
{
    if (code <= 0)
        return 0;
    // The code 5020 gives first = 4 and end = 20, a 0-based start and an exclusive end. Both are
    // also set when the condition fails, so callers must go by the result; a code of 0 leaves them
    // untouched.
    first = code / 1000 - 1;
    end = code % 1000;
    return term ? (term->CalculateResult(record) == 1 ? 1 : 0) : 1;
}

QString GetTrimbleVersion(const QString& header)
{
    QString version = header.mid(6, 14);
    while (version.startsWith(u' ') || version.startsWith(u'0'))
        version.remove(0, 1);
    while (version.endsWith(u' '))
        version.chop(1);
    return version;
}

int GetTrimbleRecordType(const QString& record)
{
    if (record.size() < 2)
        return 0;
    return TrimbleRecordsDigit(record.at(0)) * 10 + (record.at(1).isDigit() ? record.at(1).unicode() - u'0' : 0);
}

int ParseTrimbleRange(const QString& text, int* bad)
{
    if (bad)
        *bad = 0;
    if (text.trimmed().isEmpty())
        return 0;
    std::array<int, 3> numbers{};
    const int count = KxPositionText::FirstNumbers(text, numbers);
    int first = numbers[0];
    int last = count >= 2 ? numbers[1] : first;
    bool refused = count == 0;
    // The range is clipped to the record and reported as bad: 80 and 90 give 80086. A reversed
    // pair such as 20 and 5 collapses to its lower limit, 5005, and a single 7 gives 7007.
    const int low = std::max(first, 1);
    const int high = std::min(last, kTrimbleRecordsLastColumn);
    if (high < low) {
        refused = true;
        first = last = high;
    } else {
        refused = refused || first < 1 || last > kTrimbleRecordsLastColumn;
        first = low;
        last = high;
    }
    if (bad && refused)
        *bad = 1;
    return first * 1000 + last;
}

int DetectTrimbleType(const QString& path, int ask, KxFeedback& feedback, int* version)
{
    if (version)
        *version = 0;
    KxFile file;
    file.SetFeedback(&feedback);
    // A file that is absent or cannot be opened returns 0 without a message, even when ask is set.
    if (!KxFileAPI::IsExisting(path) || !file.Open(path, 1, 13, 26))
        return 0;
    QString header;
    const bool read = file.Read(header, 1, 0) >= 0;
    file.Close(0);
    const QString kind = GetTrimbleVersion(header);
    const bool dc = read && header.startsWith(QStringLiteral("00")) && header.mid(4, 2) == QStringLiteral("SC");
    if (dc && (kind.startsWith(QStringLiteral("V10")) || kind.startsWith(QStringLiteral("V07-7")))) {
        if (version)
            *version = kind.startsWith(QStringLiteral("V10-7")) ? 1 : 0;
        return 16;
    }
    if (ask)
        feedback.Ask(QStringLiteral("Trimble"), 5880, 1090, 0, 5882u, path);
    return 0;
}

int ValidateTrimbleCondition(const QString& text, KxFeedback& feedback)
{
    if (text.trimmed().isEmpty())
        return 1;
    KxLogiTerm term;
    // The bracket test compares only their number, not their order; the rest is left to SetTerm,
    // called as in ApplyTrimbleSettings.
    if (text.contains(u'[') && text.count(u'[') == text.count(u']') && term.SetTerm(text, 0) == 1)
        return 1;
    feedback.Ask(QStringLiteral("Trimble"), 5880, 1090, 1, 5894u, text);
    return 0;
}
