#pragma once
// KxEditSearch: the search of the text buffer. Search texts come as one array of characters with the
// cumulative end offset of each text; they are compared as given (the caller upper-cases them when case
// is ignored, and the buffer's characters are then upper-cased too). Plain searches run over the blocks
// of the text across line ends; searches with jokers ("*" any run within the line, "?" one character
// other than CR and LF) and searches on marked lines only go line by line over each line with its line
// end.
//
// Without a list of positions the search stops at the first match and answers the index of the text
// found; with one it collects every match (char index and length) and answers their number. Not
// found: -1; a search text of 64000 characters or more on the line-by-line path: -1 after message 1910.

#include <cstdint>
#include <string_view>
#include <vector>

class KxEditBase;
class KxFeedback;

class KxEditSearch
{
public:
    static constexpr std::int64_t kWindowChars = 64000;

    KxEditSearch(KxEditBase& buffer, KxFeedback& feedback, unsigned notifyUser);

    std::int64_t Find(std::int64_t* line, std::int64_t* column, const char16_t* texts, const std::int64_t* ends,
                      int count, int forward, int matchCase, int markedOnly, int joker, std::int64_t* foundLength,
                      std::vector<std::int64_t>* positions, std::vector<std::int64_t>* lengths);
    /// Every match of the texts from line/column in one pass, as searches repeated behind the last match
    /// (forwards) or before it (backwards) find them: their places, lengths and the indices of the texts
    /// found, in the order found, into empty lists. Answers their number; -1 for none or after message 1910.
    std::int64_t FindAll(std::int64_t line, std::int64_t column, const char16_t* texts, const std::int64_t* ends,
                         int count, int forward, int matchCase, int markedOnly, int joker,
                         std::vector<std::int64_t>& positions, std::vector<std::int64_t>& lengths,
                         std::vector<int>& entries);
    /// Length of the joker pattern's match at window[start] within window[0, end); 0 without a match.
    static std::int64_t FindJoker(const char16_t* window, std::int64_t start, std::int64_t end, const char16_t* pattern,
                                  std::int64_t patternLength);
    /// 1 when the character is a bracket with a partner: range[0] its index, range[1] the partner's + 1.
    int MatchBrace(std::int64_t line, std::int64_t column, std::int64_t* range);

private:
    struct Texts
    {
        const char16_t* chars;
        const std::int64_t* ends;
        int count;
        std::int64_t Start(int j) const { return j == 0 ? 0 : ends[j - 1]; }
        std::int64_t Length(int j) const { return ends[j] - Start(j); }
    };

    std::int64_t FindStream(std::int64_t* line, std::int64_t* column, const Texts& texts, int forward, int upper,
                            std::int64_t* foundLength, std::vector<std::int64_t>* positions,
                            std::vector<std::int64_t>* lengths);
    std::int64_t FindSingleForward(std::int64_t* line, std::int64_t* column, const Texts& texts, int upper,
                                   std::int64_t* foundLength, std::vector<std::int64_t>* positions,
                                   std::vector<std::int64_t>* lengths);
    std::int64_t FindByLines(std::int64_t* line, std::int64_t* column, const Texts& texts, int forward, int upper,
                             int markedOnly, int joker, std::int64_t* foundLength, std::vector<std::int64_t>* positions,
                             std::vector<std::int64_t>* lengths, std::vector<int>* entries = nullptr);
    /// FindAll over the blocks of the text without jokers, from the place index (forwards its first
    /// character, backwards the last one before it).
    std::int64_t FindAllInBlocks(std::int64_t index, const Texts& texts, int forward, int upper,
                                 std::vector<std::int64_t>& positions, std::vector<std::int64_t>& lengths,
                                 std::vector<int>& entries);
    /// Length of text j matching the line text at p (0 none), the match within [0, end).
    static std::int64_t MatchAt(const std::u16string_view& line, std::int64_t p, std::int64_t end, const Texts& texts,
                                int j, bool joker);
    bool MatchText(std::int64_t index, const char16_t* text, std::int64_t length, int upper, int forward) const;
    char16_t CharAt(std::int64_t index, int upper) const;

    KxEditBase& m_buffer;
    KxFeedback& m_feedback;
    unsigned m_notifyUser;
};
