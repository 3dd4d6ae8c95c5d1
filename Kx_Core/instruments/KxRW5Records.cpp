/*
 * Breaks RW5 lines into fields, attribute pairs and descriptions. AttributePairs gives each value
 * a key of the form "record|name|"; a file scan keeps the keys alone, while reading a point keeps
 * the pairs. Once a number is appended to a key, ApplyAttributeNumbers uses it to place the value
 * among the point's attributes, so both passes must build their keys in the same way.
 */
#include "instruments/KxRW5Records.h"

#include "files/KxFile.h"
#include "utilities/KxStrings.h"

namespace
{
// Either target may be null, which lets one parser serve both the key scan and the reading of
// points.
void AddRW5Pair(const QString& key, const QString& value, KxRW5Records::Pairs* pairs, KxRW5Records::KeySet* keys)
{
    if (pairs)
        pairs->emplace_back(key, value);
    if (keys)
        keys->insert(key);
}

/// "--HSDV:0.012,VSDV:0.020,...": one pair per field up to the first empty one, named before the ":".
void AddRW5GnssPairs(const QString& line, KxRW5Records::Pairs* pairs, KxRW5Records::KeySet* keys)
{
    // The fields in turn, in one walk of the line; the first one without its "--".
    for (qsizetype start = 0;;) {
        const qsizetype end = line.indexOf(u',', start);
        const QStringView part = QStringView(line).mid(start, (end < 0 ? line.size() : end) - start);
        // Only the first field carries the record's "--"; it is cut off so that the key reads
        // "GNSS|HSDV|".
        const QString field = (start == 0 ? part.mid(2) : part.trimmed()).toString();
        if (field.isEmpty())
            return;
        AddRW5Pair(QStringLiteral("GNSS|") + field.section(u':', 0, 0) + u'|', field.section(u':', 1, 1), pairs,
                   keys);
        if (end < 0)
            return;
        start = end + 1;
    }
}
} // namespace

QString KxRW5Records::Field(const QString& line, int index)
{
    return StrPart(line, index, u',');
}

bool KxRW5Records::AttributePairs(const QString& line, Pairs* pairs, KeySet* keys)
{
    if (line.startsWith(u"--DT")) {
        AddRW5Pair(QStringLiteral("DT|DATE|"), line.mid(4), pairs, keys);
    } else if (line.startsWith(u"--TM")) {
        AddRW5Pair(QStringLiteral("TM|TIME|"), line.mid(4), pairs, keys);
    } else if (line.startsWith(u"--Attribute")) {
        const QString field = Field(line, 1);
        AddRW5Pair(line.mid(2, 9) + u'|' + field.section(u':', 0, 0) + u'|', field.section(u':', 1, 1), pairs, keys);
    } else if (line.startsWith(u"--HSDV")) {
        AddRW5GnssPairs(line, pairs, keys);
    } else if (Field(line, 0) == u"AT") {
        // The first two characters of both fields are a prefix and are dropped. A lone "_" is
        // stored as an empty value.
        const QString value = Field(line, 2).mid(2);
        AddRW5Pair(QStringLiteral("AT|") + Field(line, 1).mid(2) + u'|', value == u"_" ? QString() : value, pairs,
                   keys);
    } else {
        return false;
    }
    return true;
}

void KxRW5Records::CollectAttributeNames(const QString& path, KeySet& keys)
{
    KxFile file;
    if (!file.Open(path, 0, 13, 26))
        return;
    QString line;
    for (std::uint64_t n = 1; file.Read(line, n, 0) >= 0; ++n)
        AttributePairs(line, nullptr, &keys);
    file.Close();
}

void KxRW5Records::ApplyAttributeNumbers(const KeySet& numbered, const Pairs& pairs, int maxAttributes,
                                         QString& attributes)
{
    attributes.clear();
    for (const QString& entry : numbered) {
        // The number counts from 1: "AT|HEIGHT|3" puts the value into part 2. A key without a
        // number gives -1 and is skipped, as is one beyond maxAttributes.
        const int n = entry.section(u'|', 2, 2).toInt() - 1;
        if (n < 0 || n >= maxAttributes)
            continue;
        // The cut keeps the last "|", because the keys of the pairs end with it.
        const QString key = entry.left(entry.lastIndexOf(u'|') + 1);
        for (const auto& [pairKey, value] : pairs) {
            if (pairKey == key) {
                StrSetPart(attributes, n, value, u'|');
                // The first pair with the key wins; later repeats after the same point are
                // ignored.
                break;
            }
        }
    }
}

KxRW5Records::Description KxRW5Records::SplitDescription(const QString& text, const LineWords& words, bool split)
{
    Description description;
    description.proper = text.trimmed();
    if (!split)
        return description;
    const qsizetype blank = description.proper.lastIndexOf(u' ');
    const QString last = blank < 0 ? description.proper : description.proper.mid(blank + 1);
    // Only the last word counts, and it must match exactly, including case: with start word S,
    // "FENCE S" gives FENCE and control S, while "S FENCE" stays whole.
    if (last != words.start && last != words.end && last != words.close)
        return description;
    description.control = last;
    // A description that is just a control word leaves an empty code.
    description.proper = blank < 0 ? QString() : description.proper.left(blank).trimmed();
    return description;
}
