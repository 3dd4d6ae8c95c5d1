// KxEditPageTable: the editor's layout of its text into pages.

#include "editor/KxEditPageTable.h"

#include "editor/KxEditBase.h"
#include "framework/CPrintParams.h"
#include "platform/KxTrace.h"
#include "platform/KxWaitCursor.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

#include <algorithm>

namespace KxEditPageTableNs
{
constexpr unsigned kSelStream = 1;
constexpr unsigned kSelBlock = 2;
constexpr unsigned kMarkedLines = 16;
constexpr char16_t kFormFeed = 12;

// A FirstLine of -1 says that the page has taken no text yet; PageBeginsAt and TakeText both test
// for it.
void ResetPage(tagPAGETABLE& page)
{
    page.Batch = 0;
    page.FirstLine = -1;
    page.FirstChar = -1;
    page.LastLine = -1;
    page.LastChar = -1;
    page.BlockLine = -1;
    page.TopType = 1;
}
} // namespace KxEditPageTableNs

// A stream or block selection is passed on as it stands, and Build limits it to the text. In the
// other kinds the range is the whole text, narrowed to the selected lines when only these are
// wanted.
void KxEditPageTable::PrintedRange(const CPrintParams& params, std::int64_t& first, std::int64_t& last)
{
    using namespace KxEditPageTableNs;
    const unsigned kind = params.GetSelType();
    if (kind == kSelStream || kind == kSelBlock) {
        first = params.GetSelStart();
        last = params.GetSelEnd();
        return;
    }
    first = 0;
    last = m_base.TestLastLine(3) ? m_base.LinesInDoc() : m_base.LinesInDoc() - 1;
    if (params.OnlySelText()) {
        first = std::max(first, params.GetSelStart());
        last = std::min(last, params.GetSelEnd());
    }
}

// Gives the positions as char indexes in the whole text, ascending. With elements of 100 and 50
// chars and the range 120 to 140, the first element is passed over, the second is searched from 20
// to 40, and a hit at 25 is returned as 125.
std::vector<std::int64_t> KxEditPageTable::FormFeeds(std::int64_t from, std::int64_t to) const
{
    std::vector<std::int64_t> found;
    std::int64_t elementStart = 0;
    for (std::int64_t i = 0; i < m_base.ElementCount() && elementStart < to; ++i) {
        const std::int64_t chars = m_base.ElementChars(i);
        const std::int64_t begin = std::max<std::int64_t>(0, from - elementStart);
        const std::int64_t end = std::min(chars, to - elementStart);
        const char16_t* text = m_base.ElementText(i);
        for (const char16_t* at = text + begin; begin < end;) {
            at = std::find(at, text + end, KxEditPageTableNs::kFormFeed);
            if (at == text + end)
                break;
            found.push_back(elementStart + (at - text));
            ++at;
        }
        elementStart += chars;
    }
    return found;
}

std::int64_t KxEditPageTable::LinesOnPage(const CPrintParams& params) const
{
    // The limit depends on the TopType of the current page, so it can change when NextPage moves
    // on.
    return params.m_nLinesPerPage[m_table[m_page].TopType == 0 ? 0 : 1];
}

bool KxEditPageTable::NextPage(CPrintParams& params, KxFeedback& feedback)
{
    // The table has a fixed number of entries. When it is full the user gets a message, and Build
    // gives up with -1.
    if (m_page + 1 >= params.GetPageTableSize()) {
        feedback.Ask(QStringLiteral("EditBase"), 1450, 1090, 1, kxframework::Text(1911));
        return false;
    }
    m_table[m_page].Batch = 1;
    ++m_page;
    return true;
}

// On a page without text, the place where the line's printed part starts counts as the page's
// beginning.
bool KxEditPageTable::PageBeginsAt(std::int64_t line, std::int64_t column, std::int64_t startColumn) const
{
    const tagPAGETABLE& page = m_table[m_page];
    if (page.FirstLine < 0)
        return column == startColumn;
    return page.FirstLine == line && page.FirstChar == column;
}

// The first call on a page fixes its start; later calls only move its end.
void KxEditPageTable::TakeText(std::int64_t line, std::int64_t startColumn, std::int64_t endColumn)
{
    tagPAGETABLE& page = m_table[m_page];
    page.Batch = 1;
    if (page.FirstLine < 0) {
        page.FirstLine = line;
        page.FirstChar = startColumn;
    }
    page.LastLine = line;
    page.LastChar = endColumn;
}

