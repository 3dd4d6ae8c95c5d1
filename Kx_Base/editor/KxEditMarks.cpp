/*
 * Keeps three sets of line numbers in step with the text: line marks as bits, bookmarks and
 * form-feed lines as sorted vectors. Line marks change through SetLineMark, which keeps the count
 * equal to the set bits, so that other methods can return early on a count of 0. The vectors are
 * searched by bisection and must therefore stay ascending through every change. An edit reaches
 * the marks either one at a time through the Move routines or as a batch through MoveLines, with
 * CollectDropped and RestoreDropped serving undo.
 */
#include "editor/KxEditMarks.h"

#include "utilities/KxInvalidArgument.h"

#include <algorithm>
#include <bit>
#include <new>

bool KxEditMarks::InitLineMarks(std::int64_t capacity)
{
    if (capacity <= 0) capacity = kCapacityStep;
    m_LineMarks.clear();
    m_LineMarkCount = 0;
    // Rounded up to whole words: 100 lines become 128. The vector was emptied above, so the resize
    // fills every word with 0.
    return GrowLineMarks((capacity + 63) / 64 * 64);
}

void KxEditMarks::FitLineMarks(std::int64_t linesInDoc)
{
    if (!HasLineMarks() || linesInDoc < m_LineMarkSize) return;
    std::int64_t capacity = m_LineMarkSize;
    // The capacity has to end up above the line count, not equal to it: 524288 lines already need
    // 1048576.
    while (capacity <= linesInDoc)
        capacity += kCapacityStep;
    GrowLineMarks(capacity);
}

bool KxEditMarks::GrowLineMarks(std::int64_t capacity)
{
    // The words grow at the end, so every mark keeps its bit; only without memory is the bitmap given up.
    try {
        m_LineMarks.resize(static_cast<size_t>(capacity / 64), 0);
    } catch (const std::bad_alloc&) {
        m_LineMarks.clear();
        m_LineMarkSize = 0;
        m_LineMarkCount = 0;
        return false;
    }
    m_LineMarkSize = capacity;
    return true;
}

int KxEditMarks::GetLineMark(std::int64_t line) const
{
    if (line < 0 || line >= m_LineMarkSize) return 0;
    return (m_LineMarks[static_cast<size_t>(line / 64)] >> (line % 64)) & 1 ? 1 : 0;
}

std::int64_t KxEditMarks::GetLineMarkCount(std::int64_t from, std::int64_t to, std::int64_t linesInDoc) const
{
    if (!HasLineMarks()) return -1;
    // The kept count covers the whole bitmap, including any marks at or above linesInDoc.
    if (to == -1 && from == 0) return m_LineMarkCount;
    if (to == -1) to = linesInDoc - 1;
    std::int64_t count = 0;
    for (std::int64_t line = std::max<std::int64_t>(from, 0); line <= to && line < m_LineMarkSize; ++line)
        count += GetLineMark(line);
    return count;
}

int KxEditMarks::SetLineMark(std::int64_t line, int on)
{
    if (line < 0 || line >= m_LineMarkSize) return 0;
    std::uint64_t& word = m_LineMarks[static_cast<size_t>(line / 64)];
    const std::uint64_t bit = std::uint64_t(1) << (line % 64);
    const bool was = (word & bit) != 0;
    // The count changes only when the bit does, so setting a mark twice counts it once.
    if (on && !was) {
        word |= bit;
        ++m_LineMarkCount;
    } else if (!on && was) {
        word &= ~bit;
        --m_LineMarkCount;
    }
    return 1;
}

std::int64_t KxEditMarks::MinLineMark() const
{
    if (m_LineMarkCount == 0) return -1;
    // If word 1 is the first with a bit and its lowest is bit 5, the line is 64 + 5 = 69.
    for (size_t i = 0; i < m_LineMarks.size(); ++i)
        if (m_LineMarks[i]) return static_cast<std::int64_t>(i) * 64 + std::countr_zero(m_LineMarks[i]);
    return -1;
}

std::int64_t KxEditMarks::MaxLineMark() const
{
    if (m_LineMarkCount == 0) return -1;
    // Counting i down inside the condition lets the unsigned index stop after word 0. With bit 5
    // the highest in word 1, there are 58 leading zeros and the line is 64 + 63 - 58 = 69.
    for (size_t i = m_LineMarks.size(); i-- > 0;)
        if (m_LineMarks[i]) return static_cast<std::int64_t>(i) * 64 + 63 - std::countl_zero(m_LineMarks[i]);
    return -1;
}

