// KxDtmDifference: the points, edges, borders, holes and breaklines of the difference model of a cut-and-fill run.

#include "model/KxDtmDifference.h"

#include "dtm/KxDtmForceBatch.h"
#include "model/KxDtmBase.h"
#include "model/KxDtmNearestPoints.h"
#include "model/KxDtmOverlap.h"
#include "model/KxDtmSpacedAlong.h"
#include "model/KxDtmVolumes.h"
#include "objects/KxObjectType.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace kxdtmdifference
{
/// The validity of the difference model's points: position and height.
constexpr std::uint32_t kPointValidity = 0x7;
/// The user slot of a point's priority until the points are merged.
constexpr int kPrioritySlot = 3;
/// Rows between two progress calls of a walk over a line table.
constexpr std::int64_t kRowsPerProgress = 4096;

/// The position of (x, y) along the segment from a (metres from a) and its perpendicular offset.
struct SegmentFrame
{
    double along;
    double offset;
};

// The length must be that of a-b and not zero, as it is divided by. The offset is positive to the
// left of the direction a to b: with a (0, 0), b (10, 0) and the point (3, 2), along is 3 and
// offset is 2.
SegmentFrame FrameOf(const KxPoint& a, const KxPoint& b, double length, double x, double y)
{
    const double dx = (b.x - a.x) / length, dy = (b.y - a.y) / length;
    return {(x - a.x) * dx + (y - a.y) * dy, (y - a.y) * dx - (x - a.x) * dy};
}

/// While tracing: the heading with the point count, then per point its name, x, y and z.
void TracePoints(const KxPointArray& points, const QString& heading)
{
    // Leaves before the walk, so that an untraced run does not pay for reading all points.
    if (!kxw::IsTraceOn()) return;
    kxw::Trace(heading, points.GetCount());
    for (std::int64_t k = 0; k < points.GetCount(); ++k) {
        double x = 0, y = 0, z = 0;
        points.GetPoint(k, &x, &y, &z);
        kxw::Trace(QStringLiteral("%16s %14.4f %14.4f %12.5f"), points.GetName(k), x, y, z);
    }
}

/// Per model index, 1 for a point that no line of the model's net has.
std::vector<char> PointsOffNet(KxDtmBase& model)
{
    std::vector<char> offNet(static_cast<std::size_t>(model.GetPointCount(0)), 1);
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    // A line takes five table entries: four point numbers counted from 1, then the line's info.
    for (std::int64_t r = 0; r < 5 * count; r += 5) {
        for (int slot = 0; slot < 4; ++slot) {
            // An entry of 0 becomes -1 and, as an unsigned value, a huge index, so the bounds test
            // below drops it along with numbers beyond the model.
            const auto point = static_cast<std::size_t>(table[r + slot] - 1);
            if (point < offNet.size())
                offNet[point] = 0;
        }
    }
    return offNet;
}

KxPoint Midpoint(const KxDtmBase& model, const std::int64_t* row)
{
    const KxPoint a = model.GetPoint(row[0] - 1), b = model.GetPoint(row[1] - 1);
    return KxPoint(0.5 * (a.x + b.x), 0.5 * (a.y + b.y));
}
/// "DM n" cut to 16 characters into name (17 characters, zeroed).
void NewPointName(std::int64_t number, char16_t* name)
{
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    const char16_t prefix[] = u"DM ";
    std::size_t length = 0;
    for (const char16_t c : std::u16string_view(prefix))
        name[length++] = c;
    // Stopping at 16 leaves the seventeenth character zero, which ends the name. The prefix takes
    // three places, so 13 digits fit; number 12 gives "DM 12".
    for (const char* c = digits; c != end && length < 16; ++c)
        name[length++] = static_cast<char16_t>(*c);
}

/// The answers of a nearest-point look-up for the overlap vertices met last: neighbouring overlaps share their
/// vertices, which the points' addition and the edge forcing look up once per overlap, and a vertex comes again soon
/// after.
class VertexPoints
{
public:
    // The answers are kept without a way to drop them, so the points behind the look-up must not
    // change during the life of this object.
    explicit VertexPoints(const std::function<std::int64_t(double, double)>& lookUp) : m_lookUp(lookUp) {}

    /// The look-up's answer for (x, y), asked once while the position stays among those met last.
    std::int64_t At(double x, double y)
    {
        // Positions are compared by their bits, not by nearness: two coordinates that differ in
        // the last bit, or 0.0 and -0.0, are separate keys and merely cost a second look-up.
        const auto bx = std::bit_cast<std::uint64_t>(x), by = std::bit_cast<std::uint64_t>(y);
        const std::uint64_t mixed = (bx * 0x9e3779b97f4a7c15ull) ^ (by * 0xc2b2ae3d27d4eb4full);
        // The top 14 bits of the mixed value choose one of 16384 entries. Two positions that share
        // an entry replace each other, which costs a repeated look-up but cannot give a wrong
        // answer, since the full key is compared.
        Entry& entry = m_entries[static_cast<std::size_t>(mixed >> (64 - kBits))];
        if (!entry.taken || entry.x != bx || entry.y != by)
            entry = {bx, by, m_lookUp(x, y), true};
        return entry.point;
    }

private:
    static constexpr int kBits = 14;
    struct Entry
    {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        std::int64_t point = 0;
        bool taken = false;
    };
    std::function<std::int64_t(double, double)> m_lookUp;
    std::vector<Entry> m_entries = std::vector<Entry>(std::size_t(1) << kBits);
};
/// The priorities of the points from store index `first` on into the priority slot: room for the slot rows of
/// those that have one at once, then each written.
void SetPriorities(KxPointArray& target, std::int64_t first, const std::vector<std::uint64_t>& priorities)
{
    const auto rows = std::count_if(priorities.begin(), priorities.end(), [](std::uint64_t p) { return p != 0; });
    target.ReserveSlotRows(static_cast<std::int64_t>(rows));
    for (std::size_t k = 0; k < priorities.size(); ++k)
        if (priorities[k] != 0)
            target.SetUserData(first + static_cast<std::int64_t>(k), priorities[k], kPrioritySlot);
}
} // namespace kxdtmdifference

