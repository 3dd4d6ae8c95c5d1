#include "display/KxDtmContourJoiner.h"

#include <algorithm>

namespace
{
constexpr double kContourJoinShort = 0.0001;
/// The key of a free place of the table (no model line or point has it).
constexpr std::uint64_t kContourFreeKey = ~std::uint64_t{0};

/// The high bits of the key's product with the golden ratio pick its place in a table of 2^bits places.
std::size_t ContourKeyHash(std::uint64_t key, int bits)
{
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - bits));
}
} // namespace

void KxDtmContourJoiner::Start(std::size_t segments)
{
    // Each segment brings at most two keys: a table at least one and a half times that stays short of probes.
    Allocate(3 * segments);
    m_nodes.clear();
    m_nodes.reserve(2 * segments);
    m_moreOwners.clear();
    m_cornerSegments.clear();
    m_lines.clear();
}

void KxDtmContourJoiner::Allocate(std::size_t places)
{
    m_bits = 4;
    while ((std::size_t{1} << m_bits) < places + 16)
        ++m_bits;
    m_slots.assign(std::size_t{1} << m_bits, KeySlot{kContourFreeKey, kContourFreeKey, {-1, -1}});
    m_mask = (std::size_t{1} << m_bits) - 1;
    m_used = 0;
}

KxDtmContourJoiner::KeySlot* KxDtmContourJoiner::Find(std::uint64_t key)
{
    for (std::size_t i = ContourKeyHash(key, m_bits);; i = (i + 1) & m_mask) {
        KeySlot& slot = m_slots[i];
        if (slot.key == key) return &slot;
        if (slot.key == kContourFreeKey) return nullptr;
    }
}

const KxDtmContourJoiner::KeySlot* KxDtmContourJoiner::Find(std::uint64_t key) const
{
    return const_cast<KxDtmContourJoiner*>(this)->Find(key);
}

void KxDtmContourJoiner::Reserve(std::size_t keys)
{
    if (3 * (m_used + keys) <= 2 * m_slots.size()) return;
    // More keys than the level announced: a table twice as large takes the ones known.
    std::vector<KeySlot> known;
    known.swap(m_slots);
    Allocate(2 * known.size());
    for (const KeySlot& slot : known) {
        if (slot.key != kContourFreeKey) Place(slot);
    }
}

KxDtmContourJoiner::KeySlot& KxDtmContourJoiner::Touch(std::uint64_t key)
{
    if (KeySlot* slot = Find(key)) return *slot;
    Reserve(1);
    return Place(KeySlot{key, key, {-1, -1}});
}

KxDtmContourJoiner::KeySlot& KxDtmContourJoiner::Place(const KeySlot& slot)
{
    std::size_t i = ContourKeyHash(slot.key, m_bits);
    while (m_slots[i].key != kContourFreeKey)
        i = (i + 1) & m_mask;
    m_slots[i] = slot;
    ++m_used;
    return m_slots[i];
}

void KxDtmContourJoiner::AddOwner(KeySlot& slot, std::int32_t line)
{
    for (std::int32_t& owner : slot.owner) {
        if (owner < 0) {
            owner = line;
            return;
        }
    }
    m_moreOwners.emplace(slot.key, line);
}

void KxDtmContourJoiner::RemoveOwner(KeySlot& slot, std::int32_t line)
{
    for (std::int32_t& owner : slot.owner) {
        if (owner == line) {
            owner = -1;
            return;
        }
    }
    const auto [from, to] = m_moreOwners.equal_range(slot.key);
    for (auto it = from; it != to; ++it) {
        if (it->second == line) {
            m_moreOwners.erase(it);
            return;
        }
    }
}

void KxDtmContourJoiner::RemoveOwner(std::uint64_t key, std::int32_t line)
{
    if (KeySlot* slot = Find(key)) RemoveOwner(*slot, line);
}

