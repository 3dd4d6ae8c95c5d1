#pragma once
// KxPointDtmSubset: the points of a store that a terrain model is built from (validity 0x80), their
// flags, their order and the operations on them. The store owns one and hands it out (DtmSubset()).
//
// The terrain-model index of a point is its place among the terrain-model points in key order 1
// (x, then y): point 0 has the smallest x. The tables are built on the first read that needs them
// and rebuilt after every change of the subset or of the points.

#include "geometry/KxPoint.h"
#include "points/KxRectCells.h"

#include <cstdint>
#include <vector>

class KxFeedback;
class KxIntArray;
class KxPointArray;
class KxRect;
struct tag_OBJINFO;

class KxPointDtmSubset
{
public:
    explicit KxPointDtmSubset(KxPointArray& points) : m_points(points) {}
    KxPointDtmSubset(const KxPointDtmSubset&) = delete;
    KxPointDtmSubset& operator=(const KxPointDtmSubset&) = delete;

    std::int64_t GetCount() const { return m_count; }
    /// Sets or clears bit 0x80; 0 when the index is not in the store.
    int SetFlag(std::int64_t index, int on);
    /// The same for a list; 0 at the first index outside the store (earlier ones stay changed).
    int SetFlags(const KxIntArray* indices, int on);
    void ClearFlags();
    /// Writes each output that is not null: x, y, the stored z (also without height bit), the name
    /// (17 characters with the terminating 0) and the object information. Nothing for an index
    /// outside the subset.
    void GetPoint(std::int64_t dtmIndex, double* x, double* y, double* z, char16_t* name, tag_OBJINFO* info);
    /// The position of the terrain-model point; an unset KxPoint outside the subset.
    KxPoint GetPoint(std::int64_t dtmIndex);
    /// The positions of all terrain-model points in terrain-model order, as GetPoint gives them.
    void GetPositions(std::vector<KxPoint>& positions);
    /// The x, y and stored z of all terrain-model points in terrain-model order, as GetPoint gives them.
    void GetCoordinates(std::vector<double>& x, std::vector<double>& y, std::vector<double>& z);
    /// The x and y of the terrain-model points in terrain-model order, as GetPoint gives them, valid until the
    /// store or the subset changes; after a change of the store's coordinates they are taken from the store again
    /// only when `take` is set. False (both null) when they are not current, when the order is still to be built
    /// (the next read builds it) or when the subset is empty.
    bool GetPlacePositions(const double** x, const double** y, bool take);
    /// The real index of a terrain-model point; -1 outside the subset.
    std::int64_t GetRealIndex(std::int64_t dtmIndex);
    /// The terrain-model index of a point; -1 for a point outside the subset or the store.
    std::int64_t GetIndex(std::int64_t realIndex);
    /// Real indices into terrain-model indices in place; 1 when done (also for count <= 0), 0 when the
    /// store or the subset is empty.
    int RealToDtm(std::int64_t* indices, std::int64_t count);
    /// Smallest and largest stored z of the subset (from 1e20 and -1e20); the subset count.
    std::int64_t GetMinMaxHeight(double* minimum, double* maximum);
    /// Extent of the subset (from 1e20, 1e20, -1e20, -1e20); the subset count.
    std::int64_t GetMinMaxRect(KxRect* rect);
    /// A terrain-model index from which a scan in ascending x finds every point at x or beyond;
    /// -1 for an empty store or subset.
    std::int64_t GetLowerIndex(double x);
    /// The terrain-model index of the nearest terrain-model point within radius (m) plus the position
    /// tolerance; -1 when none.
    std::int64_t GetNearestPoint(double x, double y, double radius);
    /// The distance (m) within which GetNearestPoint looks: the radius plus the position tolerance.
    double NearestReach(double radius) const;
    /// The terrain-model indices, ascending and once each, of the points whose position lies in one of the `count`
    /// rectangles (edges included), and of those whose position is not a number. The cells over the subset's own
    /// positions are built on the first query after a change.
    std::vector<std::int64_t> GetPointsInRects(const KxRect* rects, int count);
    /// The same without the points whose position is not finite. Rectangles over a narrow band of x are answered
    /// from the runs of the x order that can hold it, so a few small queries do not build the cells over the whole
    /// subset.
    std::vector<std::int64_t> GetFinitePointsInRects(const KxRect* rects, int count);
    /// groups[i] (one entry per terrain-model point) receives a group number from 1 for points closer
    /// than the tolerance (m) to another, 0 for the others; the number of groups.
    std::int64_t GetNearPoints(std::int64_t* groups, double tolerance);
    /// The terrain-model indices in the order of sort key 0 or 2..4; empty for key 1 or an empty subset.
    std::vector<std::int64_t> GetSortIndices(int key);
    /// Rebuilds the terrain-model order after coordinates changed: entry k is the new index of the
    /// point that had index k. Empty when nothing moved or the subset has two points or fewer.
    std::vector<std::int64_t> UpdateIndices();
    /// Moves terrain-model points that lie closer than the tolerance (m) to the north, apart.
    void DistinctPoints(double tolerance);
    /// Rounds terrain-model positions to 0.1 mm when the order is built (on after construction); the
    /// former setting.
    int SetRound(int on);
    /// Thins the store before a model is built: deletes one of every two points closer than the
    /// distance (m); user slot 3 is the priority when usePriority is 0 or more.
    void RemoveNeighborPoints(double distance, int usePriority, KxFeedback& feedback, double progressStart,
                              double progressRange);

private:
    friend class KxPointArray;
    friend class KxPointMatch;

