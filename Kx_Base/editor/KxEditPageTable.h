#pragma once
// KxEditPageTable: lays the text of a buffer out into the page table of its print parameters. The buffer owns one
// (KxEditBase::BuildPageTable hands its work to it).
//
// The printed lines are the whole text (its last line only when it holds a character above 32), the selected line
// range, or the marked lines (unmarked lines take no room); "Nur in mark. Text" narrows the whole text and the marked
// lines to the selected line range. A page takes the lines per page of its layout (the first-page layout only for a
// page starting at line 0 while the headers differ). A form feed ends its page and the next page begins behind it on
// the same line; the form feed itself lies on no page. Every BLOCK-th line (by its number, lines with form feeds not
// counted) takes one more line of room for the blank line that precedes it. A form feed where a page begins (at the
// start of the text, right behind another form feed, or on the line that opens a page) ends no page, so that no
// blank page comes out of it.
//
// Fields of a page record as the editor fills them: FirstLine / FirstChar the line and column of the page's first
// printed character (-1: the page is blank), LastLine / LastChar the line of its last text and the column behind its
// last printed character, BlockLine the 0-based position on the page of the first line that starts a new block
// (-1: none), TopType 0 for the first-page layout, Batch 1 for a page in use.
//
// Linear in the printed lines; the form feeds are found in one pass over the characters of the printed range.
// UI thread only.

#include <cstdint>
#include <vector>

class CPrintParams;
class KxEditBase;
class KxFeedback;
struct tagPAGETABLE;

class KxEditPageTable
{
public:
    explicit KxEditPageTable(KxEditBase& base) : m_base(base) {}

    /// Fills the parameters' page table; selStartColumn / selEndColumn are the window's selection columns on the first
    /// and the last selected line (used when a selection is printed). The pages in use; with a table too small for
    /// the pages, message 1911 and -1 (the pages entered stay, the page count as it was); 0 without a table.
    std::int64_t Build(CPrintParams& params, std::int64_t selStartColumn, std::int64_t selEndColumn,
                       KxFeedback& feedback);

private:
    /// The first and last printed line (last < first: nothing to print).
    void PrintedRange(const CPrintParams& params, std::int64_t& first, std::int64_t& last);
    /// The char indexes of the form feeds in [from, to), ascending.
    std::vector<std::int64_t> FormFeeds(std::int64_t from, std::int64_t to) const;
    /// Closes the current page and opens the next one; false (message 1911) when the table has no room for it.
    bool NextPage(CPrintParams& params, KxFeedback& feedback);
    /// Whether the current page holds no character yet and begins at that column of the line.
    bool PageBeginsAt(std::int64_t line, std::int64_t column, std::int64_t startColumn) const;
    /// The current page takes the line's text from startColumn to endColumn.
    void TakeText(std::int64_t line, std::int64_t startColumn, std::int64_t endColumn);
    /// Text lines on the current page's layout.
    std::int64_t LinesOnPage(const CPrintParams& params) const;

    KxEditBase& m_base;
    tagPAGETABLE* m_table = nullptr;
    std::int64_t m_page = 0;
};
