#include "okstra/KxOkstraPointLookup.h"

#include "points/KxPointArray.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
/// Cells of a centimetre at least: a query (a few millimetres) reads one cell mostly, and a cell holds few points
/// also where lines run over each other or points stand densely (with metre cells a line that passed the same
/// place many times made every query walk all its passes).
constexpr double kOkstraLookupCell = 0.01;
} // namespace

KxOkstraPointLookup::KxOkstraPointLookup(KxPointArray& store, double distance)
    : m_store(store), m_distance(distance + store.GetNearestTolerance()),
      m_cell(std::max(kOkstraLookupCell, 2.0 * m_distance))
{}

std::uint64_t KxOkstraPointLookup::Key(std::int64_t cx, std::int64_t cy)
{
    return (static_cast<std::uint64_t>(cx) << 32) ^ (static_cast<std::uint64_t>(cy) & 0xFFFFFFFFu);
}

std::uint64_t KxOkstraPointLookup::Mix(std::uint64_t key)
{
    // The finaliser of MurmurHash3: the cells of a line spread over the table.
    key ^= key >> 33;
    key *= 0xFF51AFD7ED558CCDu;
    key ^= key >> 33;
    key *= 0xC4CEB9FE1A85EC53u;
    key ^= key >> 33;
    return key;
}

std::size_t KxOkstraPointLookup::SlotOf(std::uint64_t key, std::uint64_t mixed) const
{
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at = static_cast<std::size_t>(mixed) & mask;
    while (m_slots[at].head >= 0 && m_slots[at].key != key)
        at = (at + 1) & mask;
    return at;
}

void KxOkstraPointLookup::Grow(std::size_t cells)
{
    std::size_t size = std::max<std::size_t>(m_slots.size(), 64);
    while (size < 2 * cells)
        size *= 2;
    if (size == m_slots.size()) return;
    std::vector<Slot> old(size);
    old.swap(m_slots);
    for (const Slot& slot : old)
        if (slot.head >= 0) m_slots[SlotOf(slot.key, Mix(slot.key))] = slot;
}

std::int64_t KxOkstraPointLookup::CellIndex(double v) const
{
    return static_cast<std::int64_t>(std::floor(v / m_cell));
}

void KxOkstraPointLookup::Build()
{
    m_built = true;
    const std::int64_t count = m_store.GetCount();
    Grow(static_cast<std::size_t>(count));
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
    for (std::int64_t cx = CellIndex(x - m_distance); cx <= CellIndex(x + m_distance); ++cx)
        for (std::int64_t cy = CellIndex(y - m_distance); cy <= CellIndex(y + m_distance); ++cy) {
            const std::uint64_t key = Key(cx, cy);
            const std::uint64_t mixed = Mix(key);
            const std::int64_t head = m_slots[SlotOf(key, mixed)].head;
            for (std::int64_t entry = head; entry >= 0; entry = m_next[static_cast<std::size_t>(entry)]) {
                const std::size_t at = static_cast<std::size_t>(entry);
                const double distance = std::hypot(m_xy[2 * at] - x, m_xy[2 * at + 1] - y);
                const std::int64_t index = m_points[at];
                if (distance <= m_distance && (distance < bestDistance || (distance == bestDistance && index < best))) {
                    best = index;
                    bestDistance = distance;
                }
            }
        }
    return best;
}

void KxOkstraPointLookup::Added(std::int64_t index, double x, double y)
{
    if (!m_built) return;
    if (2 * (m_cells + 1) > m_slots.size()) Grow(m_cells + 1);
    const std::uint64_t key = Key(CellIndex(x), CellIndex(y));
    const std::uint64_t mixed = Mix(key);
    Slot& slot = m_slots[SlotOf(key, mixed)];
    if (slot.head < 0) {
        slot.key = key;
        ++m_cells;
    }
    m_next.push_back(slot.head);
    slot.head = static_cast<std::int64_t>(m_points.size());
    m_points.push_back(index);
    m_xy.push_back(x);
    m_xy.push_back(y);
}

void KxOkstraPointLookup::Reserve(std::size_t more)
{
    if (!m_built) Build();
    Grow(m_cells + more);
    m_next.reserve(m_next.size() + more);
    m_points.reserve(m_points.size() + more);
    m_xy.reserve(m_xy.size() + 2 * more);
}
