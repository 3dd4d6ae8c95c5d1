#pragma once
// KxDtmIndentBorder: the crossing mode of the task "Rand Einrücken". The visible model lines that a crossing
// polyline cuts are listed in line-table order; then, again and again, the first listed line that touches the
// outer border is indented (KxDtmFacade::IndentBorderLine), so that the border moves inward line by line as far as
// the crossed lines reach. All of it is one undo step; when nothing was indented the user is told.

#include <cstdint>
#include <vector>

class KxDtmFacade;
class KxFeedback;

class KxDtmIndentBorder
{
public:
    static constexpr unsigned kNotCrossed = 16327;

    KxDtmIndentBorder(KxDtmFacade& dtm, KxFeedback& feedback);

    /// The 0-based rows of the visible model lines that the polyline (east and north values, same count) crosses,
    /// each once, in table order.
    std::vector<std::int64_t> CrossedRows(const std::vector<double>& xs, const std::vector<double>& ys) const;
    /// Indents the crossed lines from the border inward, inside one undo group. The number of lines indented.
    int Run(const std::vector<double>& xs, const std::vector<double>& ys);

private:
    /// Whether the segment of the row meets a leg of the polyline.
    bool Crosses(std::int64_t first, std::int64_t second, const std::vector<double>& xs,
                 const std::vector<double>& ys) const;
    /// The first listed row that touches the outer border, or the end of the list.
    std::vector<std::int64_t>::iterator NextOnBorder(std::vector<std::int64_t>& rows) const;

    KxDtmFacade& m_dtm;
    KxFeedback& m_feedback;
};
