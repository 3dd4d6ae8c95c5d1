#pragma once
// TaveroColPack: packing the columns of lines: the column list read into (from, to) pairs, one line packed, and
// the execution of a "ColPack" step on a view as one undo group (read-only text: a beep; an empty range or,
// while replaying, a missing selection or missing marked lines: nothing to do).
//
// UI thread only.

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

class KxColPackEvent;
class KxEditView;
class KxFeedback;

class TaveroColPack
{
public:
    using Pair = std::pair<std::int64_t, std::int64_t>;

    /// The pairs of the list in their order, up to the first empty entry; "n" and "n-" stand for n-n; an entry
    /// with from < 1 or to < from is left out.
    static std::vector<Pair> ParseColumnList(const QString& text);
    /// The list checked as the user typed it, with the messages through the feedback: an entry with from < 1 or
    /// to < from (30766) or overlapping an earlier one (30767) refuses the list; a changed column order (30768) and
    /// columns that do not cover the lines 1 to maxLength (30769) are asked. True when the list holds.
    static bool CheckColumnList(const QString& text, std::int64_t maxLength, KxFeedback& feedback,
                                std::vector<Pair>* pairs);
    /// The line's columns of every pair (beyond the line's end blanks), trimmed when asked, joined by the separator.
    static std::u16string PackLine(const std::u16string& line, const std::vector<Pair>& pairs, int trim,
                                   const QString& separator);
    /// 1 when finished (also with nothing to do), 0 on a read-only text or when the progress stopped the run.
    static int ExecuteColPackEvent(KxEditView& view, const KxColPackEvent& event, KxFeedback* progress);
};