/// The target's points by cells of a grid over their extent, so that completing a path between two points looks
/// at the points near it rather than at every point of the target's x range. The points (the target's positions in
/// model order) must not change while it is used.
struct KxDtmDifference::PathPoints
{
    // Sorts the points into cells by counting: cell sizes first, then running sums as start
    // offsets, then the point indexes themselves. Only a reference to the positions is kept, so
    // the vector must outlive this object.
    explicit PathPoints(const std::vector<KxPoint>& positions) : position(positions)
    {
        const auto n = static_cast<std::int64_t>(position.size());
        double maxX = -1e300, maxY = -1e300;
        for (const KxPoint& p : position) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
        if (n == 0) return;
        // About two points a cell.
        const double area = std::max((maxX - minX) * (maxY - minY), 1e-6);
        // For example, 1000 points over 100 m by 50 m give a cell of sqrt(10), about 3.16 m, hence
        // 32 columns and 16 rows: 512 cells for 1000 points.
        cell = std::max(std::sqrt(2.0 * area / static_cast<double>(n)), 1e-3);
        columns = static_cast<std::int64_t>((maxX - minX) / cell) + 1;
        rows = static_cast<std::int64_t>((maxY - minY) / cell) + 1;
        start.assign(static_cast<std::size_t>(columns * rows) + 1, 0);
        // The counts are stored one place further on, so that the running sum leaves in each place
        // the number of points in the cells before it. Cells with 2, 0 and 3 points give 0, 2, 2,
        // 5.
        for (const KxPoint& p : position) ++start[static_cast<std::size_t>(CellOf(p.x, p.y)) + 1];
        for (std::size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
        members.resize(static_cast<std::size_t>(n));
        // A copy serves as the write positions, because filling moves them on while start has to
        // keep the offsets for the searches.
        std::vector<std::int64_t> next(start.begin(), start.end() - 1);
        for (std::int64_t i = 0; i < n; ++i) {
            const KxPoint& p = position[static_cast<std::size_t>(i)];
            members[static_cast<std::size_t>(next[static_cast<std::size_t>(CellOf(p.x, p.y))]++)] = i;
        }
    }

    std::int64_t Column(double x) const
    {
        // Clamping sends positions outside the extent to the edge cells, so a search window that
        // reaches past the points still gives valid cell numbers. The largest x also stays within
        // the last column.
        return std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor((x - minX) / cell)), 0, columns - 1);
    }
    std::int64_t Row(double y) const
    {
        return std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor((y - minY) / cell)), 0, rows - 1);
    }
    std::int64_t CellOf(double x, double y) const { return Row(y) * columns + Column(x); }

    /// KxDtmBase::InsertPointsOnPath on these points.
    void Complete(const KxDtmForceBatch& lines, std::vector<std::int64_t>& path, double tolerance) const
    {
        // A negative tolerance stands for the default of 1e-6.
        if (tolerance < 0.0) tolerance = 1e-6;
        // Without lines in the batch, or with fewer than two points, the path stays as it is.
        if (lines.LineCount() == 0 || path.size() < 2) return;
        std::vector<std::int64_t> completed{path.front()};
        for (std::size_t k = 1; k < path.size(); ++k) {
            const std::int64_t a = path[k - 1], b = path[k];
            const KxPoint& pa = position[static_cast<std::size_t>(a - 1)];
            const KxPoint& pb = position[static_cast<std::size_t>(b - 1)];
            // Neighbours in the path that a line already joins, or that lie within the tolerance
            // of each other, get no points between them. The path holds point numbers from 1, the
            // positions count from 0.
            if (!lines.HasLine(a, b) && std::hypot(pb.x - pa.x, pb.y - pa.y) > tolerance)
                for (const std::int64_t p : Along(a, b, tolerance)) completed.push_back(p);
            completed.push_back(b);
        }
        path = std::move(completed);
    }

    /// KxDtmBase::PointsAlong with the tolerance as limit and window: the points (numbers from 1) less than it
    /// off the segment a-b and more than it from both ends, in order along it, each more than it beyond the one
    /// before.
    std::vector<std::int64_t> Along(std::int64_t a, std::int64_t b, double limit) const
    {
        const KxPoint& pa = position[static_cast<std::size_t>(a - 1)];
        const KxPoint& pb = position[static_cast<std::size_t>(b - 1)];
        const double length = std::hypot(pb.x - pa.x, pb.y - pa.y);
        // Two points at one place have no direction, and the division below would fail.
        if (length <= 0.0) return {};
        const double dx = (pb.x - pa.x) / length, dy = (pb.y - pa.y) / length;
        std::vector<std::pair<double, std::int64_t>> found;
        // The cells under the segment's bounding box, widened by the limit, hold all candidates.
        // For a slanting segment many of them lie far off the line, so the exact test further down
        // decides.
        const std::int64_t firstRow = Row(std::min(pa.y, pb.y) - limit), lastRow = Row(std::max(pa.y, pb.y) + limit);
        const std::int64_t firstColumn = Column(std::min(pa.x, pb.x) - limit);
        const std::int64_t lastColumn = Column(std::max(pa.x, pb.x) + limit);
        for (std::int64_t r = firstRow; r <= lastRow; ++r)
            for (std::int64_t c = firstColumn; c <= lastColumn; ++c) {
                const auto cellIndex = static_cast<std::size_t>(r * columns + c);
                for (std::int64_t m = start[cellIndex]; m < start[cellIndex + 1]; ++m) {
                    const std::int64_t i = members[static_cast<std::size_t>(m)];
                    if (i + 1 == a || i + 1 == b) continue;
                    const KxPoint& p = position[static_cast<std::size_t>(i)];
                    const double along = (p.x - pa.x) * dx + (p.y - pa.y) * dy;
                    const double offset = (p.y - pa.y) * dx - (p.x - pa.x) * dy;
                    // With a length of 10 and a limit of 0.01, a point at 5 with an offset of
                    // 0.004 is taken, while one at 9.995 is dropped as too near the end.
                    if (std::abs(offset) >= limit || along <= limit || along >= length - limit) continue;
                    found.emplace_back(along, i + 1);
                }
            }
        // The hits come in cell order, not in order along the segment, so the ordering and spacing
        // are left to this call.
        return KxDtmSpacedAlong(found, limit);
    }

    const std::vector<KxPoint>& position;
    double minX = 1e300;
    double minY = 1e300;
    double cell = 1.0;
    std::int64_t columns = 1;
    std::int64_t rows = 1;
    /// Per cell the first of its entries in members (one more entry closes the last cell).
    std::vector<std::int64_t> start;
    std::vector<std::int64_t> members;
};

