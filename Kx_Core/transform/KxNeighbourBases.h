#pragma once
// KxNeighbourBases: the short bases of a point set that stay the same under a similarity transformation - each
// point joined to its nearest and its second nearest neighbour - found through a grid of cells, and listed by
// length so that the bases of another set that suit a given length are found by a binary search.
//
// The congruence search of two large point stores tries these bases instead of every pair of points: a point and
// its nearest neighbours in one store are, up to the scale, a point and its nearest neighbours in the other,
// wherever both stores hold the same points around it.

#include <cstdint>
#include <utility>
#include <vector>

class KxNeighbourBases
{
public:
    /// A base from point `from` to its neighbour `to` (places in the positions given to Build), length in m.
    struct Base
    {
        double length;
        std::uint32_t from, to;
    };
    /// No neighbour.
    static constexpr std::uint32_t kNone = ~std::uint32_t(0);

    /// Finds the two nearest neighbours of every position (x, y pairs) that lie farther than `shortest` from it
    /// (ties: the smaller place first) and lists the bases by length.
    void Build(const std::vector<std::pair<double, double>>& positions, double shortest);

    /// The nearest (rank 0) or second nearest (rank 1) neighbour of the point at `place`, kNone when it has none.
    std::uint32_t Neighbour(std::uint32_t place, int rank) const { return m_neighbours[2 * place + rank]; }
    /// The bases whose lengths lie in [low, high], shortest first: [first, last).
    std::pair<const Base*, const Base*> BasesBetween(double low, double high) const;

private:
    /// Sorts the places into cells of about four points each.
    void FillCells(const std::vector<std::pair<double, double>>& positions);
    /// The two nearest neighbours of one point, searched ring by ring of cells around it.
    void FindNeighbours(const std::vector<std::pair<double, double>>& positions, std::uint32_t place, double shortest);

    double m_minX = 0.0, m_minY = 0.0, m_cellSize = 1.0;
    int m_columns = 1, m_rows = 1;
    std::vector<std::uint32_t> m_cellStart;
    std::vector<std::uint32_t> m_cellPlaces;
    std::vector<std::uint32_t> m_neighbours;
    std::vector<Base> m_bases;
};
