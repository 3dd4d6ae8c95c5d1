#include "KxFileJoin.h"

#include "KxLineReader.h"
#include "TaveroTexts.h"
#include "editor/KxEditBase.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxLargeMemory.h"

#include <QRegularExpression>
#include <algorithm>
#include <bit>

namespace KxFileJoinNs
{
const QString kJoinModule = QStringLiteral("FileJoin");
constexpr unsigned kWarnPicture = 1085;
constexpr unsigned kInfoPicture = 1050;
constexpr std::int64_t kProgressStep = 4096;
/// Lines whose buckets are fetched before they are needed: the buckets of a large text lie far apart in memory.
constexpr std::int64_t kAhead = 16;

char16_t Folded(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
}

std::uint64_t Spread(std::uint64_t hash)
{
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdULL;
    hash ^= hash >> 33;
    return hash;
}

/// The places AppendNumber takes for the line numbers 1 to `lines` in a column of 6.
std::int64_t NumberWidth(std::int64_t lines)
{
    std::int64_t places = 1;
    for (std::int64_t rest = lines; rest >= 10; rest /= 10)
        ++places;
    return std::max<std::int64_t>(6, places);
}

/// Appends the number right-aligned in `width` places.
void AppendNumber(std::u16string& output, std::int64_t value, int width)
{
    char16_t digits[24];
    int count = 0;
    do {
        digits[count++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value > 0);
    output.append(size_t(std::max(0, width - count)), u' ');
    while (count > 0)
        output += digits[--count];
}

/// Appends a line's text from a column, cut or padded with blanks to `width`.
void AppendText(std::u16string& output, std::u16string_view row, std::int64_t start, std::int64_t width)
{
    const std::int64_t take = std::clamp<std::int64_t>(std::int64_t(row.size()) - start, 0, width);
    if (take > 0)
        output.append(row.data() + start, size_t(take));
    output.append(size_t(width - take), u' ');
}
} // namespace KxFileJoinNs

/// The compared keys of one text (each `width` characters, folded and without blanks as the options ask, padded
/// with code 0), their hashes, the first line of each key value and the longest line.
struct KxFileJoin::Table
{
    std::int64_t lines = 0;
    std::int64_t width = 0;
    std::vector<char16_t> keys;
    std::vector<std::uint64_t> hashes;
    struct Bucket
    {
        std::uint64_t hash = 0;
        std::int64_t line = -1; ///< the first line of a key value, -1 free
    };
    std::vector<Bucket> buckets; ///< open addressing over the hashes
    /// Per line: 0 the first line of its key value, 1 a later one; 2 the first of a value that repeats.
    std::vector<std::uint8_t> kind;
    std::int64_t duplicates = 0;
    std::int64_t longest = 0;

    const char16_t* KeyOf(std::int64_t line) const { return keys.data() + line * width; }
    /// The buckets over the hashes, the first line of each key value and the count of repeated values.
    void Index();
    /// Fetches the bucket where the key of `line` of `other` is looked for first.
    void Prefetch(const Table& other, std::int64_t line) const
    {
        if (line < other.lines) __builtin_prefetch(&buckets[other.hashes[size_t(line)] & (buckets.size() - 1)]);
    }
    /// Fetches the key of the line whose bucket the key of `line` of `other` meets first (fetched before).
    void PrefetchKey(const Table& other, std::int64_t line) const
    {
        if (line >= other.lines)
            return;
        const Bucket& bucket = buckets[other.hashes[size_t(line)] & (buckets.size() - 1)];
        if (bucket.line >= 0) __builtin_prefetch(KeyOf(bucket.line));
    }
    bool Equal(std::int64_t a, const Table& other, std::int64_t b) const
    {
        return hashes[size_t(a)] == other.hashes[size_t(b)] && std::equal(KeyOf(a), KeyOf(a) + width, other.KeyOf(b));
    }
    /// The first line of this table with the key of `line` of `other`, -1 when none has it.
    std::int64_t Find(const Table& other, std::int64_t line) const
    {
        const std::uint64_t mask = buckets.size() - 1;
        const std::uint64_t hash = other.hashes[size_t(line)];
        for (std::uint64_t at = hash & mask;; at = (at + 1) & mask) {
            const Bucket& bucket = buckets[at];
            if (bucket.line < 0)
                return -1;
            if (bucket.hash == hash && std::equal(KeyOf(bucket.line), KeyOf(bucket.line) + width, other.KeyOf(line)))
                return bucket.line;
        }
    }
};

KxFileJoin::KxFileJoin(KxFeedback& feedback) : m_feedback(feedback) {}

bool KxFileJoin::ParseKey(const QString& text, Key* key)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    const qsizetype split = trimmed.indexOf(QRegularExpression(QStringLiteral("[-,./]")));
    bool fromOk = false;
    bool toOk = true;
    const std::int64_t from = (split < 0 ? trimmed : trimmed.left(split)).trimmed().toLongLong(&fromOk);
    const std::int64_t to = split < 0 ? from : trimmed.mid(split + 1).trimmed().toLongLong(&toOk);
    if (!fromOk || !toOk || to < from || from - 1 < 0)
        return false;
    key->start = from - 1;
    key->width = to - from + 1;
    return true;
}

