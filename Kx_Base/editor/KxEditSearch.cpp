/*
 * Searches the buffer for one or more texts and finds the partner of a bracket. Jokers or marked
 * lines send Find and FindAll to FindByLines, which compares a copy of one line at a time; plain
 * searches run on character indexes across line ends. For those, Find takes FindSingleForward for
 * one non-empty text forwards and FindStream otherwise, and FindAll takes FindAllInBlocks.
 * Ignoring case upper-cases the buffer's characters alone, so the texts must arrive in upper case.
 */
#include "editor/KxEditSearch.h"

#include "editor/KxEditBase.h"
#include "editor/KxEditTextTrie.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <functional>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace KxEditSearchNs
{
constexpr unsigned kTooLong = 1910;

// Folds the text's character alone: the pattern must already be upper case, as a lower-case 'a' in
// it would match neither 'a' nor 'A'.
struct UpperEqual
{
    bool operator()(char16_t text, char16_t pattern) const { return ToUpper(text) == pattern; }
};
// Characters that UpperEqual takes as equal must hash alike, or the searcher would look up 'a' in
// its skip table and miss the pattern's entry for 'A'.
struct UpperHash
{
    size_t operator()(char16_t c) const { return std::hash<char16_t>()(ToUpper(c)); }
};

/// Needles up to this length are found by their first character instead of by Boyer-Moore-Horspool, whose
/// skips are no longer than the needle.
constexpr size_t kShortNeedle = 4;

/// The first c in [from, end), else end: sixteen characters compared at a time.
const char16_t* FindChar16(const char16_t* from, const char16_t* end, char16_t c)
{
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(c));
    // Loads are unaligned because a search may begin at any character. A rest of fewer than
    // sixteen characters is left to std::find, so no load reads past end.
    for (; end - from >= 16; from += 16) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 8));
        const __m128i hits = _mm_or_si128(_mm_cmpeq_epi16(low, wanted), _mm_cmpeq_epi16(high, wanted));
        // The hit lies somewhere in these sixteen characters; std::find goes over them again from
        // here and answers the first one.
        if (_mm_movemask_epi8(hits) != 0) break;
    }
#endif
    return std::find(from, end, c);
}

/// The first place of the short needle in [from, end), else end: each place of its first character compared.
const char16_t* FindShortNeedle(const char16_t* from, const char16_t* end, std::u16string_view needle)
{
    const auto length = static_cast<std::ptrdiff_t>(needle.size());
    if (end - from < length) return end;
    // One behind the final start at which the needle still fits, so that the comparison from p + 1
    // stays before end: 10 characters and a needle of 3 give the starts 0 to 7 and last at 8.
    const char16_t* last = end - length + 1;
    for (const char16_t* p = from;; ++p) {
        p = FindChar16(p, last, needle[0]);
        // Also ends the loop after a failed comparison at the final start: ++p then reaches last
        // and FindChar16 gets an empty range.
        if (p == last) return end;
        if (std::equal(needle.begin() + 1, needle.end(), p + 1)) return p;
    }
}

bool HasJoker(const char16_t* chars, std::int64_t n)
{
    return std::any_of(chars, chars + n, [](char16_t c) { return c == u'*' || c == u'?'; });
}
} // namespace KxEditSearchNs

KxEditSearch::KxEditSearch(KxEditBase& buffer, KxFeedback& feedback, unsigned notifyUser)
    : m_buffer(buffer), m_feedback(feedback), m_notifyUser(notifyUser)
{}

