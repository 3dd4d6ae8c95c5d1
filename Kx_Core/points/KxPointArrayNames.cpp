// The point store: name rules, multiple names, renaming and square names.

#include "points/KxPointArray.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "platform/KxTrace.h"
#include "utilities/KxLargeMemory.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
bool IsForbidden(char16_t c)
{
    return c == u'*' || c == u',' || c == u';' || c == u'?' || c == u'|';
}

/// A square name of 10 characters.
using Square = std::array<char16_t, 10>;

/// The square name as a list text: 9 characters in mode 0, 10 in mode 1.
QString SquareText(const char16_t* square, int mode)
{
    return QString::fromUtf16(square, mode == 0 ? 9 : 10);
}

/// A running number as a list text: a blank and five zero-filled digits in mode 0, six in mode 1.
QString SquareNumber(std::int64_t number, int mode)
{
    QString text = mode == 0 ? QStringLiteral(" ****#") : QStringLiteral("*****#");
    SetInt(number, text);
    return text;
}

/// One row of the plan: how many given points fall into the square and whether its numbers suffice.
void ReportSquarePlan(KxReports& reports, const char16_t* square, std::int64_t first, std::int64_t last,
                      std::int64_t n, int mode)
{
    reports.SetListValue(QStringLiteral("$NAME"), SquareText(square, mode));
    reports.SetListValue(QStringLiteral("$START"), SquareNumber(first, mode));
    reports.SetListValue(QStringLiteral("$ENDNO"), SquareNumber(first + n - 1, mode));
    reports.SetListValue(QStringLiteral("COUNT"), n);
    const bool hasRange = last >= first;
    reports.SetListValue(QStringLiteral("$MAXNO"),
                         hasRange ? kxw::Format(QStringLiteral("%6Id"), static_cast<qint64>(last)) : QString());
    const QString fits = last >= first + n - 1 ? QStringLiteral("Ja") : QStringLiteral("Nein");
    reports.SetListValue(QStringLiteral("$ISOK"), hasRange ? fits : QString());
}
constexpr std::uint64_t kQuietNaNBits = 0x7FF8000000000000ull;
constexpr std::uint64_t kNaNPayloadBits = 0x0000FFFFFFFFFFFFull;

/// A short name: 8 blanks, then 8 characters of 0-9, A-Z, a-z and blank. Its characters in 6 bits each (never 0)
/// in the payload of a quiet NaN; 0 for any other name.
std::uint64_t ShortNameNaNBits(const char16_t* name)
{
    for (int i = 0; i < KxPointArray::kNameLength / 2; ++i)
        if (name[i] != u' ')
            return 0;
    std::uint64_t code = 0;
    for (int i = KxPointArray::kNameLength / 2; i < KxPointArray::kNameLength; ++i) {
        const char16_t c = name[i];
        unsigned symbol = 0;
        if (c == u' ')
            symbol = 1;
        else if (c >= u'0' && c <= u'9')
            symbol = 2 + (c - u'0');
        else if (c >= u'A' && c <= u'Z')
            symbol = 12 + (c - u'A');
        else if (c >= u'a' && c <= u'z')
            symbol = 38 + (c - u'a');
        else
            return 0;
        code = code << 6 | symbol;
    }
    return kQuietNaNBits | code;
}

/// False for a name with a character before its end (a 0 or the 16th) that GetDouble takes for no part of a number
/// (other than a digit, blank, point, comma or sign): its code is 2 from there on, or 3, never 0 or 1, so the name
/// reads as no number. Most names of letters are told so at their first letter, without reading the whole field.
bool MayReadAsNumber(const char16_t* name)
{
    for (int i = 0; i < KxPointArray::kNameLength && name[i] != 0; ++i) {
        const char16_t c = name[i];
        if ((c < u'0' || c > u'9') && c != u' ' && c != u'.' && c != u',' && c != u'-' && c != u'+')
            return false;
    }
    return true;
}

/// A name's reading through GetDouble over the 16 characters, comma allowed: the value for code 0 or 1, else NaN.
/// A field of 16 characters holds at most 16 digits, so a number is finite and NaN is free for "none"; the NaN
/// of a short name carries its characters, so that the reading tells the name itself.
double NameNumberByGetDouble(const char16_t* name)
{
    int code = 2;
    const double value = MayReadAsNumber(name) ? GetDouble(name, 0, KxPointArray::kNameLength, 1, &code) : 0.0;
    if (code == 0 || code == 1)
        return value;
    const std::uint64_t bits = ShortNameNaNBits(name);
    return bits != 0 ? std::bit_cast<double>(bits) : std::numeric_limits<double>::quiet_NaN();
}

