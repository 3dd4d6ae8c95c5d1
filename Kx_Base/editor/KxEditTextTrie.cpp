#include "editor/KxEditTextTrie.h"

#include "utilities/KxStrings.h"

#include <algorithm>

KxEditTextTrie::KxEditTextTrie(const char16_t* texts, const std::int64_t* ends, int count, bool forward)
    : m_Root(size_t(1) << 16, 0)
{
    // Built with a list of children per node, then laid out with each node's edges side by side, sorted.
    std::vector<std::vector<Edge>> children(1);
    std::vector<std::int32_t> entries(1, -1);
    for (int j = 0; j < count; ++j) {
        const std::int64_t begin = j == 0 ? 0 : ends[j - 1];
        const std::int64_t length = ends[j] - begin;
        if (length <= 0) continue;
        m_MaxLength = std::max(m_MaxLength, length);
        std::int32_t node = 0;
        for (std::int64_t k = 0; k < length; ++k) {
            const char16_t c = texts[forward ? begin + k : ends[j] - 1 - k];
            auto& edges = children[size_t(node)];
            const auto edge = std::find_if(edges.begin(), edges.end(), [c](const Edge& e) { return e.first == c; });
            if (edge != edges.end()) {
                node = edge->second;
                continue;
            }
            const auto next = static_cast<std::int32_t>(children.size());
            edges.emplace_back(c, next);
            children.emplace_back();
            entries.push_back(-1);
            node = next;
        }
        if (entries[size_t(node)] < 0) entries[size_t(node)] = j;
    }
    Build(children, entries);
}

void KxEditTextTrie::Build(const std::vector<std::vector<Edge>>& children, const std::vector<std::int32_t>& entries)
{
    m_Nodes.resize(children.size());
    for (size_t n = 0; n < children.size(); ++n) {
        std::vector<Edge> edges = children[n];
        std::sort(edges.begin(), edges.end());
        m_Nodes[n].firstEdge = static_cast<std::int32_t>(m_Edges.size());
        m_Nodes[n].edgeCount = static_cast<std::int32_t>(edges.size());
        m_Nodes[n].entry = entries[n];
        m_Edges.insert(m_Edges.end(), edges.begin(), edges.end());
    }
    for (const Edge& edge : children[0])
        m_Root[edge.first] = edge.second;
}

std::int32_t KxEditTextTrie::Child(std::int32_t node, char16_t c) const
{
    const Node& n = m_Nodes[size_t(node)];
    const auto first = m_Edges.begin() + n.firstEdge;
    const auto last = first + n.edgeCount;
    const auto edge = std::lower_bound(first, last, c, [](const Edge& e, char16_t k) { return e.first < k; });
    return edge != last && edge->first == c ? edge->second : 0;
}

int KxEditTextTrie::Match(const char16_t* chars, std::int64_t available, int step, bool upper,
                          std::int64_t* length) const
{
    if (available <= 0) return -1;
    std::int32_t node = m_Root[upper ? ToUpper(chars[0]) : chars[0]];
    int best = -1;
    for (std::int64_t k = 1; node != 0; ++k) {
        const std::int32_t entry = m_Nodes[size_t(node)].entry;
        if (entry >= 0 && (best < 0 || entry < best)) {
            best = entry;
            *length = k;
        }
        if (k >= available) break;
        const char16_t c = chars[k * step];
        node = Child(node, upper ? ToUpper(c) : c);
    }
    return best;
}