// The earlier model may be null; then its points, borders, holes and breaklines are left out.
// Models and run are not copied here and have to outlive this object.
KxDtmDifference::KxDtmDifference(KxDtmBase* earlier, KxDtmBase& later, const KxDtmVolumes& run,
                                 const Options& options)
    : m_pEarlier(earlier), m_later(later), m_run(run), m_options(options)
{
}

// Defaulted here because PathPoints is a complete type only in this file, which the deletion of
// the owned object needs.
KxDtmDifference::~KxDtmDifference() = default;

// Walks the overlap records of the run once and adds their vertices with the height difference as
// z. Returns 1 when all records were read and all additions worked, 0 after a read error, a failed
// addition or a cancel; points added until then stay in the target.
int KxDtmDifference::AddPoints(KxPointArray& target, KxFeedback& feedback)
{
    using namespace kxdtmdifference;
    // At least 1, because the progress below divides by it.
    const double size = std::max(static_cast<double>(QFileInfo(m_run.ScratchPath()).size()), 1.0);
    // The store index each survey point got (-1 before), so that a point met by several overlaps is added once,
    // with the priority it was added with and the highest of the lines it lies on; the raised priorities go into
    // the store once all points are in, so that the lookups do not interrupt the appending. One entry per model
    // point, in model order: the overlaps meet the points of one place after another.
    struct Taken
    {
        std::int64_t index = -1;
        std::uint64_t added = 0;
        std::uint64_t highest = 0;
    };
    std::int64_t made = 0;
    double read = 0.0;
    bool added = true;
    // ForceEdges scales its progress by this count, so AddPoints has to run before Shape.
    m_records = 0;
    const KxDtmNearestPoints laterPoints(m_later);
    const std::unique_ptr<KxDtmNearestPoints> earlierPoints =
        m_pEarlier ? std::make_unique<KxDtmNearestPoints>(*m_pEarlier) : nullptr;
    std::vector<Taken> fromLater(laterPoints.Positions().size());
    std::vector<Taken> fromEarlier(earlierPoints ? earlierPoints->Positions().size() : 0);
    VertexPoints laterAt([&](double x, double y) { return laterPoints.Nearest(x, y, kPointTolerance); });
    VertexPoints earlierAt([&](double x, double y) { return earlierPoints->Nearest(x, y, kPointTolerance); });
    // The priority of each added point (by store index from the first added), written into the store's slots
    // once all points are in: the slot rows are then made at once for the points that have one instead of grown
    // by doubling as the points come.
    std::vector<std::uint64_t> priorities;
    // Looks for a survey point at the vertex, in the later model first and in the earlier one only
    // if that has none. A hit passes on the survey point's name and info, but x, y and height come
    // from the overlap.
    auto addVertex = [&](double x, double y, double value, std::int64_t rank) {
        KxDtmBase* source = &m_later;
        auto* taken = &fromLater;
        std::int64_t k = laterAt.At(x, y);
        if (k < 0 && m_pEarlier) {
            source = m_pEarlier;
            taken = &fromEarlier;
            k = earlierAt.At(x, y);
        }
        char16_t name[17] = {};
        tag_OBJINFO info{};
        if (k >= 0) {
            // The point is in the store already: only its priority can rise, while its height
            // stays that of the first overlap that brought it.
            if (Taken& entry = (*taken)[static_cast<std::size_t>(k)]; entry.index >= 0) {
                const auto priority = static_cast<std::uint64_t>(std::max<std::int64_t>(rank, 0));
                entry.highest = std::max(entry.highest, priority);
                return true;
            }
            source->GetPoint(k, nullptr, nullptr, nullptr, name, &info);
        } else {
            // A vertex without a survey point, such as the crossing of two edges, is left out when
            // new points are not wanted. That counts as success, so the walk goes on.
            if (!m_options.newPoints) return true;
            // New vertices are not remembered in a table, so one shared by several overlaps is
            // added again under the next number; such doubles are left for MergePoints.
            NewPointName(++made, name);
        }
        const auto priority = static_cast<std::uint64_t>(std::max<std::int64_t>(rank, 0));
        const std::int64_t index = target.AddPoint(name, x, y, value, kPointValidity, &info, nullptr);
        if (index < 0) return false;
        // One entry for each point added, zero priorities included, so that the position in this
        // list equals the store index minus the first one.
        priorities.push_back(priority);
        if (k >= 0) (*taken)[static_cast<std::size_t>(k)] = Taken{index, priority, priority};
        return true;
    };
    target.InitFastLoad();
    const std::int64_t first = target.GetCount();
    const bool whole = m_run.ForEachRecord([&](const KxDtmOverlap& r) {
        ++m_records;
        // A split record has its vertices up to split, an unsplit one up to count.
        const int vertices = r.split >= 1 ? r.split : r.count;
        for (int i = 0; i < vertices && added; ++i) {
            // In a split record the vertices count - 1 and split - 1 are the ends of the zero
            // line. With count 3 and split 5 these are vertices 2 and 4 of 0 to 4; they get
            // exactly 0, whatever small remainder was computed.
            const bool zeroLineEnd = r.count > 0 && r.split > 0 && (i == r.count - 1 || i == r.split - 1);
            const double value = zeroLineEnd || std::abs(r.value[i]) < kZeroHeight ? 0.0 : r.value[i];
            added = addVertex(r.x[i], r.y[i], value, r.rank[i]);
        }
        // Estimates the bytes read so far, 16 for a record and 32 for a vertex, so a record with 4
        // vertices counts 144. The whole walk covers the first 70 percent.
        read += 16.0 + 32.0 * vertices;
        // A cancel is folded into the same flag as a failed addition, so both end the walk and
        // lead to the result 0.
        added = added && feedback.Progress(70.0 * read / size);
        return added;
    });
    for (const auto* taken : {&fromLater, &fromEarlier})
        for (const Taken& entry : *taken)
            if (entry.index >= 0 && entry.highest > entry.added)
                priorities[static_cast<std::size_t>(entry.index - first)] = entry.highest;
    SetPriorities(target, first, priorities);
    // Closes the fast load after a failed or cancelled walk too, so the store is not left in
    // loading mode.
    target.FinishFastLoad(feedback);
    return whole && added ? 1 : 0;
}

