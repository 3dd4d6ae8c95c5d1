#include "instruments/KxLeicaWords.h"

#include "instruments/KxInstrumentTexts.h"
#include "instruments/KxLeicaTerm.h"
#include "instruments/KxPositionText.h"

#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace
{
constexpr int kLeicaWordsMessagePicture = 1090;
constexpr unsigned kLeicaWordsHelp = 5800;

bool LeicaWordsKeepPlain(int index)
{
    return index == 11 || (index >= 41 && index <= 49) || (index >= 71 && index <= 79);
}

/// The columns of three numbers lie within a word of the kind.
bool LeicaWordsRangeFits(const std::array<int, 3>& numbers, int gsi16)
{
    return numbers[1] >= 1 && numbers[2] <= (gsi16 ? 24 : 16);
}

int LeicaWordsRangeMessage(KxFeedback& feedback, const QString& text, int word, int gsi16)
{
    feedback.Ask(kxinstruments::LeicaModule(), kLeicaWordsHelp, kLeicaWordsMessagePicture, 0, 5811u, text, word,
                 gsi16 ? 23 : 15);
    return 0;
}

bool LeicaWordsInRecord(int word, const std::uint32_t* words, int count)
{
    return word > 0 && std::find(words, words + count, static_cast<std::uint32_t>(word)) != words + count;
}
} // namespace

double ParseLeicaWordCode(const QString& text, int* notRecognised)
{
    if (notRecognised)
        *notRecognised = 0;
    std::array<int, 3> n{};
    const int count = KxPositionText::FirstNumbers(text, n);
    if (count == 0)
        return 0.0;
    if (count < 3) {
        if (notRecognised)
            *notRecognised = 1;
        return n[0] + n[1] * 0.01 + n[2] * 0.0001;
    }
    const int word = n[0] < 11 || n[0] > 99 ? 11 : n[0];
    int first = std::clamp(n[1], 1, 23);
    int last = n[2];
    if (last < 1) {
        first = 1;
        last = 1;
    } else {
        last = std::min(last, 23);
        first = std::min(first, last);
    }
    return word + first * 0.01 + last * 0.0001;
}

int DecodeLeicaWordCode(double code, int& first, int& end)
{
    code += 1e-6;
    const double whole = std::floor(code);
    const int a = static_cast<int>((code - whole) * 10000.0 + 0.5);
    first = std::clamp(a / 100 - 1, 0, 22);
    end = std::clamp(a % 100, 1, 23);
    if (first >= end)
        first = end - 1;
    return static_cast<int>(whole);
}

void ConvertLeicaUnit(char16_t unit, double& value)
{
    switch (unit) {
    case u'1':
        value *= 0.0003048006096;
        return;
    case u'2':
    case u'8':
        value /= 100000.0;
        return;
    case u'3':
        value /= 90000.0;
        return;
    case u'4':
        value = HexToDec(value / 100000.0, 1);
        return;
    case u'5':
        value *= 6.25e-6;
        return;
    case u'6':
        value /= 10000.0;
        return;
    case u'7':
        value *= 3.048006096e-5;
        return;
    case u'9':
        value /= 78740.14;
        return;
    default:
        value /= 1000.0;
        return;
    }
}

double GetLeicaWordValue(QStringView line, int ordinal, int convertAlways)
{
    const bool gsi16 = line.startsWith(u'*');
    const qsizetype start = gsi16 ? 1 + 24 * qsizetype(ordinal) : 16 * qsizetype(ordinal);
    if (ordinal < 0 || start >= line.size())
        return 0.0;
    const QString number = line.mid(start + 6, gsi16 ? 17 : 9).toString();
    int error = 0;
    double value = GetDouble(number, 0, 0, 0, &error);
    bool ok = false;
    const int index = line.mid(start, 2).toInt(&ok);
    if (!convertAlways && ok && LeicaWordsKeepPlain(index))
        return value;
    ConvertLeicaUnit(start + 5 < line.size() ? line.at(start + 5).unicode() : u'0', value);
    return value;
}