std::int64_t KxEditSearch::Find(std::int64_t* line, std::int64_t* column, const char16_t* texts,
                                const std::int64_t* ends, int count, int forward, int matchCase, int markedOnly,
                                int joker, std::int64_t* foundLength, std::vector<std::int64_t>* positions,
                                std::vector<std::int64_t>* lengths)
{
    // LinesInDoc is itself a valid line number, hence > and not >=. A refused call leaves line,
    // column and the lists as they were.
    if (count <= 0 || *line < 0 || *line > m_buffer.LinesInDoc()) return -1;
    const Texts list{texts, ends, count};
    // The last end offset is the length of all texts together, so one joker in any text sends the
    // whole list line by line; MatchAt then decides for each text whether it is a pattern.
    const bool jokers = joker && KxEditSearchNs::HasJoker(texts, ends[count - 1]);
    if (jokers || markedOnly)
        return FindByLines(line, column, list, forward, !matchCase, markedOnly, jokers, foundLength, positions,
                           lengths);
    // An empty text must not take this path: it would match without moving the index on.
    // FindStream passes over empty texts.
    if (forward && count == 1 && list.Length(0) > 0)
        return FindSingleForward(line, column, list, !matchCase, foundLength, positions, lengths);
    return FindStream(line, column, list, forward, !matchCase, foundLength, positions, lengths);
}

std::int64_t KxEditSearch::FindAll(std::int64_t line, std::int64_t column, const char16_t* texts,
                                   const std::int64_t* ends, int count, int forward, int matchCase, int markedOnly,
                                   int joker, std::vector<std::int64_t>& positions, std::vector<std::int64_t>& lengths,
                                   std::vector<int>& entries)
{
    if (count <= 0 || line < 0 || line > m_buffer.LinesInDoc()) return -1;
    const Texts list{texts, ends, count};
    const bool jokers = joker && KxEditSearchNs::HasJoker(texts, ends[count - 1]);
    if (jokers || markedOnly)
        return FindByLines(&line, &column, list, forward, !matchCase, markedOnly, jokers, nullptr, &positions,
                           &lengths, &entries);
    // Backwards the place is the last character of a possible match, the one before the start
    // column: column 5 begins at the character in column 4.
    const std::int64_t index = m_buffer.LineStart(line) + column - (forward ? 0 : 1);
    return FindAllInBlocks(index, list, forward, !matchCase, positions, lengths, entries);
}

std::int64_t KxEditSearch::FindAllInBlocks(std::int64_t index, const Texts& texts, int forward, int upper,
                                           std::vector<std::int64_t>& positions, std::vector<std::int64_t>& lengths,
                                           std::vector<int>& entries)
{
    // Each block is read in place; a place whose longest text could reach over into the next block (forwards)
    // or the one before (backwards) is compared on a copy of the characters around it.
    const KxEditTextTrie trie(texts.chars, texts.ends, texts.count, forward != 0);
    const std::int64_t chars = m_buffer.CharsInDoc();
    const std::int64_t maxLength = trie.MaxLength();
    const int step = forward ? 1 : -1;
    std::vector<char16_t> window(static_cast<size_t>(maxLength));
    // Running sums of the block lengths with the total at the end: blocks of 100 and 50 characters
    // give 0, 100, 150, so block e covers starts[e] up to but not including starts[e + 1].
    std::vector<std::int64_t> starts(static_cast<size_t>(m_buffer.ElementCount()) + 1, 0);
    for (std::int64_t e = 0; e < m_buffer.ElementCount(); ++e)
        starts[size_t(e) + 1] = starts[size_t(e)] + m_buffer.ElementChars(e);
    // The last block starting at or before index: with starts 0 and 100, index 99 gives block 0
    // and index 100 block 1. A negative index gives -1 and the loop below does not run.
    auto e = static_cast<std::int64_t>(std::upper_bound(starts.begin(), starts.end() - 1, index) - starts.begin()) - 1;
    // A match may carry index beyond one or more whole blocks; the inner loop then does not run
    // for them, and e moves on until its block holds index.
    for (; maxLength > 0 && e >= 0 && e < m_buffer.ElementCount() && index >= 0 && index < chars; e += step) {
        const char16_t* block = m_buffer.ElementText(e);
        const std::int64_t start = starts[size_t(e)];
        const std::int64_t end = starts[size_t(e) + 1];
        while (index >= start && index < end) {
            const char16_t c = block[index - start];
            if (!trie.MayStart(upper ? ToUpper(c) : c)) {
                index += step;
                continue;
            }
            // The characters that can be compared from index in the search direction, cut at the
            // ends of the text; first is the lowest index among them in both directions.
            const std::int64_t available = std::min(maxLength, forward ? chars - index : index + 1);
            const std::int64_t first = forward ? index : index - available + 1;
            const char16_t* at = block + (index - start);
            // With a block of 100 to 199 and maxLength 5, index 198 needs 198 to 202, and
            // backwards index 101 needs 97 to 101. Both are copied, and at then points to
            // window[0] or window[4], the copy of the character at index.
            if (first < start || first + available > end) {
                m_buffer.GetText(first, window.data(), available);
                at = window.data() + (index - first);
            }
            std::int64_t length = 0;
            const int entry = trie.Match(at, available, step, upper != 0, &length);
            if (entry < 0) {
                index += step;
                continue;
            }
            // The list takes the lowest index of the match in both directions, while index
            // backwards stands on its last character.
            positions.push_back(forward ? index : index - length + 1);
            lengths.push_back(length);
            entries.push_back(entry);
            // Steps over the whole match, so that the places found do not overlap.
            index += step * length;
        }
    }
    // Counts the list itself, so entries already in it on the call would be counted as well.
    return positions.empty() ? -1 : static_cast<std::int64_t>(positions.size());
}

