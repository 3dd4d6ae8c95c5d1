#pragma once
// KxDtmLineSearch: KxDtmCore::GetLineIndex(a, b) in the sorted line table taken one row at a time, so that the
// searches of many pairs go side by side. Each step compares the row the search asked for last and names the next
// one; a step takes the same comparisons in the same order as GetLineIndex, so every search reads the rows that
// call reads and ends on its answer. In a large table almost every row read is a cache miss: a search alone waits
// for each before it can name the next, while searches side by side have their next rows loaded together.

#include <cstdint>
#include <utility>
#include <vector>

class KxDtmLineSearch
{
public:
    /// The search for the line between the point numbers a and b (either order) in a table of `count` lines, whose
    /// first rows are the guesses near 3 · the lower number when `guess` (GetLineIndex guesses in a large table).
    KxDtmLineSearch(std::int64_t a, std::int64_t b, std::int64_t count, bool guess);

    bool Done() const { return m_stage == Stage::Done; }
    /// The row (1-based) that the next step compares.
    std::int64_t NextRow() const { return m_row; }
    /// Compares the next row of the table (five int64 per line, sorted by the lower point number, then the higher)
    /// and names the row after it, or ends.
    void Step(const std::int64_t* table);
    /// The line index once done; 0 when there is no such line.
    std::int64_t Found() const { return m_found; }

    /// The search of each pair, side by side in groups; in order of the pairs.
    static std::vector<std::int64_t> FindAll(const std::int64_t* table, std::int64_t count, bool guess,
                                             const std::vector<std::pair<std::int64_t, std::int64_t>>& pairs);

private:
    enum class Stage { Guess, Probe, Halving, Done };
    /// Searches going side by side: enough to keep the loads of a core busy, few enough to stay in its caches.
    static constexpr std::size_t kSideBySide = 32;
    /// The reach (rows) of the second guess around the row that the first one's point predicts.
    static constexpr std::int64_t kProbeReach = 67;

    static const std::int64_t* Row(const std::int64_t* table, std::int64_t row) { return table + 5 * (row - 1); }
    int Compare(const std::int64_t* line) const;
    void CompareGuess(const std::int64_t* table);
    void CompareProbe(const std::int64_t* table);
    void CompareMiddle(const std::int64_t* table);
    /// The next middle of the halving, or the end when the bounds have crossed.
    void Halve();
    void Finish(std::int64_t found);

    std::int64_t m_lo = 0;
    std::int64_t m_hi = 0;
    std::int64_t m_count = 0;
    std::int64_t m_lower = 1;
    std::int64_t m_upper = 0;
    std::int64_t m_row = 0;
    /// The first guess's row and how its key compared.
    std::int64_t m_guess = 0;
    int m_guessOrder = 0;
    std::int64_t m_found = 0;
    Stage m_stage = Stage::Done;
};
