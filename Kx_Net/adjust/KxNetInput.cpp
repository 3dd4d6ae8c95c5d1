/*
 * Finds the records of one kind in the grouped table from the counts that CountKinds takes; counts
 * left stale after a change of obs would make Block cut the wrong span.
 */
#include "adjust/KxNetInput.h"

std::int64_t KxNetInput::Count(int kind) const
{
    return kind >= 1 && kind <= 9 ? m_counts[static_cast<std::size_t>(kind)] : 0;
}

std::int64_t KxNetInput::BlockStart(int kind) const
{
    // Sums the counts of the lower kinds: with 4 records of kind 1, none of kind 2 and 6 of kind
    // 3, kind 4 starts at 10.
    std::int64_t start = 0;
    for (int k = 1; k < kind && k <= 9; ++k)
        start += m_counts[static_cast<std::size_t>(k)];
    return start;
}

std::span<const KxNetObs> KxNetInput::Block(int kind) const
{
    if (kind < 1 || kind > 9) return {};
    return std::span<const KxNetObs>(obs).subspan(static_cast<std::size_t>(BlockStart(kind)),
                                                  static_cast<std::size_t>(Count(kind)));
}

void KxNetInput::CountKinds()
{
    m_counts.fill(0);
    for (const KxNetObs& record : obs)
        if (record.type >= 1 && record.type <= 9) ++m_counts[static_cast<std::size_t>(record.type)];
}

bool KxNetInput::PointToWgs(std::size_t point, const double grid[3], double wgs[3]) const
{
    if (!toWgs) return false;
    const double lifted[3] = {grid[0], grid[1], grid[2] + Undulation(point)};
    return toWgs(lifted, wgs);
}
