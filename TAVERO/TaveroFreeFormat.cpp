/*
 * Rearranges delimited text into columns in two passes over the same lines. DetermineWidths first
 * splits each line with Elements and settles one set of widths for the whole range, then
 * ExecuteFreeFormatEvent rebuilds each line with ArrangeLine and replaces it in the buffer within
 * one undo group. CheckWidths only measures and asks, without changing the text; the execution
 * does not call it, so a caller that wants the questions has to run it beforehand with the same
 * settings.
 */
#include "TaveroFreeFormat.h"

#include "KxFreeFormatEvent.h"
#include "TaveroCaseTools.h"
#include "editor/KxEditBase.h"
#include "editor/ui/KxEditView.h"
#include "utilities/KxFeedback.h"

#include <QRegularExpression>
#include <algorithm>

namespace TaveroFreeFormatParts
{
/// The numbers of a widths or limits text, split at "," and ";" up to the first empty part.
std::vector<std::int64_t> NumbersOf(const QString& text)
{
    // Reading stops at an empty part, so "8,,5" gives only 8. To leave a column to its measured
    // width it needs a 0; text that is no number also reads as 0, so "8,x,5" gives 8, 0, 5.
    std::vector<std::int64_t> numbers;
    for (const QString& part : text.split(QRegularExpression(QStringLiteral("[,;]")))) {
        if (part.trimmed().isEmpty()) break;
        numbers.push_back(part.trimmed().toLongLong());
    }
    return numbers;
}

/// Given widths replace the measured ones; an entry of 0 or less keeps the measured width of its column.
std::vector<std::int64_t> Replaced(const std::vector<std::int64_t>& measured, const std::vector<std::int64_t>& given)
{
    // The result has as many columns as were given, not as many as were measured: measured 5, 7, 3
    // with given 8, 0 yields 8, 7, and the third column is dropped. An entry without a measured
    // column to fall back on becomes 0.
    std::vector<std::int64_t> widths(given.size(), 0);
    for (size_t i = 0; i < given.size(); ++i)
        widths[i] = given[i] > 0 ? given[i] : (i < measured.size() ? measured[i] : 0);
    return widths;
}
} // namespace TaveroFreeFormatParts
using namespace TaveroFreeFormatParts;

std::vector<TaveroFreeFormat::Element> TaveroFreeFormat::Elements(const std::u16string& line, const QString& delimiters,
                                                                  int each)
{
    const auto isDelimiter = [&delimiters](char16_t c) { return delimiters.contains(QChar(c)); };
    std::vector<Element> elements;
    const std::int64_t n = std::int64_t(line.size());
    // With ";" as delimiter, "a;;b" gives {0,1}, {2,0}, {3,1} here and only {0,1}, {3,1} in the
    // other mode. A line of n delimiters has n + 1 fields here, so even an empty line has one.
    if (each) {
        std::int64_t start = 0;
        for (std::int64_t i = 0; i < n; ++i)
            if (isDelimiter(line[size_t(i)])) {
                elements.push_back({start, i - start});
                start = i + 1;
            }
        // After a trailing delimiter start equals n, which adds an empty last field.
        elements.push_back({start, n - start});
        return elements;
    }
    for (std::int64_t i = 0; i < n;) {
        while (i < n && isDelimiter(line[size_t(i)]))
            ++i;
        const std::int64_t start = i;
        while (i < n && !isDelimiter(line[size_t(i)]))
            ++i;
        if (i > start) elements.push_back({start, i - start});
    }
    return elements;
}