char16_t KxEditSearch::CharAt(std::int64_t index, int upper) const
{
    char16_t c = 0;
    m_buffer.GetText(index, &c, 1);
    return upper ? ToUpper(c) : c;
}

// Compares in reading order in both directions. Backwards index is the text's last character:
// index 7 and length 3 compare 5 to 7. Empty texts and texts reaching over either end of the
// buffer do not match, which callers rely on instead of checking the range themselves.
bool KxEditSearch::MatchText(std::int64_t index, const char16_t* text, std::int64_t length, int upper,
                             int forward) const
{
    const std::int64_t first = forward ? index : index - length + 1;
    if (length <= 0 || first < 0 || first + length > m_buffer.CharsInDoc()) return false;
    for (std::int64_t k = 0; k < length; ++k)
        if (CharAt(first + k, upper) != text[k]) return false;
    return true;
}

std::int64_t KxEditSearch::FindStream(std::int64_t* line, std::int64_t* column, const Texts& texts, int forward,
                                      int upper, std::int64_t* foundLength, std::vector<std::int64_t>* positions,
                                      std::vector<std::int64_t>* lengths)
{
    // The character at a place decides which texts can match there (their first character forwards, their last
    // backwards): a filter of these characters passes over the places where none can, so that a table of many
    // texts costs one look at most places instead of one comparison per text.
    const auto key = [&texts, forward](int j) {
        return texts.chars[forward ? texts.Start(j) : texts.ends[j] - 1];
    };
    // Indexed by the low ten bits of a character, so different characters can share a bit (65 and
    // 1089 both set bit 65). The filter may let a place through in vain but cannot pass over a
    // match; the comparison with key(j) below settles it.
    std::bitset<1024> keys;
    for (int j = 0; j < texts.count; ++j)
        if (texts.Length(j) > 0) keys.set(key(j) & 1023u);
    const std::int64_t chars = m_buffer.CharsInDoc();
    std::int64_t index = m_buffer.LineStart(*line) + *column - (forward ? 0 : 1);
    std::int64_t found = 0;
    while (index >= 0 && index < chars) {
        std::int64_t next = forward ? index + 1 : index - 1;
        const char16_t here = CharAt(index, upper);
        if (!keys.test(here & 1023u)) {
            index = next;
            continue;
        }
        // The order of the list decides, not the length: with "ab" before "abc", the text "abc" is
        // found as "ab".
        for (int j = 0; j < texts.count; ++j) {
            const std::int64_t length = texts.Length(j);
            if (length <= 0 || key(j) != here) continue;
            if (!MatchText(index, texts.chars + texts.Start(j), length, upper, forward)) continue;
            const std::int64_t first = forward ? index : index - length + 1;
            *line = m_buffer.LineFromIndex(first, column);
            if (foundLength) *foundLength = length;
            if (!positions) return j;
            positions->push_back(first);
            if (lengths) lengths->push_back(length);
            ++found;
            // The match's far end in the search direction: its last character forwards, its first
            // backwards.
            const std::int64_t jump = forward ? index + length - 1 : first;
            // The texts later in the list are also compared at that end character, so listed
            // places can share it: "abc" and "cx" in "abcx" give the places 0 and 2. These
            // additional places move neither line and column nor the place where the search goes
            // on.
            for (int rest = j + 1; rest < texts.count; ++rest) {
                const std::int64_t restLength = texts.Length(rest);
                if (!MatchText(jump, texts.chars + texts.Start(rest), restLength, upper, forward)) continue;
                const std::int64_t restFirst = forward ? jump : jump - restLength + 1;
                positions->push_back(restFirst);
                if (lengths) lengths->push_back(restLength);
                ++found;
            }
            next = forward ? jump + 1 : jump - 1;
            break;
        }
        index = next;
    }
    // With a list, line and column stand at the start of the last match of the main loop; without
    // any match they are unchanged.
    return found > 0 ? found : -1;
}

