#pragma once
// KxDtmNearPointGroups: the points of a new terrain model that lie closer together than a tolerance, in groups, so
// that the user keeps one point of each group before the model is built (KxNewDtmDialog).
//
// The points come in the model's order (ascending x, then y). The groups are numbered as the point store numbers its
// near points (KxPointDtmSubset::GetNearPoints): every point i, in order, whose group is still 0 takes each later point
// j with a horizontal distance below the tolerance into a group of its own (numbered from 1, made when the first such j
// is found), also when j belonged to an earlier group. The pairs closer than the tolerance are found first, in the
// cells of a grid as wide as the tolerance: the points are cut into strips of that width in x, each strip ordered by y,
// and a window of the tolerance slides along each strip and along it and its eastern neighbour together. The work grows
// with the number of points and their close pairs, also on a column of points of equal x, where a sweep in x alone
// would compare every pair. Points in the model's order lie strip by strip already (but for a point that the store's
// position tolerance puts after the first points of the next strip), so the strips are cut in one pass over them
// (points in another order are counted into their strips first); each strip is ordered by y while it is still in the
// cache, through buckets of its own y range, so that the time per point does not grow with the length of the strips.
// The positions are read in sequence, and the y and place of each point lie side by side. The numbering then walks the
// pairs by their earlier point.
//
// Plan coordinates in metres, x east and y north.

#include <cstdint>
#include <utility>
#include <vector>

class KxDtmNearPointGroups
{
public:
    /// One point of the model's point set: plan position and height (m) and the caller's key (the store index).
    struct Point
    {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        std::int64_t key = -1;
    };

    /// One row of the group list: the group number (from 1), the member's place in the point set, its horizontal
    /// distance from the group's mean position (m), its height minus the group's mean height (m) and whether it is
    /// the member kept at first (the first of its group).
    struct Row
    {
        std::int64_t group = 0;
        std::size_t member = 0;
        double distance = 0.0;
        double deltaHeight = 0.0;
        bool kept = false;
    };

    /// The point set in the model's order (ascending x, then y).
    explicit KxDtmNearPointGroups(std::vector<Point> points);

    /// Numbers the groups of points lying closer than the tolerance (m); the number of groups. 0 (every point in
    /// no group) for a tolerance of 0 or less, one that is not finite, or an empty set. A point without a finite
    /// position is in no group.
    std::int64_t Find(double tolerance);

    /// The group of each point of the set after Find (0: in no group).
    const std::vector<std::int64_t>& GetGroups() const { return m_groups; }
    std::int64_t GetGroupCount() const { return m_groupCount; }
    const std::vector<Point>& GetPoints() const { return m_points; }

    /// The rows of the group list: for every group from 1 its members in set order, measured from the group's mean
    /// position and mean height; the first member of each group is kept.
    std::vector<Row> Rows() const;

private:
    /// A point of a strip: its y and its place in the set.
    struct Entry
    {
        double y = 0.0;
        std::size_t place = 0;
    };

    /// Cuts the points into strips as wide as the tolerance, each ordered by y.
    void BuildStrips(double tolerance);
    /// The strips of a set in the model's order, cut in one pass; false (nothing cut) when the set is not in
    /// that order.
    bool CutStripsInOrder(double tolerance);
    /// The strips of a set in any order: the places counted into their strips first.
    void CutStripsByCounting(double tolerance);
    /// Orders the places by the strip numbers (cell, by place in the set; lastCell the largest), stably.
    static void SortByStrip(std::vector<std::size_t>& order, const std::vector<std::int64_t>& cell,
                            std::int64_t lastCell);
    /// Starts a strip with the point at place k, or adds it to the last strip.
    void OpenStrip(std::size_t k);
    void AddToStrip(std::size_t k);
    /// Adds the point at place k to the strip before the last one, which is still open.
    void AddLate(std::size_t k);
    /// Closes the strip before the last one: its late points join it and it is ordered by y.
    void CloseEarlierStrip();
    /// Orders the entries of a strip by y.
    void OrderStrip(Entry* first, Entry* last);
    void SortByBuckets(Entry* first, Entry* last);
    /// The pairs of points closer than the tolerance (each once, its earlier point first).
    void FindPairs(double tolerance);
    void PairsInStrip(std::size_t strip, double tolerance);
    /// The pairs of a point of the western strip and one of the eastern strip.
    void PairsAcross(std::size_t west, std::size_t east, double tolerance);
    void AddPairIfNear(std::size_t a, std::size_t b, double tolerance);
    /// Numbers the groups from the pairs, as the numbering above says.
    void Number();

    std::vector<Point> m_points;
    std::vector<std::int64_t> m_groups;
    std::int64_t m_groupCount = 0;

    // The strips of the last Find: the points with a finite position, strip by strip in ascending x and within a
    // strip in ascending y (m_entries); where each strip starts in it (one entry more at the end), the smallest and
    // largest x of each strip; the points that came late into the strip before the last; the buckets of the strip
    // being ordered; and the pairs found.
    std::vector<Entry> m_entries;
    std::vector<std::size_t> m_stripStart;
    std::vector<double> m_stripMinX;
    std::vector<double> m_stripMaxX;
    std::vector<Entry> m_late;
    std::vector<Entry> m_bucketed;
    std::vector<std::size_t> m_bucketStart;
    std::vector<std::pair<std::size_t, std::size_t>> m_pairs;
};
