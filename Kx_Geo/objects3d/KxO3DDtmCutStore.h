#pragma once
// KxO3DDtmCutStore: the project points and polylines that the cuts of planes with the terrain model become. Each
// vertex of a cut line first looks for a project point within the position tolerance in plan whose position and
// height are known and whose height differs by less than the height tolerance; only where none is found a new point
// is made, named by its line's pattern with the plane's running number in the places of "*" and "#" ("-**#" gives
// 001, 002, ...; numbering restarts for every plane). While storing, the new points made before count as found too,
// so lines that meet at a vertex and closed lines share their points. A run whose numbers would need more digits
// than its placeholders hold is refused before anything changes, since its names would repeat.
//
// Lengths in metres, x east, y north. The project's points are found as the point store's nearest-point search finds
// them, through cells over the store made for each plan (KxPointNearestCells); the new points through cells of their
// own, and after the adds by the project's own runs of their names (AddTaskPointsFound). UI thread only.

#include "api/KxProject.h"
#include "geometry/KxPoint3D.h"
#include "points/KxPointCellTable.h"
#include "points/KxPointNearestCells.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class KxFeedback;
class KxPointArray;
struct tag_OBJINFO;

/// One cut line of a plane: its polyline name, the name pattern of its new points and its vertices in order.
struct KxO3DCutLine
{
    QString name;
    QString pattern;
    std::vector<KxPoint3D> vertices;
};

/// The cut lines of one plane, in order; its new points are numbered from 1.
using KxO3DCutGroup = std::vector<KxO3DCutLine>;

class KxO3DDtmCutStore
{
public:
    /// The refusal of a run whose numbers outgrow the placeholders: the length the names would need and the
    /// length the pattern gives (module "O3Ddlgs").
    static constexpr unsigned kNamesTooLong = 24733;

    struct NewPoint
    {
        QString name;
        KxPoint3D point;
    };
    /// What a run makes: the new points in order, and per line (over all groups, in order) each vertex as a
    /// project point index (>= 0) or as -(k + 1) for new point k.
    struct Plan
    {
        std::vector<NewPoint> points;
        std::vector<std::vector<std::int64_t>> vertices;
        /// The first pattern whose numbers outgrow its placeholders, with the length its names would need.
        QString tooLong;
        int neededLength = 0;
        /// A plan made for storing leaves `points` empty and keeps its new points here, as the project takes them
        /// (the object type still unset): a million points are not listed twice.
        std::vector<KxProject::TaskPoint> taskPoints;
    };

    KxO3DDtmCutStore(KxPointArray& store, double positionTolerance, double heightTolerance)
        : m_store(store), m_position(positionTolerance), m_height(heightTolerance)
    {}

    /// The plan of the groups; shareNew lets a vertex take a new point of the run made before it (storing), without
    /// it only the project's points are found (the list). False when a number outgrows its placeholders.
    bool MakePlan(const std::vector<KxO3DCutGroup>& groups, bool shareNew, Plan& plan);
    /// The name of a planned vertex.
    QString VertexName(const Plan& plan, std::int64_t vertex) const;
    /// The pattern (cut to 16 characters) with n in its placeholders, leading zeros for "*", blanks for "#"; a
    /// pattern without placeholders is the name itself. fits false when n has more digits than the places.
    static QString NumberedName(const QString& pattern, std::int64_t n, bool* fits);

    /// Stores the groups as one undo step: the new points with the object type, then one polyline per line. The
    /// number of polylines added; -1 when refused, nothing changed then: numbers beyond the placeholders (24733
    /// asked through the feedback with the help id) or a pattern whose names the point store refuses (its message).
    std::int64_t Store(KxProject& project, const std::vector<KxO3DCutGroup>& groups, const tag_OBJINFO& info,
                       unsigned helpId, KxFeedback& feedback);

private:
    /// MakePlan, the new points in the plan's taskPoints when `forStoring`, else in its points.
    bool MakePlanOf(const std::vector<KxO3DCutGroup>& groups, bool shareNew, bool forStoring, Plan& plan);
    /// NumberedName of the line's pattern cut to 16 characters (`cut`, with placeholders when `numbered`), the
    /// number written in a buffer of the name's own: one string made per name instead of a copy of the pattern that
    /// the number then changes. False when the number outgrows the placeholders.
    static bool NameNewPoint(const QString& cut, bool numbered, std::int64_t number, QString& name);
    /// The project point that the vertex reuses, or -1.
    std::int64_t FoundPoint(const KxPoint3D& vertex) const;
    /// The new point of the plan that the vertex reuses, or -1: the nearest within the position tolerance whose height
    /// differs by less than the height tolerance, of two as near the one made first. The new points are kept in
    /// plan cells of twice the position tolerance, so that each look-up sees only the 2 x 2 cells that the
    /// tolerance circle around the vertex touches.
    std::int64_t FoundNewPoint(const Plan& plan, const KxPoint3D& vertex) const;
    /// The position of new point k of the plan.
    static const KxPoint3D& NewPosition(const Plan& plan, std::int64_t k);
    double CellSize() const;
    /// Asks the processor to fetch the cells of a vertex looked up a little later.
    void PrefetchCells(const KxPoint3D& vertex, bool shareNew) const;

    KxPointArray& m_store;
    double m_position;
    double m_height;
    /// The project's points, searched as the point store's nearest-point search finds them (made for each plan,
    /// since the store changes between plans).
    std::optional<KxPointNearestCells> m_projectPoints;
    /// The cells of the new points: a look-up mostly reads one small table that tells no new point is near.
    KxPointCellTable m_cells;
};
