#include "okstra/KxOkstraPointLookup.h"

#include "points/KxPointArray.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
/// Cells of a metre at least hold few points of survey data and need one look-up per query mostly.
constexpr double kOkstraLookupCell = 1.0;
/// The cells of a square of 4 x 4 share a group of slots.
constexpr int kOkstraLookupGroupBits = 2;
constexpr std::size_t kOkstraLookupFirstSlots = 64;
/// How many entries ahead of the one linked anew its cell's slot is fetched.
constexpr std::size_t kOkstraLookupAhead = 8;
/// Slots fetched ahead from a table of this many slots (4 MB) on, which the caches of one core do not hold; a
/// smaller one they mostly do.
constexpr std::size_t kOkstraLookupFetchedSlots = std::size_t{1} << 19;
/// The queries over which the entries walked are counted.
constexpr std::int64_t kOkstraLookupCountedQueries = 1024;
/// More entries walked a query than this make the cells finer: passes over the same ground (a line that runs
/// round several times) fill the cells with points of every pass, which lie far apart in memory.
constexpr std::int64_t kOkstraLookupLongChains = 2;
/// Cells made finer stay this large at least and this many times the reach: a query still mostly reads one cell.
constexpr double kOkstraLookupFineCell = 1.0 / 16.0;
constexpr double kOkstraLookupFineReaches = 8.0;
/// The outermost cell numbers: a broken file's coordinates far beyond any survey (or not a number) share the cells
/// at either end, whose numbers the conversion to an integer still takes (and their neighbours too).
constexpr double kOkstraLookupFarCell = 4503599627370496.0; // 2^52
} // namespace

KxOkstraPointLookup::KxOkstraPointLookup(KxPointArray& store, double distance)
    : m_store(store), m_distance(distance + store.GetNearestTolerance()),
      m_cell(std::max(kOkstraLookupCell, 2.0 * m_distance))
{
    int exponent = 0;
    m_cellScale = std::frexp(m_cell, &exponent) == 0.5 ? 1.0 / m_cell : 0.0;
}

// Inlined: the unity build's large sources leave small functions called otherwise.
[[gnu::always_inline]] inline std::int64_t KxOkstraPointLookup::CellIndex(double v) const
{
    // Division by a power of two and multiplication by its reciprocal round the same value: the same cell. The
    // value cut towards zero and stepped down where that lay above it is its floor, without a call of the library's
    // floor (a query takes a dozen cells' numbers).
    const double scaled = m_cellScale != 0.0 ? v * m_cellScale : v / m_cell;
    if (!(scaled > -kOkstraLookupFarCell)) return -static_cast<std::int64_t>(kOkstraLookupFarCell);
    if (!(scaled < kOkstraLookupFarCell)) return static_cast<std::int64_t>(kOkstraLookupFarCell);
    const auto cut = static_cast<std::int64_t>(scaled);
    return static_cast<double>(cut) > scaled ? cut - 1 : cut;
}

// Inlined: the unity build's large sources leave small functions called otherwise.
[[gnu::always_inline]] inline std::size_t KxOkstraPointLookup::HomeOf(std::int64_t cx, std::int64_t cy) const
{
    // The square's numbers hashed give the group, the cell's place in the square its slot in the group.
    constexpr std::int64_t inSquare = (std::int64_t{1} << kOkstraLookupGroupBits) - 1;
    std::uint64_t square = static_cast<std::uint64_t>(cx >> kOkstraLookupGroupBits) * 0x9E3779B97F4A7C15ull ^
                           static_cast<std::uint64_t>(cy >> kOkstraLookupGroupBits) * 0xC2B2AE3D27D4EB4Full;
    square ^= square >> 31;
    const std::uint64_t place = static_cast<std::uint64_t>((cx & inSquare) << kOkstraLookupGroupBits | (cy & inSquare));
    return static_cast<std::size_t>((square << (2 * kOkstraLookupGroupBits)) | place) & (m_cells.size() - 1);
}

