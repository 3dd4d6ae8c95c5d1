#pragma once
// KxNetSectionLines: the section lines of a levelling network - chains of network points along which the levelling
// was run, built from the height differences: legs extend open lines or start new ones, lines sharing an end are
// joined, junctions split them, short neighbours are joined again up to 1.1 times the longest line, single legs that
// repeat a line's ends are dropped, lines run west to east and are ordered by the name of their first point. Also
// the horizontal scale proposed for the section plans, so that the longest line fits into 50 cm of paper.
//
// Plain computation on network indices and plan positions.

#include <QString>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class KxNetSectionLines
{
public:
    /// The network indices of one line, first to last.
    using Line = std::vector<std::int64_t>;
    struct Leg
    {
        std::int64_t station = 0; ///< network index
        std::int64_t target = 0;
    };
    /// Negative when the first name comes before the second in the point store's name order.
    using NameOrder = std::function<int(std::int64_t, std::int64_t)>;

    /// The lines of the legs (the levelled ones first, then the others) over the positions (m) by network index.
    static std::vector<Line> Build(std::span<const Leg> legs, std::span<const double> east,
                                   std::span<const double> north, const NameOrder& order);
    /// The sum of the horizontal leg lengths (m); a leg under 1 mm counts as 100 m.
    static double Length(const Line& line, std::span<const double> east, std::span<const double> north);
    /// The scale (paper : ground) 1, 0.5, 0.4, 0.2, 0.1, 0.05, 0.04, ... at which the longest length (m) fits into
    /// 0.5 m of paper.
    static double ProposeScale(double longest);
};