/// Whether a reading tells its name: a plain number, or the NaN of a short name.
bool IsExactNameReading(double value, bool plain)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    return plain || ((bits & ~kNaNPayloadBits) == kQuietNaNBits && (bits & kNaNPayloadBits) != 0);
}
} // namespace

// ---- Name rules ------------------------------------------------------------------------------------

int KxPointArray::GetNameMaxLen()
{
    KxCoreServices* services = RunningCoreServices();
    return services && services->GetSetting(KxCoreServices::kMax8) ? 8 : kNameLength;
}

int KxPointArray::CheckName(const char16_t name[16], int report, KxFeedback& feedback)
{
    bool empty = true, valid = true;
    for (int i = 0; i < kNameLength && valid; ++i) {
        if (name[i] == 0)
            break;
        valid = !IsForbidden(name[i]);
        empty = empty && name[i] <= u' ';
    }
    if (valid && !empty)
        return 1;
    if (!report)
        return 0;
    QString shown = QString::fromUtf16(name, kNameLength);
    shown.truncate(static_cast<int>(std::find(name, name + kNameLength, u'\0') - name));
    while (shown.startsWith(u' '))
        shown.remove(0, 1);
    shown.replace(u'|', QChar(0x00A6));
    const QString text = QString::fromUtf8(
        "Der Punktname '%s' ist ungültig.\n\nEin Punktname darf nicht leer sein und darf auch nicht die Sonderzeichen "
        "Komma (,) Semikolon (;) Fragezeichen (?), Stern (*) oder senkrechter Strich (¦) enthalten.");
    KxCoreServices* services = RunningCoreServices();
    KxReports* reports = services ? services->GetReports(0) : nullptr;
    if (reports && reports->IsRunningSumReport())
        reports->WriteError(2, QStringLiteral("PtArray"), kxw::Format(text, shown));
    else
        feedback.Ask(QStringLiteral("PtArray"), 5430, 1095, 0, text, shown);
    return 0;
}

int KxPointArray::CheckName(const QString& name, int report, KxFeedback& feedback)
{
    char16_t field[kNameLength];
    StrEntry(field, kNameLength, name, 0, 0, 1, 0);
    return CheckName(field, report, feedback);
}

void KxPointArray::RemoveLeadingZeros(char16_t* name, std::int64_t length)
{
    for (std::int64_t i = 0; i + 1 < length && (name[i] == u' ' || name[i] == u'0'); ++i)
        name[i] = u' ';
}

int KxPointArray::HasAlphaNames()
{
    char16_t name[kNameLength + 1];
    for (std::int64_t i = 0; i < m_count; ++i) {
        GetName(i, name);
        if (std::any_of(name, name + kNameLength, [](char16_t c) { return c != u' ' && (c < u'0' || c > u'9'); }))
            return 1;
    }
    return 0;
}

int KxPointArray::HasBlankInNames()
{
    char16_t name[kNameLength + 1];
    for (std::int64_t i = 0; i < m_count; ++i) {
        GetName(i, name);
        char16_t* first = std::find_if(name, name + kNameLength, [](char16_t c) { return c != u' '; });
        if (std::find(first, name + kNameLength, u' ') != name + kNameLength)
            return 1;
    }
    return 0;
}

int KxPointArray::HasLongNames(int limit) const
{
    for (std::int64_t i = 0; i < m_count; ++i)
        if (GetName(i).trimmed().size() > limit)
            return 1;
    return 0;
}

std::int64_t KxPointArray::GetMultipleNames(std::int64_t* indices)
{
    const bool traced = CoreServices() != nullptr;
    if (traced)
        kxw::Trace(QStringLiteral("PtArray.GetMultipleNames: m_MultiNames=%Id pIndices=%Id"),
                   static_cast<qint64>(m_multipleNames), static_cast<qint64>(indices ? 1 : 0));
    EnsureNameOrder();
    if (m_multipleNames >= 0 && !indices)
        return m_multipleNames;
    EnsureNameKeys();
    std::int64_t count = 0;
    std::int64_t runLength = 1;
    for (std::int64_t k = 1; k < m_count; ++k) {
        const bool same = CompareNamesAt(k - 1, k) == 0;
        if (!same) {
            runLength = 1;
            continue;
        }
        ++runLength;
        if (runLength == 2) {
            if (indices)
                indices[count] = m_nameOrder.RealIndex(k - 1);
            ++count;
        }
        if (indices)
            indices[count] = m_nameOrder.RealIndex(k);
        ++count;
    }
    m_multipleNames = count;
    if (traced)
        kxw::Trace(QStringLiteral("PtArray.GetMultipleNames: Count=%Id"), static_cast<qint64>(count));
    return count;
}

