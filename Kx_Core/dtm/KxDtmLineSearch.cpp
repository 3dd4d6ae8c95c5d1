/*
 * Finds rows in the sorted line table by a search cut into single steps, each comparing one row
 * and choosing the next. A search runs from an optional guess and one probe into plain halving,
 * and ends with a row number or 0. FindAll drives groups of such searches in turn, prefetching
 * each one's next row while the others step.
 */
#include "dtm/KxDtmLineSearch.h"

#include <algorithm>

KxDtmLineSearch::KxDtmLineSearch(std::int64_t a, std::int64_t b, std::int64_t count, bool guess)
    : m_lo(std::min(a, b)), m_hi(std::max(a, b)), m_count(count), m_upper(count)
{
    // An invalid pair or an empty table ends the search here, before any row is read.
    if (a <= 0 || b <= 0 || a == b || count <= 0) {
        Finish(0);
        return;
    }
    if (guess) {
        m_stage = Stage::Guess;
        m_row = std::min(count, 3 * m_lo);
        return;
    }
    m_stage = Stage::Halving;
    Halve();
}

int KxDtmLineSearch::Compare(const std::int64_t* line) const
{
    if (line[0] != m_lo) return line[0] < m_lo ? -1 : 1;
    if (line[1] != m_hi) return line[1] < m_hi ? -1 : 1;
    return 0;
}

void KxDtmLineSearch::Step(const std::int64_t* table)
{
    switch (m_stage) {
    case Stage::Guess: CompareGuess(table); break;
    case Stage::Probe: CompareProbe(table); break;
    case Stage::Halving: CompareMiddle(table); break;
    case Stage::Done: break;
    }
}

// A planar net has about three lines per point: the first guess's point tells how far the key lies from it.
void KxDtmLineSearch::CompareGuess(const std::int64_t* table)
{
    const std::int64_t* line = Row(table, m_row);
    m_guess = m_row;
    m_guessOrder = Compare(line);
    if (m_guessOrder == 0) {
        Finish(m_guess);
        return;
    }
    // If row 300 holds point 90 and the key's lower point is 100, the prediction is 330 and the
    // probe goes to 397. Overshooting by the reach makes it likely that guess and probe enclose
    // the key.
    const std::int64_t towards = m_guess + 3 * (m_lo - line[0]);
    m_row = m_guessOrder < 0 ? std::min(m_count, towards + kProbeReach)
                             : std::max<std::int64_t>(1, towards - kProbeReach);
    m_stage = Stage::Probe;
}

void KxDtmLineSearch::CompareProbe(const std::int64_t* table)
{
    const int order = Compare(Row(table, m_row));
    if (order == 0) {
        Finish(m_row);
        return;
    }
    // The guess bounds the key on one side; the probe bounds the other only if it landed beyond
    // the key. Otherwise that side stays at the table's end, so a poor prediction costs steps but
    // never loses the row.
    if (m_guessOrder < 0) {
        m_lower = m_guess + 1;
        if (order > 0) m_upper = m_row;
    } else {
        m_upper = m_guess - 1;
        m_lower = order > 0 ? 1 : m_row;
    }
    m_stage = Stage::Halving;
    Halve();
}

void KxDtmLineSearch::CompareMiddle(const std::int64_t* table)
{
    const int order = Compare(Row(table, m_row));
    if (order == 0) {
        Finish(m_row);
        return;
    }
    if (order < 0)
        m_lower = m_row + 1;
    else
        m_upper = m_row - 1;
    Halve();
}

void KxDtmLineSearch::Halve()
{
    // Crossed bounds mean every row that could hold the key has been ruled out.
    if (m_lower > m_upper) {
        Finish(0);
        return;
    }
    m_row = m_lower + (m_upper - m_lower) / 2;
}

void KxDtmLineSearch::Finish(std::int64_t found)
{
    m_found = found;
    m_stage = Stage::Done;
}

std::vector<std::int64_t> KxDtmLineSearch::FindAll(const std::int64_t* table, std::int64_t count, bool guess,
                                                   const std::vector<std::pair<std::int64_t, std::int64_t>>& pairs)
{
    std::vector<std::int64_t> found(pairs.size(), 0);
    std::vector<KxDtmLineSearch> searches;
    searches.reserve(kSideBySide);
    for (std::size_t first = 0; first < pairs.size(); first += kSideBySide) {
        const std::size_t last = std::min(pairs.size(), first + kSideBySide);
        searches.clear();
        for (std::size_t k = first; k < last; ++k) {
            searches.emplace_back(pairs[k].first, pairs[k].second, count, guess);
            // A search that ended in its constructor has no next row, so nothing may be prefetched
            // for it.
            if (!searches.back().Done()) __builtin_prefetch(Row(table, searches.back().NextRow()));
        }
        for (bool going = true; going;) {
            going = false;
            for (KxDtmLineSearch& search : searches) {
                // Searches end after different numbers of steps; finished ones are passed over
                // until a round leaves none going.
                if (search.Done()) continue;
                search.Step(table);
                if (search.Done()) continue;
                __builtin_prefetch(Row(table, search.NextRow()));
                going = true;
            }
        }
        // The searches keep their places within the group, so subtracting `first` leads back to
        // each pair's result.
        for (std::size_t k = first; k < last; ++k)
            found[k] = searches[k - first].Found();
    }
    return found;
}