int FindLeicaWord(QStringView line, double code, const KxLeicaTerm* term, const std::uint32_t* words, int count,
                  const std::int32_t* positions, std::int64_t& start, std::int64_t& end)
{
    int first = 0;
    int last = 0;
    const int word = DecodeLeicaWordCode(code, first, last);
    return FindLeicaWord(line, word, first, last, term, words, count, positions, start, end);
}

int FindLeicaWord(QStringView line, int word, int first, int last, const KxLeicaTerm* term, const std::uint32_t* words,
                  int count, const std::int32_t* positions, std::int64_t& start, std::int64_t& end)
{
    if (term && !CheckLeicaCondition(line, term, words, count, positions))
        return 0;
    const std::uint32_t* found = std::find(words, words + count, static_cast<std::uint32_t>(word));
    if (word <= 0 || found == words + count)
        return 0;
    const std::int32_t offset = positions[found - words];
    start = first + offset;
    end = last + offset;
    return 1;
}

int CheckLeicaCondition(QStringView line, const KxLeicaTerm* term, const std::uint32_t* words, int count,
                        const std::int32_t* positions)
{
    if (!term || term->ReferenceCount() == 0)
        return 0;
    const int* referenced = term->Words();
    const bool any = std::any_of(referenced, referenced + term->ReferenceCount(),
                                 [&](int word) { return LeicaWordsInRecord(word, words, count); });
    if (!any)
        return 0;
    QStringList texts;
    ExtractLeicaConditionTexts(line, words, count, positions, term->FirstColumns(), term->LastColumns(), referenced,
                               term->ReferenceCount(), texts);
    return term->CalculateResult(texts) == 1 ? 1 : 0;
}

void ExtractLeicaConditionTexts(QStringView line, const std::uint32_t* words, int count, const std::int32_t* positions,
                                const int* firstColumns, const int* lastColumns, const int* referenceWords,
                                int referenceCount, QStringList& texts)
{
    texts.clear();
    for (int r = 0; r < referenceCount; ++r)
        texts.append(QString(std::max(0, lastColumns[r] - firstColumns[r] + 1), u' '));
    // Visited by ascending word index, the earlier reference first among equals.
    std::vector<int> order(static_cast<size_t>(referenceCount));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return referenceWords[a] < referenceWords[b]; });
    for (const int r : order) {
        const int word = referenceWords[r];
        if (firstColumns[r] < 1 || firstColumns[r] > 23 || word > 99)
            continue;
        const std::uint32_t* found = std::find(words, words + count, static_cast<std::uint32_t>(word));
        if (word <= 0 || found == words + count || positions[found - words] < 0)
            continue;
        const qsizetype from = positions[found - words] + firstColumns[r] - 1;
        QString& text = texts[r];
        for (qsizetype i = 0; i < text.size() && from + i < line.size(); ++i)
            text[i] = line.at(from + i);
    }
}

int ValidateLeicaPosition(const QString& text, int gsi16, KxFeedback& feedback)
{
    if (text.trimmed().isEmpty())
        return 1;
    std::array<int, 3> n{};
    const int count = KxPositionText::FirstNumbers(text, n);
    if (count == 3 && LeicaWordsRangeFits(n, gsi16))
        return 1;
    return LeicaWordsRangeMessage(feedback, text, n[0], gsi16);
}

int ValidateLeicaCondition(const QString& text, int gsi16, KxFeedback& feedback)
{
    if (text.trimmed().isEmpty())
        return 1;
    KxLeicaTerm term;
    const bool brackets = text.contains(u'[') && text.contains(u']') && text.count(u'[') == text.count(u']');
    if (!brackets || !term.SetTerm(text)) {
        feedback.Ask(kxinstruments::LeicaModule(), kLeicaWordsHelp, kLeicaWordsMessagePicture, 0, 5806u, text);
        return 0;
    }
    for (int r = 0; r < term.ReferenceCount(); ++r) {
        const std::array<int, 3> n{term.Words()[r], term.FirstColumns()[r], term.LastColumns()[r]};
        if (n[0] < 1 || n[0] > 99 || !LeicaWordsRangeFits(n, gsi16))
            return LeicaWordsRangeMessage(feedback, text, n[0], gsi16);
    }
    return 1;
}
