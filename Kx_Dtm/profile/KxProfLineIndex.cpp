/*
 * Sorts the elements of many alignments into a uniform grid, so that a query looks only at the
 * polylines listed in the cells its rectangle touches. Add collects polylines, Build derives the
 * extent, the cell size and two flat arrays from all of them, and Near reads those arrays. A
 * polyline added after Build stays unknown to Near until the next Build. Build and Near both
 * convert rectangles through CellRange, so an overlap within the grid's extent always shares a
 * cell.
 */
#include "profile/KxProfLineIndex.h"

#include "api/KxProject.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"

#include <algorithm>
#include <cmath>

namespace kxproflineindex
{
/// The tolerance of an element's extent and the margin around it (m): wider than the extents with which two
/// alignments are intersected, so that the grid never misses a pair that the intersection would test.
constexpr double kExtentTolerance = 0.001;
constexpr double kMargin = 0.02;
/// The grid has about this many cells per element, and at most this many cells in all.
constexpr double kCellsPerElement = 1.0;
constexpr double kMostCells = 4.0e6;
} // namespace kxproflineindex

KxProfLineIndex::KxProfLineIndex() = default;

// Defined here, where KxAxis is a complete type: the header only forward-declares it, and the
// unique_ptr in Line needs the full type to delete it.
KxProfLineIndex::~KxProfLineIndex() = default;

KxRect KxProfLineIndex::ElementBox(const KxAxis& axis, std::int64_t element)
{
    KxRect box;
    axis.GetHzElement(element)->GetExtent(box, kxproflineindex::kExtentTolerance, 0.0);
    box.InflateRect(kxproflineindex::kMargin, kxproflineindex::kMargin);
    return box;
}

KxRect KxProfLineIndex::AxisBox(const KxAxis& axis)
{
    KxRect box;
    for (std::int64_t i = 0; i < axis.GetHzElementCount(); ++i)
        box.AddRect(ElementBox(axis, i));
    return box;
}

void KxProfLineIndex::AddProjectLines(const KxProject& project, const std::vector<std::int64_t>& lines)
{
    for (const std::int64_t index : lines) {
        auto axis = std::make_unique<KxAxis>(QStringLiteral("LineAxis"));
        if (!axis->CreateFromLine(project, index, 1, 0.0, 0.0)) continue;
        // Skipped polylines leave no gap: if the second of the indices 4, 7, 9 gives no alignment,
        // 9 moves up by one position. Map positions back through Line::index, not through the
        // input list.
        Add(Line{std::move(axis), project.GetLineName(index), project.GetLineObjInfo(index), index});
    }
    Build();
}

void KxProfLineIndex::Add(Line line)
{
    m_lines.push_back(std::move(line));
}

void KxProfLineIndex::CellRange(const KxRect& box, std::int64_t& x0, std::int64_t& y0, std::int64_t& x1,
                                std::int64_t& y1) const
{
    // Clamps before the cast, since converting an out-of-range double to an integer is undefined.
    // With origin 0, cell size 10 and 5 columns, 37 gives cell 3, -4 gives 0, and 50, the far edge
    // itself, gives 4 instead of 5. The count must be at least 1.
    const auto cell = [this](double value, double origin, std::int64_t count) {
        const double at = std::floor((value - origin) / m_cell);
        return static_cast<std::int64_t>(std::clamp(at, 0.0, static_cast<double>(count - 1)));
    };
    x0 = cell(box.left, m_extent.left, m_columns);
    x1 = cell(box.right, m_extent.left, m_columns);
    y0 = cell(box.bottom, m_extent.bottom, m_rows);
    y1 = cell(box.top, m_extent.bottom, m_rows);
}

