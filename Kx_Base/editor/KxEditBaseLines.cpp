// The line operations of the text buffer: padding and cutting lines, appending line ends, overwriting
// blanks, breaking lines, removing the marked lines and inserting a file. Each collects its places first,
// then applies them in one pass over the text (KxEditBase::ApplyReplaceList) and records them as one undo
// step, so that undo and redo replay the same list.

#include "editor/KxEditBase.h"

#include "editor/KxEditUndo.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace KxEditBaseLinesNs
{
/// Adds the place [at, at + length) with its present characters; the replacement is the caller's.
void AddPlace(KxEditBase& buffer, KxEditReplaceList& list, std::int64_t at, std::int64_t length)
{
    list.positions.push_back(at);
    list.lengths.push_back(length);
    // The former characters of all places lie end to end in one string, so place i begins at the
    // sum of the lengths before it. TracedLines walks the string by that rule, which is why
    // position, length and text must be added together.
    const size_t formerAt = list.former.size();
    list.former.resize(formerAt + static_cast<size_t>(length));
    buffer.GetText(at, list.former.data() + formerAt, length);
}

/// Adds the place with a replacement of its own.
void AddPlace(KxEditBase& buffer, KxEditReplaceList& list, std::int64_t at, std::int64_t length,
              std::u16string_view replacement)
{
    AddPlace(buffer, list, at, length);
    // The replacements are joined too, and replacementEnds holds the running end of each: "ab"
    // followed by "c" gives the ends 2 and 3. Operations that use the same replacement everywhere
    // set list.replacement once and leave replacementEnds empty.
    list.replacement += replacement;
    list.replacementEnds.push_back(static_cast<std::int64_t>(list.replacement.size()));
}

/// Progress every 4096 lines; false when the user stopped.
bool LineProgress(KxFeedback* progress, std::int64_t done, std::int64_t total)
{
    // The mask lets through 0, 4096, 8192 and so on; between them, and without a progress object,
    // the answer is to carry on.
    if (!progress || (done & 0xFFF) != 0 || total <= 0) return true;
    return progress->Progress(100.0 * static_cast<double>(done) / static_cast<double>(total));
}
} // namespace KxEditBaseLinesNs

// Takes over the list, which must hold at least one place because its first position is read
// below. Returns false if applying fails, with nothing recorded for undo and applied left unset.
bool KxEditBase::CommitReplaceList(std::unique_ptr<KxEditReplaceList> list, unsigned kind, int withUndo,
                                   KxFeedback* progress, std::int64_t* applied)
{
    if (ApplyReplaceList(*list, 1, progress) < 0) return false;
    if (applied) *applied = static_cast<std::int64_t>(list->positions.size());
    KxEditUndo* undo = withUndo ? GetUndo() : nullptr;
    if (!undo) {
        m_Modified = 1;
        return true;
    }
    // The lines are looked up in the changed text, so this has to follow ApplyReplaceList. It also
    // has to come before the list is released to the undo object, as does reading the first
    // position.
    const std::vector<std::int64_t> traced = m_TraceEdit ? TracedLines(*list) : std::vector<std::int64_t>();
    const auto first = static_cast<std::uint64_t>(list->positions.front());
    // The group counts one step for the list itself and one for each traced line: three traced
    // lines make a group of four.
    if (!traced.empty()) undo->StartGroup(static_cast<std::int64_t>(traced.size()) + 1, 0);
    // Ownership passes to the undo object here, and the local pointer is null afterwards.
    undo->SaveReplaceAll(list.release(), kind);
    SaveTrace(first, traced);
    return true;
}