std::int32_t KxDtmContourJoiner::FirstOwner(const KeySlot& slot, std::int32_t after) const
{
    std::int32_t best = -1;
    const auto consider = [&](std::int32_t line) {
        if (line > after && (best < 0 || line < best)) best = line;
    };
    consider(slot.owner[0]);
    consider(slot.owner[1]);
    if (!m_moreOwners.empty()) {
        const auto [from, to] = m_moreOwners.equal_range(slot.key);
        for (auto it = from; it != to; ++it)
            consider(it->second);
    }
    return best;
}

std::int32_t KxDtmContourJoiner::FirstOwner(std::uint64_t key, std::int32_t after) const
{
    const KeySlot* slot = Find(key);
    return slot ? FirstOwner(*slot, after) : -1;
}

void KxDtmContourJoiner::Unite(std::uint64_t a, std::uint64_t b)
{
    Touch(a);
    KeySlot& slotB = Touch(b);
    slotB.alias = a;
    std::vector<std::int32_t> moved;
    for (std::int32_t& owner : slotB.owner) {
        if (owner >= 0) moved.push_back(owner);
        owner = -1;
    }
    const auto [from, to] = m_moreOwners.equal_range(b);
    for (auto it = from; it != to; ++it)
        moved.push_back(it->second);
    m_moreOwners.erase(b);
    for (const std::int32_t line : moved) {
        Polyline& p = m_lines[static_cast<std::size_t>(line)];
        p.front = p.front == b ? a : p.front;
        p.back = p.back == b ? a : p.back;
        AddOwner(Touch(a), line);
    }
}

std::int32_t KxDtmContourJoiner::NewNode(double x, double y)
{
    m_nodes.push_back(Node{x, y, {-1, -1}});
    return static_cast<std::int32_t>(m_nodes.size() - 1);
}

void KxDtmContourJoiner::Link(std::int32_t end, std::int32_t node)
{
    Node& n = m_nodes[static_cast<std::size_t>(end)];
    n.link[n.link[0] < 0 ? 0 : 1] = node;
}

std::int32_t KxDtmContourJoiner::Unlink(std::int32_t end)
{
    const Node& n = m_nodes[static_cast<std::size_t>(end)];
    const std::int32_t next = n.link[0] >= 0 ? n.link[0] : n.link[1];
    Node& neighbour = m_nodes[static_cast<std::size_t>(next)];
    neighbour.link[neighbour.link[0] == end ? 0 : 1] = -1;
    return next;
}

KxDtmContourJoiner::KeySlot& KxDtmContourJoiner::RootSlot(std::uint64_t key)
{
    KeySlot* slot = &Touch(key);
    while (slot->alias != slot->key)
        slot = Find(slot->alias);
    return *slot;
}

void KxDtmContourJoiner::Add(std::uint64_t ka, double ax, double ay, std::uint64_t kb, double bx, double by)
{
    // Room for both keys first, so that the two slots stay where they are while the segment is attached.
    Reserve(2);
    KeySlot& slotA = RootSlot(ka);
    KeySlot& slotB = RootSlot(kb);
    if (&slotA == &slotB) return;
    ka = slotA.key;
    kb = slotB.key;
    const double dx = ax - bx;
    const double dy = ay - by;
    if (dx * dx + dy * dy <= kContourJoinShort * kContourJoinShort) {
        Unite(ka, kb);
        return;
    }
    if ((ka & kCornerKey) && (kb & kCornerKey) && !m_cornerSegments.emplace(std::min(ka, kb), std::max(ka, kb)).second)
        return;
    const std::int32_t atA = FirstOwner(slotA, -1);
    const std::int32_t atB = FirstOwner(slotB, -1);
    const std::int32_t line = atA < 0 ? atB : (atB < 0 ? atA : std::min(atA, atB));
    if (line < 0) {
        const std::int32_t a = NewNode(ax, ay);
        const std::int32_t b = NewNode(bx, by);
        Link(a, b);
        Link(b, a);
        const auto added = static_cast<std::int32_t>(m_lines.size());
        m_lines.push_back(Polyline{a, b, ka, kb, 2, true});
        AddOwner(slotA, added);
        AddOwner(slotB, added);
        return;
    }
    Polyline& p = m_lines[static_cast<std::size_t>(line)];
    ++p.size;
    const bool atFront = p.front == ka || p.front == kb;
    const bool fromA = atFront ? p.front == ka : p.back == ka;
    // The end at the one key moves to the other key's point.
    RemoveOwner(fromA ? slotA : slotB, line);
    AddOwner(fromA ? slotB : slotA, line);
    const std::int32_t node = fromA ? NewNode(bx, by) : NewNode(ax, ay);
    std::int32_t& end = atFront ? p.first : p.last;
    Link(node, end);
    Link(end, node);
    end = node;
    (atFront ? p.front : p.back) = fromA ? kb : ka;
}