std::int64_t KxEditSearch::FindSingleForward(std::int64_t* line, std::int64_t* column, const Texts& texts, int upper,
                                             std::int64_t* foundLength, std::vector<std::int64_t>* positions,
                                             std::vector<std::int64_t>* lengths)
{
    // One text forwards: each block is searched with Boyer-Moore-Horspool, the places where the text
    // reaches over into the next block are compared one by one. The matches and their order are those
    // of the position-by-position search.
    const char16_t* pattern = texts.chars;
    const std::int64_t length = texts.Length(0);
    const std::u16string_view needle(pattern, static_cast<size_t>(length));
    // The searchers keep iterators into needle, which views the caller's characters, so these must
    // stay in place during the search.
    const std::boyer_moore_horspool_searcher exact(needle.begin(), needle.end());
    const std::boyer_moore_horspool_searcher folded(needle.begin(), needle.end(), KxEditSearchNs::UpperHash(),
                                                    KxEditSearchNs::UpperEqual());
    constexpr auto shortNeedle = static_cast<std::int64_t>(KxEditSearchNs::kShortNeedle);
    std::int64_t index = m_buffer.LineStart(*line) + *column;
    std::int64_t found = 0;
    std::int64_t blockStart = 0;
    for (std::int64_t e = 0; e < m_buffer.ElementCount(); ++e) {
        const char16_t* block = m_buffer.ElementText(e);
        const std::int64_t n = m_buffer.ElementChars(e);
        const std::int64_t blockEnd = blockStart + n;
        // Does not run for blocks that end at or before index, be it the start place or the end of
        // a match that reached over; they only move blockStart on.
        while (index < blockEnd) {
            std::int64_t hit = -1;
            if (index + length <= blockEnd) {
                const char16_t* from = block + (index - blockStart);
                // Each of the three answers the end of the block when it finds nothing, which is
                // what the check below compares with.
                const char16_t* at = upper                        ? folded(from, block + n).first
                                     : length <= shortNeedle ? KxEditSearchNs::FindShortNeedle(from, block + n, needle)
                                                             : exact(from, block + n).first;
                if (at != block + n) hit = blockStart + (at - block);
            }
            // With a block ending at 100 and a length of 5, these starts are 96 to 99. MatchText
            // reads through the buffer, so a text longer than a whole block is found as well.
            if (hit < 0) {
                // No match wholly inside the block: the places that reach into the next one.
                for (std::int64_t p = std::max(index, blockEnd - length + 1); p < blockEnd && hit < 0; ++p)
                    if (MatchText(p, pattern, length, upper, 1)) hit = p;
                if (hit < 0) {
                    index = blockEnd;
                    break;
                }
            }
            if (foundLength) *foundLength = length;
            if (!positions) {
                *line = m_buffer.LineFromIndex(hit, column);
                return 0;
            }
            positions->push_back(hit);
            if (lengths) lengths->push_back(length);
            ++found;
            // Goes on behind the match, so "aa" in "aaaa" gives the places 0 and 2, not 1.
            index = hit + length;
        }
        blockStart = blockEnd;
    }
    // Leaves before line and column are written, and before back() is called on a list that may be
    // empty.
    if (found == 0) return -1;
    *line = m_buffer.LineFromIndex(positions->back(), column);
    return found;
}