void KxPointArray::GetNameRuns(std::vector<std::int64_t>& realIndices, std::vector<std::uint8_t>& repeats)
{
    EnsureNameOrder();
    EnsureNameKeys();
    realIndices.resize(static_cast<std::size_t>(m_count));
    repeats.assign(static_cast<std::size_t>(m_count), 0);
    // The readings of the order answer the numeric step; with the short names of MAX8 the names as GetName gives
    // them are compared.
    const bool shortNames = GetNameMaxLen() < kNameLength;
    char16_t name[kNameLength + 1] = {};
    char16_t first[kNameLength + 1] = {};
    std::int64_t runStart = 0;
    for (std::int64_t k = 0; k < m_count; ++k) {
        const std::int64_t realIndex = m_nameOrder.RealIndex(k);
        realIndices[static_cast<std::size_t>(k)] = realIndex;
        if (shortNames)
            GetName(realIndex, name);
        const bool repeat = k > 0 && (shortNames ? CompareName(name, first, kNameLength, m_nameOrderRule) == 0
                                                 : CompareNamesAt(runStart, k) == 0);
        repeats[static_cast<std::size_t>(k)] = repeat ? 1 : 0;
        if (repeat)
            continue;
        runStart = k;
        if (shortNames)
            std::copy(name, name + kNameLength, first);
    }
}

// ---- Name keys --------------------------------------------------------------------------------------

inline bool KxPointArray::ReadPlainName(const char16_t name[16], double* value)
{
    int i = 0;
    while (i < kNameLength && name[i] == u' ')
        ++i;
    const int first = i;
    std::uint64_t integer = 0;
    for (; i < kNameLength; ++i) {
        const unsigned digit = static_cast<unsigned>(name[i]) - u'0';
        if (digit > 9)
            break;
        integer = integer * 10 + digit;
    }
    const int digits = i - first;
    if (i < kNameLength || digits < 1 || digits > 15 || (name[first] == u'0' && digits > 1))
        return false;
    *value = static_cast<double>(integer);
    return true;
}

double KxPointArray::ReadNameNumber(const char16_t name[16], bool* plain)
{
    // A plain number reads as its integer, exactly the value GetDouble reads.
    double value = 0.0;
    const bool isPlain = ReadPlainName(name, &value);
    if (plain)
        *plain = isPlain;
    return isPlain ? value : NameNumberByGetDouble(name);
}

KxPointArray::NameKey KxPointArray::MakeNameKey(const char16_t name[16])
{
    NameKey key;
    std::copy(name, name + kNameLength, key.name);
    key.plain = ReadPlainName(name, &key.value);
    if (!key.plain)
        key.value = NameNumberByGetDouble(name);
    return key;
}

KxPointArray::NameKey KxPointArray::SoughtNameKey(const char16_t* name)
{
    // A name given as 1 to 15 digits without a leading zero is plain as it stands: normalising only puts blanks
    // before it. Any other name goes through NormaliseName.
    NameKey key;
    std::uint64_t integer = 0;
    int digits = 0;
    for (; name && digits < kNameLength && name[digits] != 0; ++digits) {
        const unsigned digit = static_cast<unsigned>(name[digits]) - u'0';
        if (digit > 9)
            break;
        integer = integer * 10 + digit;
    }
    const bool ended = name && (digits == kNameLength || name[digits] == 0);
    if (!ended || digits < 1 || digits > 15 || (name[0] == u'0' && digits > 1)) {
        char16_t adapted[kNameLength];
        NormaliseName(name, adapted);
        key = MakeNameKey(adapted);
        return key;
    }
    // The key is built in place (one object returned on every path), its name field by field.
    std::fill(key.name, key.name + kNameLength, u' ');
    std::copy(name, name + digits, key.name + kNameLength - digits);
    key.value = static_cast<double>(integer);
    key.plain = true;
    return key;
}

int KxPointArray::CompareNameNumbers(double valueA, double valueB, const NameRule& rule)
{
    // StrCompare's numeric step over the readings.
    if (!rule.numericFirst)
        return 0;
    const bool numberA = !std::isnan(valueA);
    const bool numberB = !std::isnan(valueB);
    if (numberA != numberB)
        return numberA ? -1 : 1;
    if (numberA && valueA < valueB - 0.0000001)
        return -1;
    if (numberA && valueA > valueB + 0.0000001)
        return 1;
    return 0;
}

int KxPointArray::CompareNames(const char16_t* a, double valueA, const char16_t* b, double valueB,
                               const NameRule& rule)
{
    const int numbers = CompareNameNumbers(valueA, valueB, rule);
    if (numbers != 0)
        return numbers;
    return StrCompare(a, kNameLength, b, kNameLength, rule.caseSensitive, 0, rule.skipLeadingBlanks);
}

