// KxDrawPrintSetup: the page grid, the page marks and the stored choices of the print set-up.

#include "plot/KxDrawPrintSetup.h"

#include <algorithm>
#include <cmath>

namespace kxdrawprintsetup
{
/// The left and top shares of the free paper by position: "Links oben", "Links mittig", "Links unten",
/// "Zentriert", "Rechts oben", "Rechts mittig", "Rechts unten".
constexpr double kAlignX[KxDrawPrintSetup::kAlignments] = {0.0, 0.0, 0.0, 0.5, 1.0, 1.0, 1.0};
// Read with kAlignX by the same index: position 5, "Rechts mittig", is 1.0 across and 0.5 down.
// Both tables must keep the same order.
constexpr double kAlignY[KxDrawPrintSetup::kAlignments] = {0.0, 0.5, 1.0, 0.5, 0.0, 0.5, 1.0};
/// A plot longer than a whole number of pages by less than this share of a page needs no further page.
constexpr double kPageTolerance = 1e-6;
/// More pages than this are never counted across or down, so that columns x rows stays an int (46340^2 < 2^31);
/// grids of more than kMaxPages are refused long before.
constexpr double kMostPages = 46340.0;
} // namespace kxdrawprintsetup

int KxDrawPrintSetup::PageCount(double plot, double page)
{
    using namespace kxdrawprintsetup;
    // The negated comparison also catches a NaN page size, which page <= 0.0 would let through.
    if (!(page > 0.0) || !std::isfinite(plot) || !std::isfinite(page)) return 1;
    // With the tolerance, 2.0000005 pages give 2, while 1.4 give 2 and 2.1 give 3.
    const double pages = std::ceil(plot / page - kPageTolerance);
    // The limit is applied before the conversion, because converting a double beyond the int range
    // is undefined. An empty plot still takes one page.
    return pages < 1.0 ? 1 : int(std::min(pages, kMostPages));
}

void KxDrawPrintSetup::Normalize(Choices& choices, const Sheet& sheet)
{
    // Falls back to 1, the one unfitted scale that is valid for drawing sheets and project views
    // alike.
    if (choices.scale < 0 || choices.scale > 2) choices.scale = 1;
    if (sheet.planFlag == 0 && choices.scale == 0) choices.scale = 1;
    if (choices.extent < 0 || choices.extent > 1 || (choices.extent == 1 && sheet.planCount >= 2)) choices.extent = 0;
    if (choices.orient != 2) choices.orient = 1;
    if (choices.align < 0 || choices.align >= kAlignments) choices.align = 0;
    choices.adapt = choices.adapt ? 1 : 0;
}

bool KxDrawPrintSetup::NeedsFitting(const Sheet& sheet, double pageWidthCm, double pageHeightCm)
{
    if (!(pageWidthCm > 0.0) || !(pageHeightCm > 0.0)) return false;
    // Adding 1 before rounding down makes this differ from PageCount: 49.9 pages give 50 and do
    // not exceed the limit, exactly 50.0 give 51 and do.
    return std::floor(sheet.width / pageWidthCm + 1.0) > kFitFromPages ||
           std::floor(sheet.height / pageHeightCm + 1.0) > kFitFromPages;
}

KxDrawPrintSetup::Grid KxDrawPrintSetup::ComputeGrid(const Sheet& sheet, int extent, int scale, double pageWidthCm,
                                                     double pageHeightCm)
{
    Grid grid;
    // Missing resolution or zoom values become 1, so that the divisions below stay defined.
    const double k = sheet.pixelPerCm > 0.0 ? sheet.pixelPerCm : 1.0;
    const double zx = sheet.zoomX > 0.0 ? sheet.zoomX : 1.0;
    const double zy = sheet.zoomY > 0.0 ? sheet.zoomY : 1.0;
    const double windowWidth = sheet.clientWidth / k;
    const double windowHeight = sheet.clientHeight / k;
    if (scale == 2) {
        // Fitted: one page, the plot as large as the page allows.
        const double width = extent == 1 ? windowWidth / zx : sheet.width;
        const double height = extent == 1 ? windowHeight / zx : sheet.height;
        // The tighter direction decides. A sheet of 80 x 40 cm on a page of 20 x 30 cm gives
        // min(30/40, 20/80) = 0.25, a plot of 20 x 10 cm, and a scale of 0.001 becomes 0.00025.
        // Columns and rows keep their default of 1.
        const double f = width > 0.0 && height > 0.0 ? std::min(pageHeightCm / height, pageWidthCm / width) : 1.0;
        grid.plotWidth = f * width;
        grid.plotHeight = f * height;
        grid.outputScale = sheet.scale * f;
        return grid;
    }
    if (extent == 1) {
        // The window shows the plan already zoomed, so the plan's own scale divides the zoom out:
        // 30 cm of window at zoom 2 are 15 cm on paper. For the whole sheet below it is the
        // reverse, and the current scale multiplies.
        grid.plotWidth = scale == 0 ? windowWidth / zx : windowWidth;
        grid.plotHeight = scale == 0 ? windowHeight / zy : windowHeight;
    } else {
        grid.plotWidth = scale == 0 ? sheet.width : zx * sheet.width;
        grid.plotHeight = scale == 0 ? sheet.height : zy * sheet.height;
    }
    grid.outputScale = scale == 0 ? sheet.scale : sheet.scale * zx;
    grid.columns = PageCount(grid.plotWidth, pageWidthCm);
    grid.rows = PageCount(grid.plotHeight, pageHeightCm);
    return grid;
}

