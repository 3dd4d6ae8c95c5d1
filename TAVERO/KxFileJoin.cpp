#include "KxFileJoin.h"

#include "KxLineReader.h"
#include "TaveroTexts.h"
#include "editor/KxEditBase.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxLargeMemory.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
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

/// The digits of 0 to 99, two by two.
constexpr std::array<char16_t, 200> kDigitPairs = [] {
    std::array<char16_t, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[size_t(2 * i)] = char16_t(u'0' + i / 10);
        pairs[size_t(2 * i + 1)] = char16_t(u'0' + i % 10);
    }
    return pairs;
}();

/// Writes the number (not below 0) right-aligned in `width` places; answers the end.
char16_t* PutNumber(char16_t* to, std::int64_t value, int width)
{
    char16_t digits[24];
    char16_t* const end = digits + 24;
    char16_t* at = end;
    auto rest = std::uint64_t(value);
    for (; rest >= 100; rest /= 100) {
        at -= 2;
        std::copy_n(kDigitPairs.data() + 2 * (rest % 100), 2, at);
    }
    if (rest >= 10) {
        at -= 2;
        std::copy_n(kDigitPairs.data() + 2 * rest, 2, at);
    } else {
        *--at = char16_t(u'0' + rest);
    }
    to = std::fill_n(to, std::max<std::ptrdiff_t>(0, width - (end - at)), u' ');
    return std::copy(at, end, to);
}

/// Writes a line's text from a column, cut or padded with blanks to `width`; answers the end.
char16_t* PutText(char16_t* to, std::u16string_view row, std::int64_t start, std::int64_t width)
{
    const std::int64_t take = std::clamp<std::int64_t>(std::int64_t(row.size()) - start, 0, width);
    if (take > 0)
        to = std::copy_n(row.data() + start, take, to);
    return std::fill_n(to, width - take, u' ');
}

/// Writes one line of the merged table with its line end; answers the end.
char16_t* PutLine(const KxFileJoin::Options& options, KxLineReader& first, KxLineReader& second, std::int64_t line1,
                  std::int64_t line2, std::int64_t longest1, std::int64_t longest2, char16_t* to)
{
    if (options.lineNumbers) {
        to = PutNumber(to, line1 + 1, 6);
        *to++ = u'/';
        to = PutNumber(to, line2 + 1, 6);
        *to++ = u' ';
    }
    if (options.keys || options.line1) {
        const std::u16string_view row = first.Read(line1);
        if (options.keys) {
            to = PutText(to, row, options.key1.start, options.key1.width);
            *to++ = u' ';
        }
        if (options.line1) {
            to = PutText(to, row, 0, longest1);
            *to++ = u' ';
        }
    }
    if (options.line2)
        to = PutText(to, second.Read(line2), 0, longest2);
    *to++ = u'\r';
    *to++ = u'\n';
    return to;
}

/// Reads the memory from `from` to `to` once from start to end, which the memory streams into the cache, before it
/// is read in another order.
void Touch(const void* from, const void* to)
{
    constexpr std::ptrdiff_t kLine = 64;
    unsigned char sum = 0;
    for (const char* at = static_cast<const char*>(from); at < to; at += kLine)
        sum = static_cast<unsigned char>(sum + static_cast<unsigned char>(*at));
    asm volatile("" : : "r"(sum));
}