int KxPointArray::CompareNameKeys(const NameKey& a, const NameKey& b, const NameRule& rule)
{
    return CompareNames(a.name, a.value, b.name, b.value, rule);
}

int KxPointArray::CompareAt(std::int64_t sortPosition, const NameKey& sought) const
{
    const NameRule& rule = m_nameOrderRule;
    const int numbers = CompareNameNumbers(m_nameOrder.Reading(sortPosition), sought.value, rule);
    if (numbers != 0)
        return numbers;
    const char16_t* name = At(m_nameOrder.RealIndex(sortPosition)).name;
    return StrCompare(name, kNameLength, sought.name, kNameLength, rule.caseSensitive, 0, rule.skipLeadingBlanks);
}

int KxPointArray::CompareNamesAt(std::int64_t first, std::int64_t second) const
{
    const NameRule& rule = m_nameOrderRule;
    const int numbers = CompareNameNumbers(m_nameOrder.Reading(first), m_nameOrder.Reading(second), rule);
    if (numbers != 0)
        return numbers;
    return StrCompare(At(m_nameOrder.RealIndex(first)).name, kNameLength, At(m_nameOrder.RealIndex(second)).name,
                      kNameLength, rule.caseSensitive, 0, rule.skipLeadingBlanks);
}

void KxPointArray::EnsureNameKeys()
{
    if (m_nameOrder.ReadingsValid())
        return;
    const std::vector<std::int64_t>& order = m_nameOrder.Indices();
    std::vector<double>& readings = m_nameOrder.ReadingsToFill();
    for (std::size_t k = 0; k < order.size(); ++k)
        readings[k] = ReadNameNumber(At(order[k]).name, nullptr);
    NameKeysChanged();
}

KxPointArray::NameKey KxPointArray::PassNameKey(const std::vector<std::int64_t>& order,
                                                std::size_t sortPosition) const
{
    // The names are read in name order from points in storage order: the places and then the names a few
    // positions ahead are loaded early, both cache lines of a name, since in a large store almost every one of
    // them is a cache miss. Uniform blocks give the place without the table.
    constexpr std::size_t kPlaceAhead = 32;
    constexpr std::size_t kPointAhead = 16;
    if (sortPosition + kPlaceAhead < order.size() && !m_uniformBlock)
        __builtin_prefetch(&m_placeTable[static_cast<std::size_t>(order[sortPosition + kPlaceAhead])]);
    if (sortPosition + kPointAhead < order.size()) {
        const auto ahead = order[sortPosition + kPointAhead];
        PrefetchName(m_uniformBlock ? UniformPlace(ahead) : m_placeTable[static_cast<std::size_t>(ahead)]);
    }
    NameKey key;
    const char16_t* name = At(order[sortPosition]).name;
    std::copy(name, name + kNameLength, key.name);
    key.value = m_nameOrder.Reading(static_cast<std::int64_t>(sortPosition));
    double plainValue = 0.0;
    key.plain = ReadPlainName(name, &plainValue);
    return key;
}

void KxPointArray::NameKeysChanged()
{
    m_nameTableValid = false;
    m_lookupsSinceChange = 0;
}

inline std::uint64_t KxPointArray::NameHash(const NameKey& key)
{
    // A name equal to another under some rule is the same text, folded by ToUpper without case, and has as many
    // leading blanks: so a plain number equals only itself and hashes by its value, and folding and skipping
    // the blanks keep any other name's equals on its hash.
    std::uint64_t hash = 14695981039346656037ull;
    if (key.plain) {
        hash = static_cast<std::uint64_t>(key.value);
    } else {
        int i = 0;
        while (i < kNameLength && key.name[i] == u' ')
            ++i;
        for (; i < kNameLength; ++i)
            hash = (hash ^ FoldedCharacter(key.name[i])) * 1099511628211ull;
    }
    // The finaliser of MurmurHash3: the high half chooses the slot, the low half gives the fragment.
    hash = (hash ^ (hash >> 33)) * 0xff51afd7ed558ccdull;
    hash = (hash ^ (hash >> 33)) * 0xc4ceb9fe1a85ec53ull;
    return hash ^ (hash >> 33);
}

inline std::uint32_t KxPointArray::NameSlotTag(std::uint64_t hash, bool exact) const
{
    const std::uint32_t flag = 1u << m_nameTableBits;
    const std::uint32_t fragment = static_cast<std::uint32_t>(hash) & ~((flag << 2) - 1);
    return fragment | (exact ? flag : 0u);
}

inline std::size_t KxPointArray::FirstNameSlot(std::uint64_t hash) const
{
    return static_cast<std::size_t>(((hash >> 32) * static_cast<std::uint64_t>(m_nameTableHomes)) >> 32);
}

