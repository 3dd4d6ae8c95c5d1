/*
 * Edits and sorts the table of triangle sides held by the core class, five values to a row. Point
 * pairs are looked up through GetLineIndex, which counts lines from 1 and gives 0 for none, while
 * rows count from 0, so the conversions by one matter. Renumbering can break the order of the
 * rows, which is why UpdateIndices sorts afterwards; ShiftPointIndices keeps the order and need
 * not. Information words are changed through SetLineInfo, which also drops the cached triangle
 * numbers and height range.
 */
#include "model/KxDtmBase.h"

#include "framework/KxUndoMemory.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"

#include <QDir>

namespace kxdtmbase
{
/// Enters a third point into a row: column 3 when it is free and column 4 does not name the point yet,
/// else column 4 when it is free and column 3 does not name it.
void EnterThird(std::int64_t* row, std::int64_t third)
{
    // Third points (0, 0) become (7, 0) with 7 and then (7, 9) with 9. Entering 7 again changes
    // nothing, and neither does a new point when both columns are taken.
    if (row[2] == 0 && row[3] != third) {
        row[2] = third;
        return;
    }
    if (row[3] == 0 && row[2] != third)
        row[3] = third;
}

/// Clears the column that names the third point (column 3 first).
void RemoveThird(std::int64_t* row, std::int64_t third)
{
    if (row[2] == third) {
        row[2] = 0;
        return;
    }
    if (row[3] == third)
        row[3] = 0;
}
} // namespace kxdtmbase

KxDtmBase::KxDtmBase(KxProject* project, KxPointArray* points, int /*unused*/)
    : m_pProject(project), m_fileName(QDir::current().filePath(QStringLiteral(".G")))
{
    m_pPoints = points;
}

KxDtmBase::~KxDtmBase() = default;

void KxDtmBase::SetLineInfo(std::int64_t lineIndex, std::int64_t info)
{
    if (lineIndex < 1 || lineIndex > m_nLineCount)
        return;
    KxDtmCore::SetLineInfo(lineIndex, info);
    DropCaches();
}

int KxDtmBase::GetLineType(std::int64_t info)
{
    // The order of the tests decides when several bits are set: hidden wins over everything, and a
    // border that is also a breakline (8 and 2) counts as border.
    if (info & kHidden)
        return kHiddenKind;
    if (info & kOuterBorder)
        return kBorderKind;
    if (info & kHoleBorder)
        return kHoleKind;
    if (info & kBreakLine)
        return kBreakLineKind;
    return kOtherKind;
}

void KxDtmBase::ClearLines()
{
    m_pLines.reset();
    m_nLineCapacity = 0;
    m_nLineCount = 0;
    InvalidateTriangleNumbers();
}

void KxDtmBase::FillTriangle(std::int64_t a, std::int64_t b, std::int64_t c)
{
    const std::int64_t third = c < 0 ? -c : c;
    // Each side gets the opposite corner as its third point: for (1, 2, -5) row 1-2 loses 5, row
    // 2-5 loses 1 and row 5-1 loses 2.
    const std::int64_t sides[3][3] = {{a, b, third}, {b, third, a}, {third, a, b}};
    for (const auto& side : sides) {
        std::int64_t* row = RowOf(side[0], side[1]);
        if (!row)
            continue;
        if (c > 0)
            kxdtmbase::EnterThird(row, side[2]);
        else
            kxdtmbase::RemoveThird(row, side[2]);
    }
    InvalidateTriangleNumbers();
}

int KxDtmBase::SetLineInfoAt(std::int64_t a, std::int64_t b, std::int64_t info, KxUndoMemory* undo)
{
    const std::int64_t line = GetLineIndex(a, b);
    if (line == 0)
        return 0;
    const std::int64_t old = GetLineInfo(line);
    if (old == info)
        return 0;
    SetLineInfo(line, info);
    if (undo)
        undo->SaveRecord(static_cast<std::uint64_t>(line - 1), old, info, nullptr, kUndoLineInfoAt);
    return 1;
}

void KxDtmBase::UpdateIndices(const std::int64_t* map)
{
    if (map) {
        for (std::int64_t r = 0; r < m_nLineCount; ++r) {
            std::int64_t* row = Row(r);
            for (int column = 0; column < 4; ++column) {
                // Point numbers start at 1 and the map at 0, hence the shift both ways: number 4
                // with map[3] = 0 becomes 1. Zero means no point and stays.
                if (row[column] > 0)
                    row[column] = map[row[column] - 1] + 1;
            }
            if (row[0] > row[1])
                std::swap(row[0], row[1]);
        }
        SortLines(0, m_nLineCount - 1);
    }
    DropCaches();
}

void KxDtmBase::SortLines(std::int64_t lo, std::int64_t hi)
{
    // Quicksort on the middle row; the smaller part is sorted by recursion and the larger one by the loop, so
    // that the depth stays below log2 of the row count on any table.
    while (lo < hi) {
        const std::int64_t place = Partition(lo, hi);
        if (place - lo < hi - place) {
            SortLines(lo, place - 1);
            lo = place + 1;
        } else {
            SortLines(place + 1, hi);
            hi = place - 1;
        }
    }
}