// Goes through the printed lines once, counting them per page, and opens a new page when the count
// exceeds the limit or a form feed asks for it. Returns the number of pages used, 0 without a
// table, or -1 when the table is too small; in that last case m_nPages is not updated.
std::int64_t KxEditPageTable::Build(CPrintParams& params, std::int64_t selStartColumn, std::int64_t selEndColumn,
                                    KxFeedback& feedback)
{
    using namespace KxEditPageTableNs;
    m_table = params.GetPageTable();
    if (!m_table)
        return 0;
    kxw::WaitCursor wait;
    std::for_each(m_table, m_table + params.GetPageTableSize(), ResetPage);
    m_page = 0;

    std::int64_t first = 0;
    std::int64_t last = -1;
    PrintedRange(params, first, last);
    first = std::max<std::int64_t>(first, 0);
    last = std::min(last, m_base.LinesInDoc());
    if (first == 0 && !params.m_bEqualTop)
        m_table[0].TopType = 0;
    const unsigned kind = params.GetSelType();
    const bool selection = kind == kSelStream || kind == kSelBlock;
    const bool markedOnly = kind == kMarkedLines;
    const std::int64_t block = params.m_nBlock;

    const std::vector<std::int64_t> formFeeds =
        first <= last ? FormFeeds(m_base.LineStart(first), m_base.LineStart(last) + m_base.LineLength(last, 0))
                      : std::vector<std::int64_t>();
    // Both the form feeds and the lines ascend, so one iterator moving forward serves the whole
    // loop.
    auto nextFormFeed = formFeeds.begin();
    std::int64_t count = 0;
    for (std::int64_t line = first; line <= last; ++line) {
        // Skipped lines take no room on the page. Their form feeds are passed over at the next
        // marked line, where their column comes out negative.
        if (markedOnly && !m_base.Marks().GetLineMark(line))
            continue;
        // With a limit of 60, the 61st line opens the next page and is counted as its first.
        if (++count > LinesOnPage(params)) {
            if (!NextPage(params, feedback))
                return -1;
            count = 1;
        }
        const std::int64_t lineStart = m_base.LineStart(line);
        const std::int64_t length = m_base.LineLength(line, 0);
        const std::int64_t startColumn = selection && line == first ? selStartColumn : 0;
        const std::int64_t endColumn = selection && line == last ? selEndColumn : length;
        bool hasFormFeed = false;
        for (; nextFormFeed != formFeeds.end() && *nextFormFeed < lineStart + length; ++nextFormFeed) {
            const std::int64_t column = *nextFormFeed - lineStart;
            // Form feeds outside the selected columns of the first or last line break no page.
            if (column < startColumn || column >= endColumn)
                continue;
            hasFormFeed = true;
            // A form feed standing where the current page begins ends no page: it would be left blank.
            if (!PageBeginsAt(line, column, startColumn)) {
                TakeText(line, startColumn, column);
                if (!NextPage(params, feedback))
                    return -1;
            }
            // Restarts the page just behind the form feed. For one at column 5 of a 20-character
            // line, the old page ends at 5 and the new one starts at 6; a second one at column 6
            // opens no further page but moves the start to 7.
            m_table[m_page].FirstLine = -1;
            TakeText(line, column + 1, column + 1);
            count = 1;
        }
        // After a form feed the page already has its start, so startColumn is ignored here and
        // only the end moves to endColumn.
        TakeText(line, startColumn, endColumn);
        if (!hasFormFeed && block > 0 && line > 0 && line % block == 0) {
            tagPAGETABLE& page = m_table[m_page];
            if (page.BlockLine < 0)
                page.BlockLine = count - 1;
            ++count;
        }
    }
    // Batch was set to 1 on each page that took text or was left through NextPage, so an empty
    // range gives 0 pages.
    std::int64_t pages = 0;
    for (std::int64_t i = 0; i < params.GetPageTableSize(); ++i)
        pages += m_table[i].Batch > 0 ? 1 : 0;
    params.m_nPages = static_cast<std::uint32_t>(pages);
    kxw::Trace(QStringLiteral("EditBase.BuildPageTable: MaxPage = %d"), pages);
    return pages;
}
