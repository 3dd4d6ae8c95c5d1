#pragma once
// KxUniFilters: the conditions of the list's selection by filter on one column: up to 50 filters of one
// kind (3 number, 4 date and time, any other text), read from a text of conditions separated by ";".
// A row matches when any filter matches its cell. The conditions' own forms are those of KxTextFilter,
// KxNumFilter and KxTimeFilter; what they share (wildcards, "von-bis" with "," or "-", the messages
// 2814..2816 of a refused condition) is here.

#include "list/KxNumFilter.h"
#include "list/KxTextFilter.h"
#include "list/KxTimeFilter.h"
#include "utilities/KxFeedback.h"

#include <QString>
#include <vector>

class KxUniFilters
{
public:
    static constexpr int kMaxFilters = 50;
    static constexpr int kNumberKind = 3;
    static constexpr int kTimeKind = 4;

    /// How a condition reads after the common rules.
    enum class PartForm { Refused, Wildcard, Single, Range };

    /// An empty set (matches nothing). format: the date pattern of a time set (empty: "dmy").
    KxUniFilters(int kind, const QString& format);

    /// 1 when every condition of text was accepted; 0 after the message of the first refused one
    /// (asked through `feedback`). Parts beyond the 50th are ignored; an empty text matches empty cells.
    int Parse(const QString& text, KxFeedback& feedback);
    /// 1 when any filter matches the cell.
    int Match(const QString& cell) const;
    int GetCount() const;

    /// The common rules of a condition (trimmed): a wildcard pattern when it holds "*" or "?"; otherwise
    /// one "," or "-" separates lower and upper (lower = upper = part without one). Refusals show their
    /// message through `feedback` (2814 separator at the start or end, 2815 more than one separator).
    static PartForm SplitPart(const QString& part, QString& lower, QString& upper,
                              KxFeedback& feedback);
    /// SplitPart for a filter: 0 after a refusal; 1 when the part was a wildcard pattern (then `wildcard`
    /// is 1 and `pattern` holds it); -1 when lower and upper hold a value or range still to be read.
    static int TakePart(const QString& part, QString& lower, QString& upper, int& wildcard, QString& pattern,
                        KxFeedback& feedback);
    /// Shows message 2816 through `feedback`: the lower value is greater than the upper one.
    static void RefuseOrder(KxFeedback& feedback);
    /// Whether a trimmed cell matches a wildcard pattern, with case.
    static bool MatchPattern(const QString& pattern, const QString& cell);

private:
    template <class Filter>
    int ParseInto(std::vector<Filter>& filters, const QString& text, const Filter& prototype, KxFeedback& feedback);

    int m_nKind;
    QString m_strFormat;
    std::vector<KxTextFilter> m_TextFilters;
    std::vector<KxNumFilter> m_NumFilters;
    std::vector<KxTimeFilter> m_TimeFilters;
};
