#include "adjust/KxNetSolutionOrder.h"

#include "adjust/KxNetNormals.h"

#include <algorithm>

namespace kxnetsolutionorder
{
using Node = std::int32_t;
using Key = std::uint64_t; // the degree in the upper half, the position in the lower

constexpr Key kNoKey = ~Key(0);

// The elimination graph as a quotient graph: an eliminated pivot becomes an element, the set of its neighbours at
// that time, which stands for the clique the elimination made among them and takes in the elements it touched.
// A neighbour of the pivot is then only known to have a degree of at least its old one less one and the pivot's less
// one; its exact degree is counted when that bound reaches the top of the heap, which gives the least degree as an
// update of every neighbour would.
class EliminationGraph
{
public:
    explicit EliminationGraph(const KxNetNormals& normals)
        : m_total(static_cast<Node>(normals.Total())),
          m_ordinaryEnd(static_cast<Node>(normals.Total() - normals.Conditions())), m_variables(Size()),
          m_elementsOf(Size()), m_members(Size()), m_position(Size()), m_unknownAt(Size()), m_degree(Size()),
          m_key(Size(), kNoKey), m_slot(Size(), -1), m_exact(Size(), 1), m_absorbed(Size(), 0), m_mark(Size(), 0)
    {
        std::vector<std::size_t> sizes(Size(), 0);
        for (Node k = 1; k <= m_total; ++k) {
            sizes[static_cast<std::size_t>(k)] += normals.Row(k).size();
            for (const KxNetNormals::Element& e : normals.Row(k))
                ++sizes[static_cast<std::size_t>(e.column)];
        }
        for (Node k = 1; k <= m_total; ++k)
            m_variables[static_cast<std::size_t>(k)].reserve(sizes[static_cast<std::size_t>(k)]);
        for (Node k = 1; k <= m_total; ++k) {
            for (const KxNetNormals::Element& e : normals.Row(k)) {
                m_variables[static_cast<std::size_t>(e.column)].push_back(k);
                m_variables[static_cast<std::size_t>(k)].push_back(static_cast<Node>(e.column));
            }
        }
        m_heap.reserve(Size());
        for (Node k = 1; k <= m_total; ++k) {
            const std::size_t i = static_cast<std::size_t>(k);
            m_position[i] = k;
            m_unknownAt[i] = k;
            m_degree[i] = static_cast<Node>(1 + m_variables[i].size());
            if (k <= m_ordinaryEnd) SetKey(k);
        }
    }

    std::vector<std::int64_t> Order()
    {
        std::vector<std::int64_t> order(Size(), 0);
        Node g = 1;
        for (; g <= m_total; ++g) {
            const Node pivot = PopLeast();
            if (pivot == 0) break;
            Exchange(g, pivot);
            Eliminate(pivot);
            order[static_cast<std::size_t>(g)] = pivot;
        }
        // No candidate is left: the rest (the condition rows) follows in its positions.
        for (; g <= m_total; ++g)
            order[static_cast<std::size_t>(g)] = m_unknownAt[static_cast<std::size_t>(g)];
        return order;
    }

private:
    std::size_t Size() const { return static_cast<std::size_t>(m_total + 1); }

    // The candidates are held in a binary heap of their keys (degree, then position), with the place of each
    // candidate's key by its position: a key names its candidate through the position, which changes only while
    // the candidate has no key.
    static std::size_t PositionOfKey(Key key) { return static_cast<std::size_t>(key & 0xffffffffu); }

    void Place(std::size_t slot, Key key)
    {
        m_heap[slot] = key;
        m_slot[PositionOfKey(key)] = static_cast<std::int64_t>(slot);
    }

    void Sift(std::size_t slot)
    {
        const Key key = m_heap[slot];
        while (slot > 0 && key < m_heap[(slot - 1) / 2]) {
            Place(slot, m_heap[(slot - 1) / 2]);
            slot = (slot - 1) / 2;
        }
        for (;;) {
            std::size_t child = 2 * slot + 1;
            if (child >= m_heap.size()) break;
            if (child + 1 < m_heap.size() && m_heap[child + 1] < m_heap[child]) ++child;
            if (!(m_heap[child] < key)) break;
            Place(slot, m_heap[child]);
            slot = child;
        }
        Place(slot, key);
    }

    void SetKey(Node k)
    {
        const std::size_t i = static_cast<std::size_t>(k);
        const std::size_t position = static_cast<std::size_t>(m_position[i]);
        const Key key = (static_cast<Key>(m_degree[i]) << 32) | static_cast<Key>(position);
        m_key[i] = key;
        std::int64_t slot = m_slot[position];
        if (slot < 0) {
            m_heap.push_back(key);
            slot = static_cast<std::int64_t>(m_heap.size() - 1);
        }
        m_heap[static_cast<std::size_t>(slot)] = key;
        Sift(static_cast<std::size_t>(slot));
    }

    void DropKey(Node k)
    {
        const std::size_t i = static_cast<std::size_t>(k);
        if (m_key[i] == kNoKey) return;
        const std::size_t position = static_cast<std::size_t>(m_position[i]);
        const std::size_t slot = static_cast<std::size_t>(m_slot[position]);
        const Key last = m_heap.back();
        m_heap.pop_back();
        m_slot[position] = -1;
        m_key[i] = kNoKey;
        if (slot == m_heap.size()) return;
        Place(slot, last);
        Sift(slot);
    }