std::vector<std::int64_t> KxEditBase::TracedLines(const KxEditReplaceList& list)
{
    // Each place where it stands now, and the lines its replacement brings beyond those the place held; a line
    // marked already (before the edit, its mark has moved with it) is left out, so that undo leaves it marked.
    std::vector<std::int64_t> lines;
    // Counting only the first character of the line end counts a line end of two characters once.
    const char16_t separator = m_EolText[0];
    // The positions refer to the text before the edit; shift adds what the earlier places have
    // grown or shrunk by. With two insertions of 2 characters at 10 and 20, the second is looked
    // up at 22. This works only if the places are in ascending order.
    std::int64_t shift = 0;
    std::int64_t formerAt = 0;
    for (size_t i = 0; i < list.positions.size(); ++i) {
        const std::u16string_view replacement = list.Replacement(i);
        const std::int64_t line = LineFromIndex(list.positions[i] + shift);
        const auto former = std::u16string_view(list.former).substr(static_cast<size_t>(formerAt),
                                                                    static_cast<size_t>(list.lengths[i]));
        // A replacement with three line ends over text that held one gives 2 extra lines, so the
        // line of the place and the two after it are candidates. Where line ends are removed the
        // result is held at 0, and only the line of the place remains.
        const auto extra = std::max<std::int64_t>(
            0, std::count(replacement.begin(), replacement.end(), separator) -
                   std::count(former.begin(), former.end(), separator));
        // Comparing with the last entry keeps the result ascending and free of duplicates when
        // several places fall on the same line.
        for (std::int64_t k = line; k <= line + extra; ++k)
            if (!m_Marks.GetLineMark(k) && (lines.empty() || lines.back() < k)) lines.push_back(k);
        shift += static_cast<std::int64_t>(replacement.size()) - list.lengths[i];
        formerAt += list.lengths[i];
    }
    return lines;
}

// Tells whether a line belongs to the scope and gives its columns as a half-open range, begin
// included and end not. For a line outside the document, begin and end are not written, so callers
// must test the result first.
bool KxEditBase::ScopeColumns(int mode, std::int64_t line, std::int64_t firstLine, std::int64_t firstColumn,
                              std::int64_t lastLine, std::int64_t lastColumn, std::int64_t* begin, std::int64_t* end)
{
    if (line < 0 || line > m_LinesInDoc) return false;
    const std::int64_t length = Line(line).length;
    *begin = 0;
    *end = length;
    // The whole-text scope returns before the test for an empty range, so an empty line counts as
    // inside it, with begin and end both 0.
    if (mode == kScopeAll) return true;
    if (line < firstLine || line > lastLine) return false;
    if ((mode == kScopeMarked || mode == kScopeMarkedBlock) && !m_Marks.GetLineMark(line)) return false;
    if (mode == kScopeBlock || mode == kScopeMarkedBlock) {
        *begin = std::max<std::int64_t>(0, firstColumn);
        *end = std::min(length, lastColumn);
    } else if (mode == kScopeStream) {
        if (line == firstLine) *begin = std::max<std::int64_t>(0, firstColumn);
        if (line == lastLine) *end = std::min(length, lastColumn);
    }
    // A line too short to reach the first column drops out here: length 4 with first column 6
    // gives 6 < 4.
    return *begin < *end;
}

// Lets callers outside this namespace build a list for ReplacePlaces. Places should be added from
// the front of the text to its end, since TracedLines carries its shift from one to the next.
void KxEditBase::AddReplacePlace(KxEditReplaceList& list, std::int64_t at, std::int64_t length,
                                 std::u16string_view replacement)
{
    KxEditBaseLinesNs::AddPlace(*this, list, at, length, replacement);
}

int KxEditBase::ReplacePlaces(std::unique_ptr<KxEditReplaceList> list, int withUndo)
{
    // No list or an empty one counts as success, and keeps CommitReplaceList from reading the
    // first position of an empty list.
    if (!list || list->positions.empty()) return 1;
    return CommitReplaceList(std::move(list), KxEditUndo::kReplaceAll, withUndo, nullptr) ? 1 : 0;
}

// Returns the number of lines padded, 0 if all were long enough, or -1 if the user stopped or
// applying failed. A stop during collection leaves the text as it was.
std::int64_t KxEditBase::InflateLines(std::int64_t first, std::int64_t count, std::int64_t width, int withUndo,
                                      KxFeedback* progress)
{
    auto list = std::make_unique<KxEditReplaceList>();
    const std::int64_t last = std::min(first + count - 1, m_LinesInDoc);
    for (std::int64_t line = std::max<std::int64_t>(0, first); line <= last; ++line) {
        if (!KxEditBaseLinesNs::LineProgress(progress, line - first, count)) return -1;
        const LineInfo info = Line(line);
        if (info.length >= width) continue;
        // A place of length 0 is a pure insertion, set before the line end: a line of 7 characters
        // with width 10 gets 3 blanks.
        KxEditBaseLinesNs::AddPlace(*this, *list, info.start + info.length, 0,
                                    std::u16string(static_cast<size_t>(width - info.length), u' '));
    }
    // The count has to be taken before the list is moved away.
    const auto padded = static_cast<std::int64_t>(list->positions.size());
    if (padded == 0) return 0;
    return CommitReplaceList(std::move(list), KxEditUndo::kPadLines, withUndo, progress) ? padded : -1;
}