void KxPointArray::BuildNameTable()
{
    m_nameTableValid = true;
    m_nameTable = {};
    EnsureNameKeys();
    BuildPlaceTable();
    const NameRule rule = m_nameOrderRule;
    const std::vector<std::int64_t>& order = m_nameOrder.Indices();
    const std::size_t n = order.size();
    NameRuns runs;
    StartNameRuns(runs);
    // One pass over the names in name order, each compared with the next one.
    NameKey next = n > 0 && m_nameTableAnswers ? PassNameKey(order, 0) : NameKey{};
    for (std::size_t k = 0; k < n && m_nameTableAnswers; ++k) {
        const NameKey key = next;
        if (k + 1 < n)
            next = PassNameKey(order, k + 1);
        AddToNameRuns(runs, k, key, k + 1 < n ? CompareNameKeys(key, next, rule) : -1);
    }
    PlaceNameRuns(runs);
}

void KxPointArray::StartNameRuns(NameRuns& runs)
{
    // Positions plus 1 take m_nameTableBits bits, the exact flag one more; the fragment keeps what is left.
    constexpr int kMaxPositionBits = 30;
    const std::size_t n = m_nameOrder.Indices().size();
    m_nameTableBits = static_cast<int>(std::bit_width(n));
    m_nameTableAnswers = m_nameTableBits <= kMaxPositionBits && m_count <= std::numeric_limits<std::uint32_t>::max();
    KxLargeMemory::Reserve(runs.hashes, n);
    KxLargeMemory::Reserve(runs.entries, n);
    // With numbers first, every name that reads as a number adds its reading: room for all of them, as a load of
    // numbered points has, instead of growing (and copying) the array as it fills.
    if (m_nameOrderRule.numericFirst)
        KxLargeMemory::Reserve(runs.numbers, n);
}

void KxPointArray::AddToNameRuns(NameRuns& runs, std::size_t k, const NameKey& key, int comparison)
{
    // The last name of each run of equal names gives the run's hash and its entry in the table.
    if (m_nameOrderRule.numericFirst && !std::isnan(key.value))
        runs.numbers.push_back(key.value);
    m_nameTableAnswers = comparison <= 0;
    if (comparison < 0) {
        runs.hashes.push_back(NameHash(key));
        const bool exact = IsExactNameReading(key.value, key.plain);
        const std::uint32_t number = std::isnan(key.value) ? 0u : NameNumberFlag();
        const std::uint32_t bits = NameSlotTag(runs.hashes.back(), exact) | number | static_cast<std::uint32_t>(k + 1);
        runs.entries.push_back(static_cast<std::uint64_t>(m_nameOrder.RealIndex(static_cast<std::int64_t>(k))) << 32 |
                               bits);
    }
}

void KxPointArray::PlaceNameRuns(NameRuns& runs)
{
    // Two numbers within the tolerance that are not equal make the comparison intransitive.
    std::vector<double>& numbers = runs.numbers;
    // Numbered points are mostly loaded in their order.
    if (!std::is_sorted(numbers.begin(), numbers.end()))
        std::sort(numbers.begin(), numbers.end());
    for (std::size_t k = 1; k < numbers.size() && m_nameTableAnswers; ++k)
        m_nameTableAnswers = numbers[k - 1] == numbers[k] || numbers[k - 1] < numbers[k] - 0.0000001;
    if (!m_nameTableAnswers)
        return;
    // Twice as many home slots as runs, so that most runs sit at their home. A run whose home is taken goes to
    // the next free slot behind it without wrapping round: the table ends with a free window behind the last run.
    const std::vector<std::uint64_t>& hashes = runs.hashes;
    m_nameTableHomes = 2 * hashes.size() + 16;
    m_nameTable.reserve(m_nameTableHomes + kNameWindow);
    m_nameTable.assign(m_nameTableHomes + kNameWindow, 0);
    // The homes of the runs a few ahead are loaded early: in a large table almost every one is a cache miss.
    constexpr std::size_t kHomeAhead = 16;
    for (std::size_t r = 0; r < hashes.size(); ++r) {
        if (r + kHomeAhead < hashes.size())
            __builtin_prefetch(m_nameTable.data() + FirstNameSlot(hashes[r + kHomeAhead]));
        std::size_t slot = FirstNameSlot(hashes[r]);
        while (m_nameTable[slot] != 0)
            ++slot;
        m_nameTable[slot] = runs.entries[r];
        if (slot + kNameWindow >= m_nameTable.size())
            m_nameTable.resize(slot + kNameWindow + 1, 0);
    }
}

