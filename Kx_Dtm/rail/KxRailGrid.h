#pragma once
// KxRailGrid: the profiles of a rail track computation by the squares of a grid that their points lie in, so that
// the profiles near a point are found without looking at all of them. Squares are kept in one open-addressing
// table, the profiles of a square in a chain through one flat array; a profile is listed once per square it has
// points in (a point of the profile that was listed last in the same square adds nothing).
//
//     KxRailGrid grid;
//     grid.Reset(1.486);                                  // the square's side: the reach of a search
//     grid.Add(x, y, profile);
//     grid.Visit(x, y, [&](std::uint32_t profile) { ... });  // every profile with a point within the reach

#include <cmath>
#include <cstdint>
#include <vector>

class KxRailGrid
{
public:
    /// Empties the grid; squares of the side (m, above 0).
    void Reset(double side);
    /// Lists the profile in the square of the position.
    void Add(double x, double y, std::uint32_t profile);
    /// Calls visit(profile) for the profiles listed in the square of the position and its eight neighbours (a
    /// profile may come more than once), that is for every profile with a point closer than the side.
    template <class F> void Visit(double x, double y, F&& visit) const
    {
        if (m_used == 0) return;
        const std::int64_t cx = CellOf(x);
        const std::int64_t cy = CellOf(y);
        for (std::int64_t ix = cx - 1; ix <= cx + 1; ++ix) {
            for (std::int64_t iy = cy - 1; iy <= cy + 1; ++iy) {
                const std::size_t slot = Find(Key(ix, iy));
                for (std::uint32_t at = m_heads[slot]; at != kNone; at = m_entries[at].next)
                    visit(m_entries[at].profile);
            }
        }
    }

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    struct Entry
    {
        std::uint32_t profile;
        std::uint32_t next;
    };

    std::int64_t CellOf(double value) const { return static_cast<std::int64_t>(std::floor(value / m_side)); }
    static std::uint64_t Key(std::int64_t ix, std::int64_t iy)
    {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(ix)) << 32) |
               static_cast<std::uint64_t>(static_cast<std::uint32_t>(iy));
    }
    /// The slot of the key, or the empty slot where it would go.
    std::size_t Find(std::uint64_t key) const;
    void Grow();

    double m_side = 1.0;
    std::vector<std::uint64_t> m_keys;
    std::vector<std::uint32_t> m_heads;
    std::vector<Entry> m_entries;
    std::size_t m_used = 0;
};
