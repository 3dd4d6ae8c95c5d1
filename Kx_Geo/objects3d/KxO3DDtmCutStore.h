#pragma once
// KxO3DDtmCutStore: the project points and polylines that the cuts of planes with the terrain model become. Each
// vertex of a cut line first looks for a project point within the position tolerance in plan whose position and
// height are known and whose height differs by less than the height tolerance; only where none is found a new point
// is made, named by its line's pattern with the plane's running number in the places of "*" and "#" ("-**#" gives
// 001, 002, ...; numbering restarts for every plane). While storing, the new points made before count as found too,
// so lines that meet at a vertex and closed lines share their points. A run whose numbers would need more digits
// than its placeholders hold is refused before anything changes, since its names would repeat.
//
// Lengths in metres, x east, y north. The look-ups go through the point store's index. UI thread only.

#include "api/KxProject.h"
#include "geometry/KxPoint3D.h"

#include <QString>

#include <cstdint>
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
    std::int64_t FoundPoint(const KxPoint3D& vertex);
    /// The new point of the plan that the vertex reuses, or -1: the nearest within the position tolerance whose height
    /// differs by less than the height tolerance, of two as near the one made first. The new points are kept in
    /// plan cells of twice the position tolerance, so that each look-up sees only the 2 x 2 cells that the
    /// tolerance circle around the vertex touches.
    std::int64_t FoundNewPoint(const Plan& plan, const KxPoint3D& vertex) const;
    /// The position of new point k of the plan.
    static const KxPoint3D& NewPosition(const Plan& plan, std::int64_t k);
    /// An empty cell table with room for a new point per vertex.
    void ResetCells(std::size_t vertexCount);
    double CellSize() const;
    static std::uint64_t CellKey(std::int64_t column, std::int64_t row);
    static std::uint64_t CellHash(std::uint64_t key);
    /// The first slot of the cell table probed for a cell, and the mark its entries carry (of the cell's hash). The
    /// cells of a square of 4 x 4 have their homes side by side, in one or two cache lines.
    std::size_t CellHome(std::int64_t column, std::int64_t row) const;
    static std::uint32_t CellMark(std::uint64_t hash);
    /// Asks the processor to fetch the cell table's home slot of the point's cell.
    void PrefetchCell(const KxPoint3D& point) const;
    /// Enters new point k at the cell of its position.
    void EnterCell(const KxPoint3D& point, std::int64_t k);
    /// The bit of the square of 4 x 4 cells in m_squares, and whether a new point was entered in any square that
    /// the cells from (firstColumn, firstRow) to (lastColumn, lastRow) lie in.
    std::uint64_t SquareBit(std::int64_t column, std::int64_t row) const;
    bool AnySquareTaken(std::int64_t firstColumn, std::int64_t lastColumn, std::int64_t firstRow,
                        std::int64_t lastRow) const;

    /// The point of a free slot of the cell table.
    static constexpr std::uint32_t kFreeSlot = 0xFFFFFFFFu;

    KxPointArray& m_store;
    double m_position;
    double m_height;
    /// The cells of the new points: one flat table of (cell, new point) entries (open addressing over a power of
    /// two of slots, probing forward from the cell's home slot, at most half of them taken), so that a look-up
    /// reads a cache line or two per cell instead of a node, its list and its entries, and keeping a point
    /// allocates nothing. An entry holds 32 bits of the cell's hash as its mark (8 bytes a slot, so that the table
    /// of a million points stays in the cache) and the new point's number (a run makes fewer than 2^32 - 1 of them).
    struct CellEntry
    {
        std::uint32_t mark = 0;
        std::uint32_t point = kFreeSlot;
    };
    std::vector<CellEntry> m_cells;
    /// One bit per hash of a square of 4 x 4 cells, set where a new point was entered (four bits a slot of the cell
    /// table, a sixteenth of its size): most vertices find no new point near them, and this small table, which
    /// stays in the cache, tells so without a read of the large one.
    std::vector<std::uint64_t> m_squares;
    int m_cellBits = 0;
    std::size_t m_cellCount = 0;
};
