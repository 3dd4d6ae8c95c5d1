/*
 * Keeps a copy of a terrain model, namely the store indices of its points and its line table of
 * five entries a row, and puts it back later. The copy can also travel as one flat block of 64-bit
 * numbers: point count, points, row count, rows. WriteTo and Read must agree on that layout.
 */
#include "model/KxDtmModelSnapshot.h"

#include "model/KxDtmBase.h"
#include "points/KxPointArray.h"

#include <algorithm>

KxDtmModelSnapshot KxDtmModelSnapshot::Of(KxDtmBase& base, KxPointArray& points)
{
    KxDtmModelSnapshot snapshot;
    for (std::int64_t k = 0; k < points.GetCount(); ++k)
        if (points.GetValidity(k) & KxPointArray::kDtmPoint) snapshot.m_points.push_back(k);
    std::int64_t count = 0;
    const std::int64_t* table = base.GetLineTable(&count);
    if (table && count > 0) snapshot.m_rows.assign(table, table + 5 * count);
    return snapshot;
}

KxDtmModelSnapshot KxDtmModelSnapshot::Read(const std::int64_t* block, std::size_t available)
{
    KxDtmModelSnapshot snapshot;
    // Even an empty snapshot needs its two counts. A block that fails a check here or below gives
    // an empty snapshot, not an error.
    if (!block || available < 2 || block[0] < 0) return snapshot;
    const auto points = static_cast<std::size_t>(block[0]);
    if (points > available - 2) return snapshot;
    const std::int64_t rowCount = block[1 + points];
    // Dividing the space left avoids an overflow from multiplying a huge count. With 20 entries
    // and 3 points, (20 - 2 - 3) / 5 allows 3 rows.
    if (rowCount < 0 || static_cast<std::size_t>(rowCount) > (available - 2 - points) / 5) return snapshot;
    const std::int64_t* rows = block + 2 + points;
    snapshot.m_points.assign(block + 1, block + 1 + points);
    snapshot.m_rows.assign(rows, rows + 5 * rowCount);
    return snapshot;
}

// The block must have room for 2 + points + 5 * rows entries; nothing is checked here.
void KxDtmModelSnapshot::WriteTo(std::int64_t* block) const
{
    block[0] = static_cast<std::int64_t>(m_points.size());
    std::copy(m_points.begin(), m_points.end(), block + 1);
    block[1 + m_points.size()] = static_cast<std::int64_t>(m_rows.size() / 5);
    std::copy(m_rows.begin(), m_rows.end(), block + 2 + m_points.size());
}

bool KxDtmModelSnapshot::Restore(KxDtmBase& base, KxPointArray& points) const
{
    const std::int64_t size = points.GetCount();
    // Checked before the first change, so false leaves model and store as they were.
    if (std::any_of(m_points.begin(), m_points.end(), [size](std::int64_t k) { return k < 0 || k >= size; }))
        return false;
    KxPointDtmSubset& subset = points.DtmSubset();
    subset.ClearFlags();
    for (const std::int64_t k : m_points)
        subset.SetFlag(k, 1);
    EmptyLines(base);
    // The rows come sorted, so each one is appended at the end of the table; the third points it names are
    // already in its neighbours' rows.
    for (std::size_t r = 0; r + 5 <= m_rows.size(); r += 5)
        base.AddLine(m_rows[r], m_rows[r + 1], m_rows[r + 2], m_rows[r + 3], m_rows[r + 4], nullptr);
    base.InvalidateMinMaxHeight();
    base.InvalidateTriangleNumbers();
    return true;
}

void KxDtmModelSnapshot::EmptyLines(KxDtmBase& base)
{
    std::int64_t count = 0;
    const std::int64_t* table = base.GetLineTable(&count);
    // Runs from the last row to the first, so that a deletion does not shift the rows still to be
    // visited.
    for (std::int64_t row = count - 1; row >= 0 && table; --row) {
        // A table left unsorted by a stopped build cannot be searched: it goes as a whole then.
        if (!base.DeleteLine(table[5 * row], table[5 * row + 1], nullptr)) {
            base.ClearLines();
            return;
        }
    }
}