void KxProfLineIndex::Build()
{
    using namespace kxproflineindex;
    m_extent.SetRectEmpty();
    double elements = 0.0;
    for (const Line& line : m_lines) {
        for (std::int64_t i = 0; i < line.axis->GetHzElementCount(); ++i)
            m_extent.AddRect(ElementBox(*line.axis, i));
        elements += static_cast<double>(line.axis->GetHzElementCount());
    }
    m_starts.clear();
    m_entries.clear();
    m_marks.assign(m_lines.size(), 0);
    m_stamp = 0;
    // Zero columns mean that there is no grid; Near tests this before it touches the arrays, so
    // the early return below must leave it so.
    m_columns = m_rows = 0;
    if (m_extent.IsRectEmpty() || elements <= 0.0) return;
    const double width = std::max(m_extent.Width(), 1e-3), height = std::max(m_extent.Height(), 1e-3);
    const double cells = std::min(std::max(elements * kCellsPerElement, 1.0), kMostCells);
    // Square cells whose area is the extent's share per cell: 10000 by 100 m with 100 elements
    // gives 100 m cells, so 100 columns and 1 row.
    m_cell = std::max(std::sqrt(width * height / cells), 1e-3);
    m_columns = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(width / m_cell)));
    m_rows = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(height / m_cell)));
    // Elongated extents (a corridor along one axis) would give too many cells in the long direction.
    while (static_cast<double>(m_columns) * static_cast<double>(m_rows) > 2.0 * kMostCells) {
        m_cell *= 2.0;
        m_columns = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(width / m_cell)));
        m_rows = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(height / m_cell)));
    }
    const auto cellCount = static_cast<std::size_t>(m_columns * m_rows);
    // Counts are stored one slot late so that the running sum turns them into start offsets. If
    // polyline 0 touches cells 0 and 1 and polyline 1 only cell 1, the counts 0, 1, 2 become the
    // starts 0, 1, 3.
    std::vector<std::uint32_t> counts(cellCount + 1, 0);
    std::vector<std::uint32_t> last(cellCount, UINT32_MAX);
    // Two passes: count the polylines per cell (each once), then place them.
    for (int pass = 0; pass < 2; ++pass) {
        // Without this reset the second pass would take the marks of the first for its own and
        // leave out polylines that were counted.
        std::fill(last.begin(), last.end(), UINT32_MAX);
        for (std::size_t n = 0; n < m_lines.size(); ++n) {
            const KxAxis& axis = *m_lines[n].axis;
            for (std::int64_t i = 0; i < axis.GetHzElementCount(); ++i) {
                std::int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
                CellRange(ElementBox(axis, i), x0, y0, x1, y1);
                for (std::int64_t y = y0; y <= y1; ++y)
                    for (std::int64_t x = x0; x <= x1; ++x) {
                        const auto c = static_cast<std::size_t>(y * m_columns + x);
                        // Polylines are walked one after another, so remembering the last one per
                        // cell is enough to list it once, however many of its elements touch the
                        // cell.
                        if (last[c] == n) continue;
                        last[c] = static_cast<std::uint32_t>(n);
                        if (pass == 0)
                            ++counts[c + 1];
                        else
                            m_entries[counts[c]++] = static_cast<std::uint32_t>(n);
                    }
            }
        }
        if (pass == 0) {
            for (std::size_t c = 1; c <= cellCount; ++c)
                counts[c] += counts[c - 1];
            // Copied before the second pass, which advances counts as write positions and so
            // destroys the starts.
            m_starts = counts;
            m_entries.assign(counts[cellCount], 0);
        }
    }
}

void KxProfLineIndex::Near(const KxRect& box, std::vector<std::size_t>& found) const
{
    found.clear();
    if (m_columns == 0 || box.IsRectEmpty() || !m_extent.IsOverlappedBy(box)) return;
    // A new stamp makes all earlier marks stale without clearing them. When the counter wraps to
    // 0, old marks could equal coming stamps and hide polylines, so they are cleared and counting
    // restarts at 1.
    if (++m_stamp == 0) {
        std::fill(m_marks.begin(), m_marks.end(), 0);
        m_stamp = 1;
    }
    std::int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    CellRange(box, x0, y0, x1, y1);
    for (std::int64_t y = y0; y <= y1; ++y)
        for (std::int64_t x = x0; x <= x1; ++x) {
            const auto c = static_cast<std::size_t>(y * m_columns + x);
            for (std::uint32_t k = m_starts[c]; k < m_starts[c + 1]; ++k) {
                const std::uint32_t n = m_entries[k];
                if (m_marks[n] == m_stamp) continue;
                m_marks[n] = m_stamp;
                found.push_back(n);
            }
        }
    // Cells are visited row by row, which mixes the positions; sorting restores the order of
    // adding.
    std::sort(found.begin(), found.end());
}