void KxEditMarks::ClearLineMarks()
{
    std::fill(m_LineMarks.begin(), m_LineMarks.end(), 0);
    m_LineMarkCount = 0;
}

int KxEditMarks::InvertLineMark(std::int64_t linesInDoc)
{
    if (!HasLineMarks()) return 0;
    for (std::int64_t line = 0; line < linesInDoc && line < m_LineMarkSize; ++line)
        SetLineMark(line, !GetLineMark(line));
    return 1;
}

std::int64_t KxEditMarks::GetNextLineMark(std::int64_t line) const
{
    for (std::int64_t n = line + 1; n < m_LineMarkSize; ++n)
        if (GetLineMark(n)) return n;
    for (std::int64_t n = 0; n < line && n < m_LineMarkSize; ++n)
        if (GetLineMark(n)) return n;
    return -1;
}

std::int64_t KxEditMarks::GetPrevLineMark(std::int64_t line) const
{
    for (std::int64_t n = std::min(line, m_LineMarkSize) - 1; n >= 0; --n)
        if (GetLineMark(n)) return n;
    for (std::int64_t n = m_LineMarkSize - 1; n > line; --n)
        if (GetLineMark(n)) return n;
    return -1;
}

void KxEditMarks::MoveLineMarks(std::int64_t line, std::int64_t delta)
{
    if (!HasLineMarks() || m_LineMarkCount == 0 || delta == 0) return;
    if (delta < 0)
        for (std::int64_t n = std::max<std::int64_t>(0, line + delta); n < line; ++n)
            SetLineMark(n, 0);
    std::vector<std::int64_t> moved;
    for (std::int64_t word = std::max<std::int64_t>(0, line) / 64; word < m_LineMarkSize / 64; ++word) {
        std::uint64_t bits = m_LineMarks[static_cast<size_t>(word)];
        while (bits) {
            const std::int64_t n = word * 64 + std::countr_zero(bits);
            // Drops the lowest set bit, so the loop runs once per mark and not once per line.
            bits &= bits - 1;
            // The first word can also hold lines before the edit, and these stay where they are.
            if (n >= line) moved.push_back(n);
        }
    }
    for (std::int64_t n : moved)
        SetLineMark(n, 0);
    // SetLineMark ignores lines beyond the capacity, so the bitmap must already be large enough
    // for the moved marks.
    for (std::int64_t n : moved)
        SetLineMark(n + delta, 1);
}

int KxEditMarks::ToggleBookMark(std::int64_t line)
{
    // The lower bound is both the place to look for the line and the place to insert it, which
    // keeps the list ascending and without duplicates.
    const auto it = std::lower_bound(m_BookMarks.begin(), m_BookMarks.end(), line);
    if (it != m_BookMarks.end() && *it == line)
        m_BookMarks.erase(it);
    else
        m_BookMarks.insert(it, line);
    return 1;
}

int KxEditMarks::IsBookMarkInLine(std::int64_t line, std::int64_t linesInDoc) const
{
    return line <= linesInDoc && std::binary_search(m_BookMarks.begin(), m_BookMarks.end(), line) ? 1 : 0;
}

std::int64_t KxEditMarks::GetNextBookMark(std::int64_t line) const
{
    if (m_BookMarks.empty()) return -1;
    // Past the last bookmark the search wraps round to the first.
    const auto it = std::upper_bound(m_BookMarks.begin(), m_BookMarks.end(), line);
    return it != m_BookMarks.end() ? *it : m_BookMarks.front();
}

std::int64_t KxEditMarks::GetPrevBookMark(std::int64_t line) const
{
    if (m_BookMarks.empty()) return -1;
    const auto it = std::lower_bound(m_BookMarks.begin(), m_BookMarks.end(), line);
    return it != m_BookMarks.begin() ? *(it - 1) : m_BookMarks.back();
}

std::int64_t KxEditMarks::GetBookMark(std::int64_t index) const
{
    if (index < 0 || index >= BookMarkCount())
        throw kx::InvalidArgument("KxEditMarks::GetBookMark: index outside the bookmarks");
    return m_BookMarks[static_cast<size_t>(index)];
}

void KxEditMarks::RemoveBookMarks(std::int64_t line)
{
    m_BookMarks.erase(std::lower_bound(m_BookMarks.begin(), m_BookMarks.end(), line), m_BookMarks.end());
}