std::vector<std::int64_t> TaveroFreeFormat::DetermineWidths(KxEditBase& base, std::int64_t first, std::int64_t last,
                                                            bool markedOnly, const QString& delimiters, int each,
                                                            int widthMode, const QString& widths,
                                                            std::int64_t fillLength, std::int64_t* longest)
{
    std::vector<std::int64_t> measured;
    *longest = 0;
    for (std::int64_t line = first; line <= last; ++line) {
        // Empty lines are left out because with each set they would count as one empty field;
        // longest therefore stays 0 exactly when the range holds no text to arrange.
        if (!TaveroCaseTools::InScope(base, line, markedOnly) || base.LineLength(line, 0) == 0) continue;
        const std::u16string text = TaveroCaseTools::LineText(base, line);
        *longest = std::max(*longest, std::int64_t(text.size()));
        const std::vector<Element> elements = Elements(text, delimiters, each);
        if (elements.size() > measured.size()) measured.resize(elements.size(), 0);
        for (size_t j = 0; j < elements.size(); ++j)
            measured[j] = std::max(measured[j], elements[j].length);
    }
    // An equal width still needs the measuring above, which supplies the number of columns.
    if (widthMode >= 1) return std::vector<std::int64_t>(measured.size(), widthMode);
    if (widthMode == -1) return Replaced(measured, NumbersOf(widths));
    if (widthMode == -2) {
        // The limits are right edges in the finished line, so a width is the distance to the
        // previous limit less the fill text between the columns. Limits 10, 20, 35 with a fill of
        // one character give widths 10, 9, 14.
        std::vector<std::int64_t> limits = NumbersOf(widths);
        // Runs from the end so that limits[i - 1] is still a limit and not yet a width when it is
        // subtracted.
        for (size_t i = limits.size(); i-- > 1;)
            limits[i] -= limits[i - 1] + fillLength;
        return Replaced(measured, limits);
    }
    return measured;
}

bool TaveroFreeFormat::CheckWidths(KxEditBase& base, std::int64_t first, std::int64_t last, bool markedOnly,
                                   const QString& delimiters, int each, int widthMode, const QString& widths,
                                   std::int64_t fillLength, KxFeedback& feedback)
{
    const QString module = QStringLiteral("FreeDlg");
    std::int64_t longest = 0;
    // Mode 0 returns the plain measured widths, against which the wanted ones are compared below.
    const std::vector<std::int64_t> measured =
        DetermineWidths(base, first, last, markedOnly, delimiters, each, 0, QString(), fillLength, &longest);
    const std::int64_t n = std::int64_t(measured.size());
    if (widthMode >= 1) {
        const std::int64_t widest = measured.empty() ? 0 : *std::max_element(measured.begin(), measured.end());
        // The question is reached only when the equal width would cut an element; the first button
        // answers 1 and lets the run go on.
        return widthMode >= widest ||
               feedback.Ask(module, 0, 1075, 0,
                            QStringLiteral("The widest column has a width of %Id. Do you want to keep the new width "
                                           "of %Id anyway?|&Yes|&Cancel"),
                            widest, std::int64_t(widthMode)) == 1;
    }
    if (widthMode == 0) return true;
    std::vector<std::int64_t> given = NumbersOf(widths);
    // The order has to be checked while the entries are still limits; afterwards they are turned
    // into widths in the same way as in DetermineWidths, so both judge the same numbers.
    if (widthMode == -2) {
        for (size_t i = 1; i < given.size(); ++i)
            if (given[i] <= given[i - 1]) {
                feedback.Ask(module, 0, 1090, 0,
                             QStringLiteral("The upper limit values are either invalid or do not follow an ascending "
                                            "order."));
                return false;
            }
        for (size_t i = given.size(); i-- > 1;) given[i] -= given[i - 1] + fillLength;
    }
    // lastValid is the 1-based place of the last positive entry, and entries of 0 or less are not
    // compared. Given 4, 0, 6 against measured 5, 2, 6, 3, tooSmall is 1 (4 < 5) and lastValid is
    // 3, so after a Yes to the first question the lost fourth column is asked about too.
    std::int64_t tooSmall = 0, lastValid = 0;
    for (size_t i = 0; i < given.size(); ++i) {
        if (given[i] <= 0) continue;
        lastValid = std::int64_t(i) + 1;
        if (std::int64_t(i) < n && given[i] < measured[i]) ++tooSmall;
    }
    if (tooSmall > 0 &&
        feedback.Ask(module, 0, 1075, 0,
                     QStringLiteral("The specified column widths are insufficient in %Id columns for accommodating "
                                    "the text elements completely. Is this your intention?|&Yes|&No"),
                     tooSmall) != 1)
        return false;
    if (lastValid < n)
        return feedback.Ask(module, 0, 1075, 0,
                            QStringLiteral("There were %Id columns detected in the text but only %Id columns are "
                                           "specified in the entry field. The remaining columns will thus be lost. "
                                           "Is this your intention?|&Yes|&No"),
                            n, lastValid) == 1;
    if (lastValid > n)
        return feedback.Ask(module, 0, 1075, 0,
                            QStringLiteral("There were %Id columns detected in the text but only %Id columns are "
                                           "specified in the entry field. The redundant columns have been "
                                           "removed.|&OK|&Cancel"),
                            n, lastValid) == 1;
    return true;
}