void KxDtmDifference::MergePoints(KxPointArray& target, double positionTolerance, KxFeedback& feedback)
{
    const double distance = kPointTolerance - positionTolerance;
    kxdtmdifference::TracePoints(target, QStringLiteral("Dtm.BuildDifferenceModel() List points before Merge %Id"));
    target.DtmSubset().RemoveNeighborPoints(distance, 0, feedback, 70.0, 30.0);
    // Has to follow the removal above, as the slot carries the points' priorities until the merge
    // is done.
    target.SetUserSlot(0, kxdtmdifference::kPrioritySlot);
    kxdtmdifference::TracePoints(target, QStringLiteral("Dtm.BuildDifferenceModel() List points %Id"));
}

// Turns an index from 0 into a number from 1, so that 0 tells the caller that no point lies within
// the tolerance.
std::int64_t KxDtmDifference::PointAt(KxDtmBase& target, double x, double y)
{
    return target.GetNearestPoint(x, y, kPointTolerance) + 1;
}

// Gives numbers like PointAt, but from the copied positions, and so works only once Shape has
// created them.
std::int64_t KxDtmDifference::TargetPointAt(double x, double y) const
{
    return m_pTargetPoints->Nearest(x, y, kPointTolerance) + 1;
}

// Joins a and b by lines, going through the target's points that lie on the way. If point 5 lies
// between 3 and 9, the pieces 3-5 and 5-9 are made. The first piece that cannot be forced is
// counted and ends the path; pieces made before it remain.
bool KxDtmDifference::ForcePath(KxDtmForceBatch& lines, std::int64_t a, std::int64_t b, std::int64_t info,
                                KxFeedback& feedback)
{
    std::vector<std::int64_t> path{a, b};
    m_pPathPoints->Complete(lines, path, kLineTolerance);
    for (std::size_t k = 1; k < path.size(); ++k) {
        int bordersRemoved = 0;
        if (!lines.HasLine(path[k - 1], path[k]) &&
            lines.Force(path[k - 1], path[k], 0, &bordersRemoved, feedback) != 1) {
            ++m_failedForcings;
            return false;
        }
        // A negative info leaves the lines as they are. Otherwise pieces that existed before get
        // the info as well, so the whole path is marked.
        if (info >= 0) lines.SetLineInfo(path[k - 1], path[k], info);
    }
    return true;
}