    // The candidate of least degree and position, taken out of the candidates; 0 when there is none.
    Node PopLeast()
    {
        while (!m_heap.empty()) {
            const Node k = m_unknownAt[PositionOfKey(m_heap.front())];
            const std::size_t i = static_cast<std::size_t>(k);
            if (!m_exact[i]) {
                m_degree[i] = ExactDegree(k);
                m_exact[i] = 1;
                SetKey(k);
                continue;
            }
            DropKey(k);
            return k;
        }
        return 0;
    }

    // A stamp that no mark holds yet (the marks start again from 0 when the stamps run out).
    void NextStamp()
    {
        if (++m_stamp != 0) return;
        std::fill(m_mark.begin(), m_mark.end(), 0);
        m_stamp = 1;
    }

    Node ExactDegree(Node k)
    {
        const std::size_t i = static_cast<std::size_t>(k);
        NextStamp();
        m_mark[i] = m_stamp;
        Node degree = 1;
        auto count = [&](Node v) {
            std::uint32_t& mark = m_mark[static_cast<std::size_t>(v)];
            if (mark == m_stamp) return;
            mark = m_stamp;
            ++degree;
        };
        for (const Node v : m_variables[i])
            count(v);
        for (const Node e : m_elementsOf[i])
            for (const Node v : m_members[static_cast<std::size_t>(e)])
                count(v);
        return degree;
    }

    // Puts the pivot at position g: the unknown there takes the pivot's old position (and a key for it).
    void Exchange(Node g, Node pivot)
    {
        const Node other = m_unknownAt[static_cast<std::size_t>(g)];
        DropKey(other);
        KxNetSolutionOrder::Exchange(m_position, m_unknownAt, g, pivot);
        if (other != pivot && m_position[static_cast<std::size_t>(other)] <= m_ordinaryEnd) SetKey(other);
    }

    // The pivot becomes an element of its neighbours, taking in the elements it touched.
    void Eliminate(Node pivot)
    {
        const std::size_t p = static_cast<std::size_t>(pivot);
        NextStamp();
        m_mark[p] = m_stamp;
        std::vector<Node>& members = m_members[p];
        std::size_t most = m_variables[p].size();
        for (const Node e : m_elementsOf[p])
            most += m_members[static_cast<std::size_t>(e)].size();
        members.reserve(most);
        auto take = [&](Node v) {
            std::uint32_t& mark = m_mark[static_cast<std::size_t>(v)];
            if (mark == m_stamp) return;
            mark = m_stamp;
            members.push_back(v);
        };
        for (const Node v : m_variables[p])
            take(v);
        for (const Node e : m_elementsOf[p]) {
            for (const Node v : m_members[static_cast<std::size_t>(e)])
                take(v);
            std::vector<Node>().swap(m_members[static_cast<std::size_t>(e)]);
            m_absorbed[static_cast<std::size_t>(e)] = 1;
        }
        std::vector<Node>().swap(m_variables[p]);
        std::vector<Node>().swap(m_elementsOf[p]);
        m_absorbed[p] = members.empty() ? 1 : 0; // an element without members stands for nothing
        const Node bound = static_cast<Node>(members.size()); // the pivot's degree less one
        for (const Node v : members) {
            const std::size_t i = static_cast<std::size_t>(v);
            // Edges to the pivot's other neighbours are the element's now; absorbed elements leave.
            std::vector<Node>& variables = m_variables[i];
            variables.erase(std::remove_if(variables.begin(), variables.end(),
                                           [&](Node w) { return m_mark[static_cast<std::size_t>(w)] == m_stamp; }),
                            variables.end());
            std::vector<Node>& elements = m_elementsOf[i];
            elements.erase(std::remove_if(elements.begin(), elements.end(),
                                          [&](Node e) { return m_absorbed[static_cast<std::size_t>(e)] != 0; }),
                           elements.end());
            elements.push_back(pivot);
            if (m_key[i] == kNoKey) continue;
            m_degree[i] = std::max(m_degree[i] - 1, bound);
            m_exact[i] = 0;
            SetKey(v);
        }
    }

    Node m_total;
    Node m_ordinaryEnd;
    std::vector<std::vector<Node>> m_variables;  // the uneliminated neighbours by an edge of the matrix
    std::vector<std::vector<Node>> m_elementsOf; // the elements a variable belongs to
    std::vector<std::vector<Node>> m_members;    // the variables of an element (empty once taken in)
    std::vector<Node> m_position;
    std::vector<Node> m_unknownAt;
    std::vector<Node> m_degree;       // exact, or a lower bound while not m_exact
    std::vector<Key> m_key;           // the valid key of a candidate, kNoKey for none
    std::vector<std::int64_t> m_slot; // by position: the place of its candidate's key in m_heap, -1 for none
    std::vector<char> m_exact;
    std::vector<char> m_absorbed; // an element taken into a later one (or without members)
    std::vector<std::uint32_t> m_mark; // 32 bits: the marks of a large network stay in the cache
    std::uint32_t m_stamp = 0;
    std::vector<Key> m_heap;
};
} // namespace kxnetsolutionorder

std::vector<std::int64_t> KxNetSolutionOrder::LeastDegree(const KxNetNormals& normals)
{
    return kxnetsolutionorder::EliminationGraph(normals).Order();
}
