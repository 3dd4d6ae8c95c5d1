/*
 * Turns the text of a word position into the numeric code WI.ssee and checks positions and
 * conditions as entered. Parse repairs values out of range, whereas the two checks reject them
 * against the word width of the GSI variant.
 */
#include "rawconv/KxLeicaWordCode.h"

#include "rawconv/KxLeicaCondition.h"
#include "rawconv/KxPositionText.h"

#include <algorithm>
#include <array>

namespace kxleicawordcode
{
/// Whether the columns of three numbers lie within the width of a word.
bool ValidRange(const std::array<int, 3>& numbers, bool gsi16)
{
    return numbers[1] >= 1 && numbers[2] <= (gsi16 ? 24 : 16);
}
} // namespace kxleicawordcode

double KxLeicaWordCode::Parse(const QString& text, bool* notRecognised)
{
    if (notRecognised)
        *notRecognised = false;
    std::array<int, 3> n{};
    const int count = KxPositionText::FirstNumbers(text, n);
    if (count == 0)
        return 0.0;
    // An incomplete position is flagged but still encoded without any clamping: the numbers 31 and
    // 7 give 31.07.
    if (count < 3) {
        if (notRecognised)
            *notRecognised = true;
        return n[0] + n[1] * 0.01 + n[2] * 0.0001;
    }
    // A word index outside 11 to 99 falls back to 11.
    const int word = n[0] < 11 || n[0] > 99 ? 11 : n[0];
    int first = std::clamp(n[1], 1, 23);
    int last = n[2];
    if (last < 1) {
        first = 1;
        last = 1;
    } else {
        last = std::min(last, 23);
        // The first column gives way to the last: 31, 20, 10 becomes columns 10 to 10, so 31.1010,
        // while 31, 7, 23 gives 31.0723.
        first = std::min(first, last);
    }
    return word + first * 0.01 + last * 0.0001;
}

int KxLeicaWordCode::CheckPosition(const QString& text, bool gsi16, int& word)
{
    // Blank text counts as valid, and `word` is then left untouched.
    if (text.trimmed().isEmpty())
        return 1;
    std::array<int, 3> n{};
    const int count = KxPositionText::FirstNumbers(text, n);
    word = n[0];
    return count == 3 && kxleicawordcode::ValidRange(n, gsi16) ? 1 : 0;
}

// Returns 1 for a blank or valid condition, 0 when the brackets or the term are not valid, and -1
// when a reference lacks one of its three numbers or has one out of range.
int KxLeicaWordCode::CheckCondition(const QString& text, bool gsi16, int& word)
{
    if (text.trimmed().isEmpty())
        return 1;
    if (!text.contains(u'[') || !text.contains(u']') || text.count(u'[') != text.count(u']'))
        return 0;
    KxLeicaCondition term;
    if (!term.SetTerm(text))
        return 0;
    for (qsizetype open = text.indexOf(u'['); open >= 0; open = text.indexOf(u'[', open + 1)) {
        const qsizetype close = text.indexOf(u']', open);
        if (close < 0)
            return 0;
        std::array<int, 3> n{};
        const int count = KxPositionText::FirstNumbers(text.mid(open + 1, close - open - 1), n);
        // Set before the test, so that on -1 it holds the word index of the rejected reference; on
        // 1 it is that of the last one.
        word = n[0];
        if (count < 3 || n[0] < 1 || n[0] > 99 || !kxleicawordcode::ValidRange(n, gsi16))
            return -1;
    }
    return 1;
}
