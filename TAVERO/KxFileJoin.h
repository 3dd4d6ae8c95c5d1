#pragma once
// KxFileJoin: the join of two texts line by line through a key, a column range in each. Lines whose keys agree
// form a pair; of a key that occurs more than once in a text only its first line pairs. The pairs can be marked in
// both texts and written as a table ("Merged File"): the line numbers, the key and the lines of both texts side
// by side, below a header of three lines.
//
// Keys are compared over the shorter of the two widths; without "include blanks" the characters up to the blank
// do not count, without "case-sensitive" the letters a to z count as A to Z. The keys of the second text are kept
// in a hash map, so the join costs one pass over each text.
//
// Messages go to the feedback handed in (module "FileJoin"); its progress can stop the join. UI thread only.
//
//     KxFileJoin join(feedback);
//     KxFileJoin::Key key;
//     if (KxFileJoin::ParseKey(QStringLiteral("1-8"), &key)) ...

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

class KxEditBase;
class KxFeedback;
class KxLineReader;

class KxFileJoin
{
public:
    static constexpr unsigned kHelpId = 30700;
    static constexpr unsigned kFirstKeyInvalid = 30707;
    static constexpr unsigned kSecondKeyInvalid = 30708;
    static constexpr unsigned kWidthsDiffer = 30709;
    static constexpr unsigned kDuplicates = 30710;
    static constexpr unsigned kDuplicatesBoth = 30711;
    static constexpr unsigned kNoMatch = 30712;
    static constexpr unsigned kMatched = 30713;
    static constexpr unsigned kCancelQuestion = 30714;
    static constexpr unsigned kEolAdded = 30715;

    /// A key: start column (0-based) and width.
    struct Key
    {
        std::int64_t start = 0;
        std::int64_t width = 0;
    };
    struct Options
    {
        Key key1;
        Key key2;
        int caseSensitive = 1;
        int blanks = 1; ///< blanks count in the comparison
        int mark1 = 1;
        int mark2 = 1;
        int lineNumbers = 1;
        int keys = 1;
        int line1 = 1;
        int line2 = 1;
        QString title1;
        QString title2;
    };
    /// What a join gave.
    struct Result
    {
        std::int64_t pairs = 0;
        bool stopped = false;
        bool hasOutput = false;
        std::u16string output; ///< the merged lines below the header, each ended by CR LF
    };

    explicit KxFileJoin(KxFeedback& feedback);

    /// "from-to" (the first "-", ",", "." or "/" separates them; 1-based, inclusive) or a single column; false for an
    /// empty text, to below from, or a start below column 1.
    static bool ParseKey(const QString& text, Key* key);
    /// Whether any output column is chosen.
    static bool WantsOutput(const Options& options);
    /// Asks 30709 when the widths differ; true when the join may go on.
    bool ConfirmWidths(const Options& options);
    /// Appends a line end to a text whose last line holds anything but code 26 (message 30715 when it happened).
    void CompleteLastLines(KxEditBase& first, KxEditBase& second);
    /// The join: the duplicated keys asked about (30710, 30711), the pairs marked as the options ask, the output
    /// built, and the count told (30713, 30712). Stops without a message when the progress says so.
    Result Join(KxEditBase& first, KxEditBase& second, const Options& options);

    /// The paired line of the second text at each line of the first, -1 where none; after Join.
    const std::vector<std::int64_t>& PartnersOfFirst() const { return m_partners; }

private:
    struct Table;
    struct Scratch;
    bool MakeTable(KxEditBase& text, const Key& key, std::int64_t width, unsigned partBits, const Options& options,
                   Scratch& scratch, Table& table, double from, double to);
    /// The partners of the lines of the first text, part after part; false when the progress stopped the join (the
    /// partners then those of the lines before the stop alone).
    bool Pair(const Table& table1, const Table& table2, Scratch& scratch);
    /// The partners of the first `count` lines of the first text alone, as a join stopped there leaves them.
    void PartnersBefore(std::int64_t count, const Table& table1, const Table& table2, Scratch& scratch);
    bool AskDuplicates(const Table& first, const Table& second, const Options& options);
    void WriteHeader(const Options& options, const Table& first, const Table& second, std::u16string& output) const;
    void WriteTable(const Options& options, KxEditBase& first, KxEditBase& second, const Table& table1,
                    const Table& table2, std::u16string& output) const;
    void Order(const Options& options, KxEditBase& first, KxEditBase& second, const Table& table1,
               const Table& table2, std::vector<std::pair<std::int64_t, std::int64_t>>& pairs) const;
    /// Marks the paired lines of the first text, or with `second` their partners in the second one.
    void Mark(KxEditBase& text, bool second) const;

    KxFeedback& m_feedback;
    std::vector<std::int64_t> m_partners;
};