std::int64_t KxEditSearch::FindJoker(const char16_t* window, std::int64_t start, std::int64_t end,
                                     const char16_t* pattern, std::int64_t patternLength)
{
    // The pattern cut at its stars, with empty pieces dropped: "ab**c*" gives "ab" and "c". The
    // loop runs to k == patternLength so that the piece behind the last star is closed too.
    std::vector<std::u16string_view> segments;
    std::int64_t from = 0;
    for (std::int64_t k = 0; k <= patternLength; ++k) {
        if (k < patternLength && pattern[k] != u'*') continue;
        if (k > from) segments.emplace_back(pattern + from, static_cast<size_t>(k - from));
        from = k + 1;
    }
    // A pattern of stars alone has nothing to anchor it and counts as no match.
    if (segments.empty()) return 0;
    auto matchesAt = [&](const std::u16string_view& segment, std::int64_t at) {
        if (at + static_cast<std::int64_t>(segment.size()) > end) return false;
        for (size_t k = 0; k < segment.size(); ++k) {
            const char16_t c = window[at + static_cast<std::int64_t>(k)];
            if (segment[k] == u'?' ? (c == 13 || c == 10) : c != segment[k]) return false;
        }
        return true;
    };
    // The first piece must stand at start itself, so a leading star has no effect: "*ab" finds
    // what "ab" finds.
    if (!matchesAt(segments[0], start)) return 0;
    std::int64_t at = start + static_cast<std::int64_t>(segments[0].size());
    for (size_t s = 1; s < segments.size(); ++s) {
        std::int64_t p = at;
        // Takes the nearest place for each further piece, which keeps the match short: "a*c" on
        // "abcbc" gives length 3, not 5. Since nothing is added behind the last piece, "a*"
        // matches one character.
        while (p < end && !matchesAt(segments[s], p))
            ++p;
        if (p >= end) return 0;
        at = p + static_cast<std::int64_t>(segments[s].size());
    }
    return at - start;
}

// A text without a joker of its own is compared literally even in a joker search. 0 means no
// match, so an empty text cannot be found here.
std::int64_t KxEditSearch::MatchAt(const std::u16string_view& line, std::int64_t p, std::int64_t end,
                                   const Texts& texts, int j, bool joker)
{
    const char16_t* text = texts.chars + texts.Start(j);
    const std::int64_t length = texts.Length(j);
    if (joker && KxEditSearchNs::HasJoker(text, length)) return FindJoker(line.data(), p, end, text, length);
    if (length <= 0 || p + length > end) return 0;
    return std::equal(text, text + length, line.data() + p) ? length : 0;
}

