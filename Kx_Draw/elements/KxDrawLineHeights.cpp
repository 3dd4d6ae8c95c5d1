// KxDrawLineHeights: neighbours, interpolation and the bulk height commands of the vertex list.

#include "elements/KxDrawLineHeights.h"

#include "elements/KxDrawLineVertices.h"

#include <cmath>

namespace kxdrawlineheights
{
constexpr int kDecimals = 3;
} // namespace kxdrawlineheights

// The list is held by reference and the stations by value: changed heights are seen at once, but
// after a vertex has moved or been inserted the stations no longer fit.
KxDrawLineHeights::KxDrawLineHeights(KxDrawLineVertices& list, std::vector<double> stations)
    : m_list(list), m_stations(std::move(stations))
{}

// Blanks alone count as empty. A text that is no number counts as a height and is read as 0 when
// interpolating.
bool KxDrawLineHeights::HasHeight(int row) const
{
    return !m_list.Cell(row, KxDrawLineVertices::kHeight).trimmed().isEmpty();
}

std::array<bool, 7> KxDrawLineHeights::MenuStates(int row) const
{
    const int rows = m_list.VertexRowCount();
    const bool vertex = row >= 0 && row < rows;
    bool zero = false;
    for (int i = 0; i < rows && !zero; ++i) {
        bool number = false;
        const double value = m_list.Cell(i, KxDrawLineVertices::kHeight).trimmed().toDouble(&number);
        // An empty cell also converts to 0, so the conversion must have succeeded before the value
        // counts as a zero height.
        zero = number && value == 0.0;
    }
    int above = -1;
    int below = -1;
    FindHeightNeighbours(row, &above, &below);
    const bool between = vertex && above >= 0 && below >= 0;
    const bool empty = vertex && !HasHeight(row);
    return {vertex, empty, true, zero, between, between && empty, true};
}

// The row itself is not looked at, so a height it already has does not stop the search.
void KxDrawLineHeights::FindHeightNeighbours(int row, int* above, int* below) const
{
    *above = -1;
    *below = -1;
    for (int i = row - 1; i >= 0; --i)
        if (HasHeight(i)) {
            *above = i;
            break;
        }
    const int rows = m_list.VertexRowCount();
    for (int i = row + 1; i < rows; ++i)
        if (HasHeight(i)) {
            *below = i;
            break;
        }
}

// Example: heights 100 and 105 at stations 0 and 10 give 100 + 5 * 4 / 10 = 102 for a row at
// station 4.
double KxDrawLineHeights::InterpolateHeight(int above, int below, int row) const
{
    const auto station = [this](int i) {
        // A row without a station counts as station 0.
        return i >= 0 && i < int(m_stations.size()) ? m_stations[std::size_t(i)] : 0.0;
    };
    const double h1 = m_list.Cell(above, KxDrawLineVertices::kHeight).trimmed().toDouble();
    const double h2 = m_list.Cell(below, KxDrawLineVertices::kHeight).trimmed().toDouble();
    const double toRow = station(row) - station(above);
    const double total = toRow + station(below) - station(row);
    // Coinciding or missing stations leave no length to divide by; the upper height is taken then.
    if (!(total > 0.0)) return h1;
    return h1 + (h2 - h1) * toRow / total;
}

void KxDrawLineHeights::Interpolate(int above, int below)
{
    // Each row is computed from the two outer heights and not from the row before, so rounding to
    // 3 decimals does not add up along the gap.
    for (int i = above + 1; i < below; ++i)
        m_list.SetCell(i, KxDrawLineVertices::kHeight,
                       QString::number(InterpolateHeight(above, below, i), 'f', kxdrawlineheights::kDecimals));
}

void KxDrawLineHeights::SetAll(const QString& height)
{
    for (int i = 0; i < m_list.VertexRowCount(); ++i)
        m_list.SetCell(i, KxDrawLineVertices::kHeight, height);
}

bool KxDrawLineHeights::FillConstant(int row, const QString& height)
{
    int above = -1;
    int below = -1;
    FindHeightNeighbours(row, &above, &below);
    // Both ends are exclusive: without a lower neighbour the row count ends the range, and without
    // an upper one -1 already starts it at row 0.
    if (below < 0) below = m_list.VertexRowCount();
    if (below - above < 2) return false;
    // With heights in rows 1 and 4 and row 2 chosen, rows 2 and 3 are written. A height already in
    // the chosen row is overwritten.
    for (int i = above + 1; i < below; ++i)
        m_list.SetCell(i, KxDrawLineVertices::kHeight, height);
    return true;
}

int KxDrawLineHeights::RemoveZeroHeights()
{
    int emptied = 0;
    for (int i = 0; i < m_list.VertexRowCount(); ++i) {
        bool number = false;
        const double value = m_list.Cell(i, KxDrawLineVertices::kHeight).trimmed().toDouble(&number);
        if (!number || value != 0.0) continue;
        m_list.SetCell(i, KxDrawLineVertices::kHeight, QString());
        ++emptied;
    }
    return emptied;
}

bool KxDrawLineHeights::InterpolateRow(int row)
{
    int above = -1;
    int below = -1;
    FindHeightNeighbours(row, &above, &below);
    if (above < 0 || below < 0) return false;
    m_list.SetCell(row, KxDrawLineVertices::kHeight,
                   QString::number(InterpolateHeight(above, below, row), 'f', kxdrawlineheights::kDecimals));
    return true;
}

bool KxDrawLineHeights::FillInterpolated(int row)
{
    int above = -1;
    int below = -1;
    FindHeightNeighbours(row, &above, &below);
    if (above < 0 || below < 0) return false;
    Interpolate(above, below);
    return true;
}

void KxDrawLineHeights::InterpolateAllGaps()
{
    const int rows = m_list.VertexRowCount();
    for (int row = 0; row < rows; ++row) {
        if (HasHeight(row)) continue;
        int above = -1;
        int below = -1;
        FindHeightNeighbours(row, &above, &below);
        // With no neighbour on either side of an empty row the whole column is empty, and there is
        // nothing to fill from.
        if (above < 0 && below < 0) return;
        if (above < 0) {
            const QString height = m_list.Cell(below, KxDrawLineVertices::kHeight);
            for (int i = 0; i < below; ++i)
                m_list.SetCell(i, KxDrawLineVertices::kHeight, height);
        } else if (below < 0) {
            const QString height = m_list.Cell(above, KxDrawLineVertices::kHeight);
            for (int i = above + 1; i < rows; ++i)
                m_list.SetCell(i, KxDrawLineVertices::kHeight, height);
            // Everything down to the last vertex row is filled now; below is -1 here, so going on
            // would restart the loop at row 0.
            return;
        } else {
            Interpolate(above, below);
        }
        // The rows up to below are done and below has a height, so the loop goes on with the row
        // after it.
        row = below;
    }
}