bool KxPointArray::IsExactMatch(std::int64_t sortPosition, const NameKey& sought) const
{
    // Both readings tell their names: the same reading is the same name. Other names differ where equal names
    // are the same text: under a case-sensitive rule, and for a plain number under every rule.
    const double stored = m_nameOrder.Reading(sortPosition);
    if (std::bit_cast<std::uint64_t>(stored) == std::bit_cast<std::uint64_t>(sought.value))
        return true;
    if (m_nameOrderRule.caseSensitive || sought.plain || !std::isnan(stored))
        return false;
    return SameNameAt(sortPosition, sought);
}

bool KxPointArray::NeedsReading(const NameKey& sought) const
{
    return IsExactNameReading(sought.value, sought.plain) || (m_nameOrderRule.numericFirst && !std::isnan(sought.value));
}

bool KxPointArray::IsSameRun(std::int64_t sortPosition, std::int64_t realIndex, const NameKey& sought,
                             bool number) const
{
    // CompareNameNumbers of a sought name without a number: 0 without numbers first or where the run's reading is
    // no number either, which the flag tells; else the readings differ.
    const NameRule& rule = m_nameOrderRule;
    if (rule.numericFirst && !std::isnan(sought.value))
        return SameNameAt(sortPosition, sought);
    if (rule.numericFirst && number)
        return false;
    const char16_t* name = At(realIndex).name;
    return StrCompare(name, kNameLength, sought.name, kNameLength, rule.caseSensitive, 0, rule.skipLeadingBlanks) == 0;
}

std::int64_t KxPointArray::FindLastOfName(const NameKey& sought)
{
    return FindLastOfName(sought, NameHash(sought), nullptr);
}

std::int64_t KxPointArray::FindIndexOfLookup(const LookupAhead& lookup)
{
    std::int64_t realIndex = -1;
    FindLastOfName(lookup.sought, lookup.hashed ? lookup.hash : NameHash(lookup.sought), &realIndex);
    return realIndex;
}

std::int64_t KxPointArray::FindLastOfName(const NameKey& sought, std::uint64_t hash, std::int64_t* realIndex)
{
    // The table pays after some lookups without a change between them; until then the binary search.
    constexpr int kLookupsBeforeTable = 32;
    EnsureNameOrder();
    EnsureNameKeys();
    if (!m_nameTableValid && ++m_lookupsSinceChange >= kLookupsBeforeTable)
        BuildNameTable();
    if (!m_nameTableValid || !m_nameTableAnswers) {
        const std::int64_t last = FindSortPosition(sought, nullptr);
        if (realIndex)
            *realIndex = last < 0 ? -1 : m_nameOrder.RealIndex(last);
        return last;
    }
    const bool exact = IsExactNameReading(sought.value, sought.plain);
    const std::uint32_t tag = NameSlotTag(hash, exact);
    const std::uint32_t positionMask = (1u << m_nameTableBits) - 1;
    const std::uint32_t tagMask = NameTagMask();
    const std::uint64_t* table = m_nameTable.data();
    // A window of slots at a time, without a branch per slot: the taken slots before the first free one that
    // carry the tag are candidates; a free slot in the window ends the search.
    for (std::size_t slot = FirstNameSlot(hash);; slot += kNameWindow) {
        unsigned taken = 0, candidates = 0;
        for (std::size_t j = 0; j < kNameWindow; ++j) {
            const auto entry = static_cast<std::uint32_t>(table[slot + j]);
            taken |= static_cast<unsigned>(entry != 0) << j;
            candidates |= static_cast<unsigned>((entry & tagMask) == tag) << j;
        }
        const unsigned firstFree = ~taken & (taken + 1);
        for (candidates &= firstFree - 1; candidates != 0; candidates &= candidates - 1) {
            const std::uint64_t slotBits = table[slot + static_cast<std::size_t>(std::countr_zero(candidates))];
            const auto entry = static_cast<std::uint32_t>(slotBits);
            const std::int64_t last = static_cast<std::int64_t>(entry & positionMask) - 1;
            const auto index = static_cast<std::int64_t>(slotBits >> 32);
            if (!(exact ? IsExactMatch(last, sought) : IsSameRun(last, index, sought, (entry & NameNumberFlag()) != 0)))
                continue;
            if (realIndex)
                *realIndex = index;
            return last;
        }
        if (firstFree <= (1u << (kNameWindow - 1)))
            return -1;
    }
}

