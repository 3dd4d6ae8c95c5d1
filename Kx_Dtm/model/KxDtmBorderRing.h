#pragma once
// KxDtmBorderRing: the ring of a border walk - model point numbers in ring order that take a corner in or out
// anywhere without moving the others, with the ring's edges binned in a sparse square grid whose cells are about
// two edges long, each row and column knowing its occupied cells. A segment or a position is classed against the
// ring (KxRingPosition) from the edges near it and the edges on its ray, not from all of them, with the answer a
// walk of the whole ring gives.
//
// Corners are handles that stay valid while they are on the ring; the ring's order starts at its head, which
// passes to the next corner when the head is taken out. UI-free; one thread at a time.

#include "geometry/KxPoint.h"

#include <cstdint>
#include <functional>
#include <set>
#include <unordered_map>
#include <vector>

class KxDtmBorderRing
{
public:
    using Corner = std::int64_t;

    /// The ring of the point numbers (open: the first not repeated at the end), each at position(point).
    KxDtmBorderRing(const std::vector<std::int64_t>& points, std::function<KxPoint(std::int64_t)> position);

    std::int64_t Size() const { return m_size; }
    Corner Head() const { return m_head; }
    Corner Next(Corner corner) const { return m_corners[static_cast<std::size_t>(corner)].next; }
    Corner Prev(Corner corner) const { return m_corners[static_cast<std::size_t>(corner)].prev; }
    bool IsTail(Corner corner) const { return Next(corner) == m_head; }
    std::int64_t Point(Corner corner) const { return m_corners[static_cast<std::size_t>(corner)].point; }
    /// Whether the point is a corner of the ring.
    bool Holds(std::int64_t point) const;

    /// Puts the point in after the corner (after the last corner it becomes the last); its handle.
    Corner InsertAfter(Corner corner, std::int64_t point);
    /// Takes the corner out.
    void Erase(Corner corner);

    /// The segment against the closed ring as KxDtmCore::GetLinePosToRing classes it: 0 along, 1 outside, 2 inside,
    /// -1/-2 touching, 3 crossing.
    int LinePosToRing(const KxPoint& a, const KxPoint& b, double tol) const;
    /// The position against the closed ring: 0 within tol of it, 1 outside, 2 inside.
    int PosToRing(double x, double y, double tol) const;

    /// The point numbers from the head, open.
    std::vector<std::int64_t> Points() const;

private:
    struct CornerRecord
    {
        std::int64_t point = 0;
        KxPoint position;
        Corner prev = -1;
        Corner next = -1;
        /// Ascending along the ring from the head's; the order in which the walk of the whole ring meets the corners.
        std::int64_t label = 0;
    };
    /// A corner's place in the walk of the closed ring: its label, or past every label for the head met again at
    /// the end.
    struct Place
    {
        std::int64_t label;
        Corner corner;
        bool closing;
    };

    void Link(Corner corner, Corner next);
    void Unlink(Corner corner);
    void Relabel();
    void CellRange(const KxPoint& a, const KxPoint& b, double margin, std::int64_t range[4]) const;
    std::int64_t CellX(double x) const;
    std::int64_t CellY(double y) const;
    static std::int64_t Key(std::int64_t column, std::int64_t row);
    void AddEdge(Corner corner);
    void RemoveEdge(Corner corner);
    /// Visits the corners of the cell once each (seen under the current stamp).
    template <class Visit> void VisitCell(std::int64_t column, std::int64_t row, const Visit& visit) const;
    /// The corners whose edges (to their next corner) have boxes meeting the box, each once.
    std::vector<Corner> EdgesNear(const KxPoint& a, const KxPoint& b, double margin) const;
    bool NewStamp() const;
    Place PlaceOf(Corner corner, bool closing) const;

    std::function<KxPoint(std::int64_t)> m_position;
    std::vector<CornerRecord> m_corners;
    std::unordered_map<std::int64_t, int> m_onRing;
    Corner m_head = -1;
    std::int64_t m_size = 0;
    double m_x0 = 0.0;
    double m_y0 = 0.0;
    double m_cell = 1.0;
    /// The cells of the first corners' box, which the rays leave by its nearest side.
    std::int64_t m_columns = 1;
    std::int64_t m_rows = 1;
    /// Per occupied cell the corners whose edges touch it; per row its occupied columns, per column its rows.
    std::unordered_map<std::int64_t, std::vector<Corner>> m_cells;
    std::unordered_map<std::int64_t, std::set<std::int64_t>> m_rowCells;
    std::unordered_map<std::int64_t, std::set<std::int64_t>> m_columnCells;
    mutable std::vector<std::uint32_t> m_seen;
    mutable std::uint32_t m_stamp = 0;
};
