#pragma once
// KxDtmGrid: height grids from a terrain model - a regular, optionally rotated grid of nodes whose heights the model
// interpolates, as points of a point store (named row-column) or as a mesh of 3D faces in a DXF file. A grid is
// given by its origin (x0 east, y0 north, m), its extents and steps along its two axes (m) and its rotation (gon):
// the first axis points along (cos r, -sin r), the second along (sin r, cos r); node (j, i), column j = 0 .. C and
// row i = 0 .. R, lies at (x0 + dx cos r j + dy sin r i, y0 - dx sin r j + dy cos r i), C = integer part of
// extent1 / dx + 1e-4, R likewise. UI thread only.

#include <QString>

#include <cstdint>

class KxDtmBase;
class KxDXFWriter;
class KxFeedback;
class KxPointArray;
struct tag_OBJINFO;

/// The seven values of a grid in their order: x0, y0, extent 1, extent 2, dx, dy, rotation (gon).
struct KxDtmGridDefinition
{
    double values[7] = {0, 0, 0, 0, 1, 1, 0};

    std::int64_t Columns() const;
    std::int64_t Rows() const;
    /// Whether the grid has a whole cell with steps of at least 0.01 m.
    bool IsUsable() const;
    /// The position of node (column j, row i).
    void Node(std::int64_t j, std::int64_t i, double* x, double* y) const;
};

/// The curved-surface values a grid interpolates with: sub-triangles per side, smoothing, curvature and the weight
/// of hidden triangles, and whether breaklines count (index 6 of the eight form parameters; (1, 0, 0, 0) plane).
struct KxDtmGridSurface
{
    double form[8] = {1, 0, 0, 0, 0.00001, 0, 1, 0};
};

class KxDtmGrid
{
public:
    /// The most nodes a grid into a point store may have (its table of elements found holds 24 bytes a node).
    static constexpr double kMaxGridPoints = 2.0e7;

    /// The point name of node (column, row): the row zero-padded to three digits, "-", the column as three digits,
    /// right-aligned in 16 characters; a column of 1000 or more carries into the row ("        001-000" for row 0,
    /// column 1000 as for row 1, column 0).
    static QString NodeName(std::int64_t row, std::int64_t column);

    /// Adds every grid node the model covers to the store as a point of validity 7 with the model's height plus
    /// the shift (insideOnly: only nodes in its visible part) and the object information (may be null). The node's
    /// element is found in one pass over the triangles. Progress through the feedback. 1 on success; 0 for a grid
    /// without a whole cell, a step below 0.01 m or more than kMaxGridPoints nodes, a failed point or a stop (the
    /// points added so far stay).
    static int CalcGridPoints(KxDtmBase& model, const KxDtmGridDefinition& grid, bool insideOnly, double shift,
                              const KxDtmGridSurface& surface, const tag_OBJINFO* info, KxPointArray& target,
                              KxFeedback& feedback);
    /// Writes the grid cells whose four nodes the model covers (insideOnly: in its visible part) as 3D faces to the
    /// DXF file on the layer "DGM_RASTER", corners (j-1, i-1), (j, i-1), (j, i), (j-1, i), heights times the
    /// exaggeration. A stop writes the
    /// faces found so far. 1 when written; 0 for a grid without a whole cell or a step below 0.01 m, or when the
    /// file cannot be written.
    static int DrawDxfGrid(KxDtmBase& model, const QString& path, const KxDtmGridDefinition& grid, bool insideOnly,
                           const KxDtmGridSurface& surface, double exaggeration, KxFeedback& feedback);

private:
    /// The faces of the cells whose four nodes count, row by row, into the open writer; a stop ends the walk.
    static void WriteGridFaces(KxDtmBase& model, const KxDtmGridDefinition& grid, bool insideOnly,
                               const KxDtmGridSurface& surface, double exaggeration, KxFeedback& feedback,
                               KxDXFWriter& writer);
    /// The height of the position with the known element (point numbers, may be null): true when taken.
    static bool NodeHeight(KxDtmBase& model, double x, double y, const std::int64_t* known, bool insideOnly,
                           const KxDtmGridSurface& surface, double* z);
};