bool KxFileJoin::WantsOutput(const Options& options)
{
    return options.lineNumbers || options.keys || options.line1 || options.line2;
}

bool KxFileJoin::ConfirmWidths(const Options& options)
{
    if (options.key1.width == options.key2.width)
        return true;
    return m_feedback.Ask(KxFileJoinNs::kJoinModule, kHelpId, KxFileJoinNs::kWarnPicture, 0,
                          tavero::Text(kWidthsDiffer), std::min(options.key1.width, options.key2.width)) == 1;
}

void KxFileJoin::CompleteLastLines(KxEditBase& first, KxEditBase& second)
{
    bool added = false;
    for (KxEditBase* text : {&first, &second})
        if (text->TestLastLine(2)) {
            text->AppendEOL();
            added = true;
        }
    if (added)
        m_feedback.Ask(KxFileJoinNs::kJoinModule, kHelpId, KxFileJoinNs::kInfoPicture, 1, tavero::Text(kEolAdded));
}

bool KxFileJoin::MakeTable(KxEditBase& text, const Key& key, std::int64_t width, const Options& options,
                           Table& table, double from, double to)
{
    table.lines = text.LinesInDoc();
    table.width = width;
    table.keys = KxLargeMemory::Filled(size_t(table.lines * width), char16_t(0));
    table.hashes = KxLargeMemory::Filled(size_t(table.lines), std::uint64_t(0));
    table.kind = KxLargeMemory::Filled(size_t(table.lines), std::uint8_t(0));
    KxLineReader rows(text);
    for (std::int64_t line = 0; line < table.lines; ++line) {
        if (line % KxFileJoinNs::kProgressStep == 0 && !m_feedback.Progress(from + (to - from) * double(line) / double(table.lines)))
            return false;
        const std::u16string_view row = rows.Read(line);
        table.longest = std::max(table.longest, std::int64_t(row.size()));
        char16_t* target = table.keys.data() + line * width;
        std::uint64_t hash = 1469598103934665603ULL;
        for (std::int64_t i = 0, at = 0; i < width; ++i) {
            const char16_t raw = key.start + i < std::int64_t(row.size()) ? row[size_t(key.start + i)] : u' ';
            const char16_t c = options.caseSensitive ? raw : KxFileJoinNs::Folded(raw);
            if (!options.blanks && c <= 32)
                continue;
            target[at++] = c;
            hash = (hash ^ c) * 1099511628211ULL;
        }
        table.hashes[size_t(line)] = KxFileJoinNs::Spread(hash);
    }
    table.Index();
    return true;
}

void KxFileJoin::Table::Index()
{
    buckets = KxLargeMemory::Filled(std::bit_ceil(size_t(2 * lines + 2)), Bucket{});
    const std::uint64_t mask = buckets.size() - 1;
    for (std::int64_t line = 0; line < lines; ++line) {
        if (line + KxFileJoinNs::kAhead < lines)
            __builtin_prefetch(&buckets[hashes[size_t(line + KxFileJoinNs::kAhead)] & mask]);
        const std::uint64_t hash = hashes[size_t(line)];
        for (std::uint64_t at = hash & mask;; at = (at + 1) & mask) {
            Bucket& bucket = buckets[at];
            if (bucket.line < 0) {
                bucket = {hash, line};
                break;
            }
            if (bucket.hash == hash && Equal(bucket.line, *this, line)) {
                // The second occurrence of a value makes it a duplicated key.
                std::uint8_t& first = kind[size_t(bucket.line)];
                if (first == 0)
                    ++duplicates;
                first = 2;
                kind[size_t(line)] = 1;
                break;
            }
        }
    }
}

