#include "instruments/KxTrimbleRecords.h"

#include "instruments/KxPositionText.h"

#include "utilities/KxFeedback.h"
#include "utilities/KxLogiTerm.h"

#include <algorithm>
#include <array>

namespace
{
constexpr int kTrimbleRecordsLastColumn = 86;

int TrimbleRecordsDigit(QChar c)
{
    if (c >= u'A')
        return c.unicode() - 55;
    return c.isDigit() ? c.unicode() - u'0' : 0;
}
} // namespace

int GetTrimbleColumn(const QString& record, int code, KxLogiTerm* term, int& first, int& end)
{
    if (code <= 0)
        return 0;
    first = code / 1000 - 1;
    end = code % 1000;
    return term ? (term->CalculateResult(record) == 1 ? 1 : 0) : 1;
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

int ValidateTrimbleCondition(const QString& text, KxFeedback& feedback)
{
    if (text.trimmed().isEmpty())
        return 1;
    KxLogiTerm term;
    if (text.contains(u'[') && text.count(u'[') == text.count(u']') && term.SetTerm(text, 0) == 1)
        return 1;
    feedback.Ask(QStringLiteral("Trimble"), 5880, 1090, 1, 5894u, text);
    return 0;
}
