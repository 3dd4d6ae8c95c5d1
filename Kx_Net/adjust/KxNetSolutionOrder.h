#pragma once
// KxNetSolutionOrder: the order in which the least-degree rule of the solution eliminates the normal equations when
// every pivot it meets is usable - found on the pattern alone, without the numbers. At each step the ordinary
// unknown of least degree is taken (1 + its neighbours in the elimination graph), the first position on ties; the
// unknown that held the pivot's position moves to the pivot's old one, as the exchange of the elimination does; when
// the ordinary unknowns are used up, the condition rows follow in their positions. The elimination graph is kept as
// plain neighbour sets without values, and the least key comes from a heap of the candidates.

#include <cstdint>
#include <vector>

class KxNetNormals;

class KxNetSolutionOrder
{
public:
    /// The unknown eliminated at each position (from 1; index 0 unused).
    static std::vector<std::int64_t> LeastDegree(const KxNetNormals& normals);

    /// Puts the pivot at position g of the two maps (the position of each unknown, the unknown at each position):
    /// the unknown that was there takes the pivot's old position.
    template <class Index>
    static void Exchange(std::vector<Index>& positionOf, std::vector<Index>& unknownAt, Index g, Index pivot)
    {
        const Index old = positionOf[static_cast<std::size_t>(pivot)];
        const Index other = unknownAt[static_cast<std::size_t>(g)];
        unknownAt[static_cast<std::size_t>(old)] = other;
        positionOf[static_cast<std::size_t>(other)] = old;
        unknownAt[static_cast<std::size_t>(g)] = pivot;
        positionOf[static_cast<std::size_t>(pivot)] = g;
    }
};