void KxPointArray::PrefetchLookup(LookupAhead& lookup, int stage) const
{
    if (!m_nameTableValid || !m_nameTableAnswers)
        return;
    if (stage == 0) {
        if (!lookup.hashed) {
            lookup.hash = NameHash(lookup.sought);
            lookup.hashed = true;
        }
        // The lookup reads a whole window of slots, which crosses into the next cache line for three homes in eight.
        const std::uint64_t* home = m_nameTable.data() + FirstNameSlot(lookup.hash);
        __builtin_prefetch(home);
        __builtin_prefetch(home + kNameWindow - 1);
        return;
    }
    if (stage == 1) {
        const std::uint64_t hash = lookup.hash;
        const std::uint32_t tag = NameSlotTag(hash, IsExactNameReading(lookup.sought.value, lookup.sought.plain));
        const std::uint32_t positionMask = (1u << m_nameTableBits) - 1;
        const std::uint32_t tagMask = NameTagMask();
        for (std::size_t slot = FirstNameSlot(hash); m_nameTable[slot] != 0; ++slot) {
            const auto entry = static_cast<std::uint32_t>(m_nameTable[slot]);
            if ((entry & tagMask) != tag)
                continue;
            lookup.last = static_cast<std::int64_t>(entry & positionMask) - 1;
            lookup.index = static_cast<std::int64_t>(m_nameTable[slot] >> 32);
            if (NeedsReading(lookup.sought))
                __builtin_prefetch(m_nameOrder.ReadingAddress(lookup.last));
            if (lookup.index >= m_count || !m_placeTableValid)
                return;
            if (m_uniformBlock)
                PrefetchName(UniformPlace(lookup.index));
            else
                __builtin_prefetch(&m_placeTable[static_cast<std::size_t>(lookup.index)]);
            return;
        }
        return;
    }
    if (stage == 2 && lookup.index >= 0 && lookup.index < m_count && m_placeTableValid && !m_uniformBlock)
        PrefetchName(m_placeTable[static_cast<std::size_t>(lookup.index)]);
}

// ---- Renaming ---------------------------------------------------------------------------------------

int KxPointArray::ShiftName(char16_t name[16], double shift)
{
    if (shift == 0.0)
        return 0;
    int runStart = kNameLength;
    while (runStart > 0 && name[runStart - 1] >= u'0' && name[runStart - 1] <= u'9')
        --runStart;
    const QString prefix = QString::fromUtf16(name, runStart);
    const QString run = QString::fromUtf16(name + runStart, kNameLength - runStart);
    const double value = run.isEmpty() ? 0.0 : GetDouble(run);
    QString mask(8, u'#');
    int firstSignificant = 0;
    while (firstSignificant < run.size() && run[firstSignificant] <= u'0')
        ++firstSignificant;
    mask += QString(firstSignificant, u'*');
    mask += firstSignificant < run.size() ? QString(run.size() - firstSignificant, u'#') : QStringLiteral("#");
    SetDouble(value + shift, mask, 0, mask.size());
    // The prefix stays as it stands, a blank before the number included; the number loses its
    // unused places.
    const QString text = prefix + mask.trimmed();
    StrEntry(name, kNameLength, text, 0, 0, 1, 0);
    return 1;
}

void KxPointArray::WriteRenameFields(const QString& oldName, std::int64_t index)
{
    KxReports* reports = Reports();
    const Point& p = At(index);
    QString newName = QString::fromUtf16(p.name, kNameLength);
    QString previous = oldName;
    if (Setting(KxCoreServices::kMax8, 0)) {
        newName.replace(0, 8, QString(8, u' '));
        previous.replace(0, 8, QString(8, u' '));
    }
    reports->SetListValue(QStringLiteral("$OLD"), previous);
    reports->SetListValue(QStringLiteral("$NEW"), newName);
    reports->SetListValue(QStringLiteral("EAST"), FormatX(p.x, p.validity, 0, u'.', 0));
    reports->SetListValue(QStringLiteral("NORTH"), FormatY(p.y, p.validity, 0, u'.', 0));
    const KxObjectType* type = p.info.pObjType;
    reports->SetListValue(QStringLiteral("$TEXT"), type && !type->IsDefault() ? type->GetDescription() : QString());
}

int KxPointArray::ShiftNames(double shift, const std::int64_t* indices, std::int64_t count, int report)
{
    if (shift == 0.0)
        return 0;
    if (m_count == 0)
        return 1;
    KxReports* reports = report ? Reports() : nullptr;
    const bool listed = reports && reports->LoadTemplate(QStringLiteral("PtArray.ShiftNames"), 1);
    if (listed)
        reports->SetListValue(QStringLiteral("SHIFT"), shift);
    EnsureNameOrder();
    std::vector<std::int64_t> targets =
        count > 0 ? std::vector<std::int64_t>(indices, indices + count) : m_nameOrder.Indices();
    for (std::int64_t index : targets) {
        Point& p = At(index);
        const QString oldName = QString::fromUtf16(p.name, kNameLength);
        ShiftName(p.name, shift);
        if (listed)
            WriteRenameFields(oldName, index);
    }
    if (listed)
        reports->OutputList(1);
    m_multipleNames = -1;
    return static_cast<int>(SortNames());
}