// Runs the steps in a fixed order: edges, borders, holes, breaklines. The result is the number of
// failed forcings, also when a cancel ends the work early, so 0 alone does not mean that all steps
// ran.
std::int64_t KxDtmDifference::Shape(KxDtmBase& target, KxFeedback& feedback)
{
    m_failedForcings = 0;
    if (target.GetLineCount() == 0) return m_failedForcings;
    m_pTargetPoints = std::make_unique<KxDtmNearestPoints>(target);
    // Refers to the positions held by the object created just before, so the two must be renewed
    // together and in this order.
    m_pPathPoints = std::make_unique<PathPoints>(m_pTargetPoints->Positions());
    // The target's points stay as they are while it is shaped, so the forcings read their copied positions; the
    // points the triangulation left out (a point at the place of another) stay out of the net.
    struct ForcePositions
    {
        // The destructor takes both pointers back on each way out of Shape, including the early
        // returns. They point to data that does not belong to the target, and the off-net list
        // ends with this function.
        KxDtmBase& target;
        ~ForcePositions()
        {
            target.SetForcePositions(nullptr);
            target.SetPointsOffNet(nullptr);
        }
    } forcePositions{target};
    target.SetForcePositions(&m_pTargetPoints->Positions());
    const std::vector<char> offNet = kxdtmdifference::PointsOffNet(target);
    target.SetPointsOffNet(&offNet);
    if (!ForceEdges(target, feedback)) return m_failedForcings;
    // The options for the earlier model count only when there is one.
    const bool borders = (m_pEarlier && m_options.borderEarlier) || m_options.borderLater;
    if (borders && !HideOutsideBorders(target, feedback)) return m_failedForcings;
    const bool holes = (m_pEarlier && m_options.holesEarlier) || m_options.holesLater;
    if (holes && !HideHoles(target, feedback)) return m_failedForcings;
    // Breaklines come after borders and holes, because those steps set kOutside or kInHole as the
    // line's whole info, which would wipe out a breakline mark made before.
    if (m_pEarlier) CarryBreaklines(*m_pEarlier, target, feedback);
    CarryBreaklines(m_later, target, feedback);
    return m_failedForcings;
}

// Returns false only for a cancel. A failed forcing also stops the walk over the records, but the
// result stays true and Shape goes on to the borders; the failure shows in the count that Shape
// returns.
bool KxDtmDifference::ForceEdges(KxDtmBase& target, KxFeedback& feedback)
{
    std::int64_t number = 0;
    bool failed = false;
    bool goOn = true;
    // Remembering the answers is allowed here because forcing changes lines, not points.
    kxdtmdifference::VertexPoints vertices([this](double x, double y) { return TargetPointAt(x, y); });
    const auto pointAt = [&](double x, double y) { return vertices.At(x, y); };
    // The outlines and zero lines are forced in one batch, which the net is read and written through.
    KxDtmForceBatch lines(target);
    m_run.ForEachRecord([&](const KxDtmOverlap& r) {
        ++number;
        // The polygon's outline as a ring from its last vertex (unsplit: the last of the first count; split:
        // the closing vertex), then its zero line.
        const int n = r.split >= 1 ? r.split : r.count;
        std::int64_t previous = n > 0 ? pointAt(r.x[n - 1], r.y[n - 1]) : 0;
        for (int i = 0; i < n && !failed; ++i) {
            const std::int64_t current = pointAt(r.x[i], r.y[i]);
            // A vertex without a target point has number 0, and merged vertices share a number;
            // neither gives an edge. For vertices with the numbers 7, 0 and 9 only the edge 9-7 is
            // forced.
            if (previous > 0 && current > 0 && previous != current && !lines.HasLine(previous, current))
                failed = !ForcePath(lines, previous, current, -1, feedback);
            previous = current;
        }
        // The zero line divides the polygon between cut and fill. With count 3 and split 5 the
        // outline runs 4-0-1-2-3-4 and the zero line joins 2 and 4.
        if (!failed && r.count > 0 && r.split > 0) {
            const std::int64_t a = pointAt(r.x[r.count - 1], r.y[r.count - 1]);
            const std::int64_t b = pointAt(r.x[r.split - 1], r.y[r.split - 1]);
            if (a > 0 && b > 0 && a != b) {
                // When the line is there already, marking it as a breakline is enough; forcing is
                // for a missing one.
                if (lines.HasLine(a, b))
                    lines.SetLineInfo(a, b, KxDtmCore::kBreakLine);
                else
                    failed = !ForcePath(lines, a, b, KxDtmCore::kBreakLine, feedback);
            }
        }
        // Covers the first 10 percent of the shaping. The lower bound of 1 avoids a division by
        // zero.
        goOn = feedback.Progress(10.0 * static_cast<double>(number) / static_cast<double>(std::max<std::int64_t>(m_records, 1)));
        return goOn && !failed;
    });
    return goOn;
}

