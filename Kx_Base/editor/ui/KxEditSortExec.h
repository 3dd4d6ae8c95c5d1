#pragma once
// KxEditSortExec: how an editor window sorts the lines of a range with the six values of a sort event (kind,
// date form, time form, ascending, all lines, only marked lines). It works out the range, takes one key per
// line (the column block's columns, else columns 0 to 255, blank-filled), orders a table of line numbers
// stably by the keys and has the buffer move the lines once, as one undo step. A text without a final line
// end is sorted with its last line and still has none afterwards.
//
// Kinds: -1 reverse the order; 0 lexical (umlauts as two letters, case ignored); 1 by character code;
// 2 numbers (comma accepted); 3 dates; 4 times (unreadable: -1.0); 5 the number of characters above 32.
// Descending reverses the sorted table, equal keys included.
//
// Messages (1935 "already sorted") go through the feedback handed in; progress, when a progress feedback is
// given, from start to start + span percent, and a stop there ends the sort with nothing changed.
//
// UI thread only.

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class KxEditCore;
class KxFeedback;
class KxSortEvent;

class KxEditSortExec
{
public:
    using int64 = std::int64_t;

    KxEditSortExec(KxEditCore& core, KxFeedback& feedback);

    /// 1 when sorted or already in order, 0 when nothing was done or the user stopped.
    int ExecuteLineSort(const KxSortEvent& event, KxFeedback* progress, double start, double span, int interactive);

    /// The order of the keys (entry j: the index of the key that goes to position j), stable, ascending or
    /// descending (the whole ascending table reversed). Text keys: keys[offsets[i] .. offsets[i + 1]).
    static std::vector<int64> OrderTexts(const std::u16string& keys, const std::vector<int64>& offsets, int ascending);
    static std::vector<int64> OrderNumbers(const std::vector<double>& keys, int ascending);
    /// The number a key stands for with the sort kinds 2 to 5.
    static double NumberKey(const QString& key, int kind, int dateForm, int timeForm);

private:
    struct Range
    {
        int64 first = 0;
        int64 last = 0;
        int64 count = 0;
        unsigned flags = 0;
    };
    int Sort(const std::array<int, 6>& params, Range range, KxFeedback* progress, double start, double span,
             int interactive);
    /// The order of the participating lines (the marked ones when flag 16), empty after a stop.
    std::vector<int64> BuildOrder(const std::array<int, 6>& params, const std::vector<int64>& lines, unsigned flags,
                                  KxFeedback* progress, double start, double span, bool* stopped);
    /// Widens an order of the marked lines to all lines of the range: unmarked lines keep their places.
    static std::vector<int64> WidenToRange(const std::vector<int64>& order, const std::vector<int64>& lines,
                                           int64 first, int64 rangeCount);

    KxEditCore& m_core;
    KxFeedback& m_feedback;
};