/// Whether the keys of `width` characters agree, compared four characters at a time in place (keys are short: a
/// call of memcmp for each would cost more than the comparison).
bool SameKey(const char16_t* a, const char16_t* b, std::int64_t width)
{
    std::int64_t i = 0;
    for (; i + 4 <= width; i += 4) {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        std::memcpy(&x, a + i, sizeof x);
        std::memcpy(&y, b + i, sizeof y);
        if (x != y)
            return false;
    }
    for (; i < width; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

/// A bucket of the open addressing over the hashes of one part's lines: the hash and the place in part order of
/// the first line of a key value, -1 free.
struct Bucket
{
    std::uint64_t hash = 0;
    std::int64_t place = -1;
};
} // namespace KxFileJoinNs

/// What the tables of a join are made with: the keys and hashes of a text's lines in line order, as they are read
/// (one pair of arrays for both texts), and the buckets of one part at a time, which stay in the cache.
///
/// The parts of a table are indexed in the order of their places, so a bucket that holds a place before the part's
/// first one is left from an earlier part: it counts as free, and the buckets are cleared once for each pass over
/// the parts, not for every part.
struct KxFileJoin::Scratch
{
    std::unique_ptr<char16_t[]> keys;
    std::unique_ptr<std::uint64_t[]> hashes;
    std::vector<KxFileJoinNs::Bucket> buckets;
    std::uint64_t mask = 0;
    std::int64_t begin = 0; ///< the first place of the part in the buckets

    /// Free buckets for a pass over the parts of the table.
    void Clear(const Table& table);
    /// Buckets for the part of `count` lines from place `first` on.
    void Start(std::int64_t first, std::int64_t count)
    {
        mask = std::bit_ceil(std::uint64_t(2 * count + 2)) - 1;
        begin = first;
    }
    bool Free(std::uint64_t at) const { return buckets[size_t(at)].place < begin; }
};

/// The compared keys of one text (each `width` characters, folded and without blanks as the options ask, padded
/// with code 0), their hashes, the kind of each line and the longest line.
///
/// The lines are kept in parts by the high bits of their hashes, each part small enough to stay in the cache: the
/// lines of a part, their hashes, keys and kinds stand together in part order. Both texts of a join take the same
/// parts, so that the lines of one part of the first text are looked up in the same part of the second one, part
/// after part, without reaching main memory for every line of a large text.
struct KxFileJoin::Table
{
    std::int64_t lines = 0;
    std::int64_t width = 0;
    std::int64_t duplicates = 0;
    std::int64_t longest = 0;

    unsigned partBits = 0;
    std::vector<std::int64_t> partStart;     ///< per part its first place in part order, the line count last
    std::unique_ptr<std::int64_t[]> members; ///< the lines in part order (ascending within each part)
    std::unique_ptr<std::uint64_t[]> hashes; ///< their hashes
    std::unique_ptr<char16_t[]> keys;        ///< their keys
    /// Their kinds: 0 the first line of its key value, 1 a later one; 2 the first of a value that repeats.
    std::unique_ptr<std::uint8_t[]> kind;

    size_t Parts() const { return partStart.size() - 1; }
    const char16_t* KeyOf(std::int64_t place) const { return keys.get() + place * width; }
    size_t PartOf(std::uint64_t hash) const { return partBits == 0 ? 0 : size_t(hash >> (64 - partBits)); }
    /// The lines, hashes and keys read into the scratch, in the order of the parts of `bits` high bits of the hashes.
    void Arrange(const Scratch& scratch, unsigned bits);
    /// The kind of each line and the count of repeated values, part after part.
    void Index(Scratch& scratch);
    /// The buckets of a part's first lines of their key values, its keys and lines read into the cache; the parts
    /// are loaded in their order after Scratch::Clear.
    void Load(size_t part, Scratch& scratch) const;
    /// The place in part order of the first line of this table with the hash and key, -1 when none has it; after
    /// Load of the key's part.
    std::int64_t Find(const Scratch& scratch, std::uint64_t hash, const char16_t* key) const
    {
        for (std::uint64_t at = hash & scratch.mask;; at = (at + 1) & scratch.mask) {
            if (scratch.Free(at))
                return -1;
            const KxFileJoinNs::Bucket& bucket = scratch.buckets[size_t(at)];
            if (bucket.hash == hash && KxFileJoinNs::SameKey(key, KeyOf(bucket.place), width))
                return bucket.place;
        }
    }
};

void KxFileJoin::Scratch::Clear(const Table& table)
{
    std::int64_t largest = 0;
    for (size_t part = 0; part < table.Parts(); ++part)
        largest = std::max(largest, table.partStart[part + 1] - table.partStart[part]);
    buckets.assign(std::bit_ceil(size_t(2 * largest + 2)), KxFileJoinNs::Bucket{});
}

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
                           const Options& options, Scratch& scratch, Table& table, double from, double to)
{
    table.lines = text.LinesInDoc();
    table.width = width;
    const bool fold = !options.caseSensitive;
    const bool skipBlanks = !options.blanks;
    KxLineReader rows(text);
    for (std::int64_t line = 0; line < table.lines; ++line) {
        if (line % KxFileJoinNs::kProgressStep == 0 && !m_feedback.Progress(from + (to - from) * double(line) / double(table.lines)))
            return false;
        const std::u16string_view row = rows.Read(line);
        table.longest = std::max(table.longest, std::int64_t(row.size()));
        char16_t* target = scratch.keys.get() + line * width;
        std::uint64_t hash = 1469598103934665603ULL;
        std::int64_t at = 0;
        for (std::int64_t i = 0; i < width; ++i) {
            const char16_t raw = key.start + i < std::int64_t(row.size()) ? row[size_t(key.start + i)] : u' ';
            const char16_t c = fold ? KxFileJoinNs::Folded(raw) : raw;
            if (skipBlanks && c <= 32)
                continue;
            target[at++] = c;
            hash = (hash ^ c) * 1099511628211ULL;
        }
        std::fill(target + at, target + width, u'\0');
        scratch.hashes[size_t(line)] = KxFileJoinNs::Spread(hash);
    }
    table.Arrange(scratch, partBits);
    table.Index(scratch);
    return true;
}

