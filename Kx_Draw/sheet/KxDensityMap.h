#pragma once
// KxDensityMap: the occupancy grid that keeps automatically placed labels apart. A grid of cells of about
// 0.1 plan units (1 mm of paper) lies over the plan area; every label accepted marks the cells under its box
// as occupied, and a further label is accepted only while the occupied part of the cells it would cover stays
// within the allowed overlap (mean over its cells). Cells are only ever occupied, never freed.
//
// Labels: reference point (plan units), text height h, n characters, angle (degrees counter-clockwise) and a
// two-digit alignment (tens digit vertical: 1 bottom, 2 middle, 3 top; units digit horizontal: 1 left,
// 2 centre, 3 right). The label box is n x 0.7 x h long and h high. A turned label is tested as up to 32
// axis-parallel boxes of its sections, so that it does not claim the whole box around it.

#include <cstdint>
#include <memory>

class KxRect;

class KxDensityMap
{
public:
    /// A map without cells: every label is refused until Init.
    KxDensityMap();
    virtual ~KxDensityMap();
    KxDensityMap(const KxDensityMap&) = delete;
    KxDensityMap& operator=(const KxDensityMap&) = delete;

    /// Lays the grid over the area: int(width x 10 + 1) columns and int(height x 10 + 1) rows, both halved
    /// while either exceeds 4000, at least 2 each. Percent p >= 0 allows an overlap of p / 100; a negative p
    /// allows none and gives every label a border of -p / 100 of its text height. 0 (no grid) for an empty,
    /// flat or non-finite area or when the cells cannot be allocated; else 1.
    int Init(const KxRect& area, double percent);
    /// 1 when the label fits, its cells then marked occupied; 0 when it does not fit: wholly outside the
    /// area, too much overlap, no grid, no characters, a height that is not positive or non-finite input.
    int Occupy(double x, double y, double height, int characters, double angle, int alignment);

    int GetColumns() const { return m_columns; }
    int GetRows() const { return m_rows; }
    /// 1 when the cell is occupied; 0 for free cells and cells outside the grid.
    int IsOccupied(int column, int row) const;

    /// Cells one label may cover at most; further cells are neither tested nor occupied.
    static constexpr int kMaxLabelCells = 2000;
    /// Sections a turned label is split into at most.
    static constexpr int kMaxLabelParts = 32;

private:
    /// The number of cells the label covers, their numbers (column + columns x row) in cells, or 0 when it
    /// does not fit.
    int Check(double x, double y, double height, int characters, double angle, int alignment, int cells[],
              int capacity) const;

    std::unique_ptr<std::uint8_t[]> m_cells; ///< row by row from the bottom, each from the left; 0 free, 1 occupied
    int m_columns = 0;
    int m_rows = 0;
    double m_originX = 0.0;
    double m_originY = 0.0;
    double m_cellWidth = 0.0;
    double m_cellHeight = 0.0;
    double m_allowedOverlap = 0.0;
    double m_marginFactor = 0.0;
};