std::int64_t KxEditSearch::FindByLines(std::int64_t* line, std::int64_t* column, const Texts& texts, int forward,
                                       int upper, int markedOnly, int joker, std::int64_t* foundLength,
                                       std::vector<std::int64_t>* positions, std::vector<std::int64_t>* lengths,
                                       std::vector<int>* entries)
{
    // All texts are checked before the first line is read, so a refused search has added nothing
    // to the lists. The message depends on m_notifyUser, the -1 does not.
    for (int j = 0; j < texts.count; ++j) {
        if (texts.Length(j) < kWindowChars) continue;
        if (m_notifyUser)
            m_feedback.Ask(QStringLiteral("EditBase"), 1400, 1110, 0, kxframework::Text(KxEditSearchNs::kTooLong));
        return -1;
    }
    const std::int64_t startLine = *line;
    const std::int64_t startColumn = *column;
    std::int64_t found = 0;
    std::int64_t lastIndex = -1;
    std::u16string text;
    for (std::int64_t n = startLine; n >= 0 && n <= m_buffer.LinesInDoc(); n += forward ? 1 : -1) {
        if (markedOnly && !m_buffer.Marks().GetLineMark(n)) continue;
        const std::int64_t full = m_buffer.LineLength(n, 1);
        // TextOfLine writes into this string, so it must have its full length beforehand; the line
        // end is part of it and can be matched.
        text.assign(static_cast<size_t>(full), u' ');
        m_buffer.TextOfLine(n, text.data(), full, 0, 1, upper, 0);
        const std::u16string_view view(text);
        // The start column limits the start line alone. Forwards it is the first place tried;
        // backwards it becomes end, which a match may not reach beyond, so a match around the
        // start column is not found.
        const std::int64_t begin = forward && n == startLine ? std::min(startColumn, full) : 0;
        std::int64_t end = !forward && n == startLine ? std::min(startColumn, full) : full;
        // Unlike in FindStream, p is the first character of a possible match in both directions.
        std::int64_t p = forward ? begin : end - 1;
        while (forward ? p < end : p >= begin) {
            std::int64_t matched = 0;
            int which = -1;
            for (int j = 0; j < texts.count && which < 0; ++j) {
                matched = MatchAt(view, p, end, texts, j, joker);
                if (matched > 0) which = j;
            }
            if (which < 0) {
                p += forward ? 1 : -1;
                continue;
            }
            *line = n;
            *column = p;
            if (foundLength) *foundLength = matched;
            if (!positions) return which;
            positions->push_back(m_buffer.LineStart(n) + p);
            if (lengths) lengths->push_back(matched);
            if (entries) entries->push_back(which);
            ++found;
            lastIndex = which;
            // Matches do not overlap: backwards, end moves down to the match just found and the
            // next one must finish before it. For "aa" in "aaaa" from column 4 that gives the
            // places 2 and 0.
            if (forward) {
                p += matched;
            } else {
                end = p;
                --p;
            }
        }
    }
    // Without a list a match has already returned from the loop, so lastIndex is still -1 here.
    if (positions) return found > 0 ? found : -1;
    return lastIndex;
}

// Walks from the bracket towards its partner, forwards from an opening and backwards from a
// closing one, across line ends to the end or start of the text.
int KxEditSearch::MatchBrace(std::int64_t line, std::int64_t column, std::int64_t* range)
{
    static constexpr char16_t kOpen[] = u"(<[{";
    static constexpr char16_t kClose[] = u")>]}";
    if (column >= m_buffer.LineLength(line, 0)) return 0;
    const std::int64_t at = m_buffer.LineStart(line) + column;
    const char16_t c = CharAt(at, 0);
    const std::u16string_view open(kOpen), close(kClose);
    const size_t o = open.find(c), k = close.find(c);
    if (o == std::u16string_view::npos && k == std::u16string_view::npos) return 0;
    const bool forward = o != std::u16string_view::npos;
    const char16_t partner = forward ? close[o] : open[k];
    // Set before the partner is known, so range[0] is changed even when the answer is 0.
    range[0] = at;
    // Counts brackets of the same kind alone; others are passed over, so in "(a[)]" the bracket at
    // 0 pairs with the one at 3.
    int depth = 1;
    for (std::int64_t i = forward ? at + 1 : at - 1; i >= 0 && i < m_buffer.CharsInDoc(); i += forward ? 1 : -1) {
        const char16_t here = CharAt(i, 0);
        if (here == c)
            ++depth;
        else if (here == partner && --depth == 0) {
            // Backwards the two are not in ascending order: a bracket at 8 with its partner at 3
            // gives 8 and 4.
            range[1] = i + 1;
            return 1;
        }
    }
    return 0;
}
