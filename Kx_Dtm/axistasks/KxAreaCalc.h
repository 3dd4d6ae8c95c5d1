#pragma once
// KxAreaCalc: the areas enclosed by polylines and alignments of a project as the area list computes them - area,
// perimeter and centroid of each object, closed by the chord from its end back to its start, reduced to the
// ellipsoid or the terrain horizon through the project's reference system when asked, and the list of all entries
// with their sums ("Geo.CalculateAreas1" to "Geo.CalculateAreas4").
//
// Polylines: their vertices with the arcs between them (the project's entries and radii turned into bulges as the
// polyline does), area and moments by the shoelace sums with the exact circular segment of each arc. Alignments:
// KxAxis::CalculateArea at offset 0. An outline that crosses itself encloses no area: both kinds are checked on the
// outline densified to 0.1 mm sagitta, and such an object, one without area and a polyline with a vertex without
// position are told with message 17403 (module "AreaDlg").
//
// Reduction: level 0 the coordinate plane, 1 the ellipsoid horizon, 2 the terrain horizon at the object's mean
// height (KxDatum::ReduceArea); the perimeter takes the square root of the area's factor.
//
// Units: metres and square metres, x east, y north. UI thread only.

#include "geometry/KxPoint.h"

#include <QString>

#include <cstdint>
#include <vector>

class KxAxis;
class KxCoreServices;
class KxDatum;
class KxFeedback;
class KxProject;
class KxReports;
struct tagPOLYVERTEX;

/// One object of the area list: a polyline of the project (kind 0, by index) or an alignment (kind 1).
struct KxAreaObject
{
    static constexpr int kLine = 0;
    static constexpr int kAxis = 1;
    int kind = kLine;
    std::int64_t line = -1;
    const KxAxis* axis = nullptr;
};

/// Area (m²), centroid and perimeter (m) of one object.
struct KxAreaResult
{
    double area = 0.0;
    double east = 0.0;
    double north = 0.0;
    double perimeter = 0.0;
};

/// One row of the list: the object with its title.
struct KxAreaListEntry
{
    KxAreaObject object;
    QString title;
};

class KxAreaCalc
{
public:
    /// "Linie / Achse hat keine Fläche oder der Umring schneidet sich selbst."
    static constexpr unsigned kNoArea = 17403;
    static constexpr unsigned kHelpId = 17400;
    /// The reduction levels.
    static constexpr int kPlane = 0;
    static constexpr int kEllipsoid = 1;
    static constexpr int kTerrain = 2;
    /// The largest sagitta (m) of the densified outlines of the crossing check.
    static constexpr double kSagitta = 1e-4;

    static const QString& Module();

    /// An area must lie above the area tolerance (m², the program's tolerance of areas); messages go to the
    /// feedback (not owned).
    KxAreaCalc(double areaTolerance, KxFeedback& feedback);

    /// Area, centroid and perimeter of the object in the coordinate plane; with the datum and level 1 or 2 reduced
    /// (the reduction list written to `reductionReports` when given). False, after message 17403, when the area is
    /// not above the area tolerance (none, a crossing outline, a polyline vertex without position).
    bool Compute(const KxProject& project, const KxAreaObject& object, KxDatum* datum, int level, KxAreaResult& result,
                 KxReports* reductionReports = nullptr);
    /// The plane values without message; 0 for none.
    static double PlaneArea(const KxProject& project, const KxAreaObject& object, KxAreaResult& result);
    /// The object's mean height (m): of its vertices with height, the gradient's for an alignment; -9999.999 none.
    static double MeanElevation(const KxProject& project, const KxAreaObject& object);
    /// The area reduced to the level: area, and perimeter with the square root of the area's factor.
    static void Reduce(KxDatum& datum, int level, double meanElevation, KxAreaResult& result, KxReports* reports);

    /// The closed vertex list of the polyline (first vertex repeated, bulges of the arcs); false when a vertex has
    /// no position or fewer than three distinct vertices remain.
    static bool LineRing(const KxProject& project, std::int64_t line, std::vector<tagPOLYVERTEX>& ring);
    /// The outline of the closed vertex list with its arcs as chord points of at most the sagitta.
    static std::vector<KxPoint> DensifyRing(const std::vector<tagPOLYVERTEX>& ring, double sagitta);
    /// The alignment at offset 0 as chord points of at most the sagitta, closed by the chord back to its start.
    static std::vector<KxPoint> DensifyAxis(const KxAxis& axis, double sagitta);
    /// Area, centroid and perimeter of the closed vertex list with its arcs (exact circular segments); 0 for none.
    static double RingArea(const std::vector<tagPOLYVERTEX>& ring, KxAreaResult& result);
    /// Whether two legs of the closed point ring that are not neighbours meet.
    static bool RingCrosses(const std::vector<KxPoint>& ring);

    /// The row text "name|area|perimeter|east|north|title" with the decimals of the services' precision level.
    static QString FormatRow(const QString& name, const KxAreaResult& result, const QString& title,
                             KxCoreServices& services);
    /// The object's name (leading blanks removed).
    static QString NameOf(const KxProject& project, const KxAreaObject& object);

    /// The list of the entries: "Geo.CalculateAreas1", each object's own area list with its row number and title
    /// (and its reduction list), "Geo.CalculateAreas2" with the plain sums and, with a reduction, "3" (ellipsoid)
    /// or "4" (terrain) with the reduced sums. 0 when nothing was written (no entries, no template).
    int WriteList(const KxProject& project, const std::vector<KxAreaListEntry>& entries, KxDatum* datum, int level,
                  KxReports& reports);
    /// The sums of the last list: perimeters and areas, plain and reduced.
    double PlainPerimeterSum() const { return m_sums[0]; }
    double PlainAreaSum() const { return m_sums[1]; }
    double ReducedPerimeterSum() const { return m_sums[2]; }
    double ReducedAreaSum() const { return m_sums[3]; }

private:
    static double LineArea(const KxProject& project, std::int64_t line, KxAreaResult& result);
    static double AxisArea(const KxAxis& axis, KxAreaResult& result);
    /// The polyline's own area list ("Line.CalculateArea1" to "4") under the number and title.
    static void WriteLineList(const KxProject& project, std::int64_t line, const std::vector<tagPOLYVERTEX>& ring,
                              const KxAreaResult& result, int number, const QString& title, KxReports& reports);

    double m_areaTolerance;
    KxFeedback& m_feedback;
    double m_sums[4] = {0.0, 0.0, 0.0, 0.0};
};
