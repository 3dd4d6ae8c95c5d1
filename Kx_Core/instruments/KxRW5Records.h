#pragma once
// KxRW5Records: what both RW5 readers (the coordinate file and the raw conversion) take from the text of a field
// book: records of comma-separated fields (field 0 the record code, most values behind a two-character prefix),
// the attribute records and the keys "group|name|" under which their values travel, the attribute numbers the
// user gave those keys, and the line control words at the end of descriptions.

#include <QString>
#include <set>
#include <utility>
#include <vector>

class KxRW5Records
{
public:
    /// Keys "group|name|"; after the attribute page, entries "group|name|number" of the keys ticked.
    using KeySet = std::set<QString>;
    /// (key, value) pairs in the order they were read.
    using Pairs = std::vector<std::pair<QString, QString>>;

    /// The three control words and whether descriptions are split at all.
    struct LineWords
    {
        QString start = QStringLiteral("ST");
        QString end = QStringLiteral("EL");
        QString close = QStringLiteral("CLO");
    };

    struct Description
    {
        QString proper;  ///< the description without its control word
        QString control; ///< one of the three words, or empty
    };

    /// Field `index` (0-based) of a record; empty beyond its last field.
    static QString Field(const QString& line, int index);
    /// True for a record that carries attributes ("--DT", "--TM", "--Attribute", "--HSDV" at its start, or the
    /// code "AT"); its pairs are appended to `pairs` (may be null: the keys only are wanted then).
    static bool AttributePairs(const QString& line, Pairs* pairs, KeySet* keys);
    /// Every attribute key of the file added to `keys`; nothing for a file that does not open.
    static void CollectAttributeNames(const QString& path, KeySet& keys);
    /// The attribute string filled from the pairs by the numbers of the key set: entry "key|n" puts the value of
    /// the first pair of that key into part n - 1 when n is 1 to `maxAttributes`.
    static void ApplyAttributeNumbers(const KeySet& numbered, const Pairs& pairs, int maxAttributes,
                                      QString& attributes);
    /// A description trimmed and, with `split`, cut at its last blank: a last word equal to a control word is
    /// the control word and the text before it the description proper.
    static Description SplitDescription(const QString& text, const LineWords& words, bool split);
};