// Unlike InflateLines, a stop while collecting returns 0 after NothingDone; -1 means that applying
// the list failed.
std::int64_t KxEditBase::ReduceLines(std::int64_t first, std::int64_t count, int withUndo, KxFeedback* progress)
{
    auto list = std::make_unique<KxEditReplaceList>();
    const std::int64_t last = std::min(first + count - 1, m_LinesInDoc);
    for (std::int64_t line = std::max<std::int64_t>(0, first); line <= last; ++line) {
        if (!KxEditBaseLinesNs::LineProgress(progress, line - first, count)) {
            NothingDone(progress);
            return 0;
        }
        const LineInfo info = Line(line);
        const std::int64_t reduced = ReducedLineLength(line);
        // No replacement is set, so the characters are simply deleted. A line of 12 characters
        // that reduces to 9 gives a place of length 3 at column 9.
        if (reduced < info.length) KxEditBaseLinesNs::AddPlace(*this, *list, info.start + reduced, info.length - reduced);
    }
    const auto cut = static_cast<std::int64_t>(list->positions.size());
    if (cut == 0) {
        NothingDone(progress);
        return 0;
    }
    return CommitReplaceList(std::move(list), KxEditUndo::kCutLines, withUndo, progress) ? cut : -1;
}

int KxEditBase::AppendLines(std::int64_t count, int withUndo)
{
    if (count <= 0) return 0;
    std::u16string text;
    for (std::int64_t k = 0; k < count; ++k)
        text.append(m_EolText, m_EolLen);
    const std::int64_t last = m_LinesInDoc;
    const std::int64_t column = LineLength(last, 0);
    // Start and end of the range are the same, so nothing is replaced and the line ends go in
    // after the last line's text.
    return SelReplace(last, column, last, column, text.data(), static_cast<std::int64_t>(text.size()), withUndo);
}

// A negative character asks for each blank to be filled from the lines above; otherwise that
// character overwrites the blanks. Returns 0 only if applying fails, and 1 also when nothing had
// to change.
int KxEditBase::BlankOver(int mode, std::int64_t firstLine, std::int64_t firstColumn, std::int64_t lastLine,
                          std::int64_t lastColumn, int character, int withUndo, KxFeedback* progress)
{
    auto list = std::make_unique<KxEditReplaceList>();
    const bool fromAbove = character < 0;
    if (!fromAbove) list->replacement.assign(1, static_cast<char16_t>(character));
    const std::int64_t from = mode == kScopeAll ? 0 : std::max<std::int64_t>(0, firstLine);
    const std::int64_t to = mode == kScopeAll ? m_LinesInDoc : std::min(lastLine, m_LinesInDoc);
    // Filling from above keeps, per column, the last character above 32 met inside the scope.
    std::u16string above;
    bool blanks = false;
    for (std::int64_t line = from; line <= to; ++line) {
        std::int64_t begin = 0;
        std::int64_t end = 0;
        if (!ScopeColumns(mode, line, firstLine, firstColumn, lastLine, lastColumn, &begin, &end)) continue;
        const std::int64_t start = LineStart(line);
        // New columns start as a blank, which stands for "nothing met yet" and is tested before a
        // place is added.
        if (fromAbove && static_cast<std::int64_t>(above.size()) < end) above.resize(static_cast<size_t>(end), u' ');
        for (std::int64_t column = begin; column < end; ++column) {
            const char16_t c = CharAt(start + column);
            if (c > 32 && fromAbove) above[static_cast<size_t>(column)] = c;
            // Only real blanks are overwritten. Tabs and other control characters are neither
            // changed nor remembered in above.
            if (c != u' ') continue;
            blanks = true;
            if (!fromAbove) {
                KxEditBaseLinesNs::AddPlace(*this, *list, start + column, 1);
                continue;
            }
            const char16_t fill = above[static_cast<size_t>(column)];
            // Under "A B", a line of three blanks becomes "A B": columns 0 and 2 are filled, and
            // column 1 adds no place because nothing stands above it.
            if (fill != u' ') KxEditBaseLinesNs::AddPlace(*this, *list, start + column, 1, std::u16string_view(&fill, 1));
        }
    }
    // Blanks with nothing above them leave the list empty too, but NothingDone is called only when
    // the scope held no blank at all.
    if (!blanks) NothingDone(progress);
    if (list->positions.empty()) return 1;
    return CommitReplaceList(std::move(list), fromAbove ? KxEditUndo::kBlankUpper : KxEditUndo::kBlankOver, withUndo,
                             progress)
               ? 1
               : 0;
}

