#pragma once
// KxContourHeights: the contour heights of a terrain model as the contour option sheet edits them - a list of
// heights, each with a category (0 index contour, 1 normal contour, 2 intermediate contour), a height and the
// category at the same index forming one entry. A height closer than 0.0001 m to an entry is that entry: adding it
// again only raises the entry's rank (an index contour outranks a normal one, which outranks an intermediate one).
// The entries are found through an index sorted by height, so a long series is added in n log n. Also the series
// and range proposals of the heights page and its check of labels lying too densely along the contours.

#include <array>
#include <cstdint>
#include <map>
#include <vector>

class KxContourHeights
{
public:
    /// Heights closer than this (m) are one entry.
    static constexpr double kSame = 0.0001;

    /// Works on the lists (not owned; both of one length).
    KxContourHeights(std::vector<double>& heights, std::vector<std::uint32_t>& categories);

    /// Adds the height with the category or raises the rank of the entry it meets; 1, 0 when the lists cannot grow.
    int AddHeight(double height, std::uint32_t category);
    /// Adds from, from + interval, ... up to to + kSame when the interval is above kSame and to > from + interval;
    /// the number of heights added (existing entries count), -1 when the range does not hold a series.
    int AddSeries(double from, double to, double interval, std::uint32_t category);
    /// Removes every entry of the category; the number removed.
    int DeleteCategory(std::uint32_t category);
    void Clear();
    const std::vector<double>& Heights() const { return m_heights; }
    /// The indices of the entries in ascending height.
    std::vector<std::size_t> SortedIndices() const;

    /// The interval of the automatic series: the table value nearest to a fifth of the height range, the smaller of
    /// two equally near.
    static double AutoInterval(double lowest, double highest);
    /// The series proposed for the interval (negative: the automatic one): the multiples of the interval nearest to
    /// the lowest and highest heights, moved inside the range. False for an interval of (almost) 0.
    static bool ProposeRange(double lowest, double highest, double* interval, double* from, double* to);
    /// The categories (in order) whose labels lie densely: used in the list, with a spacing above 0 below three
    /// label sizes (cm).
    static std::vector<int> DenseCategories(const std::vector<std::uint32_t>& categories,
                                            const std::array<double, 3>& sizes, const std::array<double, 3>& spacings);

private:
    void Reindex();

    std::vector<double>& m_heights;
    std::vector<std::uint32_t>& m_categories;
    /// Height -> index of its entry.
    std::multimap<double, std::size_t> m_index;
};
