#pragma once
// KxGsiLine: one line of a Leica GSI file split into its words. GSI-16 lines begin with "*" and have words of 24
// characters, GSI-8 lines have no prefix and words of 16. Inside a word (from 0): 0-1 the word index, 2-4
// information, 5 the unit digit, 6 the sign, then 16 or 8 data digits and one separating blank. At most 30 words
// of a line are looked at.
//
// A word code of the reformat option table reads WI.ssee: the word index, then the first (ss) and last (ee)
// 1-based column inside the word (31.0723: word 31, columns 7 to 23, sign and 16 digits). The words are looked up
// and read by the GSI word functions of the core library.

#include <QString>
#include <array>
#include <cstdint>

class KxLeicaTerm;

class KxGsiLine
{
public:
    static constexpr int kMaxWords = 30;

    /// Raw type 3 reads GSI-16, any other GSI-8. A levelling line looks at 12 words and reads the index 33 as the
    /// three-digit index 330 to 339 of its first three characters.
    explicit KxGsiLine(int rawType, bool levelling = false);

    int Prefix() const { return m_prefix; }
    int WordLength() const { return m_wordLength; }
    /// Sign and data digits: 17 (GSI-16) or 9 (GSI-8).
    int DataLength() const { return m_wordLength - 7; }

    /// Splits the line; false when it is no GSI line: not longer than the prefix, a word's separating character
    /// not a blank (unless the first word's index is 40), or no word with an index above 0.
    bool Parse(const QString& line);
    /// Whether the line parsed last ends inside a word that would be looked at: that word is cut short and not
    /// among the words (a damaged file, which the converters report).
    bool Truncated() const { return m_truncated; }
    const QString& Text() const { return m_line; }
    int Count() const { return m_count; }
    /// The index of word k; -99 for an index below 1, -1 for a consumed word.
    int Index(int k) const { return static_cast<int>(m_index[k]); }
    int Start(int k) const { return m_start[k]; }
    void Consume(int k) { m_index[k] = static_cast<std::uint32_t>(-1); }
    /// The first word with that index, -1 when there is none.
    int Find(int wordIndex) const;
    /// The word's value converted by its unit digit: metres for lengths, gon for angles; words 11, 41 to 49 and
    /// 71 to 79 keep their plain number unless `convert`.
    double Value(int k, bool convert) const;
    /// The characters [start, end) of the line (clipped to it).
    QString Columns(int start, int end) const;

    /// The word of `code` when `condition` (may be null) refers to a word of the line and holds: its columns
    /// [start, end) in the line and the word's number; -1 when not found.
    int FindWord(double code, const KxLeicaTerm* condition, int& start, int& end) const;
    /// Whether `condition` (may be null) refers to a word of the line and holds.
    bool ConditionHolds(const KxLeicaTerm* condition) const;

private:
    int m_prefix;
    int m_wordLength;
    bool m_levelling;
    QString m_line;
    int m_count = 0;
    bool m_truncated = false;
    std::array<std::uint32_t, kMaxWords> m_index{};
    std::array<std::int32_t, kMaxWords> m_start{};
};
