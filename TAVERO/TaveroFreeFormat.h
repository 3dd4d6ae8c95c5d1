#pragma once
// TaveroFreeFormat: arranging the elements of lines in columns: the elements of a line, the column widths of a
// range after the width mode, and the execution of an "EditFreeForm" step on a view as one undo group (read-only
// text: a beep; an empty range or, while replaying, a missing selection or missing marked lines: nothing to do).
//
// UI thread only.

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

class KxEditBase;
class KxEditView;
class KxFeedback;
class KxFreeFormatEvent;

class TaveroFreeFormat
{
public:
    /// An element: its first character and its length.
    struct Element
    {
        std::int64_t start = 0;
        std::int64_t length = 0;
        bool operator==(const Element&) const = default;
    };
    /// each: every delimiter ends a field (two in a row give an empty one, the last runs to the end); else the
    /// maximal runs of characters that are no delimiters.
    static std::vector<Element> Elements(const std::u16string& line, const QString& delimiters, int each);
    /// The widths of the columns: measured over the non-empty lines first..last (marked lines only with
    /// markedOnly), then after the width mode and its text (entries of 0 or less keep the measured width of
    /// their column). longest receives the length of the longest line of the range.
    static std::vector<std::int64_t> DetermineWidths(KxEditBase& base, std::int64_t first, std::int64_t last,
                                                     bool markedOnly, const QString& delimiters, int each,
                                                     int widthMode, const QString& widths, std::int64_t fillLength,
                                                     std::int64_t* longest);
    /// The width mode checked before a live run, with the questions and messages through the feedback: an equal
    /// width below the widest element (30632), given widths too small for their elements (30633), fewer (30634)
    /// or more (30635) widths than columns, limits not ascending (30636, refused). True when the run may go on.
    static bool CheckWidths(KxEditBase& base, std::int64_t first, std::int64_t last, bool markedOnly,
                            const QString& delimiters, int each, int widthMode, const QString& widths,
                            std::int64_t fillLength, KxFeedback& feedback);
    /// The line's elements in the columns, each cut to its column, left- or right-aligned, joined by the fill text
    /// up to the right edge of the last column filled.
    static std::u16string ArrangeLine(const std::u16string& line, const std::vector<std::int64_t>& widths,
                                      const QString& delimiters, int each, int left, const QString& fill);
    /// 1 when finished (also with nothing to do), 0 on a read-only text or when the progress stopped the run.
    static int ExecuteFreeFormatEvent(KxEditView& view, const KxFreeFormatEvent& event, KxFeedback* progress);
};
