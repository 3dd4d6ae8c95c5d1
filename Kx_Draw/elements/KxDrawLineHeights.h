#pragma once
// KxDrawLineHeights: the height commands of the vertex list's height column. They work on the height cells of a
// KxDrawLineVertices list and on the stations of its vertices along the line (arc lengths, KxLineCheck::Stations);
// interpolated heights are written with 3 decimals. The neighbours of a row are the nearest vertex rows above and
// below it with a height cell that is not empty (-1 when there is none).
//
// Qt Core only; the list and the stations must outlive the object.

#include <QString>
#include <array>
#include <vector>

class KxDrawLineVertices;

class KxDrawLineHeights
{
public:
    KxDrawLineHeights(KxDrawLineVertices& list, std::vector<double> stations);

    /// Which of the seven height commands (set, fill constant, all constant, remove zeros, interpolate the row,
    /// fill interpolated, interpolate all gaps) the menu offers on `row`: setting on vertex rows, filling with a
    /// constant on a vertex row without height, removing zeros when some height cell reads 0, interpolating with
    /// neighbours on both sides (filling only on a row without height); the others always.
    std::array<bool, 7> MenuStates(int row) const;
    /// The nearest rows above and below `row` with a height; -1 when there is none.
    void FindHeightNeighbours(int row, int* above, int* below) const;
    /// The height at `row` by station between the heights of the rows `above` and `below`.
    double InterpolateHeight(int above, int below, int row) const;

    /// Writes `height` into every vertex row.
    void SetAll(const QString& height);
    /// Writes `height` into the rows strictly between the neighbours of `row` (to the last vertex row without a
    /// lower neighbour); false when there is no such row.
    bool FillConstant(int row, const QString& height);
    /// Empties every height cell that reads zero; the number emptied.
    int RemoveZeroHeights();
    /// The row's height interpolated between its neighbours; false without neighbours on both sides.
    bool InterpolateRow(int row);
    /// Every row strictly between the neighbours of `row` interpolated; false without neighbours on both sides.
    bool FillInterpolated(int row);
    /// Fills every gap: rows before the first height take it, rows after the last height take that, rows between
    /// two heights are interpolated. A list without any height stays unchanged.
    void InterpolateAllGaps();

private:
    bool HasHeight(int row) const;
    void Interpolate(int above, int below);

    KxDrawLineVertices& m_list;
    std::vector<double> m_stations;
};
