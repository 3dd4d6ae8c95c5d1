#pragma once
// KxAxisLists: an alignment written into the list file through the report templates: the table of horizontal
// elements ("Axis.List1", a new list), the gradient points with their roundings ("Axis.List2", continuing the list;
// nothing without gradient) and the differences at the joins of the horizontal elements ("Axis.List3", continuing
// the list). A template that cannot be loaded writes nothing. Stations, coordinates and lengths in metres,
// directions in gon, radii as texts of KxAxisTexts::FormatRadius (4 decimals, "unendlich" on a straight).
// UI thread only.

#include <cstdint>

class KxAxis;
class KxReports;
class QString;

class KxAxisLists
{
public:
    /// The string-table number of "Parabel|Kreis", the rounding kinds of a gradient.
    static constexpr unsigned kRoundingKindsText = 16745;

    explicit KxAxisLists(const KxAxis& axis) : m_axis(axis) {}

    /// The horizontal elements, one row each in table order; 1 when written.
    int ListHzElements(KxReports& reports) const;
    /// The gradient points, the start of every element and the end of the last. laneDescription: the description
    /// of the lane that carries the gradient (KxSurface::GetLaneDescription of the pavement book's lane at its
    /// gradient index, or of no lane without a pavement book). 1 when written.
    int ListVtElements(KxReports& reports, const QString& laneDescription) const;
    /// The join differences, one row per horizontal element (the first without differences). 1 when written.
    int ListHzDifferences(KxReports& reports) const;

private:
    void SetVtRow(KxReports& reports, std::int64_t row) const;

    const KxAxis& m_axis;
};
