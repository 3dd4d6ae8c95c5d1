/*
 * Keeps a grid of used cells over a plan area so that labels can be placed without covering each
 * other too much. Init lays out the grid and must succeed first, since without cells every query
 * returns 0. Check turns a label into one or more boxes, lists the cells they reach and weighs how
 * much of them is already used. Occupy runs that test and marks the listed cells only if the label
 * is accepted, so earlier labels take precedence over later ones.
 */
#include "sheet/KxDensityMap.h"

#include "geometry/KxRect.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

namespace
{
// Grid limits: cells of 0.1 plan units, at most 4000 across and up, at least 2.
constexpr double kDensityCellsPerUnit = 10.0;
constexpr std::int64_t kDensityMaxCells = 4000;
constexpr int kDensityMinCells = 2;
// Larger extents would overflow the cell counts before halving; no plan is that large.
constexpr double kDensityMaxExtent = 1e12;
// A label's box is 0.7 of its height per character.
constexpr double kDensityCharWidth = 0.7;

struct KxDensityBox
{
    double left;
    double bottom;
    double right;
    double top;
};

// The axis-parallel box of the parallelogram spanned by a along u and b along v from the corner.
KxDensityBox DensitySectionBox(double cx, double cy, double ux, double uy, double vx, double vy, double a, double b)
{
    // The corners run round the parallelogram; the smallest and largest of the four give the box
    // at any angle, also where u or v points backwards.
    const double xs[4] = {cx, cx + a * ux, cx + a * ux + b * vx, cx + b * vx};
    const double ys[4] = {cy, cy + a * uy, cy + a * uy + b * vy, cy + b * vy};
    return {*std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4), *std::max_element(xs, xs + 4),
            *std::max_element(ys, ys + 4)};
}

// First index worth scanning for a box edge at `from` in cells of `size` from `origin`; the exact edge tests
// of the scan decide, this only skips what lies far below.
int DensityFirstIndex(double from, double origin, double size, int count)
{
    // Two cells are taken off as a reserve against rounding: an edge at 3.05 in cells of 0.1 from
    // 0 gives 30 - 2 = 28. Clamping happens before the cast, because a far-off value would not fit
    // an int. A result equal to count makes the scan end at once.
    const double index = std::floor((from - origin) / size) - 2.0;
    return static_cast<int>(std::clamp(index, 0.0, static_cast<double>(count)));
}
} // namespace

KxDensityMap::KxDensityMap() = default;

KxDensityMap::~KxDensityMap() = default;

int KxDensityMap::Init(const KxRect& area, double percent)
{
    // The old grid goes first, so a failed call leaves an empty map, not the previous one.
    m_cells.reset();
    m_columns = 0;
    m_rows = 0;
    if (area.IsRectEmpty() || !std::isfinite(percent)) return 0;
    const double width = area.Width();
    const double height = area.Height();
    if (!(width > 0.0 && height > 0.0 && width < kDensityMaxExtent && height < kDensityMaxExtent)) return 0;
    auto columns = static_cast<std::int64_t>(width * kDensityCellsPerUnit + 1.0);
    auto rows = static_cast<std::int64_t>(height * kDensityCellsPerUnit + 1.0);
    // Both counts are halved together to keep the cells nearly square. An area of 500 by 300
    // starts with 5001 by 3001 cells and ends with 2500 by 1500.
    while (columns > kDensityMaxCells || rows > kDensityMaxCells) {
        columns /= 2;
        rows /= 2;
    }
    // In a very long, thin area the halving can bring the short side down to 0, and the cell size
    // below would then divide by zero.
    columns = std::max<std::int64_t>(columns, kDensityMinCells);
    rows = std::max<std::int64_t>(rows, kDensityMinCells);
    // The trailing parentheses set every cell to 0, which means free. Failed memory becomes a
    // return of 0 instead of an exception.
    std::unique_ptr<std::uint8_t[]> cells(new (std::nothrow) std::uint8_t[columns * rows]());
    if (!cells) return 0;
    m_cells = std::move(cells);
    m_columns = static_cast<int>(columns);
    m_rows = static_cast<int>(rows);
    m_originX = area.left;
    m_originY = area.bottom;
    m_cellWidth = width / static_cast<double>(columns);
    m_cellHeight = height / static_cast<double>(rows);
    // The sign selects the mode: 25 lets a quarter of the label's cells be covered, while -50
    // allows no overlap and adds a margin of half the text height on every side.
    m_allowedOverlap = percent >= 0.0 ? percent / 100.0 : 0.0;
    m_marginFactor = percent >= 0.0 ? 0.0 : -percent / 100.0;
    return 1;
}

int KxDensityMap::IsOccupied(int column, int row) const
{
    if (!m_cells || column < 0 || row < 0 || column >= m_columns || row >= m_rows) return 0;
    return m_cells[column + static_cast<std::int64_t>(m_columns) * row] != 0 ? 1 : 0;
}

int KxDensityMap::Occupy(double x, double y, double height, int characters, double angle, int alignment)
{
    int cells[kMaxLabelCells];
    // The count is both the verdict and the number of valid entries in cells; entries past it are
    // uninitialised.
    const int count = Check(x, y, height, characters, angle, alignment, cells, kMaxLabelCells);
    if (count == 0) return 0;
    for (int i = 0; i < count; ++i)
        m_cells[cells[i]] = 1;
    return 1;
}

