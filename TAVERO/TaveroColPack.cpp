/*
 * Reads a column list such as "1-5,10-20" into pairs and rebuilds lines from those columns.
 * CheckColumnList judges the list as typed and puts its questions through the feedback, while
 * ExecuteColPackEvent parses the event's list again without any message. It then reads each line
 * in scope, lets PackLine build the new text and writes it back, all inside one undo group.
 */
#include "TaveroColPack.h"

#include "KxColPackEvent.h"
#include "TaveroCaseTools.h"
#include "editor/KxEditBase.h"
#include "editor/ui/KxEditView.h"
#include "utilities/KxFeedback.h"

#include <QRegularExpression>
#include <algorithm>

namespace TaveroColPackParts
{
bool IsBlank(char16_t c)
{
    return c == u' ';
}

} // namespace TaveroColPackParts
using namespace TaveroColPackParts;

// Columns count from 1 and both ends belong to the pair. "7" and "7-" leave the second number 0
// and become 7-7; "9-4" and text that is no number are dropped silently. An empty entry ends the
// list, so "1-5,,8" yields just 1-5.
std::vector<TaveroColPack::Pair> TaveroColPack::ParseColumnList(const QString& text)
{
    std::vector<Pair> pairs;
    for (const QString& entry : text.split(QRegularExpression(QStringLiteral("[,;]")))) {
        if (entry.trimmed().isEmpty()) break;
        const std::int64_t from = entry.section(QLatin1Char('-'), 0, 0).trimmed().toLongLong();
        std::int64_t to = entry.section(QLatin1Char('-'), 1, 1).trimmed().toLongLong();
        if (to == 0) to = from;
        if (from >= 1 && to >= from) pairs.emplace_back(from, to);
    }
    return pairs;
}

bool TaveroColPack::CheckColumnList(const QString& text, std::int64_t maxLength, KxFeedback& feedback,
                                    std::vector<Pair>* pairs)
{
    const QString module = QStringLiteral("ColPack");
    pairs->clear();
    for (const QString& entry : text.split(QRegularExpression(QStringLiteral("[,;]")))) {
        if (entry.trimmed().isEmpty()) break;
        // Each entry is parsed alone because the parser drops bad ones without a word; an empty
        // result here shows which entry failed.
        const std::vector<Pair> one = ParseColumnList(entry);
        if (one.empty()) {
            feedback.Ask(module, 0, 1090, 0,
                         QStringLiteral("In all 'From-To' entries the 'From' values must be greater than or equal to "
                                        "1, and the 'To' values must be greater than or equal the respective 'From' "
                                        "values. Please correct the entry."));
            return false;
        }
        const Pair pair = one.front();
        const bool overlaps = std::any_of(pairs->begin(), pairs->end(), [&pair](const Pair& before) {
            // Shared end columns count as an overlap: for 1-5 and 5-8 the larger start is 5 and
            // the smaller end is 5.
            return std::max(before.first, pair.first) <= std::min(before.second, pair.second);
        });
        if (overlaps) {
            feedback.Ask(module, 0, 1090, 0,
                         QStringLiteral("The column range '%s' overlaps with another, previously "
                                        "given, column. Please correct the entry."),
                         entry.trimmed());
            return false;
        }
        pairs->push_back(pair);
    }
    for (size_t i = 1; i < pairs->size(); ++i)
        if ((*pairs)[i].first < (*pairs)[i - 1].first) {
            if (feedback.Ask(module, 0, 1075, 0,
                             QStringLiteral("The column sequence in the resulting text lines is different from the "
                                            "original sequence. Is this your intention?|&Yes|&No")) != 1)
                return false;
            // One descending step is enough, so a list with several asks the user only once.
            break;
        }
    std::int64_t smallest = 0, largest = 0;
    for (const Pair& pair : *pairs) {
        // Zero stands for "none yet", which works because valid columns start at 1.
        smallest = smallest == 0 ? pair.first : std::min(smallest, pair.first);
        largest = std::max(largest, pair.second);
    }
    // An empty list leaves both bounds at 0 and always reaches the question below.
    if (!pairs->empty() && smallest <= 1 && largest >= maxLength) return true;
    return feedback.Ask(module, 0, 1075, 0,
                        QStringLiteral("The specified columns do not accommodate the entire line lengths (maximum 1 "
                                       "to %Id). Text parts in the original lines that are not covered by the "
                                       "specified columns will thus be omitted in the resulting lines. Is this your "
                                       "intention?|&Yes|&No"),
                        maxLength) == 1;
}