// Collects the outer borders of the source as rings and expresses them in points of the target. On
// the way, missing border lines are forced into the target, so its line table can change during
// this call.
std::vector<std::vector<KxDtmPoint>> KxDtmDifference::GetBorders(KxDtmBase& source, KxDtmBase& target)
{
    std::vector<std::vector<KxDtmPoint>> rings;
    if (!(source.GetContentFlags() & 1)) return rings;
    std::int64_t count = 0;
    const std::int64_t* table = source.GetLineTable(&count);
    std::vector<char> used(static_cast<std::size_t>(count), 0);
    for (std::int64_t r = 0; r < count; ++r) {
        if (used[r] || !(table[5 * r + 4] & KxDtmCore::kOuterBorder)) continue;
        std::vector<KxDtmPoint> ring;
        source.GetBorder(ring, -(r + 1), 0);
        used[r] = 1;
        // Marks all lines of the ring as used, since otherwise each of its border lines would
        // start the same ring again.
        for (std::size_t k = 1; k < ring.size(); ++k)
            if (const std::int64_t line = source.GetLineIndex(ring[k - 1].index, ring[k].index)) used[line - 1] = 1;
        if (ring.size() >= 2) rings.push_back(std::move(ring));
    }
    for (std::vector<KxDtmPoint>& ring : rings) {
        kxw::Trace(QStringLiteral("KxDtm.GetBorders() %Id Points"), static_cast<std::int64_t>(ring.size()));
        // Reads the points through the source, so this has to come before the mapping below, after
        // which the ring's indexes are meant for the target.
        for (std::size_t k = 0; k < ring.size() && kxw::IsTraceOn(); ++k) {
            const KxPoint p = ring[k].GetPoint(&source);
            kxw::Trace(QStringLiteral("KxDtm.GetBorders() Nr %7Id Index=%7Id x=%12.3f y=%12.3f"),
                       static_cast<std::int64_t>(k), ring[k].index, p.x, p.y);
        }
        target.MapRingToModel(ring, source, kPointTolerance);
        if (ring.size() <= 3) continue;
        std::vector<KxDtmPoint> completed{ring.front()};
        for (std::size_t k = 1; k < ring.size(); ++k) {
            const KxDtmPoint& u = ring[k - 1];
            const KxDtmPoint& v = ring[k];
            // An index that is not positive stands for a ring point without a counterpart in the
            // target. Such a point stays in the ring, but no line is forced to or from it.
            if (u.index > 0 && v.index > 0 && u.index != v.index) {
                std::vector<std::int64_t> path{u.index, v.index};
                target.InsertPointsOnPath(path, kLineTolerance);
                KxSilentFeedback quiet;
                for (std::size_t j = 1; j < path.size(); ++j) {
                    int bordersRemoved = 0;
                    // A failure gives up only the rest of this stretch; the ring still receives
                    // the points in between and the next stretch is tried.
                    if (!target.GetLineIndexAtRows(path[j - 1], path[j]) &&
                        target.TriangulateLine(path[j - 1], path[j], nullptr, 0, &bordersRemoved, quiet) != 1)
                        break;
                }
                // Adds the inner points alone, because u is in the list already and v follows. The
                // path 4, 8, 6, 5 adds 8 and 6.
                for (std::size_t j = 1; j + 1 < path.size(); ++j) completed.emplace_back(path[j]);
            }
            completed.push_back(v);
        }
        ring = std::move(completed);
    }
    return rings;
}

