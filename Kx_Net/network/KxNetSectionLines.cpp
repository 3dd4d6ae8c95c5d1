/*
 * Builds chains of point indices from station-target pairs, measures them and derives a plan
 * scale. Build is the driver: it grows one vector of lines leg by leg, then joins, splits,
 * rejoins, drops, turns and sorts it in that order, with the helpers working on the vector handed
 * to them and sharing no other state. A line has at least two points; equal first and last points
 * make it a closed ring, which is not extended or joined any more. Point indices serve directly as
 * subscripts, so they must not be negative and must lie within both coordinate spans.
 */
#include "network/KxNetSectionLines.h"

#include <algorithm>
#include <cmath>

namespace kxnetsectionlines
{
using Line = KxNetSectionLines::Line;

bool IsOpen(const Line& line)
{
    return line.front() != line.back();
}

// Looks for the leg in either direction, so a second measurement between the same two neighbours
// adds nothing to the lines.
bool Adjacent(const std::vector<Line>& lines, std::int64_t a, std::int64_t b)
{
    for (const Line& line : lines)
        for (std::size_t k = 1; k < line.size(); ++k)
            if ((line[k - 1] == a && line[k] == b) || (line[k - 1] == b && line[k] == a)) return true;
    return false;
}

/// Extends an open line ending at one of the leg's points; false when none does.
bool Extend(std::vector<Line>& lines, std::int64_t a, std::int64_t b)
{
    // The first matching line takes the leg, even if a second one ends at its other point: with
    // 1-2 and 3-4 the leg 2-3 gives 1-2-3, and JoinOnce later makes 1-2-3-4 of the two.
    for (Line& line : lines) {
        if (!IsOpen(line)) continue;
        for (const auto& [shared, other] : {std::pair{a, b}, std::pair{b, a}}) {
            if (line.front() == shared) {
                line.insert(line.begin(), other);
                return true;
            }
            if (line.back() == shared) {
                line.push_back(other);
                return true;
            }
        }
    }
    return false;
}

/// Joins one pair of open lines that share an end point; false when no pair does.
bool JoinOnce(std::vector<Line>& lines)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            Line& first = lines[i];
            // A copy, because it may be reversed or extended before it is known whether the pair
            // joins.
            Line second = lines[j];
            if (!IsOpen(first) || !IsOpen(second)) continue;
            // Equal ends are turned so that tail meets head: 1-2-3 and 5-4-3 become 1-2-3 and
            // 3-4-5. The joins below leave out the shared point once.
            if (first.back() == second.back() || first.front() == second.front())
                std::reverse(second.begin(), second.end());
            if (first.back() == second.front()) {
                first.insert(first.end(), second.begin() + 1, second.end());
            } else if (first.front() == second.back()) {
                second.insert(second.end(), first.begin() + 1, first.end());
                first = std::move(second);
            } else {
                continue;
            }
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(j));
            return true;
        }
    }
    return false;
}

/// Cuts the lines at every inner occurrence of a point that occurs more than once in all lines.
std::vector<Line> SplitAtJunctions(const std::vector<Line>& lines)
{
    std::vector<std::int64_t> count;
    for (const Line& line : lines)
        for (const std::int64_t p : line) {
            if (static_cast<std::size_t>(p) >= count.size()) count.resize(static_cast<std::size_t>(p) + 1, 0);
            ++count[static_cast<std::size_t>(p)];
        }
    std::vector<Line> split;
    for (const Line& line : lines) {
        Line part{line.front()};
        for (std::size_t k = 1; k < line.size(); ++k) {
            part.push_back(line[k]);
            if (k + 1 < line.size() && count[static_cast<std::size_t>(line[k])] > 1) {
                split.push_back(part);
                part = {line[k]};
            }
        }
        split.push_back(part);
    }
    return split;
}