// Inlined: the unity build's large sources leave small functions called otherwise.
[[gnu::always_inline]] inline std::uint32_t KxOkstraPointLookup::CheckOf(std::int64_t cx, std::int64_t cy)
{
    std::uint64_t mixed = static_cast<std::uint64_t>(cx) * 0xD6E8FEB86659FD93ull + static_cast<std::uint64_t>(cy);
    mixed = (mixed ^ (mixed >> 32)) * 0xD6E8FEB86659FD93ull;
    return static_cast<std::uint32_t>(mixed >> 32) | 1u;
}

// Inlined: the unity build's large sources leave small functions called otherwise.
[[gnu::always_inline]] inline void KxOkstraPointLookup::FetchSlot(std::int64_t cx, std::int64_t cy) const
{
    __builtin_prefetch(&m_cells[HomeOf(cx, cy)]);
}

std::size_t KxOkstraPointLookup::SlotOf(std::int64_t cx, std::int64_t cy) const
{
    // A taken slot of another cell passes the cell on to the next.
    const std::size_t mask = m_cells.size() - 1;
    const std::uint32_t check = CheckOf(cx, cy);
    std::size_t slot = HomeOf(cx, cy);
    for (; m_cells[slot].head != 0; slot = (slot + 1) & mask) {
        if (m_cells[slot].check != check) continue;
        const Entry& e = m_entries[m_cells[slot].head - 1];
        if (CellIndex(e.x) == cx && CellIndex(e.y) == cy) break;
    }
    return slot;
}

void KxOkstraPointLookup::GrowCells(std::size_t cells)
{
    if (2 * cells <= m_cells.size())
        return;
    m_last.valid = false;
    std::size_t size = std::max(kOkstraLookupFirstSlots, m_cells.size());
    while (2 * cells > size)
        size *= 2;
    std::vector<Slot, KxLargePageBlock::Allocator<Slot>> old(size);
    old.swap(m_cells);
    // Every cell's slot holds its newest entry, whose position names the cell.
    const std::size_t mask = m_cells.size() - 1;
    for (const Slot& taken : old) {
        if (taken.head == 0) continue;
        const Entry& e = m_entries[taken.head - 1];
        std::size_t slot = HomeOf(CellIndex(e.x), CellIndex(e.y));
        while (m_cells[slot].head != 0)
            slot = (slot + 1) & mask;
        m_cells[slot] = taken;
    }
}

void KxOkstraPointLookup::Build()
{
    m_built = true;
    const std::int64_t count = m_store.GetCount();
    // The table grows with the cells taken, not with the points: points on the same ground share cells, and a table
    // no larger than its cells need stays in the caches.
    GrowCells(1);
    m_entries.reserve(static_cast<std::size_t>(count));
    m_points.reserve(static_cast<std::size_t>(count));
    for (std::int64_t index = 0; index < count; ++index) {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        if ((m_store.GetPoint(index, &x, &y, &z) & 3) != 0) Added(index, x, y);
    }
}

std::int64_t KxOkstraPointLookup::Nearest(double x, double y)
{
    if (!m_built) Build();
    std::int64_t best = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    const std::int64_t cx0 = CellIndex(x - m_distance), cx1 = CellIndex(x + m_distance);
    const std::int64_t cy0 = CellIndex(y - m_distance), cy1 = CellIndex(y + m_distance);
    m_last.valid = false;
    std::int64_t walked = 0;
    for (std::int64_t cx = cx0; cx <= cx1; ++cx)
        for (std::int64_t cy = cy0; cy <= cy1; ++cy) {
            const std::size_t slot = SlotOf(cx, cy);
            // A query within one cell: the point itself lies in that cell, between the ends of its reach.
            if (cx0 == cx1 && cy0 == cy1) m_last = {x, y, cx, cy, slot, true};
            for (std::uint32_t next = m_cells[slot].head; next != 0; ++walked) {
                const std::size_t entry = next - 1;
                const Entry& e = m_entries[entry];
                next = e.next;
                // The distance is never below either difference: a point farther off in one of them is out of reach.
                if (std::fabs(e.x - x) > m_distance || std::fabs(e.y - y) > m_distance) continue;
                const double distance = std::hypot(e.x - x, e.y - y);
                const std::int64_t point = m_points[entry];
                if (distance <= m_distance && (distance < bestDistance || (distance == bestDistance && point < best))) {
                    best = point;
                    bestDistance = distance;
                }
            }
        }
    Walked(walked);
    return best;
}

