// KxNeighbourBases: nearest neighbours through a grid of cells, and the bases they give, sorted by length.

#include "transform/KxNeighbourBases.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
/// Points per cell aimed at.
constexpr double kPointsPerCell = 4.0;
/// At most this many cells along one side of the grid.
constexpr int kMostCellsPerSide = 4096;
} // namespace

// Finds up to two neighbours per position and turns them into directed bases, so two positions
// that are each other's neighbours give two entries, one from each end. With fewer than two
// positions every neighbour is kNone and there are no bases.
void KxNeighbourBases::Build(const std::vector<std::pair<double, double>>& positions, double shortest)
{
    m_neighbours.assign(2 * positions.size(), kNone);
    m_bases.clear();
    if (positions.size() < 2) return;
    FillCells(positions);
    for (std::uint32_t place = 0; place < positions.size(); ++place)
        FindNeighbours(positions, place, shortest);
    m_bases.reserve(m_neighbours.size());
    for (std::uint32_t place = 0; place < positions.size(); ++place) {
        for (int rank = 0; rank < 2; ++rank) {
            const std::uint32_t to = Neighbour(place, rank);
            if (to == kNone) continue;
            const double length = std::hypot(positions[to].first - positions[place].first,
                                             positions[to].second - positions[place].second);
            m_bases.push_back({length, place, to});
        }
    }
    // Equal lengths are ordered by the two places, so the result is the same on every run.
    // BasesBetween relies on this sorting by length.
    std::sort(m_bases.begin(), m_bases.end(), [](const Base& a, const Base& b) {
        if (a.length != b.length) return a.length < b.length;
        return a.from != b.from ? a.from < b.from : a.to < b.to;
    });
}

std::pair<const KxNeighbourBases::Base*, const KxNeighbourBases::Base*>
KxNeighbourBases::BasesBetween(double low, double high) const
{
    // Both limits are included: lengths 1, 2, 2, 5 between 2 and 4 give the two 2s. The second
    // search starts at `first`, so low above high gives an empty range, never a reversed one. The
    // pointers hold until the next Build.
    const Base* begin = m_bases.data();
    const Base* end = begin + m_bases.size();
    const Base* first = std::lower_bound(begin, end, low, [](const Base& b, double v) { return b.length < v; });
    const Base* last = std::upper_bound(first, end, high, [](double v, const Base& b) { return v < b.length; });
    return {first, last};
}

void KxNeighbourBases::FillCells(const std::vector<std::pair<double, double>>& positions)
{
    double maxX = positions.front().first, maxY = positions.front().second;
    m_minX = maxX;
    m_minY = maxY;
    for (const auto& [x, y] : positions) {
        m_minX = std::min(m_minX, x);
        m_minY = std::min(m_minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    const double width = maxX - m_minX, height = maxY - m_minY;
    // Positions on a straight line along an axis span no area; the floor, a millionth of the
    // longer side squared, keeps the cell size above zero.
    const double area = std::max(width * height, std::max(width, height) * std::max(width, height) * 1e-6);
    // 100 positions on 100 by 100 give sqrt(10000 * 4 / 100) = 20, hence 6 by 6 cells.
    m_cellSize = std::sqrt(area * kPointsPerCell / static_cast<double>(positions.size()));
    // Happens when all positions coincide; one cell then holds them all.
    if (!(m_cellSize > 0.0)) m_cellSize = 1.0;
    m_cellSize = std::max(m_cellSize, std::max(width, height) / kMostCellsPerSide);
    m_columns = static_cast<int>(width / m_cellSize) + 1;
    m_rows = static_cast<int>(height / m_cellSize) + 1;
    const auto cellOf = [&](const std::pair<double, double>& p) {
        const int column = std::min(m_columns - 1, static_cast<int>((p.first - m_minX) / m_cellSize));
        const int row = std::min(m_rows - 1, static_cast<int>((p.second - m_minY) / m_cellSize));
        return static_cast<std::size_t>(row) * m_columns + column;
    };
    // Counts go one element further on, so that the running sum turns them into starts: cells with
    // 2, 0 and 3 positions give 0, 2, 2, 5. Cell c covers m_cellStart[c] up to m_cellStart[c + 1].
    m_cellStart.assign(static_cast<std::size_t>(m_columns) * m_rows + 1, 0);
    for (const auto& p : positions)
        ++m_cellStart[cellOf(p) + 1];
    for (std::size_t c = 1; c < m_cellStart.size(); ++c)
        m_cellStart[c] += m_cellStart[c - 1];
    m_cellPlaces.resize(positions.size());
    // A copy is advanced while filling, because FindNeighbours still needs the starts.
    std::vector<std::uint32_t> next(m_cellStart.begin(), m_cellStart.end() - 1);
    for (std::uint32_t place = 0; place < positions.size(); ++place)
        m_cellPlaces[next[cellOf(positions[place])]++] = place;
}

void KxNeighbourBases::FindNeighbours(const std::vector<std::pair<double, double>>& positions, std::uint32_t place,
                                      double shortest)
{
    const double x = positions[place].first, y = positions[place].second;
    // Must match the cell calculation in FillCells, or the search starts from the wrong cell.
    const int column = std::min(m_columns - 1, static_cast<int>((x - m_minX) / m_cellSize));
    const int row = std::min(m_rows - 1, static_cast<int>((y - m_minY) / m_cellSize));
    double best[2] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    std::uint32_t found[2] = {kNone, kNone};
    const auto consider = [&](std::uint32_t other) {
        if (other == place) return;
        const double d = std::hypot(positions[other].first - x, positions[other].second - y);
        // With `shortest` 0 this already leaves out coinciding positions.
        if (!(d > shortest)) return;
        // Equal distances go to the lower place, so the order in which cells are visited does not
        // matter.
        if (d < best[0] || (d == best[0] && other < found[0])) {
            best[1] = best[0];
            found[1] = found[0];
            best[0] = d;
            found[0] = other;
        } else if (d < best[1] || (d == best[1] && other < found[1])) {
            best[1] = d;
            found[1] = other;
        }
    };
    const int rings = std::max(m_columns, m_rows);
    // Before ring 3, rings 0 to 2 are done. The position may sit on the border of its cell, so
    // only 2 cell sizes around it are surely covered, and the search ends once the second best is
    // within that. Until two neighbours are found it is infinite and the search goes on.
    for (int ring = 0; ring <= rings; ++ring) {
        // Every point outside the rings searched so far lies farther than ring cells from this one.
        if (ring > 0 && best[1] <= (ring - 1) * m_cellSize) break;
        for (int r = row - ring; r <= row + ring; ++r) {
            if (r < 0 || r >= m_rows) continue;
            const bool edgeRow = r == row - ring || r == row + ring;
            // Inner rows visit only the two border columns: ring 2 takes 5 cells in its top and
            // bottom rows and 2 in each of the three between, 16 in all. Ring 0 needs step 1,
            // since 2 * ring would be 0 and never advance.
            for (int c = column - ring; c <= column + ring; c += (edgeRow || ring == 0) ? 1 : 2 * ring) {
                if (c < 0 || c >= m_columns) continue;
                const std::size_t cell = static_cast<std::size_t>(r) * m_columns + c;
                for (std::uint32_t k = m_cellStart[cell]; k < m_cellStart[cell + 1]; ++k)
                    consider(m_cellPlaces[k]);
            }
        }
    }
    m_neighbours[2 * place] = found[0];
    m_neighbours[2 * place + 1] = found[1];
}