void KxFileJoin::Table::Arrange(const Scratch& scratch, unsigned bits)
{
    partBits = bits;
    const size_t parts = size_t(1) << bits;
    partStart.assign(parts + 1, 0);
    for (std::int64_t line = 0; line < lines; ++line)
        ++partStart[PartOf(scratch.hashes[size_t(line)]) + 1];
    for (size_t part = 0; part < parts; ++part)
        partStart[part + 1] += partStart[part];
    std::vector<std::int64_t> next(partStart.begin(), partStart.end() - 1);
    members = KxFileJoinNs::ForOverwrite<std::int64_t>(size_t(lines));
    hashes = KxFileJoinNs::ForOverwrite<std::uint64_t>(size_t(lines));
    keys = KxFileJoinNs::ForOverwrite<char16_t>(size_t(lines * width));
    kind = KxFileJoinNs::ForOverwrite<std::uint8_t>(size_t(lines));
    for (std::int64_t line = 0; line < lines; ++line) {
        const std::uint64_t hash = scratch.hashes[size_t(line)];
        const std::int64_t place = next[PartOf(hash)]++;
        members[size_t(place)] = line;
        hashes[size_t(place)] = hash;
        std::copy_n(scratch.keys.get() + line * width, width, keys.get() + place * width);
    }
}

void KxFileJoin::Table::Index(Scratch& scratch)
{
    scratch.Clear(*this);
    for (size_t part = 0; part < Parts(); ++part) {
        scratch.Start(partStart[part], partStart[part + 1] - partStart[part]);
        for (std::int64_t place = partStart[part]; place < partStart[part + 1]; ++place) {
            const std::uint64_t hash = hashes[size_t(place)];
            kind[size_t(place)] = 0;
            for (std::uint64_t at = hash & scratch.mask;; at = (at + 1) & scratch.mask) {
                KxFileJoinNs::Bucket& bucket = scratch.buckets[size_t(at)];
                if (scratch.Free(at)) {
                    bucket = {hash, place};
                    break;
                }
                if (bucket.hash == hash && KxFileJoinNs::SameKey(KeyOf(place), KeyOf(bucket.place), width)) {
                    // The second occurrence of a value makes it a duplicated key.
                    std::uint8_t& firstKind = kind[size_t(bucket.place)];
                    if (firstKind == 0)
                        ++duplicates;
                    firstKind = 2;
                    kind[size_t(place)] = 1;
                    break;
                }
            }
        }
    }
}

// The first lines of the part's key values are distinct values, so each goes into the first free bucket.
void KxFileJoin::Table::Load(size_t part, Scratch& scratch) const
{
    const std::int64_t begin = partStart[part];
    const std::int64_t end = partStart[part + 1];
    KxFileJoinNs::Touch(KeyOf(begin), KeyOf(end));
    KxFileJoinNs::Touch(members.get() + begin, members.get() + end);
    scratch.Start(begin, end - begin);
    for (std::int64_t place = begin; place < end; ++place) {
        if (kind[size_t(place)] == 1)
            continue;
        const std::uint64_t hash = hashes[size_t(place)];
        std::uint64_t at = hash & scratch.mask;
        while (!scratch.Free(at))
            at = (at + 1) & scratch.mask;
        scratch.buckets[size_t(at)] = {hash, place};
    }
}