int KxDrawPrintSetup::AdaptMode(const Choices& choices, int planCount)
{
    // The stored adapt choice is only masked, not cleared, so it applies again once the other
    // conditions hold.
    return planCount == 1 && choices.align == 0 && choices.scale != 2 ? choices.adapt : 0;
}

QSizeF KxDrawPrintSetup::OrientedPageSize(const QSizeF& page, int orientation)
{
    // Both comparisons are strict, so a square page is never turned.
    const bool swap =
        (orientation == 2 && page.width() < page.height()) || (orientation == 1 && page.height() < page.width());
    return swap ? page.transposed() : page;
}

QSizeF KxDrawPrintSetup::PlotOffset(int align, const QSizeF& paper, const QSizeF& plot)
{
    if (align < 0 || align >= kAlignments) return QSizeF(0.0, 0.0);
    // On paper of 21 x 29.7 cm a plot of 11 x 9.7 cm at position 3 is moved by 5 and 10 cm. A plot
    // larger than the paper gives negative offsets, except where the share is 0.
    return QSizeF(kxdrawprintsetup::kAlignX[align] * (paper.width() - plot.width()),
                  kxdrawprintsetup::kAlignY[align] * (paper.height() - plot.height()));
}

bool KxDrawPrintSetup::SetGrid(int columns, int rows)
{
    m_nColumns = std::max(columns, 1);
    m_nRows = std::max(rows, 1);
    // Multiplied as double, since the int product could overflow for large arguments. 50 x 50 is
    // just accepted. On refusal the columns and rows keep the refused size, so HasMarks tells
    // whether the grid is usable.
    if (double(m_nColumns) * m_nRows > kMaxPages) {
        m_marks.clear();
        return false;
    }
    m_marks.assign(std::size_t(m_nColumns) * std::size_t(m_nRows), 1);
    return true;
}

bool KxDrawPrintSetup::ClickPage(int row, int column, bool ctrl)
{
    if (m_marks.empty() || row < 0 || column < 0 || row >= m_nRows || column >= m_nColumns) return false;
    // Marks lie row by row: row 1, column 2 of a grid with 4 columns is index 6.
    int& mark = m_marks[std::size_t(row) * std::size_t(m_nColumns) + std::size_t(column)];
    if (ctrl) {
        // Toggling can remove the last mark; HasMarks then stays true while GetPageCount is 0.
        mark = mark ? 0 : 1;
        return true;
    }
    std::fill(m_marks.begin(), m_marks.end(), 0);
    mark = 1;
    return true;
}

int KxDrawPrintSetup::IsMarked(int row, int column) const
{
    if (m_marks.empty() || row < 0 || column < 0 || row >= m_nRows || column >= m_nColumns) return 0;
    return m_marks[std::size_t(row) * std::size_t(m_nColumns) + std::size_t(column)];
}

int KxDrawPrintSetup::GetPageCount() const
{
    // Counting the value 1 is enough because marks are only ever 0 or 1.
    return int(std::count(m_marks.begin(), m_marks.end(), 1));
}

std::vector<int> KxDrawPrintSetup::GetPageIndices() const
{
    std::vector<int> indices;
    // Indices come out ascending; dividing by the column count gives back the row, the remainder
    // the column.
    for (std::size_t i = 0; i < m_marks.size(); ++i)
        if (m_marks[i]) indices.push_back(int(i));
    return indices;
}
