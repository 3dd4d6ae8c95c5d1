// The cell table of numbered positions visits, for a place, every number entered in the cells that the square of
// the reach around it meets, each once: over positions on regular spacings (whose cells lie at like places of their
// squares, so that many squares crowd into like slots of a full table), on a tight grid and scattered, against a
// direct check of every position.

#include "points/KxPointCellTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

namespace
{
struct CellTablePosition
{
    double x;
    double y;
};

struct CellTableCase
{
    const char* what;
    std::vector<CellTablePosition> positions;
};

/// Rows of positions `step` apart in x and `rowStep` in y, `perRow` of them a row.
std::vector<CellTablePosition> CellTableRows(int count, int perRow, double step, double rowStep)
{
    std::vector<CellTablePosition> positions;
    for (int k = 0; k < count; ++k)
        positions.push_back({(k % perRow) * step, (k / perRow) * rowStep});
    return positions;
}

std::vector<CellTablePosition> CellTableScattered(int count)
{
    std::mt19937_64 random(77);
    std::uniform_real_distribution<double> coordinate(-50.0, 50.0);
    std::vector<CellTablePosition> positions;
    for (int k = 0; k < count; ++k)
        positions.push_back({coordinate(random), coordinate(random)});
    return positions;
}
} // namespace

TEST(PointCellTable, EveryNumberOfTheCellsMetIsVisitedOnce)
{
    constexpr double size = 1e-4;
    constexpr double reach = 0.5 * size;
    const CellTableCase cases[] = {
        {"cut vertices 0.37 m apart in rows 0.5 m apart", CellTableRows(6000, 2700, 0.37, 0.5)},
        {"every fourth cell", CellTableRows(6000, 80, 4 * size, 4 * size)},
        {"every cell of a block", CellTableRows(6000, 80, size, size)},
        {"scattered", CellTableScattered(6000)},
    };
    for (const CellTableCase& c : cases) {
        KxPointCellTable cells;
        cells.Reset(c.positions.size(), size);
        for (std::size_t k = 0; k < c.positions.size(); ++k)
            cells.Enter(c.positions[k].x, c.positions[k].y, static_cast<std::uint32_t>(k));
        const auto cellOf = [&](double v) { return std::floor(v / size); };
        int missed = 0, twice = 0;
        // Each position looked up at itself and a little beside it: the numbers of the cells met, by their cells.
        for (std::size_t q = 0; q < c.positions.size(); q += 13) {
            for (const double shift : {0.0, 0.9 * reach}) {
                const double x = c.positions[q].x + shift, y = c.positions[q].y - shift;
                std::map<std::uint32_t, int> visits;
                cells.ForEachNear(x, y, reach, [&](std::uint32_t k) { ++visits[k]; });
                for (const auto& [k, times] : visits)
                    twice += times > 1 ? 1 : 0;
                for (std::size_t k = 0; k < c.positions.size(); ++k) {
                    const double cx = cellOf(c.positions[k].x), cy = cellOf(c.positions[k].y);
                    const bool met = cx >= cellOf(x - reach) && cx <= cellOf(x + reach) && cy >= cellOf(y - reach) &&
                                     cy <= cellOf(y + reach);
                    if (met && !visits.count(static_cast<std::uint32_t>(k))) ++missed;
                }
            }
        }
        EXPECT_EQ(missed, 0) << c.what;
        EXPECT_EQ(twice, 0) << c.what;
    }
}