// A positive width breaks lines by length and ignores the character. Otherwise the character
// decides: for "a;b" and ';', width 0 puts the line end in place of the semicolon, -1 before it
// and -2 after it.
int KxEditBase::CharToEol(int mode, std::int64_t firstLine, std::int64_t firstColumn, std::int64_t lastLine,
                          std::int64_t lastColumn, int character, std::int64_t width, int wordWrap, int withUndo,
                          KxFeedback* progress)
{
    auto list = std::make_unique<KxEditReplaceList>();
    list->replacement.assign(m_EolText, m_EolLen);
    const std::int64_t from = mode == kScopeAll ? 0 : std::max<std::int64_t>(0, firstLine);
    const std::int64_t to = mode == kScopeAll ? m_LinesInDoc : std::min(lastLine, m_LinesInDoc);
    for (std::int64_t line = from; line <= to; ++line) {
        std::int64_t begin = 0;
        std::int64_t end = 0;
        if (!ScopeColumns(mode, line, firstLine, firstColumn, lastLine, lastColumn, &begin, &end)) continue;
        const LineInfo info = Line(line);
        if (width > 0 && !wordWrap) {
            // Breaking by length works on the whole line, whatever columns the scope gave. With
            // width 10, a line of 25 is broken at 10 and 20, a line of 20 only at 10, so no empty
            // line arises at the end.
            for (std::int64_t at = width; at < info.length; at += width)
                KxEditBaseLinesNs::AddPlace(*this, *list, info.start + at, 0);
        } else if (width > 0) {
            // With width 5, "aaa bbb ccc" is cut at 4 and 8, after the blanks, which stay at the
            // end of their parts. A part without a blank is cut at the full width. The cut always
            // lies beyond part, so the loop moves on each time.
            for (std::int64_t part = 0; info.length - part > width;) {
                std::int64_t cut = part + width;
                for (std::int64_t column = part + width - 1; column >= part; --column)
                    if (CharAt(info.start + column) == u' ') {
                        cut = column + 1;
                        break;
                    }
                KxEditBaseLinesNs::AddPlace(*this, *list, info.start + cut, 0);
                part = cut;
            }
        } else {
            for (std::int64_t column = begin; column < end; ++column) {
                if (CharAt(info.start + column) != static_cast<char16_t>(character)) continue;
                // A character already at the start (or end) of its line needs no line end before (after) it.
                if ((width == -1 && column == 0) || (width == -2 && column == info.length - 1)) continue;
                const std::int64_t at = info.start + column + (width == -2 ? 1 : 0);
                KxEditBaseLinesNs::AddPlace(*this, *list, at, width == 0 ? 1 : 0);
            }
        }
    }
    if (list->positions.empty()) {
        NothingDone(progress);
        return 1;
    }
    return CommitReplaceList(std::move(list), KxEditUndo::kCharToLineEnds, withUndo, progress) ? 1 : 0;
}