    // The store keeps the count and the staleness of the tables through these.
    void ResetCount() { m_count = 0; }
    void PointAdded(std::uint32_t validity);
    void PointRemoved(std::uint32_t validity);
    void Invalidate()
    {
        m_placeValid = false;
        m_indexValid = false;
        m_positionsValid = false;
        m_cellsValid = false;
        m_searchTopValid = false;
        m_xOrderValid = false;
    }

    bool Contains(std::int64_t dtmIndex) const { return dtmIndex >= 0 && dtmIndex < m_count; }
    void BuildPlaceTable();
    void BuildIndexTable();
    /// The place table with the positions beside it, current with the store's coordinates.
    void BuildPlacePositions();
    /// Hands each terrain-model point's record to take(k, point) in terrain-model order, fetching ahead.
    template <typename Take> void ReadInOrder(Take&& take);
    /// The first levels of GetLowerIndex's halving, current with the positions.
    void BuildSearchTop();
    /// The running bounds of m_placeX once per positions; false when an x is not a number.
    bool BuildXBounds();
    /// The finite points in the rectangles by a walk over the part of the x order that can hold their extremes in
    /// x; false (nothing appended) when that walk would cost more than the cells.
    bool FinitePointsInBand(const KxRect* rects, int count, std::vector<std::int64_t>& indices) const;

    KxPointArray& m_points;
    std::int64_t m_count = 0;
    /// The real indices of the subset in terrain-model order.
    std::vector<std::int64_t> m_place;
    /// The x and y of each point in terrain-model order, so that the searches by position read two contiguous
    /// arrays instead of every point through its block; taken again when the store's coordinates changed.
    std::vector<double> m_placeX;
    std::vector<double> m_placeY;
    std::uint64_t m_positionsStamp = 0;
    bool m_positionsValid = false;
    /// The cells over m_placeX and m_placeY, current while valid with the positions of m_cellsStamp.
    KxRectCells m_cells;
    std::uint64_t m_cellsStamp = 0;
    bool m_cellsValid = false;
    /// The x that GetLowerIndex's halving compares in its first kSearchTopLevels steps, breadth first from the
    /// whole order: after entry i come 2i + 1 (x at or beyond it) and 2i + 2 (x before it). The halving reads them
    /// from this small array instead of one cache line far apart per step, and takes exactly the same steps;
    /// current while valid with the positions of m_searchTopStamp and the count m_searchTopCount.
    static constexpr int kSearchTopLevels = 14;
    std::vector<double> m_searchTop;
    std::uint64_t m_searchTopStamp = 0;
    std::int64_t m_searchTopCount = 0;
    bool m_searchTopValid = false;
    /// The terrain-model order ascends in x only within the position tolerance. Per run of kXBlock entries of
    /// m_placeX, m_xPrefixMax holds the largest x up to and with that run, m_xSuffixMin the smallest from that run
    /// on; both ascend, so that the entries with an x between two values lie within runs found by halving. Current
    /// while valid with the positions of m_xOrderStamp; m_xBoundsUsable is false when an x is not a number.
    static constexpr std::size_t kXBlock = 256;
    std::vector<double> m_xPrefixMax;
    std::vector<double> m_xSuffixMin;
    bool m_xBoundsUsable = false;
    std::uint64_t m_xOrderStamp = 0;
    bool m_xOrderValid = false;
    /// A walk over the x order is taken when its points times the rectangles stay within this.
    static constexpr std::int64_t kBandWork = 1 << 16;
    /// Per real index its terrain-model index, -1 outside the subset.
    std::vector<std::int64_t> m_realToDtm;
    bool m_placeValid = false;
    bool m_indexValid = false;
    int m_round = 1;
};
