#include "display/KxDtmContourJoiner.h"

#include <algorithm>

namespace
{
constexpr double kContourJoinShort = 0.0001;
} // namespace

KxDtmContourJoiner::KxDtmContourJoiner(std::int64_t keyCount) : m_slots(static_cast<std::size_t>(keyCount)) {}

void KxDtmContourJoiner::Start()
{
    ++m_level;
    m_moreOwners.clear();
    m_cornerSegments.clear();
    m_lines.clear();
}

void KxDtmContourJoiner::Touch(std::int64_t key)
{
    KeySlot& slot = Slot(key);
    if (slot.stamp == m_level) return;
    slot.stamp = m_level;
    slot.alias = key;
    slot.owner[0] = -1;
    slot.owner[1] = -1;
}

std::int64_t KxDtmContourJoiner::Root(std::int64_t key) const
{
    for (const KeySlot* slot = &Slot(key); slot->stamp == m_level && slot->alias != key; slot = &Slot(key))
        key = slot->alias;
    return key;
}

void KxDtmContourJoiner::AddOwner(std::int64_t key, std::int32_t line)
{
    Touch(key);
    for (std::int32_t& owner : Slot(key).owner) {
        if (owner < 0) {
            owner = line;
            return;
        }
    }
    m_moreOwners.emplace(key, line);
}

void KxDtmContourJoiner::RemoveOwner(std::int64_t key, std::int32_t line)
{
    if (!Current(key)) return;
    for (std::int32_t& owner : Slot(key).owner) {
        if (owner == line) {
            owner = -1;
            return;
        }
    }
    const auto [from, to] = m_moreOwners.equal_range(key);
    for (auto it = from; it != to; ++it) {
        if (it->second == line) {
            m_moreOwners.erase(it);
            return;
        }
    }
}

std::int32_t KxDtmContourJoiner::FirstOwner(std::int64_t key, std::int32_t after) const
{
    if (!Current(key)) return -1;
    std::int32_t best = -1;
    const auto consider = [&](std::int32_t line) {
        if (line > after && (best < 0 || line < best)) best = line;
    };
    consider(Slot(key).owner[0]);
    consider(Slot(key).owner[1]);
    if (!m_moreOwners.empty()) {
        const auto [from, to] = m_moreOwners.equal_range(key);
        for (auto it = from; it != to; ++it)
            consider(it->second);
    }
    return best;
}

void KxDtmContourJoiner::Unite(std::int64_t a, std::int64_t b)
{
    Touch(a);
    Touch(b);
    Slot(b).alias = a;
    for (int k = 0; k < 2; ++k) {
        const std::int32_t line = Slot(b).owner[k];
        if (line >= 0) {
            Polyline& p = m_lines[static_cast<std::size_t>(line)];
            p.front = p.front == b ? a : p.front;
            p.back = p.back == b ? a : p.back;
            Slot(b).owner[k] = -1;
            AddOwner(a, line);
        }
    }
    const auto [from, to] = m_moreOwners.equal_range(b);
    std::vector<std::int32_t> moved;
    for (auto it = from; it != to; ++it)
        moved.push_back(it->second);
    m_moreOwners.erase(b);
    for (const std::int32_t line : moved) {
        Polyline& p = m_lines[static_cast<std::size_t>(line)];
        p.front = p.front == b ? a : p.front;
        p.back = p.back == b ? a : p.back;
        AddOwner(a, line);
    }
}

void KxDtmContourJoiner::Add(std::int64_t ka, double ax, double ay, std::int64_t kb, double bx, double by,
                             std::int64_t cornerKeys)
{
    ka = Root(ka);
    kb = Root(kb);
    if (ka == kb) return;
    const double dx = ax - bx;
    const double dy = ay - by;
    if (dx * dx + dy * dy <= kContourJoinShort * kContourJoinShort) {
        Unite(ka, kb);
        return;
    }
    if (ka >= cornerKeys && kb >= cornerKeys && !m_cornerSegments.emplace(std::min(ka, kb), std::max(ka, kb)).second)
        return;
    const std::int32_t atA = FirstOwner(ka, -1);
    const std::int32_t atB = FirstOwner(kb, -1);
    const std::int32_t line = atA < 0 ? atB : (atB < 0 ? atA : std::min(atA, atB));
    if (line < 0) {
        const auto added = static_cast<std::int32_t>(m_lines.size());
        m_lines.push_back(Polyline{{}, {{ax, ay}, {bx, by}}, ka, kb, true});
        AddOwner(ka, added);
        AddOwner(kb, added);
        return;
    }
    Polyline& p = m_lines[static_cast<std::size_t>(line)];
    if (p.front == ka || p.front == kb) {
        RemoveOwner(p.front, line);
        const bool atFront = p.front == ka;
        p.head.push_back(atFront ? Vertex{bx, by} : Vertex{ax, ay});
        p.front = atFront ? kb : ka;
        AddOwner(p.front, line);
    } else {
        RemoveOwner(p.back, line);
        const bool atBack = p.back == ka;
        p.tail.push_back(atBack ? Vertex{bx, by} : Vertex{ax, ay});
        p.back = atBack ? kb : ka;
        AddOwner(p.back, line);
    }
}

void KxDtmContourJoiner::JoinInto(std::int32_t pi, std::int32_t qi)
{
    Polyline& p = m_lines[static_cast<std::size_t>(pi)];
    Polyline& q = m_lines[static_cast<std::size_t>(qi)];
    for (const std::int64_t key : {p.front, p.back})
        RemoveOwner(key, pi);
    for (const std::int64_t key : {q.front, q.back})
        RemoveOwner(key, qi);
    const std::size_t n = q.Size();
    if (q.front == p.back) {
        for (std::size_t k = 1; k < n; ++k)
            p.tail.push_back(q.At(k));
        p.back = q.back;
    } else if (q.front == p.front) {
        for (std::size_t k = 1; k < n; ++k)
            p.head.push_back(q.At(k));
        p.front = q.back;
    } else if (q.back == p.front) {
        for (std::size_t k = n - 1; k-- > 0;)
            p.head.push_back(q.At(k));
        p.front = q.front;
    } else {
        for (std::size_t k = n - 1; k-- > 0;)
            p.tail.push_back(q.At(k));
        p.back = q.front;
    }
    q.alive = false;
    q.head = {};
    q.tail = {};
    AddOwner(p.front, pi);
    AddOwner(p.back, pi);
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
        xy.reserve(2 * p.Size());
        for (std::size_t k = 0; k < p.Size(); ++k) {
            xy.push_back(p.At(k).x);
            xy.push_back(p.At(k).y);
        }
        result.push_back(std::move(xy));
    }
    return result;
}
