// KxLineJoin: joining selected lines in project order through a grid of their end points.

#include "polytasks/KxLineJoin.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxCoorUndo.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace kxlinejoin
{
constexpr std::int64_t kPairsPerProgress = 1000;
/// Coordinates beyond this (m) are unset; such ends share one cell and meet by identical points only.
constexpr double kLargestCoordinate = 1e12;
// Keeps the cell size above zero when the tolerance is 0, since CellOf divides by it.
constexpr double kSmallestCell = 0.001;

/// Counts removed lines by their place in the original order (a Fenwick tree), so that the table index of a
/// line is its place less the removed lines before it.
class RemovedCounter
{
public:
    // The tree counts from 1, hence the extra slot: place p is kept in slot p + 1.
    explicit RemovedCounter(std::int64_t size) : m_tree(size_t(size) + 1, 0) {}
    // Adds one to each slot whose range covers the place, moving on by the lowest set bit. With 8
    // places, place 2 raises the slots 3, 4 and 8.
    void Remove(std::int64_t place)
    {
        for (size_t i = size_t(place) + 1; i < m_tree.size(); i += i & (~i + 1)) ++m_tree[i];
    }
    // Counts strictly smaller places, not the place itself. Before(5) adds slot 5 (place 4) and
    // slot 4 (places 0 to 3).
    std::int64_t Before(std::int64_t place) const
    {
        std::int64_t sum = 0;
        for (size_t i = size_t(place); i > 0; i -= i & (~i + 1)) sum += m_tree[i];
        return sum;
    }

private:
    std::vector<std::int64_t> m_tree;
};

/// The end points of the lines in cells of at least the tolerance: every end within the tolerance of a point lies
/// in its cell or one of the eight around it.
class EndGrid
{
public:
    EndGrid(KxPointArray& points, double cell) : m_points(points), m_cell(std::max(cell, kSmallestCell)) {}

    void Insert(const KxCoorLine& line, std::int64_t place)
    {
        for (const std::uint64_t key : EndKeys(line)) m_cells[key].push_back(place);
    }
    // The cells are worked out again from the line's ends, so this must run while the line still
    // exists and has the ends it was inserted with.
    void Erase(const KxCoorLine& line, std::int64_t place)
    {
        for (const std::uint64_t key : EndKeys(line)) {
            auto it = m_cells.find(key);
            if (it == m_cells.end()) continue;
            std::vector<std::int64_t>& places = it->second;
            places.erase(std::remove(places.begin(), places.end(), place), places.end());
        }
    }
    /// The places with an end near one of the line's ends, after `after`, ascending and without repeats.
    std::vector<std::int64_t> Near(const KxCoorLine& line, std::int64_t after) const
    {
        std::vector<std::int64_t> found;
        for (const std::int64_t point : {First(line), Last(line)}) {
            std::int64_t cx = 0, cy = 0;
            // An end without usable coordinates has no neighbouring cells and is compared only
            // with other such ends.
            if (!CellOf(point, &cx, &cy)) {
                Collect(UnsetKey(), after, found);
                continue;
            }
            for (std::int64_t dx = -1; dx <= 1; ++dx)
                for (std::int64_t dy = -1; dy <= 1; ++dy) Collect(Key(cx + dx, cy + dy), after, found);
        }
        // A cell's places are not in order once a joined line has been inserted again, and both
        // ends can find the same place; sorting and removing repeats makes Run try each candidate
        // once, in project order.
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        return found;
    }

private:
    static std::int64_t First(const KxCoorLine& line) { return line.GetValueInArray(0); }
    static std::int64_t Last(const KxCoorLine& line) { return line.GetValueInArray(line.GetCountInArray() - 1); }
    // Different cells may share a key. That only yields extra candidates, because JoinLine makes
    // the decision with the real tolerances. Negative cell numbers wrap around in the unsigned
    // arithmetic without harm.
    static std::uint64_t Key(std::int64_t cx, std::int64_t cy)
    {
        return (std::uint64_t(cx) * 0x9E3779B97F4A7C15ull) ^ std::uint64_t(cy);
    }
    static std::uint64_t UnsetKey() { return ~0ull; }

    // Uses floor so that cells have equal width on both sides of zero: with a cell of 0.05, x =
    // -0.01 lies in cell -1 and x = 0.12 in cell 2. The negated test also sends NaN to the unset
    // cell, and the coordinate limit keeps the quotient within 64 bits.
    bool CellOf(std::int64_t point, std::int64_t* cx, std::int64_t* cy) const
    {
        double x = 0.0, y = 0.0, z = 0.0;
        m_points.GetPoint(point, &x, &y, &z);
        if (!(std::abs(x) < kLargestCoordinate && std::abs(y) < kLargestCoordinate)) return false;
        *cx = std::int64_t(std::floor(x / m_cell));
        *cy = std::int64_t(std::floor(y / m_cell));
        return true;
    }
    std::vector<std::uint64_t> EndKeys(const KxCoorLine& line) const
    {
        std::vector<std::uint64_t> keys;
        for (const std::int64_t point : {First(line), Last(line)}) {
            std::int64_t cx = 0, cy = 0;
            keys.push_back(CellOf(point, &cx, &cy) ? Key(cx, cy) : UnsetKey());
        }
        // When both ends fall into one cell, as in a closed line, a single key keeps the place
        // from being entered twice.
        if (keys[0] == keys[1]) keys.pop_back();
        return keys;
    }
    void Collect(std::uint64_t key, std::int64_t after, std::vector<std::int64_t>& found) const
    {
        const auto it = m_cells.find(key);
        if (it == m_cells.end()) return;
        for (const std::int64_t place : it->second)
            if (place > after) found.push_back(place);
    }

    KxPointArray& m_points;
    double m_cell;
    std::unordered_map<std::uint64_t, std::vector<std::int64_t>> m_cells;
};

// The grid reads the first and last entry as point indices, so a line needs two entries and
// non-negative values at both ends before it may be inserted. Run asks again after each join, this
// time of the joined line.
bool Joinable(const KxCoorLine& line)
{
    return line.IsSelected() && line.GetCountInArray() >= 2 && line.GetValueInArray(0) >= 0 &&
           line.GetValueInArray(line.GetCountInArray() - 1) >= 0;
}

// The joined line is listed under the first line's name. Both source lines are read here, so the
// call has to come before Run deletes them.
void ListJoin(KxReports* reports, KxCoorLine& a, KxCoorLine& b, KxCoorLine& result)
{
    if (!reports) return;
    reports->SetListValue(QStringLiteral("$NAME1"), a.GetName(1));
    reports->SetListValue(QStringLiteral("$NAME2"), b.GetName(1));
    reports->SetListValue(QStringLiteral("COUNT1"), a.GetVertexCount());
    reports->SetListValue(QStringLiteral("COUNT2"), b.GetVertexCount());
    reports->SetListValue(QStringLiteral("$NAME"), a.GetName(1));
    reports->SetListValue(QStringLiteral("COUNT"), result.GetVertexCount());
}
} // namespace kxlinejoin