bool KxFileJoin::AskDuplicates(const Table& first, const Table& second, const Options& options)
{
    if (first.duplicates == 0 && second.duplicates == 0)
        return true;
    std::int64_t answer = 0;
    if (first.duplicates > 0 && second.duplicates > 0)
        answer = m_feedback.Ask(KxFileJoinNs::kJoinModule, kHelpId, KxFileJoinNs::kWarnPicture, 0,
                                tavero::Text(kDuplicatesBoth), options.title1, first.duplicates, options.title2,
                                second.duplicates);
    else
        answer = m_feedback.Ask(KxFileJoinNs::kJoinModule, kHelpId, KxFileJoinNs::kWarnPicture, 0,
                                tavero::Text(kDuplicates), first.duplicates ? options.title1 : options.title2,
                                first.duplicates ? first.duplicates : second.duplicates);
    return answer == 1;
}

KxFileJoin::Result KxFileJoin::Join(KxEditBase& first, KxEditBase& second, const Options& options)
{
    Result result;
    m_partners = KxLargeMemory::Filled(size_t(first.LinesInDoc()), std::int64_t(-1));
    const std::int64_t width = std::min(options.key1.width, options.key2.width);
    Table table1;
    Table table2;
    if (!MakeTable(first, options.key1, width, options, table1, 0, 10) ||
        !MakeTable(second, options.key2, width, options, table2, 10, 20)) {
        result.stopped = true;
        return result;
    }
    if (!AskDuplicates(table1, table2, options)) {
        result.stopped = true;
        return result;
    }
    std::vector<std::pair<std::int64_t, std::int64_t>> pairs;
    KxLargeMemory::Reserve(pairs, size_t(std::min(table1.lines, table2.lines)));
    for (std::int64_t line = 0; line < table1.lines; ++line) {
        if (line % KxFileJoinNs::kProgressStep == 0 &&
            !m_feedback.Progress(20 + 70 * double(line) / double(table1.lines))) {
            result.stopped = true;
            return result;
        }
        table2.Prefetch(table1, line + KxFileJoinNs::kAhead);
        table2.PrefetchKey(table1, line + KxFileJoinNs::kAhead / 2);
        if (table1.kind[size_t(line)] == 1)
            continue;
        const std::int64_t partner = table2.Find(table1, line);
        if (partner < 0)
            continue;
        pairs.emplace_back(line, partner);
        m_partners[size_t(line)] = partner;
    }
    result.pairs = std::int64_t(pairs.size());
    result.hasOutput = WantsOutput(options);
    if (result.hasOutput) {
        WriteHeader(options, table1, table2, result.output);
        Order(options, first, second, table1, table2, pairs);
        const std::int64_t numbers = KxFileJoinNs::NumberWidth(table1.lines) + KxFileJoinNs::NumberWidth(table2.lines) + 2;
        const std::int64_t width = (options.lineNumbers ? numbers : 0) + (options.keys ? options.key1.width + 1 : 0) +
                                   (options.line1 ? table1.longest + 1 : 0) + (options.line2 ? table2.longest : 0) + 2;
        result.output.reserve(result.output.size() + pairs.size() * size_t(width));
        KxLargeMemory::Advise(result.output.data(), result.output.capacity() * sizeof(char16_t));
        KxLineReader rows1(first);
        KxLineReader rows2(second);
        for (const auto& [line1, line2] : pairs)
            WriteLine(options, rows1, rows2, line1, line2, table1, table2, result.output);
    }
    if (options.mark1)
        Mark(first, pairs, &std::pair<std::int64_t, std::int64_t>::first);
    if (options.mark2)
        Mark(second, pairs, &std::pair<std::int64_t, std::int64_t>::second);
    m_feedback.Progress(100.0);
    if (result.pairs > 0)
        m_feedback.Ask(KxFileJoinNs::kJoinModule, kHelpId, KxFileJoinNs::kInfoPicture, 0, tavero::Text(kMatched),
                       result.pairs);
    else
        m_feedback.Ask(KxFileJoinNs::kJoinModule, kHelpId, KxFileJoinNs::kInfoPicture, 0, tavero::Text(kNoMatch));
    return result;
}