int KxPointArray::SetNames(const char16_t* names, const std::int64_t* indices, std::int64_t count)
{
    if (m_count == 0)
        return 1;
    const std::int64_t n = count > 0 ? count : m_count;
    for (std::int64_t i = 0; i < n; ++i) {
        const std::int64_t index = count > 0 ? indices[i] : i;
        if (!Contains(index))
            continue;
        char16_t given[kNameLength + 1] = {};
        std::copy(names + i * kNameLength, names + (i + 1) * kNameLength, given);
        NormaliseName(given, At(index).name);
    }
    m_multipleNames = -1;
    return static_cast<int>(SortNames());
}

// ---- Square names -------------------------------------------------------------------------------------

void KxPointArray::GetSquareName(std::int64_t index, char16_t square[10]) const
{
    if (!Contains(index) || m_squareMode > 1)
        return;
    const Point& p = At(index);
    QString work = QStringLiteral("#******#.### #******#.###");
    SetDouble(p.x, work, 0, 12);
    SetDouble(p.y, work, 13, 12);
    const QString east = work.mid(0, 12);
    const QString north = work.mid(13, 12);
    const QString name = m_squareMode == 0 ? east.mid(1, 4) + u'.' + north.mid(1, 4) + u' '
                                           : east.mid(0, 5) + u'.' + north.mid(1, 4);
    std::copy(KxBuffer(name), KxBuffer(name) + 10, square);
}

void KxPointArray::GetSquareRect(const char16_t* square, KxRect* rect)
{
    const double e = GetDouble(square, 0, 4);
    const double n = GetDouble(square, 5, 4);
    rect->SetRect(e * 1000.0, n * 1000.0, e * 1000.0 + 1000.0, n * 1000.0 + 1000.0);
}

int KxPointArray::GetNameFromSquare(const char16_t* square, std::int64_t number, char16_t name[16], int mode)
{
    std::fill(name, name + kNameLength, u' ');
    QString digits = QStringLiteral("*******#");
    SetInt(number, digits, 0, 8);
    std::copy(KxBuffer(digits), KxBuffer(digits) + 8, name + 8);
    name[0] = u' ';
    if (mode == 0) {
        std::copy(square, square + 9, name + 1);
        name[10] = u'-';
    } else {
        std::copy(square, square + 5, name + 1);
        std::copy(square + 6, square + 10, name + 6);
    }
    return 1;
}

int KxPointArray::SquareNames(const char16_t* squares, const std::int64_t* first, const std::int64_t* last,
                              std::int64_t squareCount, const std::int64_t* indices, std::int64_t count, int report)
{
    const int mode = static_cast<int>(m_squareMode);
    // Indices outside the store are left out, so they can neither be counted nor renamed.
    std::vector<std::int64_t> targets;
    std::vector<Square> pointSquares;
    for (std::int64_t i = 0; i < count; ++i) {
        if (!Contains(indices[i]))
            continue;
        Square square;
        square.fill(u' ');
        GetSquareName(indices[i], square.data());
        targets.push_back(indices[i]);
        pointSquares.push_back(square);
    }
    const auto inSquare = [&](std::size_t t, std::int64_t k) {
        return CompareName(pointSquares[t].data(), squares + k * 10, 10) == 0;
    };
    KxReports* reports = report ? Reports() : nullptr;
    if (reports && reports->LoadTemplate(QStringLiteral("PtArray.SquareNames1"), 1)) {
        for (std::int64_t k = 0; k < squareCount; ++k) {
            std::int64_t n = 0;
            for (std::size_t t = 0; t < targets.size(); ++t)
                n += inSquare(t, k) ? 1 : 0;
            ReportSquarePlan(*reports, squares + k * 10, first[k], last[k], n, mode);
        }
        reports->OutputList(1);
    }
    for (std::int64_t k = 0; k < squareCount; ++k) {
        const bool listed = reports && reports->LoadTemplate(QStringLiteral("PtArray.SquareNames2"), 0);
        if (listed)
            reports->SetListValue(QStringLiteral("$SQUARE"), SquareText(squares + k * 10, mode));
        std::int64_t number = first[k];
        for (std::size_t t = 0; t < targets.size(); ++t) {
            if (!inSquare(t, k))
                continue;
            const QString oldName = QString::fromUtf16(At(targets[t]).name, kNameLength);
            GetNameFromSquare(pointSquares[t].data(), number++, At(targets[t]).name, mode);
            if (listed)
                WriteRenameFields(oldName, targets[t]);
        }
        if (listed)
            reports->OutputList(1);
    }
    m_multipleNames = -1;
    return static_cast<int>(SortNames());
}