KxLineJoin::KxLineJoin(KxCoorBase& project, Options options) : m_project(project), m_options(options)
{
}

// Takes each line in project order and joins it with later lines near its ends until no candidate
// fits. Lines keep their original place in `lines` and in the grid, while the project's own table
// shrinks with every join. Returns the number of joins, or 0 when the undo group cannot be opened.
// Stopping through the feedback keeps the joins already made.
std::int64_t KxLineJoin::Run(KxReports* reports, KxFeedback& feedback)
{
    using namespace kxlinejoin;
    KxCoorUndo* memory = m_project.GetUndo();
    // Each join replaces two table entries and uses up one line, so 5 selected lines allow at most
    // 4 joins and 8 replacements, within the 10 asked for.
    if (!memory || !memory->StartGroup(2 * m_project.GetSelLineCount(), 0)) return 0;
    m_project.ClearActivated();
    // Without the template the lines are still joined, just not listed.
    if (reports && !reports->LoadTemplate(QStringLiteral("CoorBase.JoinLines"), 1)) reports = nullptr;
    if (reports) {
        reports->SetListValue(QStringLiteral("TOLHZ"), m_options.position);
        reports->SetListValue(QStringLiteral("TOLVT"), m_options.height);
    }
    const std::int64_t count = m_project.GetLineCount();
    std::vector<KxCoorLine*> lines(static_cast<size_t>(count));
    EndGrid grid(*m_project.GetPointArray(),
                 std::max(m_options.position, m_project.Services().GetTolerance(0, 0)));
    for (std::int64_t k = 0; k < count; ++k) {
        lines[size_t(k)] = m_project.GetLine(k);
        if (Joinable(*lines[size_t(k)])) grid.Insert(*lines[size_t(k)], k);
    }
    RemovedCounter removed(count);
    std::int64_t joins = 0;
    std::int64_t pairs = 0;
    bool stopped = false;
    for (std::int64_t n = 0; n < count && !stopped; ++n) {
        bool joined = true;
        // A joined line has new ends, so the same place is searched again. The null check skips
        // lines already absorbed by an earlier one.
        while (joined && !stopped && lines[size_t(n)] && Joinable(*lines[size_t(n)])) {
            joined = false;
            KxCoorLine* a = lines[size_t(n)];
            // Only later places are asked for, so a pair is tried from its lower place. The result
            // is a separate list, which the grid changes below do not disturb.
            for (const std::int64_t m : grid.Near(*a, n)) {
                if (++pairs % kPairsPerProgress == 0 && !feedback.Progress(100.0 * double(n) / double(count))) {
                    stopped = true;
                    break;
                }
                KxCoorLine* b = lines[size_t(m)];
                KxCoorLine* result = a->JoinLine(b, m_options.position, m_options.height, m_options.sameType ? 1 : 0);
                if (!result) continue;
                ListJoin(reports, *a, *b, *result);
                a->Select(0);
                b->Select(0);
                // Both lines leave the grid before they are replaced, because the deletes below
                // destroy the ends that Erase reads.
                grid.Erase(*a, n);
                grid.Erase(*b, m);
                // Turns original places into current table indices: with places 1 and 3 removed,
                // place 5 is now index 3. Both are taken before m is counted as removed.
                const std::int64_t first = n - removed.Before(n);
                const std::int64_t second = m - removed.Before(m);
                delete m_project.ReplaceLine(first, result, -1, 1);
                // A null replacement takes the entry out of the table, and later lines move down
                // by one, which the counter records next. Since m lies after n, the index of the
                // joined line is unaffected.
                delete m_project.ReplaceLine(second, nullptr, -1, 1);
                removed.Remove(m);
                lines[size_t(m)] = nullptr;
                lines[size_t(n)] = result;
                // The joined line takes over place n, so later searches and removals find it under
                // the first line's position.
                grid.Insert(*result, n);
                ++joins;
                joined = true;
                break;
            }
        }
    }
    memory->CloseGroup();
    m_project.ClearLineSel();
    if (reports) reports->OutputList(joins > 0 ? 1 : 0);
    return joins;
}