void KxOkstraPointLookup::Walked(std::int64_t entries)
{
    m_walked += entries;
    if (++m_queries < kOkstraLookupCountedQueries) return;
    const bool longChains = m_walked > kOkstraLookupLongChains * m_queries;
    m_queries = 0;
    m_walked = 0;
    if (!longChains) return;
    // Cells a power of two finer, down to the finest, shorten the chains of a path about as many times.
    const double finest = std::max(kOkstraLookupFineCell, kOkstraLookupFineReaches * m_distance);
    double factor = 1.0;
    while (m_cell / (2.0 * factor) >= finest)
        factor *= 2.0;
    if (factor > 1.0) Refine(factor);
}

void KxOkstraPointLookup::Refine(double factor)
{
    m_cell /= factor;
    m_cellScale *= factor;
    m_last.valid = false;
    // A path's cells grow about as the factor, for the points held and those reserved for: the table made that large
    // at once, not doubled again and again while the entries, read at random, are linked anew.
    const double share = static_cast<double>(m_entries.capacity()) / static_cast<double>(m_entries.size());
    const std::size_t cells = std::min(m_entries.capacity(),
                                       static_cast<std::size_t>(static_cast<double>(m_usedCells) * factor * share));
    m_usedCells = 0;
    std::fill(m_cells.begin(), m_cells.end(), Slot{});
    GrowCells(cells);
    for (std::size_t entry = 0; entry < m_entries.size(); ++entry) {
        if (entry + kOkstraLookupAhead < m_entries.size()) {
            const Entry& ahead = m_entries[entry + kOkstraLookupAhead];
            FetchSlot(CellIndex(ahead.x), CellIndex(ahead.y));
        }
        const std::int64_t cx = CellIndex(m_entries[entry].x);
        const std::int64_t cy = CellIndex(m_entries[entry].y);
        Link(entry, cx, cy, SlotOf(cx, cy));
    }
}

void KxOkstraPointLookup::Added(std::int64_t index, double x, double y)
{
    if (!m_built) return;
    const bool asQueried = m_last.valid && m_last.x == x && m_last.y == y;
    const std::int64_t cx = asQueried ? m_last.cx : CellIndex(x);
    const std::int64_t cy = asQueried ? m_last.cy : CellIndex(y);
    const std::size_t slot = asQueried ? m_last.slot : SlotOf(cx, cy);
    m_entries.push_back({x, y, 0});
    m_points.push_back(index);
    Link(m_entries.size() - 1, cx, cy, slot);
}

void KxOkstraPointLookup::Link(std::size_t entry, std::int64_t cx, std::int64_t cy, std::size_t slot)
{
    if (m_cells[slot].head == 0) {
        m_last.valid = false;
        if (2 * (m_usedCells + 1) > m_cells.size()) {
            GrowCells(m_usedCells + 1);
            slot = SlotOf(cx, cy);
        }
        m_cells[slot].check = CheckOf(cx, cy);
        ++m_usedCells;
    }
    m_entries[entry].next = m_cells[slot].head;
    m_cells[slot].head = static_cast<std::uint32_t>(entry + 1);
}

void KxOkstraPointLookup::PrefetchCell(double x, double y) const
{
    if (m_cells.size() >= kOkstraLookupFetchedSlots) FetchSlot(CellIndex(x - m_distance), CellIndex(y - m_distance));
}

void KxOkstraPointLookup::Reserve(std::size_t more)
{
    if (!m_built) Build();
    // Room for one geometry's points, grown by half at least: a reserve of the exact size before each of many lines
    // copied the whole table every line.
    const std::size_t needed = m_entries.size() + more;
    if (needed <= m_entries.capacity()) return;
    const std::size_t room = std::max(needed, m_entries.capacity() + m_entries.capacity() / 2);
    m_entries.reserve(room);
    m_points.reserve(room);
}