std::u16string TaveroFreeFormat::ArrangeLine(const std::u16string& line, const std::vector<std::int64_t>& widths,
                                             const QString& delimiters, int each, int left, const QString& fill)
{
    const std::vector<Element> elements = Elements(line, delimiters, each);
    const std::u16string fillText = fill.toStdU16String();
    std::u16string out;
    std::int64_t edge = 0;
    // Ends at the shorter of the two lists: elements beyond the widths are dropped, and a line
    // with fewer elements gets no padding for the columns it lacks.
    for (size_t j = 0; j < elements.size() && j < widths.size(); ++j) {
        const std::int64_t w = widths[j];
        // n never exceeds w, and DetermineWidths returns no negative widths, so the padding count
        // w - n cannot wrap around when cast to size_t.
        const std::int64_t n = std::min(w, elements[j].length);
        // An empty last field starts at line.size(), which substr still accepts and answers with
        // an empty string.
        const std::u16string part = line.substr(size_t(elements[j].start), size_t(n));
        // With widths 4, 3 and the fill "|", "ab;cdef" becomes "ab  |cde" left-aligned and "
        // ab|cde" right-aligned.
        std::u16string column =
            left ? part + std::u16string(size_t(w - n), u' ') : std::u16string(size_t(w - n), u' ') + part;
        if (j > 0) out += fillText;
        out += column;
        edge = std::int64_t(out.size());
    }
    out.resize(size_t(edge));
    return out;
}

int TaveroFreeFormat::ExecuteFreeFormatEvent(KxEditView& view, const KxFreeFormatEvent& event, KxFeedback* progress)
{
    KxEditBase* base = view.GetBase();
    if (!base) return 0;
    if (base->GetReadOnly()) {
        view.WarningBeep();
        return 1;
    }
    const unsigned scope = TaveroCaseTools::ScopeOf(event.GetRange());
    std::int64_t first = 0, last = 0;
    const std::int64_t count = view.GetExecuteCount(scope, &first, &last, 1);
    if (count < 1 || !view.CheckSelection(scope)) return 1;
    const bool markedOnly = scope == 16;
    std::int64_t longest = 0;
    // Settled once before any line is changed, since replaced lines would measure differently; the
    // shared widths are what line the columns up.
    const std::vector<std::int64_t> widths =
        DetermineWidths(*base, first, last, markedOnly, event.GetDelimiters(), event.GetEach(), event.GetWidthMode(),
                        event.GetWidths(), event.GetFill().size(), &longest);
    // Leaves before the undo group is opened, so a range of empty lines adds nothing to undo.
    if (longest == 0) return 1;
    if (!base->StartUndoGroup(count)) return 0;
    std::int64_t state[5];
    view.RememberState(state, 1);
    int result = 1;
    std::int64_t done = 0;
    for (std::int64_t line = first; line <= last; ++line) {
        if (!TaveroCaseTools::InScope(*base, line, markedOnly)) continue;
        // Counts empty lines in scope too, so the progress moves on even where nothing is
        // replaced.
        ++done;
        const std::int64_t length = base->LineLength(line, 0);
        // An empty line stays empty; with each set, ArrangeLine would turn it into a column of
        // spaces.
        if (length > 0) {
            const std::u16string arranged =
                ArrangeLine(TaveroCaseTools::LineText(*base, line), widths, event.GetDelimiters(), event.GetEach(),
                            event.GetLeft(), event.GetFill());
            base->SelReplace(line, 0, line, length, arranged.data(), std::int64_t(arranged.size()), 1);
        }
        // Stopping only leaves the loop: the group is still closed and the view state restored,
        // and the lines already arranged stay so as one undo step.
        if (progress && !progress->Progress(double(done) * 100.0 / double(count))) {
            result = 0;
            break;
        }
    }
    base->CloseUndoGroup();
    view.RestoreState(state);
    return result;
}
