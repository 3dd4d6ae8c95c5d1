#pragma once
// KxDtmModelSnapshot: a terrain model as it stood - the store indices of its points and its line table - kept so
// that it can be put back exactly, after a new model was built over the same point store (the undo of the build)
// or a build failed. It is a plain block of 64-bit integers as well, so that an undo record can carry it:
//   point count p, the p store indices (ascending), row count r, the 5·r values of the rows.

#include <cstdint>
#include <vector>

class KxDtmBase;
class KxPointArray;

class KxDtmModelSnapshot
{
public:
    /// The model of the base over the store as it stands.
    static KxDtmModelSnapshot Of(KxDtmBase& base, KxPointArray& points);
    /// The snapshot written by WriteTo at block; an empty one when the block is null or its counts do not fit
    /// into the `available` integers.
    static KxDtmModelSnapshot Read(const std::int64_t* block, std::size_t available);

    /// The number of integers WriteTo writes.
    std::size_t BlockSize() const { return 2 + m_points.size() + m_rows.size(); }
    void WriteTo(std::int64_t* block) const;

    /// Puts the model back: exactly the kept points carry the terrain-model flag and the line table holds exactly
    /// the kept rows. false (nothing changed) when a kept index is not in the store.
    bool Restore(KxDtmBase& base, KxPointArray& points) const;

    const std::vector<std::int64_t>& GetPoints() const { return m_points; }
    /// The rows, five values each (first, second, third 1, third 2, information word).
    const std::vector<std::int64_t>& GetRows() const { return m_rows; }

private:
    /// Empties the line table from its end, so that its capacity stays for the rows put back (a table that
    /// cannot be searched is freed).
    static void EmptyLines(KxDtmBase& base);

    std::vector<std::int64_t> m_points;
    std::vector<std::int64_t> m_rows;
};