// Marks the target's points against all rings together: 1 when no ring has the point, 0 when it
// lies on a border, and unchanged otherwise. Being outside one ring does not matter if another one
// holds the point: classes 1 and 0 give the mark 0.
void KxDtmDifference::SelectOutsideBorders(const std::vector<std::vector<KxDtmPoint>>& rings, KxDtmBase& target,
                                           std::vector<int>& marks)
{
    std::vector<int> state(marks.size(), 1);
    std::vector<std::int64_t> classes;
    for (const std::vector<KxDtmPoint>& ring : rings) {
        // A ring that cannot be evaluated has no say in the marks.
        if (target.GetAllPosToRing(classes, ring, kPointTolerance) != 0) continue;
        for (std::size_t k = 0; k < state.size() && k < classes.size(); ++k)
            if (classes[k] != 1) state[k] = static_cast<int>(classes[k]);
    }
    for (std::size_t k = 0; k < marks.size(); ++k) {
        if (state[k] == 1)
            marks[k] = 1;
        else if (state[k] == 0 && marks[k] != 1)
            marks[k] = 0;
    }
}

// Finds the lines that the marks of their ends do not settle: both ends may lie on the border
// while the line itself runs outside, as between the two tips of a U-shaped border.
void KxDtmDifference::SetInvisibleOutsideBorders(const std::vector<std::vector<KxDtmPoint>>& rings,
                                                 KxDtmBase& target, const std::vector<int>& marks)
{
    std::int64_t count = 0;
    const std::int64_t* table = target.GetLineTable(&count);
    for (std::int64_t r = 0; r < count; ++r) {
        const std::int64_t* row = table + 5 * r;
        if (row[4] & KxDtmCore::kHidden) continue;
        const int s1 = marks[row[0] - 1], s2 = marks[row[1] - 1];
        // With neither end outside or on a border there is nothing to examine here.
        if (s1 != 1 && s2 != 1 && s1 != 0 && s2 != 0) continue;
        bool kept = false;
        // A line with an end marked 1 skips the ring test and is hidden; only the others can be
        // kept.
        if (s1 != 1 && s2 != 1) {
            const KxPoint a = target.GetPoint(row[0] - 1), b = target.GetPoint(row[1] - 1);
            const KxPoint mid = kxdtmdifference::Midpoint(target, row);
            for (const std::vector<KxDtmPoint>& ring : rings) {
                // A ring that has the line's midpoint outside cannot keep the line, though another
                // ring still may.
                if (target.GetPosToRing(ring, mid.x, mid.y, kPointTolerance) == 1) continue;
                const int position = target.GetLinePosToRing(ring, a.x, a.y, b.x, b.y, kLineTolerance);
                if (position == 0 || position == 2 || position == -2) {
                    kept = true;
                    break;
                }
            }
        }
        if (!kept) target.SetLineInfo(r + 1, KxDtmCore::kOutside);
    }
}

bool KxDtmDifference::HideOutsideBorders(KxDtmBase& target, KxFeedback& feedback)
{
    const auto points = static_cast<std::size_t>(target.GetPointCount(0));
    // The start value 2 means neither outside nor on a border. A model without rings, or one whose
    // border is not asked for, keeps it for all points and therefore hides nothing.
    std::vector<int> marksEarlier(points, 2), marksLater(points, 2);
    std::vector<std::vector<KxDtmPoint>> earlierRings, laterRings;
    if (m_pEarlier && m_options.borderEarlier) {
        earlierRings = GetBorders(*m_pEarlier, target);
        if (!earlierRings.empty()) SelectOutsideBorders(earlierRings, target, marksEarlier);
    }
    if (!feedback.Progress(20.0)) return false;
    if (m_options.borderLater) {
        laterRings = GetBorders(m_later, target);
        if (!laterRings.empty()) SelectOutsideBorders(laterRings, target, marksLater);
    }
    if (!feedback.Progress(30.0)) return false;
    // Fetched only after both GetBorders calls, because these may force lines and so change the
    // table and its row count.
    std::int64_t count = 0;
    const std::int64_t* table = target.GetLineTable(&count);
    for (std::int64_t r = 0; r < count; ++r) {
        const std::int64_t p = table[5 * r] - 1, q = table[5 * r + 1] - 1;
        // One end outside either model is enough, so a line stays visible only where both models
        // with a border have it.
        if (marksEarlier[p] == 1 || marksEarlier[q] == 1 || marksLater[p] == 1 || marksLater[q] == 1)
            target.SetLineInfo(r + 1, KxDtmCore::kOutside);
    }
    if (!feedback.Progress(40.0)) return false;
    if (!earlierRings.empty()) SetInvisibleOutsideBorders(earlierRings, target, marksEarlier);
    if (!feedback.Progress(50.0)) return false;
    if (!laterRings.empty()) SetInvisibleOutsideBorders(laterRings, target, marksLater);
    if (!feedback.Progress(60.0)) return false;
    // A pass of its own, since the hiding beside a line is final only when all outside lines are
    // marked. GetLineHiding takes the row from 0, SetLineInfo the number from 1.
    for (std::int64_t r = 0; r < count; ++r) {
        const std::int64_t info = table[5 * r + 4];
        if (!(info & KxDtmCore::kOutside) && target.GetLineHiding(r) == 1)
            target.SetLineInfo(r + 1, info | KxDtmCore::kOuterBorder);
    }
    return feedback.Progress(70.0);
}

