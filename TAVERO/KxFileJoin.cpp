#include "KxFileJoin.h"

#include "KxLineReader.h"
#include "TaveroTexts.h"
#include "editor/KxEditBase.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxLargeMemory.h"

#include <QRegularExpression>
#include <algorithm>
#include <bit>
#include <memory>

namespace KxFileJoinNs
{
const QString kJoinModule = QStringLiteral("FileJoin");
constexpr unsigned kWarnPicture = 1085;
constexpr unsigned kInfoPicture = 1050;
constexpr std::int64_t kProgressStep = 4096;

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

/// An array of `count` elements that are all written before they are read, on large pages where the system has them.
template <class T> std::unique_ptr<T[]> ForOverwrite(size_t count)
{
    std::unique_ptr<T[]> array = std::make_unique_for_overwrite<T[]>(count);
    KxLargeMemory::Advise(array.get(), count * sizeof(T));
    return array;
}

/// Lines of the first text whose partner and kind are fetched before they are needed: they lie far apart.
constexpr std::int64_t kAhead = 16;
/// Lines of a text whose keys, hashes and buckets stay in the cache together while one part is joined.
constexpr std::int64_t kPartLines = 8192;

/// The high bits of the hashes that choose the part of a key for texts of up to `lines` lines.
unsigned PartBits(std::int64_t lines)
{
    unsigned bits = 0;
    while (bits < 12 && (lines >> bits) > kPartLines)
        ++bits;
    return bits;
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
///
/// The keys are indexed in parts by the high bits of their hashes, each part small enough to stay in the cache: the
/// lines of a part, their hashes and keys stand together in part order, and each part has buckets of its own. Both
/// texts of a join take the same parts, so that the lines of one part of the first text are looked up in the same
/// part of the second one, part after part, without reaching main memory for every line of a large text.
struct KxFileJoin::Table
{
    std::int64_t lines = 0;
    std::int64_t width = 0;
    std::unique_ptr<char16_t[]> keys;
    std::unique_ptr<std::uint64_t[]> hashes;
    /// Per line: 0 the first line of its key value, 1 a later one; 2 the first of a value that repeats.
    std::vector<std::uint8_t> kind;
    std::int64_t duplicates = 0;
    std::int64_t longest = 0;

    unsigned partBits = 0;
    std::vector<std::int64_t> partStart;         ///< per part its first place in part order, the line count last
    std::unique_ptr<std::int64_t[]> members;     ///< the lines in part order (ascending within each part)
    std::unique_ptr<std::uint64_t[]> partHashes; ///< their hashes
    std::unique_ptr<char16_t[]> partKeys;        ///< their keys
    struct Bucket
    {
        std::uint64_t hash = 0;
        std::int64_t place = -1; ///< the place in part order of the first line of a key value, -1 free
    };
    std::vector<Bucket> buckets;           ///< open addressing over the hashes, part after part
    std::vector<std::int64_t> bucketStart; ///< per part its first bucket, the bucket count last

    const char16_t* KeyOf(std::int64_t line) const { return keys.get() + line * width; }
    const char16_t* PartKeyOf(std::int64_t place) const { return partKeys.get() + place * width; }
    size_t PartOf(std::uint64_t hash) const { return partBits == 0 ? 0 : size_t(hash >> (64 - partBits)); }
    /// The lines, hashes and keys in the order of the parts of `bits` high bits of the hashes.
    void Arrange(unsigned bits);
    /// The buckets of each part, the first line of each key value and the count of repeated values.
    void Index();
    /// Reads the buckets, keys and lines of a part once from start to end, which the memory streams into the cache,
    /// before its keys are looked for one by one.
    void Fetch(size_t part) const
    {
        constexpr std::ptrdiff_t kLine = 64;
        const auto fetch = [](const void* from, const void* to) {
            unsigned char sum = 0;
            for (const char* at = static_cast<const char*>(from); at < to; at += kLine)
                sum = static_cast<unsigned char>(sum + static_cast<unsigned char>(*at));
            asm volatile("" : : "r"(sum));
        };
        fetch(buckets.data() + bucketStart[part], buckets.data() + bucketStart[part + 1]);
        fetch(PartKeyOf(partStart[part]), PartKeyOf(partStart[part + 1]));
        fetch(members.get() + partStart[part], members.get() + partStart[part + 1]);
    }
    /// The place in part order of the first line of this table with the hash and key, -1 when none has it.
    std::int64_t Find(std::uint64_t hash, const char16_t* key) const
    {
        const size_t part = PartOf(hash);
        const Bucket* first = buckets.data() + bucketStart[part];
        const std::uint64_t mask = std::uint64_t(bucketStart[part + 1] - bucketStart[part]) - 1;
        for (std::uint64_t at = hash & mask;; at = (at + 1) & mask) {
            const Bucket& bucket = first[at];
            if (bucket.place < 0)
                return -1;
            if (bucket.hash == hash && std::equal(key, key + width, PartKeyOf(bucket.place)))
                return bucket.place;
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

bool KxFileJoin::MakeTable(KxEditBase& text, const Key& key, std::int64_t width, unsigned partBits,
                           const Options& options, Table& table, double from, double to)
{
    table.lines = text.LinesInDoc();
    table.width = width;
    table.keys = KxFileJoinNs::ForOverwrite<char16_t>(size_t(table.lines * width));
    table.hashes = KxFileJoinNs::ForOverwrite<std::uint64_t>(size_t(table.lines));
    table.kind = KxLargeMemory::Filled(size_t(table.lines), std::uint8_t(0));
    KxLineReader rows(text);
    for (std::int64_t line = 0; line < table.lines; ++line) {
        if (line % KxFileJoinNs::kProgressStep == 0 && !m_feedback.Progress(from + (to - from) * double(line) / double(table.lines)))
            return false;
        const std::u16string_view row = rows.Read(line);
        table.longest = std::max(table.longest, std::int64_t(row.size()));
        char16_t* target = table.keys.get() + line * width;
        std::uint64_t hash = 1469598103934665603ULL;
        std::int64_t at = 0;
        for (std::int64_t i = 0; i < width; ++i) {
            const char16_t raw = key.start + i < std::int64_t(row.size()) ? row[size_t(key.start + i)] : u' ';
            const char16_t c = options.caseSensitive ? raw : KxFileJoinNs::Folded(raw);
            if (!options.blanks && c <= 32)
                continue;
            target[at++] = c;
            hash = (hash ^ c) * 1099511628211ULL;
        }
        std::fill(target + at, target + width, u'\0');
        table.hashes[size_t(line)] = KxFileJoinNs::Spread(hash);
    }
    table.Arrange(partBits);
    table.Index();
    return true;
}

void KxFileJoin::Table::Arrange(unsigned bits)
{
    partBits = bits;
    const size_t parts = size_t(1) << bits;
    partStart.assign(parts + 1, 0);
    for (std::int64_t line = 0; line < lines; ++line)
        ++partStart[PartOf(hashes[size_t(line)]) + 1];
    for (size_t part = 0; part < parts; ++part)
        partStart[part + 1] += partStart[part];
    std::vector<std::int64_t> next(partStart.begin(), partStart.end() - 1);
    members = KxFileJoinNs::ForOverwrite<std::int64_t>(size_t(lines));
    partHashes = KxFileJoinNs::ForOverwrite<std::uint64_t>(size_t(lines));
    partKeys = KxFileJoinNs::ForOverwrite<char16_t>(size_t(lines * width));
    for (std::int64_t line = 0; line < lines; ++line) {
        const std::uint64_t hash = hashes[size_t(line)];
        const std::int64_t place = next[PartOf(hash)]++;
        members[size_t(place)] = line;
        partHashes[size_t(place)] = hash;
        std::copy_n(KeyOf(line), width, partKeys.get() + place * width);
    }
    bucketStart.assign(parts + 1, 0);
    for (size_t part = 0; part < parts; ++part) {
        const auto count = size_t(partStart[part + 1] - partStart[part]);
        bucketStart[part + 1] = bucketStart[part] + std::int64_t(std::bit_ceil(2 * count + 2));
    }
}

void KxFileJoin::Table::Index()
{
    // Each part's buckets are cleared just before its keys go in, so that they are in the cache while they fill.
    buckets.clear();
    KxLargeMemory::Reserve(buckets, size_t(bucketStart.back()));
    for (size_t part = 0; part + 1 < partStart.size(); ++part) {
        buckets.resize(size_t(bucketStart[part + 1]));
        Bucket* first = buckets.data() + bucketStart[part];
        const std::uint64_t mask = std::uint64_t(bucketStart[part + 1] - bucketStart[part]) - 1;
        for (std::int64_t place = partStart[part]; place < partStart[part + 1]; ++place) {
            const std::uint64_t hash = partHashes[size_t(place)];
            for (std::uint64_t at = hash & mask;; at = (at + 1) & mask) {
                Bucket& bucket = first[at];
                if (bucket.place < 0) {
                    bucket = {hash, place};
                    break;
                }
                const char16_t* key = PartKeyOf(place);
                if (bucket.hash == hash && std::equal(key, key + width, PartKeyOf(bucket.place))) {
                    // The second occurrence of a value makes it a duplicated key.
                    std::uint8_t& firstKind = kind[size_t(members[size_t(bucket.place)])];
                    if (firstKind == 0)
                        ++duplicates;
                    firstKind = 2;
                    kind[size_t(members[size_t(place)])] = 1;
                    break;
                }
            }
        }
    }
}

void KxFileJoin::PartnersBefore(std::int64_t count, const Table& table1, const Table& table2)
{
    std::fill(m_partners.begin(), m_partners.end(), -1);
    for (std::int64_t line = 0; line < count; ++line) {
        if (table1.kind[size_t(line)] == 1)
            continue;
        const std::int64_t partner = table2.Find(table1.hashes[size_t(line)], table1.KeyOf(line));
        if (partner >= 0)
            m_partners[size_t(line)] = table2.members[size_t(partner)];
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
    const unsigned partBits = KxFileJoinNs::PartBits(std::max(first.LinesInDoc(), second.LinesInDoc()));
    if (!MakeTable(first, options.key1, width, partBits, options, table1, 0, 10) ||
        !MakeTable(second, options.key2, width, partBits, options, table2, 10, 20)) {
        result.stopped = true;
        return result;
    }
    if (!AskDuplicates(table1, table2, options)) {
        result.stopped = true;
        return result;
    }
    // The lines of the first text part after part; the progress counts them as they come.
    size_t part = 0;
    for (std::int64_t place = 0; place < table1.lines; ++place) {
        while (place == table1.partStart[part])
            table2.Fetch(part++);
        if (place % KxFileJoinNs::kProgressStep == 0 &&
            !m_feedback.Progress(20 + 70 * double(place) / double(table1.lines))) {
            PartnersBefore(place, table1, table2);
            result.stopped = true;
            return result;
        }
        if (place + KxFileJoinNs::kAhead < table1.lines) {
            const std::int64_t later = table1.members[size_t(place + KxFileJoinNs::kAhead)];
            __builtin_prefetch(&m_partners[size_t(later)], 1);
            __builtin_prefetch(&table1.kind[size_t(later)]);
        }
        const std::int64_t line = table1.members[size_t(place)];
        if (table1.kind[size_t(line)] == 1)
            continue;
        const std::int64_t partner = table2.Find(table1.partHashes[size_t(place)], table1.PartKeyOf(place));
        if (partner >= 0)
            m_partners[size_t(line)] = table2.members[size_t(partner)];
    }
    std::vector<std::pair<std::int64_t, std::int64_t>> pairs;
    KxLargeMemory::Reserve(pairs, size_t(std::min(table1.lines, table2.lines)));
    for (std::int64_t line = 0; line < table1.lines; ++line)
        if (m_partners[size_t(line)] >= 0)
            pairs.emplace_back(line, m_partners[size_t(line)]);
    result.pairs = std::int64_t(pairs.size());
    result.hasOutput = WantsOutput(options);
    if (result.hasOutput) {
        WriteHeader(options, table1, table2, result.output);
        Order(options, first, second, table1, table2, pairs);
        const std::int64_t numbers =
            KxFileJoinNs::NumberWidth(table1.lines) + KxFileJoinNs::NumberWidth(table2.lines) + 2;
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
