#pragma once
// KxO3DPlanarityReport: the list of a planarity check after the plane's own rows: every grid cell with its point
// or "not measured", then the chord statistics along the rows and across them, each value beyond its tolerance
// (by more than the comparison tolerance) marked. The templates "O3D.CheckPlanarity2" to "4" of the report writer
// handed in; a template that cannot be loaded is skipped.

#include <QString>

#include <cstdint>
#include <vector>

class KxO3DPlanarity;
class KxReports;

/// What the list says of a candidate besides its coordinates: its name and its object type.
struct KxO3DPlanarityPoint
{
    QString name;
    QString code;
    QString description;
    QString layer;
};

/// The texts and tolerances of the list (m).
struct KxO3DPlanarityListing
{
    QString distance1Text, distance2Text; ///< the spacings as typed
    QString notMeasured;                  ///< the remark of an empty cell
    QString exceeded;                     ///< the remark of a value beyond its tolerance
    double tolerance1 = 0.01, tolerance2 = 0.01;
    double comparison = 0.0; ///< the application's comparison tolerance
};

class KxO3DPlanarityReport
{
public:
    /// The cells (rows outer, positions inner), then the statistics along the rows (rows outer, tolerance 1) and
    /// across them (positions outer, tolerance 2). The number of the three parts written.
    static int Write(const KxO3DPlanarity& check, const std::vector<KxO3DPlanarityPoint>& points,
                     const KxO3DPlanarityListing& listing, KxReports& reports);

private:
    static int WriteCells(const KxO3DPlanarity& check, const std::vector<KxO3DPlanarityPoint>& points,
                          const KxO3DPlanarityListing& listing, KxReports& reports);
    /// One cell's row: its point's name, position and type, or the remark of an empty cell.
    static void SetCellValues(const KxO3DPlanarity& check, std::int64_t candidate,
                              const std::vector<KxO3DPlanarityPoint>& points, const KxO3DPlanarityListing& listing,
                              KxReports& reports);
    static int WriteChords(const KxO3DPlanarity& check, int mode, const KxO3DPlanarityListing& listing,
                           KxReports& reports);
};