bool KxFileJoin::Pair(const Table& table1, const Table& table2, Scratch& scratch)
{
    // The lines of the first text part after part; the progress counts them as they come.
    scratch.Clear(table2);
    std::int64_t place = 0;
    for (size_t part = 0; part < table1.Parts(); ++part) {
        const std::int64_t end = table1.partStart[part + 1];
        if (place == end)
            continue;
        table2.Load(part, scratch);
        for (; place < end; ++place) {
            if (place % KxFileJoinNs::kProgressStep == 0 &&
                !m_feedback.Progress(20 + 70 * double(place) / double(table1.lines))) {
                PartnersBefore(place, table1, table2, scratch);
                return false;
            }
            if (place + KxFileJoinNs::kAhead < table1.lines)
                __builtin_prefetch(&m_partners[size_t(table1.members[size_t(place + KxFileJoinNs::kAhead)])], 1);
            if (table1.kind[size_t(place)] == 1)
                continue;
            const std::int64_t partner = table2.Find(scratch, table1.hashes[size_t(place)], table1.KeyOf(place));
            if (partner >= 0)
                m_partners[size_t(table1.members[size_t(place)])] = table2.members[size_t(partner)];
        }
    }
    return true;
}

void KxFileJoin::PartnersBefore(std::int64_t count, const Table& table1, const Table& table2, Scratch& scratch)
{
    std::fill(m_partners.begin(), m_partners.end(), -1);
    scratch.Clear(table2);
    for (size_t part = 0; part < table1.Parts(); ++part) {
        table2.Load(part, scratch);
        for (std::int64_t place = table1.partStart[part]; place < table1.partStart[part + 1]; ++place) {
            const std::int64_t line = table1.members[size_t(place)];
            if (line >= count || table1.kind[size_t(place)] == 1)
                continue;
            const std::int64_t partner = table2.Find(scratch, table1.hashes[size_t(place)], table1.KeyOf(place));
            if (partner >= 0)
                m_partners[size_t(line)] = table2.members[size_t(partner)];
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
    Scratch scratch;
    const std::int64_t most = std::max(first.LinesInDoc(), second.LinesInDoc());
    scratch.keys = KxFileJoinNs::ForOverwrite<char16_t>(size_t(most * width));
    scratch.hashes = KxFileJoinNs::ForOverwrite<std::uint64_t>(size_t(most));
    const unsigned partBits = KxFileJoinNs::PartBits(most);
    if (!MakeTable(first, options.key1, width, partBits, options, scratch, table1, 0, 10) ||
        !MakeTable(second, options.key2, width, partBits, options, scratch, table2, 10, 20)) {
        result.stopped = true;
        return result;
    }
    scratch.keys.reset();
    scratch.hashes.reset();
    if (!AskDuplicates(table1, table2, options) || !Pair(table1, table2, scratch)) {
        result.stopped = true;
        return result;
    }
    result.pairs = std::count_if(m_partners.begin(), m_partners.end(), [](std::int64_t partner) { return partner >= 0; });
    result.hasOutput = WantsOutput(options);
    if (result.hasOutput) {
        WriteHeader(options, table1, table2, result.output);
        WriteTable(options, first, second, table1, table2, result.output);
    }
    if (options.mark1)
        Mark(first, false);
    if (options.mark2)
        Mark(second, true);
    m_feedback.Progress(100.0);
    if (result.pairs > 0)
        m_feedback.Ask(KxFileJoinNs::kJoinModule, kHelpId, KxFileJoinNs::kInfoPicture, 0, tavero::Text(kMatched),
                       result.pairs);
    else
        m_feedback.Ask(KxFileJoinNs::kJoinModule, kHelpId, KxFileJoinNs::kInfoPicture, 0, tavero::Text(kNoMatch));
    return result;
}

// With line numbers the table follows the first text; otherwise the pairs are put in order first. Each line is
// written whole into a line of the widest width, then appended.
void KxFileJoin::WriteTable(const Options& options, KxEditBase& first, KxEditBase& second, const Table& table1,
                            const Table& table2, std::u16string& output) const
{
    std::vector<std::pair<std::int64_t, std::int64_t>> pairs;
    const std::int64_t count =
        std::count_if(m_partners.begin(), m_partners.end(), [](std::int64_t partner) { return partner >= 0; });
    if (!options.lineNumbers) {
        pairs.reserve(size_t(count));
        for (std::int64_t line = 0; line < table1.lines; ++line)
            if (m_partners[size_t(line)] >= 0)
                pairs.emplace_back(line, m_partners[size_t(line)]);
        Order(options, first, second, table1, table2, pairs);
    }
    const std::int64_t numbers = KxFileJoinNs::NumberWidth(table1.lines) + KxFileJoinNs::NumberWidth(table2.lines) + 2;
    const std::int64_t width = (options.lineNumbers ? numbers : 0) + (options.keys ? options.key1.width + 1 : 0) +
                               (options.line1 ? table1.longest + 1 : 0) + (options.line2 ? table2.longest : 0) + 2;
    output.reserve(output.size() + size_t(count * width));
    KxLargeMemory::Advise(output.data(), output.capacity() * sizeof(char16_t));
    KxLineReader rows1(first);
    KxLineReader rows2(second);
    std::vector<char16_t> buffer(static_cast<size_t>(width));
    const auto write = [&](std::int64_t line1, std::int64_t line2) {
        const char16_t* end = KxFileJoinNs::PutLine(options, rows1, rows2, line1, line2, table1.longest,
                                                    table2.longest, buffer.data());
        output.append(buffer.data(), size_t(end - buffer.data()));
    };
    if (!options.lineNumbers) {
        for (const auto& [line1, line2] : pairs)
            write(line1, line2);
        return;
    }
    for (std::int64_t line1 = 0; line1 < table1.lines; ++line1)
        if (m_partners[size_t(line1)] >= 0)
            write(line1, m_partners[size_t(line1)]);
}

// In key order, or, without a key column, in the order of the text the table begins with.
void KxFileJoin::Order(const Options& options, KxEditBase& first, KxEditBase& second, const Table& table1,
                       const Table& table2, std::vector<std::pair<std::int64_t, std::int64_t>>& pairs) const
{
    std::vector<std::int64_t> placeOf(size_t(table1.lines));
    for (std::int64_t place = 0; place < table1.lines; ++place)
        placeOf[size_t(table1.members[size_t(place)])] = place;
    std::sort(pairs.begin(), pairs.end(), [&table1, &placeOf](const auto& a, const auto& b) {
        const char16_t* keyA = table1.KeyOf(placeOf[size_t(a.first)]);
        const char16_t* keyB = table1.KeyOf(placeOf[size_t(b.first)]);
        return std::lexicographical_compare(keyA, keyA + table1.width, keyB, keyB + table1.width);
    });
    if (options.keys || pairs.empty())
        return;
    const bool byFirst = options.line1 != 0;
    const std::int64_t width = byFirst ? table1.longest : table2.longest;
    std::vector<std::u16string> texts(pairs.size());
    std::vector<size_t> order(pairs.size());
    KxLineReader rows(byFirst ? first : second);
    for (size_t i = 0; i < pairs.size(); ++i) {
        texts[i].resize(size_t(width));
        KxFileJoinNs::PutText(texts[i].data(), rows.Read(byFirst ? pairs[i].first : pairs[i].second), 0, width);
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&texts](size_t a, size_t b) { return texts[a] < texts[b]; });
    std::vector<std::pair<std::int64_t, std::int64_t>> sorted(pairs.size());
    for (size_t i = 0; i < order.size(); ++i)
        sorted[i] = pairs[order[i]];
    pairs.swap(sorted);
}

void KxFileJoin::Mark(KxEditBase& text, bool second) const
{
    KxEditMarks& marks = text.Marks();
    if (!marks.HasLineMarks() || marks.LineMarkSize() <= text.LinesInDoc())
        marks.InitLineMarks(text.LinesInDoc() + 1);
    marks.ClearLineMarks();
    for (size_t line = 0; line < m_partners.size(); ++line)
        if (m_partners[line] >= 0)
            marks.SetLineMark(second ? m_partners[line] : std::int64_t(line), 1);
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