std::int64_t KxDtmBase::Partition(std::int64_t lo, std::int64_t hi)
{
    // The middle row is parked at lo as pivot. While k runs, rows lo + 1 to last sort before it
    // and rows last + 1 to k - 1 do not, so the final swap puts the pivot between both groups.
    SwapLines(lo, (lo + hi) / 2);
    std::int64_t last = lo;
    for (std::int64_t k = lo + 1; k <= hi; ++k) {
        if (CompareLines(k, lo) < 0)
            SwapLines(++last, k);
    }
    SwapLines(lo, last);
    return last;
}

int KxDtmBase::CompareLines(std::int64_t i, std::int64_t j) const
{
    const std::int64_t* ri = Row(i);
    const std::int64_t* rj = Row(j);
    if (ri[0] < rj[0])
        return -1;
    if (ri[0] > rj[0])
        return 1;
    // 0 does not mean equal rows: (3, 8) against (3, 5) gives 0 as well. Partition tests only for
    // a negative result.
    return ri[1] < rj[1] ? -1 : 0;
}

void KxDtmBase::SwapLines(std::int64_t i, std::int64_t j)
{
    if (i == j)
        return;
    std::int64_t* ri = Row(i);
    std::int64_t* rj = Row(j);
    for (int column = 0; column < 5; ++column)
        std::swap(ri[column], rj[column]);
}

void KxDtmBase::ShiftPointIndices(std::int64_t n, int direction)
{
    // Inserting point 3 turns (2, 3, 5, 0) into (2, 4, 6, 0). On removal of 3 a 4 becomes 3, so a
    // row still naming 3 would then mean the former 4.
    for (std::int64_t r = 0; r < m_nLineCount; ++r) {
        std::int64_t* row = Row(r);
        for (int column = 0; column < 4; ++column) {
            if (direction > 0 && row[column] >= n)
                ++row[column];
            else if (direction <= 0 && row[column] > n)
                --row[column];
        }
    }
    InvalidateTriangleNumbers();
}

std::int64_t KxDtmBase::GetNearestPoint(double x, double y, double tolerance)
{
    if (!m_pPoints)
        return -1;
    return m_pPoints->DtmSubset().GetNearestPoint(x, y, tolerance);
}

void KxDtmBase::FormatPointIndex(char16_t name[17], std::int64_t number)
{
    for (int k = 0; k < 16; ++k)
        name[k] = u'#';
    name[16] = 0;
    SetInt(number, name, 0, 16);
}

int KxDtmBase::GetLineHiding(std::int64_t row) const
{
    if (row < 0 || row >= m_nLineCount)
        return 0;
    const std::int64_t* line = Row(row);
    if (line[4] & kHidden)
        return 0;
    if (line[2] == 0 || line[3] == 0)
        return 1;
    // The first side with a hidden bit decides: a hole side in first position gives 2 even if a
    // later side lies outside.
    const std::int64_t sides[4][2] = {{line[0], line[2]}, {line[0], line[3]}, {line[1], line[2]}, {line[1], line[3]}};
    for (const auto& side : sides) {
        const std::int64_t info = GetLineInfo(GetLineIndex(side[0], side[1]));
        if (info & kOutside)
            return 1;
        if (info & kInHole)
            return 2;
    }
    return 0;
}

std::int64_t KxDtmBase::ExtendRidgeLines()
{
    std::vector<char> isEnd;
    bool any = false;
    for (std::int64_t r = 0; r < m_nLineCount; ++r) {
        const std::int64_t* row = Row(r);
        if (!(row[4] & kBreakLine))
            continue;
        const auto needed = static_cast<std::size_t>(row[1]) + 1;
        if (isEnd.size() < needed)
            isEnd.resize(needed, 0);
        isEnd[static_cast<std::size_t>(row[0])] = 1;
        isEnd[static_cast<std::size_t>(row[1])] = 1;
        any = true;
    }
    m_ridgeExtensions.clear();
    if (!any)
        return 0;
    const auto touches = [&isEnd](std::int64_t point) {
        return static_cast<std::size_t>(point) < isEnd.size() && isEnd[static_cast<std::size_t>(point)];
    };
    for (std::int64_t line = 1; line <= m_nLineCount; ++line) {
        const std::int64_t* row = Row(line - 1);
        if ((row[4] & kBreakLine) || !(touches(row[0]) || touches(row[1])))
            continue;
        SetLineInfo(line, row[4] | kBreakLine);
        m_ridgeExtensions.push_back(line);
    }
    return static_cast<std::int64_t>(m_ridgeExtensions.size());
}

void KxDtmBase::ResetRidgeLines()
{
    // The lines are remembered by table position, so sorting the table between the two calls would
    // take the bit from other lines.
    for (const std::int64_t line : m_ridgeExtensions) {
        const std::int64_t info = GetLineInfo(line);
        if (info & kBreakLine)
            SetLineInfo(line, info & ~kBreakLine);
    }
}

std::int64_t* KxDtmBase::RowOf(std::int64_t a, std::int64_t b)
{
    const std::int64_t line = GetLineIndex(a, b);
    return line == 0 ? nullptr : Row(line - 1);
}

void KxDtmBase::DropCaches()
{
    InvalidateTriangleNumbers();
    InvalidateMinMaxHeight();
}