std::u16string TaveroColPack::PackLine(const std::u16string& line, const std::vector<Pair>& pairs, int trim,
                                       const QString& separator)
{
    std::u16string out;
    for (size_t i = 0; i < pairs.size(); ++i) {
        // The column starts as blanks in its full width, so a short line is padded: 3-6 of "abcd"
        // gives "cd" and two blanks. The loop stops at the line's end, and c - 1 turns the column
        // into an index.
        std::u16string column(size_t(pairs[i].second - pairs[i].first + 1), u' ');
        for (std::int64_t c = pairs[i].first; c <= pairs[i].second && size_t(c) <= line.size(); ++c)
            column[size_t(c - pairs[i].first)] = line[size_t(c - 1)];
        if (trim) {
            const auto first = std::find_if_not(column.begin(), column.end(), IsBlank);
            const auto last = std::find_if_not(column.rbegin(), column.rend(), IsBlank).base();
            // In a column of blanks only, the forward search ends at the end and the backward one
            // at the beginning; the comparison catches these crossed iterators and yields an empty
            // text. Its separator is still written, so later columns keep their place in the
            // sequence.
            column = first < last ? std::u16string(first, last) : std::u16string();
        }
        out += column;
        if (i + 1 < pairs.size()) out += separator.toStdU16String();
    }
    return out;
}

int TaveroColPack::ExecuteColPackEvent(KxEditView& view, const KxColPackEvent& event, KxFeedback* progress)
{
    KxEditBase* base = view.GetBase();
    if (!base) return 0;
    if (base->GetReadOnly()) {
        view.WarningBeep();
        return 0;
    }
    const unsigned scope = TaveroCaseTools::ScopeOf(event.GetRange());
    std::int64_t first = 0, last = 0;
    const std::int64_t count = view.GetExecuteCount(scope, &first, &last, 1);
    if (count < 1 || !view.CheckSelection(scope)) return 1;
    const bool markedOnly = scope == 16;
    const std::vector<Pair> pairs = ParseColumnList(event.GetColumns());
    std::int64_t longest = 0;
    for (std::int64_t line = first; line <= last; ++line)
        if (TaveroCaseTools::InScope(*base, line, markedOnly)) longest = std::max(longest, base->LineLength(line, 0));
    for (const Pair& pair : pairs)
        longest = std::max(longest, pair.second);
    // The pairs' end columns count too, so this leaves early only when the lines in scope are
    // empty and the list holds no valid pair.
    if (longest < 1) return 1;
    if (!base->StartUndoGroup(count)) return 0;
    std::int64_t state[5];
    view.RememberState(state, 1);
    int result = 1;
    std::int64_t done = 0;
    for (std::int64_t line = first; line <= last; ++line) {
        if (!TaveroCaseTools::InScope(*base, line, markedOnly)) continue;
        const std::u16string packed =
            PackLine(TaveroCaseTools::LineText(*base, line), pairs, event.GetTrim(), event.GetSeparator());
        // The replacement spans the line's text without its line end.
        base->SelReplace(line, 0, line, base->LineLength(line, 0), packed.data(), std::int64_t(packed.size()), 1);
        ++done;
        if (progress && !progress->Progress(double(done) * 100.0 / double(count))) {
            result = 0;
            // Leaving the loop rather than the method keeps the undo group closed properly and the
            // view restored. Lines packed before the stop stay packed.
            break;
        }
    }
    base->CloseUndoGroup();
    view.RestoreState(state);
    return result;
}