void KxEditMarks::MoveBookMarks(std::int64_t line, std::int64_t delta, std::int64_t linesInDoc)
{
    if (m_BookMarks.empty() || delta == 0) return;
    std::vector<std::int64_t> kept;
    kept.reserve(m_BookMarks.size());
    for (std::int64_t mark : m_BookMarks) {
        if (delta < 0 && mark >= line + delta && mark < line) continue;
        const std::int64_t moved = mark >= line ? mark + delta : mark;
        if (moved <= linesInDoc) kept.push_back(moved);
    }
    m_BookMarks = std::move(kept);
}

std::int64_t KxEditMarks::GetFirstFFInInterval(std::int64_t after, std::int64_t before) const
{
    const auto it = std::upper_bound(m_FFTable.begin(), m_FFTable.end(), after);
    return it != m_FFTable.end() && *it < before ? *it : -1;
}

void KxEditMarks::AddFF(std::int64_t line)
{
    // Equal entries are inserted as well, because a line with two form feeds has two entries.
    m_FFTable.insert(std::lower_bound(m_FFTable.begin(), m_FFTable.end(), line), line);
}

void KxEditMarks::ReplaceFFLines(std::int64_t first, std::int64_t last, std::int64_t delta)
{
    const auto begin = std::lower_bound(m_FFTable.begin(), m_FFTable.end(), first);
    const auto end = std::upper_bound(begin, m_FFTable.end(), last);
    for (auto it = end; it != m_FFTable.end(); ++it)
        *it += delta;
    m_FFTable.erase(begin, end);
}

void KxEditMarks::MoveLines(const std::vector<std::pair<std::int64_t, std::int64_t>>& moves, std::int64_t linesInDoc)
{
    auto follow = [&moves](const std::vector<std::int64_t>& lines) {
        std::vector<std::int64_t> moved;
        size_t next = 0;
        std::int64_t shift = 0;
        for (std::int64_t line : lines) {
            while (next < moves.size() && moves[next].first <= line)
                shift += moves[next++].second;
            const bool removed =
                next < moves.size() && moves[next].second < 0 && line >= moves[next].first + moves[next].second;
            if (!removed) moved.push_back(line + shift);
        }
        return moved;
    };
    if (HasLineMarks() && m_LineMarkCount > 0) {
        std::vector<std::int64_t> marked;
        for (size_t word = 0; word < m_LineMarks.size(); ++word)
            for (std::uint64_t bits = m_LineMarks[word]; bits; bits &= bits - 1)
                marked.push_back(static_cast<std::int64_t>(word) * 64 + std::countr_zero(bits));
        // The old marks are all collected before this, since a new position may be the old
        // position of another mark.
        ClearLineMarks();
        for (std::int64_t line : follow(marked))
            SetLineMark(line, 1);
    }
    std::vector<std::int64_t> kept;
    for (std::int64_t line : follow(m_BookMarks))
        if (line <= linesInDoc) kept.push_back(line);
    m_BookMarks = std::move(kept);
}

// Looks the marks up by their numbers before the edit, so it has to run before the marks follow
// these moves.
void KxEditMarks::CollectDropped(const std::vector<std::pair<std::int64_t, std::int64_t>>& moves,
                                 KxEditDroppedMarks& into) const
{
    for (const auto& [line, delta] : moves) {
        if (delta >= 0) continue;
        const std::int64_t first = std::max<std::int64_t>(0, line + delta);
        if (HasLineMarks() && m_LineMarkCount > 0)
            for (std::int64_t n = first; n < line; ++n)
                if (GetLineMark(n)) into.lineMarks.push_back(n);
        const auto begin = std::lower_bound(m_BookMarks.begin(), m_BookMarks.end(), first);
        const auto end = std::lower_bound(begin, m_BookMarks.end(), line);
        into.bookMarks.insert(into.bookMarks.end(), begin, end);
    }
}

void KxEditMarks::RestoreDropped(const KxEditDroppedMarks& dropped)
{
    for (std::int64_t line : dropped.lineMarks)
        SetLineMark(line, 1);
    for (std::int64_t line : dropped.bookMarks) {
        const auto at = std::lower_bound(m_BookMarks.begin(), m_BookMarks.end(), line);
        // A bookmark already on the line is left alone, as a second entry would break the rule of
        // one per line.
        if (at == m_BookMarks.end() || *at != line) m_BookMarks.insert(at, line);
    }
}