// With line numbers the table follows the first text; otherwise it stands in key order, or, without a key column,
// in the order of the text it begins with.
void KxFileJoin::Order(const Options& options, KxEditBase& first, KxEditBase& second, const Table& table1,
                       const Table& table2, std::vector<std::pair<std::int64_t, std::int64_t>>& pairs) const
{
    if (options.lineNumbers)
        return;
    std::sort(pairs.begin(), pairs.end(), [&table1](const auto& a, const auto& b) {
        return std::lexicographical_compare(table1.KeyOf(a.first), table1.KeyOf(a.first) + table1.width,
                                            table1.KeyOf(b.first), table1.KeyOf(b.first) + table1.width);
    });
    if (options.keys || pairs.empty())
        return;
    const bool byFirst = options.line1 != 0;
    const std::int64_t width = byFirst ? table1.longest : table2.longest;
    std::vector<std::u16string> texts(pairs.size());
    std::vector<size_t> order(pairs.size());
    KxLineReader rows(byFirst ? first : second);
    for (size_t i = 0; i < pairs.size(); ++i) {
        KxFileJoinNs::AppendText(texts[i], rows.Read(byFirst ? pairs[i].first : pairs[i].second), 0, width);
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&texts](size_t a, size_t b) { return texts[a] < texts[b]; });
    std::vector<std::pair<std::int64_t, std::int64_t>> sorted(pairs.size());
    for (size_t i = 0; i < order.size(); ++i)
        sorted[i] = pairs[order[i]];
    pairs.swap(sorted);
}

void KxFileJoin::Mark(KxEditBase& text, const std::vector<std::pair<std::int64_t, std::int64_t>>& pairs,
                      std::int64_t std::pair<std::int64_t, std::int64_t>::*side)
{
    KxEditMarks& marks = text.Marks();
    if (!marks.HasLineMarks() || marks.LineMarkSize() <= text.LinesInDoc())
        marks.InitLineMarks(text.LinesInDoc() + 1);
    marks.ClearLineMarks();
    for (const auto& pair : pairs)
        marks.SetLineMark(pair.*side, 1);
}

void KxFileJoin::WriteHeader(const Options& options, const Table& first, const Table& second,
                             std::u16string& output) const
{
    QString dashes;
    QString titles;
    const auto column = [&dashes, &titles](const QString& title, std::int64_t width, bool blank) {
        titles += title.leftJustified(int(width), u' ', true);
        dashes += QString(int(width), u'-');
        if (blank) {
            titles += u' ';
            dashes += u' ';
        }
    };
    if (options.lineNumbers)
        column(QStringLiteral("  LN 1/  LN 2").rightJustified(13), 13, true);
    if (options.keys)
        column(QStringLiteral("Key"), options.key1.width, true);
    if (options.line1)
        column(QStringLiteral("File 1: %1").arg(options.title1), first.longest, true);
    if (options.line2)
        column(QStringLiteral("File 2: %1").arg(options.title2), second.longest, false);
    const QString header = dashes + QStringLiteral("\r\n") + titles + QStringLiteral("\r\n") + dashes + QStringLiteral("\r\n");
    output = header.toStdU16String();
}

void KxFileJoin::WriteLine(const Options& options, KxLineReader& first, KxLineReader& second, std::int64_t line1,
                           std::int64_t line2, const Table& table1, const Table& table2, std::u16string& output) const
{
    if (options.lineNumbers) {
        KxFileJoinNs::AppendNumber(output, line1 + 1, 6);
        output += u'/';
        KxFileJoinNs::AppendNumber(output, line2 + 1, 6);
        output += u' ';
    }
    if (options.keys || options.line1) {
        const std::u16string_view row = first.Read(line1);
        if (options.keys) {
            KxFileJoinNs::AppendText(output, row, options.key1.start, options.key1.width);
            output += u' ';
        }
        if (options.line1) {
            KxFileJoinNs::AppendText(output, row, 0, table1.longest);
            output += u' ';
        }
    }
    if (options.line2)
        KxFileJoinNs::AppendText(output, second.Read(line2), 0, table2.longest);
    output += u"\r\n";
}