int KxEditBase::RemoveMarkedLines(int withUndo, KxFeedback* progress)
{
    auto list = std::make_unique<KxEditReplaceList>();
    for (std::int64_t line = m_Marks.GetNextLineMark(-1); line >= 0 && line <= m_LinesInDoc;) {
        const LineInfo info = Line(line);
        // An empty line without a line end has nothing to remove and would only add a place of
        // length 0.
        if (info.length + info.eolLength > 0)
            KxEditBaseLinesNs::AddPlace(*this, *list, info.start, info.length + info.eolLength);
        const std::int64_t next = m_Marks.GetNextLineMark(line);
        // The search must move forward; a result at or before the present line, including a
        // negative one, ends the loop.
        if (next <= line) break;
        line = next;
    }
    if (list->positions.empty()) {
        NothingDone(progress);
        return 1;
    }
    return CommitReplaceList(std::move(list), KxEditUndo::kReplaceAll, withUndo, progress) ? 1 : 0;
}

// Reads the file into a buffer of its own and inserts its text as one replacement. Returns the
// number of characters this text grew by, 0 if nothing is left to insert, or -1 on failure.
std::int64_t KxEditBase::MergeFile(std::int64_t line, std::int64_t column, const QString& path,
                                   std::int64_t expectedChars, std::int64_t dropChars, int withUndo)
{
    KxEditBase file;
    file.SetFeedback(m_pFeedback);
    file.SetNotifyUser(0);
    file.SetEncoding(GetFileEncoding(path), 0);
    // A character count other than the caller's ends the merge before this text is touched.
    if (file.ReadFile(path, 0, 0, 100) < 0 || file.CharsInDoc() != expectedChars) return -1;
    file.SetEncoding(m_Encoding, 0);
    // The dropped characters come off the end: 100 characters with dropChars 2 leave the first 98.
    // The clamp covers a dropChars larger than the file. The count is read after SetEncoding, so
    // it belongs to the text that is copied.
    const std::int64_t n = std::clamp<std::int64_t>(file.CharsInDoc() - dropChars, 0, file.CharsInDoc());
    if (n == 0) return 0;
    std::u16string text(static_cast<size_t>(n), u'\0');
    file.GetText(0, text.data(), n);
    line = std::clamp<std::int64_t>(line, 0, m_LinesInDoc);
    const std::int64_t at = LineStart(line) + std::clamp<std::int64_t>(column, 0, LineLength(line, 1));
    const std::int64_t before = m_CharsInDoc;
    if (!ReplaceRange(at, at, text.data(), n, withUndo)) return -1;
    if (!withUndo) m_Modified = 1;
    return m_CharsInDoc - before;
}

// Returns one field per area, in order, also for areas that lie outside the text. Columns first
// and last count from 1 and are both included; absolute is a line counted from 1, or 0 or less to
// use line plus the offset.
QStringList KxEditBase::FillTextNumberAreas(const std::int64_t* first, const std::int64_t* last,
                                            const std::int64_t* offsets, const std::int64_t* absolute,
                                            std::int64_t count, std::int64_t line, std::int64_t extraLines)
{
    QStringList fields;
    fields.reserve(static_cast<qsizetype>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        // Columns 3 to 7 give a width of 5. A last column of 0 gives width 0 and means "to the end
        // of the line", so that field takes the length of the text found and is not padded.
        const std::int64_t width = std::max<std::int64_t>(0, last[i] - first[i] + 1);
        QString field(static_cast<qsizetype>(width), u' ');
        const std::int64_t areaLine = absolute[i] > 0 ? absolute[i] - 1 : line + offsets[i];
        if (first[i] > 0 && areaLine >= 0 && areaLine < LinesInDoc() + extraLines) {
            const std::int64_t full = LineLength(areaLine, 1);
            if (first[i] - 1 < full) {
                const std::int64_t end = last[i] > 0 ? std::min(last[i], full) : full;
                const std::int64_t n = end - (first[i] - 1);
                std::u16string text(static_cast<size_t>(n), u'\0');
                GetText(LineStart(areaLine) + first[i] - 1, text.data(), n);
                field = QString::fromStdU16String(text);
                // Fields with a fixed width keep it on short lines: columns 3 to 7 of a line of 5
                // characters yield 3 characters and 2 blanks.
                if (field.size() < width) field += QString(static_cast<qsizetype>(width - field.size()), u' ');
            }
        }
        fields.append(field);
    }
    return fields;
}
