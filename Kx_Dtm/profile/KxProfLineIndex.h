#pragma once
// KxProfLineIndex: the 3D polylines that the profiles by lines cut, each turned into an alignment once (its
// elements along the polyline, the vertex heights as its gradient), with a grid over the extents of all their
// elements. A section trace asks the grid which polylines have an element near its own extent and is intersected
// only with those; every other polyline has no element whose extent overlaps the trace's, so it could not give a
// crossing. The candidates come in the order the polylines were added, as a walk over all of them would meet them.
//
// UI thread only (the query keeps a scratch mark per polyline).

#include "geometry/KxRect.h"
#include "objects/KxObjectType.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class KxAxis;
class KxProject;

class KxProfLineIndex
{
public:
    /// One polyline: its alignment, its name as the report shows it, its object info and its project index (-1 for
    /// one added without a project).
    struct Line
    {
        std::unique_ptr<KxAxis> axis;
        QString name;
        tag_OBJINFO info;
        std::int64_t index = -1;
    };

    KxProfLineIndex();
    ~KxProfLineIndex();
    KxProfLineIndex(const KxProfLineIndex&) = delete;
    KxProfLineIndex& operator=(const KxProfLineIndex&) = delete;

    /// Adds the project's polylines of the indices in their order; one that gives no alignment (a vertex without
    /// position, fewer than two vertices) is skipped. Then builds the grid.
    void AddProjectLines(const KxProject& project, const std::vector<std::int64_t>& lines);
    /// Adds one polyline (its alignment must have elements to be found); call Build after the last one.
    void Add(Line line);
    /// Builds the grid over the element extents of every polyline added.
    void Build();

    std::size_t Count() const { return m_lines.size(); }
    const Line& At(std::size_t i) const { return m_lines[i]; }

    /// The polylines (positions in the order added, ascending) with an element whose extent may overlap the
    /// rectangle.
    void Near(const KxRect& box, std::vector<std::size_t>& found) const;

    /// The extent by which elements are found: the element's own (tolerance 0.001 m) widened by 0.02 m.
    static KxRect ElementBox(const KxAxis& axis, std::int64_t element);
    /// The same extent of a whole alignment.
    static KxRect AxisBox(const KxAxis& axis);

private:
    void CellRange(const KxRect& box, std::int64_t& x0, std::int64_t& y0, std::int64_t& x1, std::int64_t& y1) const;

    std::vector<Line> m_lines;
    KxRect m_extent;
    double m_cell = 1.0;
    std::int64_t m_columns = 0;
    std::int64_t m_rows = 0;
    /// The cells in rows: cell c holds m_entries[m_starts[c]] to m_entries[m_starts[c + 1]] (polyline positions).
    std::vector<std::uint32_t> m_starts;
    std::vector<std::uint32_t> m_entries;
    mutable std::vector<std::uint32_t> m_marks;
    mutable std::uint32_t m_stamp = 0;
};