void KxDtmContourJoiner::JoinInto(std::int32_t pi, std::int32_t qi)
{
    Polyline& p = m_lines[static_cast<std::size_t>(pi)];
    Polyline& q = m_lines[static_cast<std::size_t>(qi)];
    for (const std::uint64_t key : {p.front, p.back})
        RemoveOwner(key, pi);
    for (const std::uint64_t key : {q.front, q.back})
        RemoveOwner(key, qi);
    // q's end at p's end is dropped; its neighbour is linked to p's end, so q runs on from there either way round.
    if (q.front == p.back) {
        const std::int32_t next = Unlink(q.first);
        Link(next, p.last);
        Link(p.last, next);
        p.last = q.last;
        p.back = q.back;
    } else if (q.front == p.front) {
        const std::int32_t next = Unlink(q.first);
        Link(next, p.first);
        Link(p.first, next);
        p.first = q.last;
        p.front = q.back;
    } else if (q.back == p.front) {
        const std::int32_t next = Unlink(q.last);
        Link(next, p.first);
        Link(p.first, next);
        p.first = q.first;
        p.front = q.front;
    } else {
        const std::int32_t next = Unlink(q.last);
        Link(next, p.last);
        Link(p.last, next);
        p.last = q.first;
        p.back = q.front;
    }
    p.size += q.size - 1;
    q.alive = false;
    AddOwner(Touch(p.front), pi);
    AddOwner(Touch(p.back), pi);
}

std::vector<std::vector<double>> KxDtmContourJoiner::Finish()
{
    const auto count = static_cast<std::int32_t>(m_lines.size());
    // A polyline before p had no partner later in the list, and joining keeps only ends p and its partners had,
    // so one pass in order joins what a rescan from the start would.
    for (std::int32_t i = 0; i < count; ++i) {
        if (!m_lines[static_cast<std::size_t>(i)].alive) continue;
        for (;;) {
            const Polyline& p = m_lines[static_cast<std::size_t>(i)];
            const std::int32_t atFront = FirstOwner(p.front, i);
            const std::int32_t atBack = FirstOwner(p.back, i);
            const std::int32_t j = atFront < 0 ? atBack : (atBack < 0 ? atFront : std::min(atFront, atBack));
            if (j < 0) break;
            JoinInto(i, j);
        }
    }
    std::vector<std::vector<double>> result;
    for (const Polyline& p : m_lines) {
        if (!p.alive) continue;
        std::vector<double> xy;
        xy.reserve(static_cast<std::size_t>(2 * p.size));
        // Each node links its two neighbours in no set order: the next one is the link that is not the one before.
        for (std::int32_t node = p.first, before = -1; node >= 0;) {
            const Node& n = m_nodes[static_cast<std::size_t>(node)];
            xy.push_back(n.x);
            xy.push_back(n.y);
            const std::int32_t next = n.link[0] == before ? n.link[1] : n.link[0];
            before = node;
            node = next;
        }
        result.push_back(std::move(xy));
    }
    return result;
}