bool SameEnds(const Line& a, const Line& b)
{
    return (a.front() == b.front() && a.back() == b.back()) || (a.front() == b.back() && a.back() == b.front());
}
} // namespace kxnetsectionlines

double KxNetSectionLines::Length(const Line& line, std::span<const double> east, std::span<const double> north)
{
    double length = 0;
    for (std::size_t k = 1; k < line.size(); ++k) {
        const auto a = static_cast<std::size_t>(line[k - 1]);
        const auto b = static_cast<std::size_t>(line[k]);
        const double leg = std::hypot(east[b] - east[a], north[b] - north[a]);
        // The substitute keeps points with the same plan position from vanishing: three such legs
        // make 300 m, not 0.
        length += leg < 0.001 ? 100.0 : leg;
    }
    return length;
}

double KxNetSectionLines::ProposeScale(double longest)
{
    // 1, 0.5, then each decade 0.4, 0.2, 0.1, 0.05.
    double scale = 1;
    // The division by 1.25 comes at k = 1, 5, 9 and so on, turning 0.5 into 0.4 in each decade. A
    // longest line of 1200 m ends at 0.0004, which is 48 cm of paper.
    for (std::size_t k = 0; longest * scale > 0.5; ++k)
        scale /= k > 0 && (k - 1) % 4 == 0 ? 1.25 : 2.0;
    return scale;
}

std::vector<KxNetSectionLines::Line> KxNetSectionLines::Build(std::span<const Leg> legs, std::span<const double> east,
                                                              std::span<const double> north, const NameOrder& order)
{
    using namespace kxnetsectionlines;
    std::vector<Line> lines;
    for (const Leg& leg : legs) {
        if (leg.station == leg.target || Adjacent(lines, leg.station, leg.target)) continue;
        if (!Extend(lines, leg.station, leg.target)) lines.push_back({leg.station, leg.target});
    }
    // Each successful join removes one line, so the loop ends.
    while (JoinOnce(lines)) {
    }
    lines = SplitAtJunctions(lines);
    double longest = 0;
    for (const Line& line : lines)
        longest = std::max(longest, Length(line, east, north));
    // Short lines that run on into the next one are joined while both together stay within 1.1 times the longest.
    for (std::size_t i = 0; i + 1 < lines.size();) {
        const double length = Length(lines[i], east, north);
        const double next = Length(lines[i + 1], east, north);
        // Only neighbours in the list are tried; the parts of a split line stand there in
        // sequence. The limit stays that of the lines before joining: with a longest of 1000 m,
        // 400 m and 650 m are joined to 1050 m, which then takes no further line.
        if (length < longest && lines[i].back() == lines[i + 1].front() && length + next <= 1.1 * longest) {
            lines[i].insert(lines[i].end(), lines[i + 1].begin() + 1, lines[i + 1].end());
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            continue;
        }
        ++i;
    }
    for (std::size_t i = 0; i < lines.size();) {
        // The leg 1-3 goes when 1-2-3 or 3-2-1 is there too. The address test keeps a line from
        // matching itself.
        const bool repeated = lines[i].size() == 2 && std::any_of(lines.begin(), lines.end(), [&](const Line& other) {
                                  return &other != &lines[i] && SameEnds(other, lines[i]);
                              });
        if (repeated)
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    for (Line& line : lines) {
        const auto a = static_cast<std::size_t>(line.front());
        const auto b = static_cast<std::size_t>(line.back());
        // Lines whose ends lie within 0.1 m of each other, rings above all, have no useful
        // direction and stay as built.
        if (east[b] - east[a] < 0 && std::hypot(east[b] - east[a], north[b] - north[a]) > 0.1)
            std::reverse(line.begin(), line.end());
    }
    // Sorting follows the turning because it compares first points; lines from the same point keep
    // their order.
    std::stable_sort(lines.begin(), lines.end(),
                     [&order](const Line& a, const Line& b) { return order(a.front(), b.front()) < 0; });
    return lines;
}