int KxDensityMap::Check(double x, double y, double height, int characters, double angle, int alignment, int cells[],
                        int capacity) const
{
    if (!m_cells || characters < 1 || !(height > 0.0) || !std::isfinite(x) || !std::isfinite(y) ||
        !std::isfinite(height) || !std::isfinite(angle))
        return 0;
    const double radians = angle * std::numbers::pi / 180.0;
    const double ux = std::cos(radians);
    const double uy = std::sin(radians);
    const double vx = -uy;
    const double vy = ux;
    double length = kDensityCharWidth * height * characters;
    double high = height;

    // The lower left corner of the label from its reference point and alignment.
    const int horizontal = alignment % 10;
    // The units digit places the label along the text, the tens digit across it: 1 starts at the
    // reference point, 2 centres, 3 ends there. Five characters of height 2 are 7 long, so
    // alignment 23 moves the corner by -7 along and -1 across.
    const int vertical = alignment / 10;
    const double along = (1 - horizontal) * length / 2.0;
    const double across = (1 - vertical) * high / 2.0;
    double cx = x + along * ux + across * vx;
    double cy = y + along * uy + across * vy;
    if (m_marginFactor > 0.001) {
        // The corner moves back by one margin and both sides grow by two, which keeps the label
        // centred in its frame.
        const double margin = m_marginFactor * height;
        cx -= margin * (ux + vx);
        cy -= margin * (uy + vy);
        length += 2.0 * margin;
        high += 2.0 * margin;
    }

    // Turned labels are split into sections along and across, at most 32 together.
    int partsAlong = 1;
    int partsAcross = 1;
    // The product exceeds 0.05 from about 3 degrees off an axis. Below that one box fits closely;
    // a steeper label would claim large empty corners.
    if (std::fabs(uy * ux) > 0.05) {
        partsAlong = std::max(1, static_cast<int>(std::sqrt(kMaxLabelParts * length / high)));
        const double diagonal = std::hypot(m_cellWidth, m_cellHeight);
        if (high >= 2.0 * diagonal)
            partsAcross = std::max(1, static_cast<int>(std::sqrt(kMaxLabelParts * high / length)));
        // Keeps the product within the parts array. A label of 7 by 2 that is high enough to be
        // split across gives 10 along and 3 across, 30 sections.
        partsAlong = std::min(partsAlong, kMaxLabelParts / partsAcross);
    }
    KxDensityBox parts[kMaxLabelParts];
    int partCount = 0;
    const double step = length / partsAlong;
    const double rise = high / partsAcross;
    KxDensityBox all = {1e300, 1e300, -1e300, -1e300};
    for (int i = 0; i < partsAlong; ++i) {
        for (int j = 0; j < partsAcross; ++j) {
            const double px = cx + i * step * ux + j * rise * vx;
            const double py = cy + i * step * uy + j * rise * vy;
            const KxDensityBox box = DensitySectionBox(px, py, ux, uy, vx, vy, step, rise);
            all = {std::min(all.left, box.left), std::min(all.bottom, box.bottom), std::max(all.right, box.right),
                   std::max(all.top, box.top)};
            parts[partCount++] = box;
        }
    }

    const double cellArea = m_cellWidth * m_cellHeight;
    int listed = 0;
    double occupied = 0.0;
    const int firstRow = DensityFirstIndex(all.bottom, m_originY, m_cellHeight, m_rows);
    const int firstColumn = DensityFirstIndex(all.left, m_originX, m_cellWidth, m_columns);
    // The scan also stops once capacity is reached, so a very large label is judged by its first
    // cells in row order.
    for (int row = firstRow; row < m_rows && listed < capacity; ++row) {
        const double bottom = m_originY + row * m_cellHeight;
        const double top = bottom + m_cellHeight;
        if (top < all.bottom) continue;
        if (bottom > all.top) break;
        for (int column = firstColumn; column < m_columns && listed < capacity; ++column) {
            const double left = m_originX + column * m_cellWidth;
            const double right = left + m_cellWidth;
            if (right < all.left) continue;
            if (left > all.right) break;
            for (int p = 0; p < partCount; ++p) {
                const KxDensityBox& part = parts[p];
                // Only strict comparisons exclude a section, so a cell that is merely touched at
                // its edge is listed too.
                if (part.left > right || part.right < left || part.bottom > top || part.top < bottom) continue;
                // The first section that reaches the cell lists it; later ones would list it again.
                const int cell = column + m_columns * row;
                cells[listed++] = cell;
                if (m_cells[cell] != 0) {
                    const double w = std::min(part.right, right) - std::max(part.left, left);
                    const double h = std::min(part.top, top) - std::max(part.bottom, bottom);
                    // Adds the share of the cell that this section covers, between 0 and 1, and
                    // only for cells already in use.
                    occupied += w * h / cellArea;
                }
                break;
            }
        }
    }
    // The shares are averaged over all listed cells: 10 fully covered used cells out of 40 give
    // 0.25, which still passes at an allowance of 25 percent. A label wholly off the map lists
    // nothing and is refused.
    if (listed == 0 || occupied / listed > m_allowedOverlap) return 0;
    return listed;
}