// Marks the target's lines that lie in a hole of a source model, judged by the midpoint, and then
// the visible lines that border on them. Returns false on a cancel.
bool KxDtmDifference::HideHoles(KxDtmBase& target, KxFeedback& feedback)
{
    std::vector<KxDtmBase*> models;
    if (m_options.holesLater) models.push_back(&m_later);
    if (m_pEarlier && m_options.holesEarlier) models.push_back(m_pEarlier);
    std::int64_t count = 0;
    const std::int64_t* table = target.GetLineTable(&count);
    double progress = 70.0;
    for (KxDtmBase* model : models) {
        for (std::int64_t r = 0; r < count; ++r) {
            const std::int64_t* row = table + 5 * r;
            if (row[4] & (KxDtmCore::kOuterBorder | KxDtmCore::kHidden)) continue;
            const KxPoint mid = kxdtmdifference::Midpoint(target, row);
            if (model->IsHiddenAt(mid.x, mid.y, kLineTolerance) == 2) target.SetLineInfo(r + 1, KxDtmCore::kInHole);
        }
        // One model moves the progress from 70 to 85; two models move it to 80 and then to 85.
        progress += models.size() == 1 ? 15.0 : (progress < 75.0 ? 10.0 : 5.0);
        if (!feedback.Progress(progress)) return false;
    }
    // Runs after all models are done, so that a line in a hole of the second model is not taken
    // for a border of the first.
    for (std::int64_t r = 0; r < count; ++r) {
        const std::int64_t info = table[5 * r + 4];
        if (!(info & KxDtmCore::kInHole) && target.GetLineHiding(r) == 2)
            target.SetLineInfo(r + 1, info | KxDtmCore::kHoleBorder);
    }
    return feedback.Progress(90.0);
}

// Returns the number of the target point on the segment that is nearest to its start, or to its
// end when first is false; 0 means there is none. With points at 2, 6 and 9 along the segment the
// answers are 2 and 9.
std::int64_t KxDtmDifference::PointOnSegment(KxDtmBase& target, const KxPoint& from, const KxPoint& to, bool first)
{
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    if (length < 1e-9 || !target.GetPointArray()) return 0;
    KxPointDtmSubset& subset = target.GetPointArray()->DtmSubset();
    const double lo = std::min(from.x, to.x), hi = std::max(from.x, to.x);
    std::int64_t best = 0;
    double bestAlong = first ? 1e300 : -1e300;
    // Relies on the points being sorted by x: the search starts at the lower bound and can stop at
    // the first point beyond the upper one.
    for (std::int64_t i = std::max<std::int64_t>(subset.GetLowerIndex(lo), 0); i < subset.GetCount(); ++i) {
        const KxPoint p = target.GetPoint(i);
        if (p.x > hi) break;
        if (p.x < lo) continue;
        const kxdtmdifference::SegmentFrame f = kxdtmdifference::FrameOf(from, to, length, p.x, p.y);
        if (std::abs(f.offset) >= kPointTolerance || f.along < 0.0 || f.along > length) continue;
        if (first ? f.along < bestAlong : f.along > bestAlong) {
            best = i + 1;
            bestAlong = f.along;
        }
    }
    return best;
}

// Transfers the breakline marks of a source model to lines the target already has. Nothing is
// forced here, so a stretch without a line in the target stays unmarked. Returns false only on a
// cancel.
bool KxDtmDifference::CarryBreaklines(KxDtmBase& source, KxDtmBase& target, KxFeedback& feedback)
{
    std::int64_t count = 0;
    const std::int64_t* table = source.GetLineTable(&count);
    for (std::int64_t r = 0; r < count; ++r) {
        // The progress stands still at 90; the call is there so that a long walk can be cancelled.
        if ((r + 1) % kxdtmdifference::kRowsPerProgress == 0 && !feedback.Progress(90.0)) return false;
        const std::int64_t* row = table + 5 * r;
        if (!(row[4] & KxDtmCore::kBreakLine)) continue;
        const KxPoint from = source.GetPoint(row[0] - 1), to = source.GetPoint(row[1] - 1);
        std::int64_t a = PointAt(target, from.x, from.y);
        std::int64_t b = PointAt(target, to.x, to.y);
        // An end without a point in the target may lie beyond the overlap of the models. The
        // breakline is then shortened to the outermost target point on it.
        if (!a) a = PointOnSegment(target, from, to, true);
        if (!b) b = PointOnSegment(target, from, to, false);
        if (!a || !b || a == b) continue;
        std::vector<std::int64_t> path{a, b};
        target.InsertPointsOnPath(path, kLineTolerance);
        for (std::size_t k = 1; k < path.size(); ++k) {
            const std::int64_t line = target.GetLineIndexAtRows(path[k - 1], path[k]);
            if (!line) continue;
            const std::int64_t info = target.GetLineInfo(line);
            // The mark is added to the existing info, so a border mark survives. Hidden lines are
            // left alone.
            if (!(info & KxDtmCore::kHidden)) target.SetLineInfo(line, info | KxDtmCore::kBreakLine);
        }
    }
    return true;
}
