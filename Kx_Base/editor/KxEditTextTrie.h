#pragma once
// KxEditTextTrie: the search texts of a table in one tree of characters, so that one walk from a place of the
// text finds every text that matches there. Forwards the tree holds the texts as written and the walk goes
// towards the text's end; backwards it holds them reversed and the walk goes towards the start, so that a
// match ends at the place. Of the texts that match at one place the first of the table wins, as when the
// texts are tried one after the other. Empty texts are left out.

#include <cstdint>
#include <utility>
#include <vector>

class KxEditTextTrie
{
public:
    /// texts: the table's characters one after another, ends: the cumulative end of each text.
    KxEditTextTrie(const char16_t* texts, const std::int64_t* ends, int count, bool forward);

    /// Whether a text can match with this character at the place (the first character forwards, the
    /// last backwards).
    bool MayStart(char16_t c) const { return m_Root[c] != 0; }
    /// Characters of the longest text.
    std::int64_t MaxLength() const { return m_MaxLength; }
    /// Index of the first text of the table that matches at chars[0], read in steps of step (1 or -1) over
    /// at most available characters, with its length; -1 when none does. With upper the text's characters
    /// are upper-cased before they are compared.
    int Match(const char16_t* chars, std::int64_t available, int step, bool upper, std::int64_t* length) const;

private:
    struct Node
    {
        std::int32_t firstEdge = 0;
        std::int32_t edgeCount = 0;
        std::int32_t entry = -1;
    };
    using Edge = std::pair<char16_t, std::int32_t>;

    void Build(const std::vector<std::vector<Edge>>& children, const std::vector<std::int32_t>& entries);
    std::int32_t Child(std::int32_t node, char16_t c) const;

    std::vector<std::int32_t> m_Root;
    std::vector<Node> m_Nodes;
    std::vector<Edge> m_Edges;
    std::int64_t m_MaxLength = 0;
};
