// The point store: structure, reading, name comparison and lookups.

#include "points/KxPointArray.h"

#include "app/KxCoreServices.h"
#include "platform/KxTrace.h"
#include "utilities/KxLargeMemory.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <cstring>
#include <cmath>

namespace
{
// Stands in for both the position and the height tolerance, in the stores as well as in the static
// comparisons, when no core services are there to ask.
constexpr double kOutsideTolerance = 0.001;
} // namespace

// A block size of 0 or less becomes 1, so a block can always take a point. The pool is sized from
// m_blockSize, which works because m_blockSize is declared before m_blockPool: 1000 points of 104
// bytes make blocks of 104000 bytes. The second argument is not used.
KxPointArray::KxPointArray(std::int64_t blockSize, std::int64_t)
    : m_blockSize(std::max<std::int64_t>(1, blockSize)),
      m_blockPool(static_cast<std::size_t>(m_blockSize) * sizeof(Point)), m_pCoreServices(RunningCoreServices())
{
}

KxPointArray::~KxPointArray()
{
    Empty();
}

void KxPointArray::Empty()
{
    // Destroying the blocks returns their memory to m_blockPool, so the pool has to be alive here
    // and in the destructor; its declaration before m_blocks ensures that.
    m_blocks.clear();
    // The points refer to these rows by number (Point::slotRow), so the rows can go only together
    // with all points.
    m_slotRows.clear();
    m_nameOrder.Clear();
    // The hash table still holds positions and real indices of the order just cleared; unless it
    // is marked stale, a lookup could be answered from them.
    NameKeysChanged();
    m_keyOrder.clear();
    m_placeTable.clear();
    m_count = 0;
    m_dtmSubset.ResetCount();
    m_netSubset.ResetCount();
    m_iterPos = -1;
    InvalidateCaches();
}

// Resets the derived values to their "not computed" marks, -1 for the counts and the key criterion
// and 0 for the box, so that the next reader computes them again. The name order is not touched:
// whoever adds, removes or renumbers points has to keep it in step separately.
void KxPointArray::InvalidateCaches()
{
    PlacesMoved();
    m_keyCriterion = -1;
    m_multipleNames = -1;
    m_heightCount = -1;
    m_boxValid = 0;
    m_maxUsedAttributes = -1;
    InvalidateSubsetTables();
}

// ---- Application, settings, tolerances -------------------------------------------------------------

KxCoreServices* KxPointArray::RunningCoreServices()
{
    return KxCoreServices::IsInstalled() ? &KxCoreServices::Get() : nullptr;
}

// The stored pointer is only compared until it proves to be the installed one, so a pointer to
// services that have gone is not followed. A store made while none were installed holds null and
// stays without services, even if some are installed later.
KxCoreServices* KxPointArray::CoreServices() const
{
    // The store keeps the application it was made in; one that has gone since counts as none.
    return m_pCoreServices && m_pCoreServices == RunningCoreServices() ? m_pCoreServices : nullptr;
}

KxReports* KxPointArray::Reports() const
{
    KxCoreServices* services = CoreServices();
    return services ? services->GetReports(1) : nullptr;
}

// The caller picks the value that counts without services, so the same setting can have different
// fallbacks at different places; GetToolTip, for instance, passes 1 to show the name and 2 for the
// type's description.
int KxPointArray::Setting(unsigned index, int outside) const
{
    KxCoreServices* services = CoreServices();
    return services ? services->GetSetting(index) : outside;
}

double KxPointArray::PositionTolerance(int tenth) const
{
    KxCoreServices* services = CoreServices();
    return services ? services->GetTolerance(0, tenth) : kOutsideTolerance;
}

double KxPointArray::HeightTolerance(int tenth) const
{
    KxCoreServices* services = CoreServices();
    return services ? services->GetTolerance(1, tenth) : kOutsideTolerance;
}

// Names are right-justified in 16 places, so blanking the first 8 keeps the last 8 characters:
// "AB12345678" reads as "12345678". It changes the buffer it is given, so it belongs on a copy of
// the name and not on the stored record.
void KxPointArray::ApplyMax8(char16_t* name) const
{
    if (Setting(KxCoreServices::kMax8, 0))
        std::fill(name, name + 8, u' ');
}

// ---- Blocks and places --------------------------------------------------------------------------------

void KxPointArray::BuildPlaceTable() const
{
    if (m_placeTableValid)
        return;
    m_placeTable.clear();
    // The room is reserved and advised before the first entry is written. With more capacity than
    // there are points, the loop below does not reallocate, so the table stays in the memory that
    // was advised.
    m_placeTable.reserve(static_cast<std::size_t>(m_count) + 1000);
    KxLargeMemory::Advise(m_placeTable.data(), m_placeTable.capacity() * sizeof(Place));
    for (std::size_t b = 0; b < m_blocks.size(); ++b)
        for (std::size_t s = 0; s < m_blocks[b]->points.size(); ++s)
            m_placeTable.push_back({static_cast<std::int32_t>(b), static_cast<std::int32_t>(s)});
    m_placeTableValid = true;
    // Must run before the table is used: PlaceOf reads m_uniformBlock right after this method, and
    // the value counts only while the table is valid.
    CheckUniformBlocks();
}

void KxPointArray::CheckUniformBlocks() const
{
    // Starting from 0 makes each early return below mean "not uniform", and PlaceOf then reads the
    // table instead.
    m_uniformBlock = 0;
    if (m_blocks.empty() || m_count >= (std::int64_t{1} << 31))
        return;
    const std::size_t size = m_blocks.front()->points.size();
    // A size of 1 is left out because its reciprocal would wrap around to 0 and send every index
    // to block 0. The last block may hold fewer points than the others but not more, since the
    // division would place its surplus points in a block that does not exist.
    if (size < 2 || size >= (std::size_t{1} << 31) || m_blocks.back()->points.size() > size)
        return;
    for (std::size_t b = 0; b + 1 < m_blocks.size(); ++b)
        if (m_blocks[b]->points.size() != size)
            return;
    m_uniformBlock = static_cast<std::uint32_t>(size);
    // This is 2^64 / size rounded up. The rounding adds less than 1, so for an index below 2^31
    // the product shifted by 64 bits is too large by less than 2^-33. That is smaller than 1 /
    // size and cannot lift the quotient to the next block.
    m_uniformReciprocal = ~std::uint64_t{0} / size + 1;
}

// Divides by multiplying with the reciprocal: with blocks of 1000, index 2345 gives block 2 and
// slot 2345 - 2 * 1000 = 345. The product needs 128 bits, since even this small index would
// overflow 64. It holds only while m_uniformBlock is not 0.
KxPointArray::Place KxPointArray::UniformPlace(std::int64_t index) const
{
    const auto value = static_cast<std::uint64_t>(index);
    const auto block = static_cast<std::uint64_t>((static_cast<unsigned __int128>(m_uniformReciprocal) * value) >> 64);
    return {static_cast<std::int32_t>(block), static_cast<std::int32_t>(value - block * m_uniformBlock)};
}

void KxPointArray::PrefetchName(const Place& place) const
{
    // A name takes 32 bytes and a record 104, so a name can straddle two cache lines; asking for
    // its first and its last character covers both.
    const Point* point = m_blocks[static_cast<std::size_t>(place.block)]->points.data() + place.slot;
    __builtin_prefetch(point->name);
    __builtin_prefetch(point->name + kNameLength - 1);
}

void KxPointArray::BuildBlockStarts() const
{
    // Appending to the last block moves no block's first point; a new block needs its own entry.
    if (m_blockStartsValid && m_blockStarts.size() == m_blocks.size())
        return;
    m_blockStarts.clear();
    m_blockStarts.reserve(m_blocks.size());
    // Blocks of 1000, 0 and 500 points get the starts 0, 1000 and 1000: an empty block repeats the
    // start of the block behind it, which BlockHolding relies on.
    std::int64_t start = 0;
    for (const auto& block : m_blocks) {
        m_blockStarts.push_back(start);
        start += static_cast<std::int64_t>(block->points.size());
    }
    m_blockStartsValid = true;
}

// Besides marking both tables stale it restarts the lookup count, so after each change the store
// again searches the blocks for a while before it pays for a new place table.
void KxPointArray::PlacesMoved() const
{
    m_placeTableValid = false;
    m_blockStartsValid = false;
    m_lookupsByBlocks = 0;
}

void KxPointArray::BlockResized(std::size_t block, std::int64_t step) const
{
    // Has to be read before PlacesMoved, which clears the flag.
    const bool startsKept = m_blockStartsValid && m_blockStarts.size() == m_blocks.size();
    PlacesMoved();
    if (!startsKept)
        return;
    // Only blocks behind the changed one start elsewhere: with starts 0, 1000, 2000 a point
    // entering block 1 gives 0, 1000, 2001. This keeps a series of single edits from rebuilding
    // the starts each time.
    for (std::size_t b = block + 1; b < m_blockStarts.size(); ++b)
        m_blockStarts[b] += step;
    m_blockStartsValid = true;
}

void KxPointArray::TakePointOver(Point& to, Point& from)
{
    // A new member that changes the record's size stops the build here, as a reminder to add it
    // below; otherwise shifting points within a block would silently lose it.
    static_assert(sizeof(Point) == 104, "every member of the record is taken over here");
    std::memcpy(to.name, from.name, sizeof to.name);
    to.info.pObjType = from.info.pObjType;
    // Swapped rather than copied, so `from` is left with the old attributes of `to`. The slot row
    // is taken over by number only; the row itself stays where it is in m_slotRows.
    to.info.attributes.swap(from.info.attributes);
    to.x = from.x;
    to.y = from.y;
    to.z = from.z;
    to.validity = from.validity;
    to.slotRow = from.slotRow;
    to.slot0 = from.slot0;
}

// Erasing slot 1 of A B C D gives A C D. The swaps in TakePointOver carry the erased point's
// attributes up to the last record, where pop_back destroys them. The slot must lie below the
// size.
void KxPointArray::ErasePointAt(PointVector& points, std::size_t slot)
{
    for (std::size_t s = slot; s + 1 < points.size(); ++s)
        TakePointOver(points[s], points[s + 1]);
    points.pop_back();
}

// Opens a new last record and shifts from the end downwards, so no point is overwritten before it
// has moved: A B C with X at slot 1 becomes A X B C. A slot equal to the old size appends. The
// point passed in must not be an element of this vector, because emplace_back may move the storage
// and the shifting overwrites records.
void KxPointArray::InsertPointAt(PointVector& points, std::size_t slot, Point&& point)
{
    points.emplace_back();
    for (std::size_t s = points.size() - 1; s > slot; --s)
        TakePointOver(points[s], points[s - 1]);
    TakePointOver(points[slot], point);
}

std::size_t KxPointArray::BlockHolding(std::int64_t index) const
{
    // An edit looks its point up several times: the block found last answers when it holds the index, which
    // its own start and the next one's tell, however the blocks changed since.
    const std::int64_t* starts = m_blockStarts.data();
    const std::size_t blocks = m_blockStarts.size();
    const std::size_t last = m_lastBlockFound;
    if (last < blocks && starts[last] <= index && (last + 1 == blocks || starts[last + 1] > index))
        return last;
    // Halving steps that choose by a conditional move: a search over a thousand blocks whose every step the
    // processor would otherwise guess, and miss half the time.
    std::size_t base = 0;
    // With starts 0, 1000, 2000, 3000, 4000 and index 2500 the first step compares 2000 and moves
    // base to 2; the next two compare 3000 and leave it there. On equal starts `<=` moves on to
    // the later block, so an empty block is passed over.
    for (std::size_t count = blocks; count > 1;) {
        const std::size_t half = count / 2;
        base = starts[base + half] <= index ? base + half : base;
        count -= half;
    }
    m_lastBlockFound = base;
    return base;
}

KxPointArray::Place KxPointArray::PlaceOf(std::int64_t index) const
{
    // A single edit costs the place table a pass over all points; until enough lookups repay that pass they
    // search the blocks' first real indices. An empty block shares its start with the next one, so the last
    // block starting at or before the index holds it.
    if (!m_placeTableValid && ++m_lookupsByBlocks * kLookupsPerPlace < m_count) {
        BuildBlockStarts();
        const std::size_t block = BlockHolding(index);
        return {static_cast<std::int32_t>(block), static_cast<std::int32_t>(index - m_blockStarts[block])};
    }
    BuildPlaceTable();
    // The table was just brought up to date, so m_uniformBlock describes the present blocks;
    // computing the place avoids a read at a random spot of a large table.
    if (m_uniformBlock)
        return UniformPlace(index);
    return m_placeTable[static_cast<std::size_t>(index)];
}

// The index is not checked here, so callers test Contains first. The reference holds only until
// points are inserted, erased or moved between blocks.
KxPointArray::Point& KxPointArray::At(std::int64_t index)
{
    const Place place = PlaceOf(index);
    return m_blocks[place.block]->points[place.slot];
}

const KxPointArray::Point& KxPointArray::At(std::int64_t index) const
{
    const Place place = PlaceOf(index);
    return m_blocks[place.block]->points[place.slot];
}

std::int64_t KxPointArray::GetCount(std::int64_t counts[3]) const
{
    if (!counts)
        return m_count;
    counts[0] = counts[1] = counts[2] = 0;
    for (const auto& block : m_blocks)
        for (const Point& p : block->points) {
            // A full position needs both bits. A provisional one with a height (0x5) therefore
            // counts as height only, and one without a height (0x1) in no class, so the three
            // counts may add up to less than m_count.
            const bool position = (p.validity & kPosition) == kPosition;
            const bool height = (p.validity & kHeight) != 0;
            if (position && height)
                ++counts[2];
            else if (position)
                ++counts[0];
            else if (height)
                ++counts[1];
        }
    return m_count;
}

// ---- Names ------------------------------------------------------------------------------------------

void KxPointArray::NormaliseName(const char16_t* name, char16_t out[16])
{
    // The output is blanked first, so `name` must not overlap it. Reading stops at a zero
    // character or after 16, so a name of 16 characters needs no terminator. "P 7*" ends up as "P
    // 7" behind 13 blanks.
    std::fill(out, out + kNameLength, u' ');
    for (int i = 0; name && i < kNameLength && name[i] != u'\0'; ++i)
        out[i] = name[i];
    AdaptName(out, 0);
}

// The result is a view into the caller's text and lives no longer than that. Blanks inside the
// name stay; a text of nothing but blanks gives an empty view.
QStringView KxPointArray::TrimName(QStringView name)
{
    qsizetype from = 0;
    qsizetype to = name.size();
    while (from < to && IsNameBlank(name.at(from).unicode()))
        ++from;
    while (to > from && IsNameBlank(name.at(to - 1).unicode()))
        --to;
    return name.mid(from, to - from);
}

// `end` becomes the place behind the last character that is not blank, so only trailing blanks are
// squeezed out, while leading and inner ones move along with the name.
void KxPointArray::AdaptName(char16_t* name, int keepEmpty)
{
    int end = 0;
    for (int i = 0; i < kNameLength; ++i) {
        if (IsNameBlank(name[i]))
            name[i] = u' ';
        else
            end = i + 1;
    }
    // Most names end in the last place already and stay where they are.
    if (end < kNameLength) {
        // Source and target overlap, with the target further right, so the copy has to run from
        // the back. A name ending after 10 characters moves from places 0 to 9 to places 6 to 15.
        std::copy_backward(name, name + end, name + kNameLength);
        std::fill(name, name + kNameLength - end, u' ');
    }
    // A name of blanks only has been filled with 16 blanks by now; "NN" gives it a stored form
    // that can be looked up like other names.
    if (end == 0 && !keepEmpty) {
        name[kNameLength - 2] = u'N';
        name[kNameLength - 1] = u'N';
    }
}

// Without services the defaults of NameRule apply: case ignored, numbers first, leading blanks
// counted. Two settings are stored inverted, kNoCase as caseSensitive and kCompAlpha as
// numericFirst, while kCompLeft is taken as it is.
KxPointArray::NameRule KxPointArray::CurrentNameRule()
{
    NameRule rule;
    KxCoreServices* services = RunningCoreServices();
    if (!services)
        return rule;
    rule.caseSensitive = services->GetSetting(KxCoreServices::kNoCase) ? 0 : 1;
    rule.numericFirst = services->GetSetting(KxCoreServices::kCompAlpha) ? 0 : 1;
    rule.skipLeadingBlanks = services->GetSetting(KxCoreServices::kCompLeft) ? 1 : 0;
    return rule;
}

int KxPointArray::CompareName(const char16_t* a, const char16_t* b, int n, const NameRule& rule)
{
    return StrCompare(a, n, b, n, rule.caseSensitive, rule.numericFirst, rule.skipLeadingBlanks);
}

int KxPointArray::CompareName(const char16_t* a, const char16_t* b, int n)
{
    return CompareName(a, b, n, CurrentNameRule());
}

int KxPointArray::CompareName(const QString& a, const QString& b)
{
    char16_t fieldA[kNameLength], fieldB[kNameLength];
    StrEntry(fieldA, kNameLength, a, 0, 0, 1, 0);
    StrEntry(fieldB, kNameLength, b, 0, 0, 1, 0);
    return CompareName(fieldA, fieldB, kNameLength);
}

// Fetches the tolerances on each call; a loop over many points should fetch them once and call
// IsEqualPosWithin, as GetIndex by position does.
int KxPointArray::IsEqualPos(double x1, double y1, double z1, std::uint32_t validity1, double x2, double y2, double z2,
                             std::uint32_t validity2)
{
    KxCoreServices* services = RunningCoreServices();
    const double positionTolerance = services ? services->GetTolerance(0, 0) : kOutsideTolerance;
    const double heightTolerance = services ? services->GetTolerance(1, 0) : kOutsideTolerance;
    return IsEqualPosWithin(x1, y1, z1, validity1, x2, y2, z2, validity2, positionTolerance, heightTolerance);
}

int KxPointArray::IsEqualPosWithin(double x1, double y1, double z1, std::uint32_t validity1, double x2, double y2,
                                   double z2, std::uint32_t validity2, double positionTolerance, double heightTolerance)
{
    // Positions are compared only when both are full, and heights only when both exist, so a point
    // with a position alone and one with a height alone do not contradict each other. Each axis is
    // tested on its own: with 0.001, offsets of 0.0009 in x and in y still agree. The negated `<`
    // makes a difference equal to the tolerance, or one that is not a number, count as a
    // contradiction.
    if ((validity1 & kPosition) == kPosition && (validity2 & kPosition) == kPosition) {
        if (!(std::fabs(x1 - x2) < positionTolerance) || !(std::fabs(y1 - y2) < positionTolerance))
            return 0;
    }
    if ((validity1 & kHeight) && (validity2 & kHeight) && !(std::fabs(z1 - z2) < heightTolerance))
        return 0;
    return 1;
}

int KxPointArray::IsEqual(const tagPTITEM* a, const tagPTITEM* b, int withSlots, int ignoreProvisional)
{
    KxCoreServices* services = RunningCoreServices();
    const double positionTolerance = services ? services->GetTolerance(0, 0) : kOutsideTolerance;
    const double heightTolerance = services ? services->GetTolerance(1, 0) : kOutsideTolerance;
    if (CompareName(a->name, b->name, kNameLength) != 0 || KxObjectTypes::CompareObjInfo(a->info, b->info) != 0)
        return 0;
    // With ignoreProvisional a lone 0x1 is dropped before the comparison, so 0x5 equals 0x4; a
    // full position (0x3) keeps both bits.
    auto word = [ignoreProvisional](std::uint32_t v) {
        return ignoreProvisional && (v & kPosition) == 0x1 ? v & ~0x1u : v;
    };
    if (word(a->validity) != word(b->validity))
        return 0;
    // Unlike IsEqualPosWithin, one position bit is enough here, so provisional coordinates are
    // compared too, and a difference of exactly the tolerance still counts as equal.
    if ((a->validity & kPosition) && (b->validity & kPosition) &&
        (std::fabs(a->x - b->x) > positionTolerance || std::fabs(a->y - b->y) > positionTolerance))
        return 0;
    if ((a->validity & kHeight) && (b->validity & kHeight) && std::fabs(a->z - b->z) > heightTolerance)
        return 0;
    return !withSlots || std::equal(a->userSlots, a->userSlots + 6, b->userSlots) ? 1 : 0;
}

int KxPointArray::FindName(const QString& text, const QString& pattern, int wildcards, int start)
{
    const int caseSensitive = CurrentNameRule().caseSensitive;
    return StrFind(text, pattern, caseSensitive, wildcards, start) >= 0 ? 1 : 0;
}

int KxPointArray::MatchName(const QString& pattern, const QString& text)
{
    return StrMatch(pattern, text, CurrentNameRule().caseSensitive);
}

std::int64_t KxPointArray::SeekName(char16_t* table, std::int64_t max, std::int64_t* count, const char16_t* name,
                                    std::uint32_t mode, int width)
{
    return SeekString(table, max, count, name, width, mode, CurrentNameRule().caseSensitive);
}

// "12.5" gives 2, "(12.5)" gives 1, and "()" gives 0 because brackets count only together with a
// digit.
int KxPointArray::GetValiFlag(const QString& text)
{
    bool digit = false, bracket = false;
    for (const QChar c : text) {
        digit = digit || c.isDigit();
        bracket = bracket || c == u'(' || c == u')';
    }
    if (!digit)
        return 0;
    return bracket ? 1 : 2;
}

void KxPointArray::CopyPoint(tagPTITEM* destination, const tagPTITEM* source)
{
    std::copy(source->name, source->name + kNameLength, destination->name);
    destination->name[kNameLength] = 0;
    destination->info = source->info;
    destination->x = source->x;
    destination->y = source->y;
    destination->z = source->z;
    destination->validity = source->validity;
    std::copy(source->userSlots, source->userSlots + 6, destination->userSlots);
}

// The copy is allocated with new and belongs to the caller, who has to delete it.
tagPTITEM* KxPointArray::CopyPoint(const tagPTITEM* source)
{
    auto* copy = new tagPTITEM;
    CopyPoint(copy, source);
    return copy;
}

// ---- Reading ----------------------------------------------------------------------------------------

int KxPointArray::GetName(std::int64_t index, char16_t* name) const
{
    if (!Contains(index))
        return 0;
    // Copies all 16 characters, leading blanks included, and blanks the first half under MAX8 only
    // in the caller's copy. The buffer needs 17 places and is left untouched for an index outside
    // the store.
    std::copy(At(index).name, At(index).name + kNameLength, name);
    name[kNameLength] = 0;
    ApplyMax8(name);
    return 1;
}

QString KxPointArray::GetName(std::int64_t index) const
{
    char16_t name[kNameLength + 1];
    if (!GetName(index, name))
        return QString();
    return QString::fromUtf16(name, kNameLength);
}

int KxPointArray::GetInfo(std::int64_t index, tag_OBJINFO* info) const
{
    if (!Contains(index))
        return 0;
    *info = At(index).info;
    return 1;
}

QString KxPointArray::GetInfo(std::int64_t index, int kind) const
{
    if (!Contains(index))
        return QString();
    const Point& p = At(index);
    switch (kind) {
    case 1:
        return QStringLiteral("Punkt \t%1").arg(GetName(index).trimmed());
    case 2:
        return QStringLiteral("Rechtswert \t%1").arg(FormatX(p.x, p.validity, 0, u'.', 0));
    case 3:
        return QStringLiteral("Hochwert \t%1").arg(FormatY(p.y, p.validity, 0, u'.', 0));
    case 4:
        return QString::fromUtf8("Höhe \t%1").arg(FormatZ(p.z, p.validity, 0, u'.', 0));
    case 5:
        return QStringLiteral("Layer \t%1").arg(p.info.pObjType ? p.info.pObjType->GetLayerName() : QString());
    default:
        return QString();
    }
}

// `name` and `validity` must be given, while x, y, z and info may be null. Outside the store only
// the validity is written, as 0. A point without the height bit reports z as 0.0, whatever its
// record holds.
int KxPointArray::GetPoint(std::int64_t index, char16_t* name, std::uint32_t* validity, double* x, double* y,
                           double* z, tag_OBJINFO* info) const
{
    *validity = 0;
    if (!Contains(index))
        return 0;
    const Point& p = At(index);
    GetName(index, name);
    *validity = p.validity;
    if (x)
        *x = p.x;
    if (y)
        *y = p.y;
    if (z)
        *z = (p.validity & kHeight) ? p.z : 0.0;
    if (info)
        *info = p.info;
    return 1;
}

// Here x and y must be given and only z may be null. Outside the store nothing is written, so the
// returned validity has to be looked at before the coordinates are used.
std::uint32_t KxPointArray::GetPoint(std::int64_t index, double* x, double* y, double* z) const
{
    if (!Contains(index))
        return 0;
    const Point& p = At(index);
    *x = p.x;
    *y = p.y;
    if (z)
        *z = (p.validity & kHeight) ? p.z : 0.0;
    return p.validity;
}

std::uint32_t KxPointArray::GetPoint(std::int64_t index, KxPoint* position, double* z) const
{
    return GetPoint(index, &position->x, &position->y, z);
}

void KxPointArray::ItemFromPoint(const Point& point, tagPTITEM* item) const
{
    std::copy(point.name, point.name + kNameLength, item->name);
    item->name[kNameLength] = 0;
    item->info = point.info;
    item->x = point.x;
    item->y = point.y;
    item->z = (point.validity & kHeight) ? point.z : 0.0;
    item->validity = point.validity;
    // The record itself holds at most slot 0, so the six values have to be gathered through
    // SlotsOf and cannot be copied from the point.
    SlotsOf(point, item->userSlots);
}

int KxPointArray::GetPoint(std::int64_t index, tagPTITEM* item) const
{
    if (!Contains(index))
        return 0;
    ItemFromPoint(At(index), item);
    return 1;
}

// Gives the full name, without the MAX8 cut of GetName, and the plan position whether it is full
// or provisional; a caller that cares has to ask GetValidity.
KxPoint KxPointArray::GetPoint(std::int64_t index, char16_t* name) const
{
    if (!Contains(index))
        return KxPoint();
    const Point& p = At(index);
    if (name) {
        std::copy(p.name, p.name + kNameLength, name);
        name[kNameLength] = 0;
    }
    return KxPoint(p.x, p.y);
}

std::uint32_t KxPointArray::GetValidity(std::int64_t index) const
{
    return Contains(index) ? At(index).validity : 0;
}

// A point counts as selected when its user slot 1 is not 0. That slot lives only in a slot row, so
// a point without a row is never selected.
std::int64_t KxPointArray::IsSelPoint(std::int64_t index) const
{
    return Contains(index) && SlotOf(At(index), 1) != 0 ? 1 : 0;
}

std::int64_t KxPointArray::GetSelCount() const
{
    std::int64_t selected = 0;
    for (const auto& block : m_blocks)
        for (const Point& p : block->points)
            selected += SlotOf(p, 1) != 0 ? 1 : 0;
    return selected;
}

void KxPointArray::SetPointCode(std::int64_t index, KxObjectType* type)
{
    if (Contains(index))
        At(index).info.pObjType = type;
}

void KxPointArray::SetPointCode(std::int64_t index, const tag_OBJINFO* info)
{
    if (!Contains(index) || !info)
        return;
    At(index).info = *info;
    // New object information can bring other attributes, so the largest number in use has to be
    // counted again. Of the key orders only number 4 sorts by object information; the others stay
    // valid.
    m_maxUsedAttributes = -1;
    if (m_keyCriterion == 4)
        m_keyCriterion = -1;
}

QString KxPointArray::GetToolTip(std::int64_t index) const
{
    if (!Contains(index))
        return QString();
    const Point& p = At(index);
    char16_t name[kNameLength + 1];
    GetName(index, name);
    return GetToolTip(name, p.z, p.info, Setting(KxCoreServices::kInfo1, 1), Setting(KxCoreServices::kInfo2, 0),
                      Setting(KxCoreServices::kInfo3, 2), Setting(KxCoreServices::kInfo4, 0),
                      Setting(KxCoreServices::kInfo5, 0), p.validity, nullptr);
}

QString KxPointArray::GetToolTip(const char16_t* name, double z, const tag_OBJINFO& info, int showName, int showHeight,
                                 int typeText, int showLayer, int attributes, std::uint32_t validity,
                                 const QString* layerText)
{
    QStringList parts;
    if (showName)
        parts << QString::fromUtf16(name, kNameLength).trimmed();
    if (showHeight && (validity & kHeight))
        parts << FormatDouble(z, 3);
    const KxObjectType* type = info.pObjType;
    if (typeText && type)
        parts << (typeText == 1 ? type->GetCode() : typeText == 2 ? type->GetDescription() : type->GetShortDesc());
    // A given layer text wins over the type's layer name and is shown even for a point without a
    // type.
    if (showLayer && (layerText || type))
        parts << (layerText ? *layerText : type->GetLayerName());
    if (attributes) {
        const int maxAtt = KxObjectTypes::GetMaxAtt();
        // Starts with the attributes the type defines and extends to the last one that has a
        // value: a type with 2 attributes and a value at index 4 shows 5 lines, the unset ones
        // between them without a value. Beyond the type's own attributes the name stays empty, so
        // with `attributes` 2 such a line begins with "=".
        int shown = type ? type->GetAttributeCount(0) : 0;
        for (int i = shown; i < maxAtt; ++i)
            if (!KxObjectTypes::GetValueOfAtt(info, i).isEmpty())
                shown = i + 1;
        QStringList lines;
        for (int i = 0; i < shown; ++i) {
            QString attributeName;
            if (attributes == 2 && type && i < type->GetAttributeCount(0))
                type->GetAttributeName(i, &attributeName, 0, 0);
            const QString value = KxObjectTypes::GetValueOfAtt(info, i);
            lines << (attributes == 2 ? attributeName + u'=' + value : value);
        }
        const QString block = lines.join(QStringLiteral("\r\n"));
        if (!block.isEmpty())
            parts << block;
    }
    return parts.join(QStringLiteral("\r\n"));
}

// ---- Name order and lookup -------------------------------------------------------------------------

void KxPointArray::EnsureNameOrder()
{
    // Notices only a changed rule, not changed points. After a rebuild, sort positions handed out
    // earlier may belong to other names.
    if (!(CurrentNameRule() == m_nameOrderRule))
        SortNames();
}

int KxPointArray::NameOrderEnd(const NameKey& sought, std::int64_t size) const
{
    // A name that reads as no number (or any name without the numeric rule) is compared with the last entry: the
    // entries before it are no greater under the comparison of text, and numbers stand before the other names, so
    // the search below would find every entry less, or the run of the last one equal. A number is compared with
    // the largest number read: every entry less.
    if (size == 0)
        return -1;
    const NameRule& rule = m_nameOrderRule;
    if (!rule.numericFirst || std::isnan(sought.value)) {
        const int order = CompareAt(size - 1, sought);
        return order < 0 ? 1 : order == 0 ? 0 : -1;
    }
    // Numbers stand first, so a last entry that reads as a number means all entries do. With a
    // largest number of 120, the name 121 goes behind the end, while 120 itself gives -1 and is
    // left to the search; so does a number within the small tolerance of the largest.
    const bool behind =
        !std::isnan(m_nameOrder.Reading(size - 1)) && m_nameOrder.NumberCeiling() < sought.value - 0.0000001;
    return behind ? 1 : -1;
}

bool KxPointArray::SortsBehindNameOrder(const NameKey& sought, std::int64_t size) const
{
    return NameOrderEnd(sought, size) == 1;
}

std::int64_t KxPointArray::FindSortPosition(const NameKey& sought, std::int64_t* insertPosition, std::int64_t skipped)
{
    // The order has to come first, since the readings belong to the entries of the order in force.
    EnsureNameOrder();
    EnsureNameKeys();
    // Maps a position in the order without the skipped entry to the real one: with entry 3
    // skipped, 2 stays 2 and 3 becomes 4. The positions returned are those of the shortened order.
    const auto at = [skipped](std::int64_t k) { return skipped >= 0 && k >= skipped ? k + 1 : k; };
    // The order's own length: while a batch of appended points is open it lacks their entries.
    const std::int64_t size = std::min(m_count, m_nameOrder.Size());
    const std::int64_t count = skipped >= 0 ? size - 1 : size;
    // Names mostly come in ascending order: one that sorts behind the last entry goes to the end without a search,
    // and the name just added is found again at the end.
    if (const int end = skipped < 0 ? NameOrderEnd(sought, size) : -1; end >= 0) {
        // Right in both cases: behind every entry, or behind a run of equal names that ends with
        // the last entry.
        if (insertPosition)
            *insertPosition = size;
        return end == 1 ? -1 : size - 1;
    }
    std::int64_t lo = 0, hi = count - 1;
    while (lo <= hi) {
        const std::int64_t mid = (lo + hi) / 2;
        const int order = CompareAt(at(mid), sought);
        if (order > 0) {
            hi = mid - 1;
        } else if (order < 0) {
            lo = mid + 1;
        } else {
            // The search may hit the middle of a run of equal names, so it walks on to the run's
            // end. Inserting behind the run puts a newly appended point after its namesakes and
            // keeps them in ascending real index.
            std::int64_t last = mid;
            while (last + 1 < count && SameNameAt(at(last + 1), sought))
                ++last;
            if (insertPosition)
                *insertPosition = last + 1;
            return last;
        }
    }
    // Without a hit, lo has come to the first entry that sorts behind the sought name, or to the
    // end.
    if (insertPosition)
        *insertPosition = lo;
    return -1;
}

// The name is normalised first, so a null or blank one looks for "NN". Equal names stand in
// ascending real index, so the result without range is the highest real index of the name and with
// range the lowest. For a run at sort positions 5 to 7, range receives 5 and 7.
std::int64_t KxPointArray::GetIndex(const char16_t* name, std::int64_t range[2])
{
    if (m_count == 0)
        return -1;
    const NameKey sought = SoughtNameKey(name);
    const std::int64_t last = FindLastOfName(sought);
    if (last < 0)
        return -1;
    if (!range)
        return m_nameOrder.RealIndex(last);
    std::int64_t first = last;
    while (first > 0 && SameNameAt(first - 1, sought))
        --first;
    range[0] = first;
    range[1] = last;
    return m_nameOrder.RealIndex(first);
}

void KxPointArray::GetIndices(const char16_t* const* names, std::int64_t count, std::int64_t* indices)
{
    // Lookup k + kAhead[s] goes through stage s of its reads while lookup k is made; the ring holds the
    // lookups from k to k + kAhead[0]. A store smaller than kAheadFrom stays in the caches, and its lookups
    // are made one by one.
    constexpr std::int64_t kAhead[] = {24, 12, 6};
    // At most 25 lookups are under way at once, k to k + 24, so 32 places suffice: the place taken
    // for lookup k + 24 last held lookup k - 8, which is already answered.
    constexpr std::int64_t kRing = 32;
    constexpr std::int64_t kAheadFrom = std::int64_t{1} << 15;
    if (m_count == 0) {
        std::fill(indices, indices + count, -1);
        return;
    }
    if (m_count < kAheadFrom) {
        for (std::int64_t k = 0; k < count; ++k)
            indices[k] = GetIndex(names[k]);
        return;
    }
    EnsureNameOrder();
    std::array<LookupAhead, kRing> ring;
    const auto entry = [&ring](std::int64_t k) -> LookupAhead& { return ring[static_cast<std::size_t>(k % kRing)]; };
    // Only the keys of the first 24 lookups are prepared here; stage 0 begins with lookup 24, so
    // these reach the later stages without it.
    for (std::int64_t k = 0; k < std::min(count, kAhead[0]); ++k)
        entry(k) = {SoughtNameKey(names[k])};
    for (std::int64_t k = 0; k < count; ++k) {
        if (k + kAhead[0] < count)
            entry(k + kAhead[0]) = {SoughtNameKey(names[k + kAhead[0]])};
        // While lookup 100 is answered, 124 passes stage 0, 112 stage 1 and 106 stage 2. Near the
        // end of the batch the stages stop one after the other, as there is nothing left ahead of
        // them.
        for (int stage = 0; stage < 3; ++stage)
            if (k + kAhead[stage] < count)
                PrefetchLookup(entry(k + kAhead[stage]), stage);
        indices[k] = FindIndexOfLookup(entry(k));
    }
}

std::int64_t KxPointArray::GetIndex(const char16_t* name, double x, double y, double z, std::uint32_t validity)
{
    if (m_count == 0)
        return -1;
    const NameKey sought = SoughtNameKey(name);
    const std::int64_t last = FindLastOfName(sought);
    if (last < 0)
        return -1;
    // From the last point of the name backwards, each name compared only when its point is reached (a name held by
    // many points rarely needs them all), with the tolerances of the running application taken once.
    KxCoreServices* services = RunningCoreServices();
    const double positionTolerance = services ? services->GetTolerance(0, 0) : kOutsideTolerance;
    const double heightTolerance = services ? services->GetTolerance(1, 0) : kOutsideTolerance;
    // The name at `last` is already known to match, so its comparison is left out. When several
    // points of the name agree with the position, the one with the highest real index is returned.
    for (std::int64_t k = last; k >= 0 && (k == last || SameNameAt(k, sought)); --k) {
        const std::int64_t realIndex = m_nameOrder.RealIndex(k);
        const Point& p = At(realIndex);
        if (IsEqualPosWithin(p.x, p.y, p.z, p.validity, x, y, z, validity, positionTolerance, heightTolerance))
            return realIndex;
    }
    return -1;
}

std::int64_t KxPointArray::GetIndex(const char16_t* name, const KxPoint& position, double z, std::uint32_t validity)
{
    return GetIndex(name, position.x, position.y, z, validity);
}

std::int64_t KxPointArray::GetRealIndex(std::uint64_t sortPosition, int key)
{
    // The position is unsigned, so a negative value passed in turns into a huge one and is refused
    // by the same test.
    if (sortPosition >= static_cast<std::uint64_t>(m_count))
        return -1;
    if (key == 0)
        EnsureNameOrder();
    else
        SortPoints(key);
    const std::int64_t found = key == 0 ? m_nameOrder.RealIndex(static_cast<std::int64_t>(sortPosition))
                                        : m_keyOrder[sortPosition];
    if (CoreServices())
        kxw::Trace(QStringLiteral("PtArray.GetRealIndex: SortIndex=%I64d RealIndex=%I64d"),
                   static_cast<qint64>(sortPosition), static_cast<qint64>(found));
    return found;
}

std::int64_t KxPointArray::GetSortIndex(std::uint64_t realIndex, int key)
{
    if (key == 0)
        EnsureNameOrder();
    else
        SortPoints(key);
    const std::vector<std::int64_t>& order = key == 0 ? m_nameOrder.Indices() : m_keyOrder;
    // A linear search through the whole order, so asking for the position of every point costs a
    // pass each time. An index that is not in the order gives -1.
    const auto found = std::find(order.begin(), order.end(), static_cast<std::int64_t>(realIndex));
    return found == order.end() ? -1 : found - order.begin();
}

std::int64_t KxPointArray::GetNearestPoint(double x, double y, double z, double maxDistance,
                                           double maxHeightDifference, bool exact)
{
    if (m_count == 0)
        return -1;
    // Widens both limits by the project tolerances, so a point at the very edge is still found:
    // with 0.001 m a limit of 1 m becomes 1.001 m.
    if (!exact) {
        maxDistance += PositionTolerance(0);
        maxHeightDifference += HeightTolerance(0);
    }
    SortPoints(1);
    return m_nearestSearch.Nearest(x, y, z, maxDistance, maxHeightDifference);
}

std::int64_t KxPointArray::GetNearestPoint(double x, double y, double maxDistance, bool exact)
{
    // A height limit of 1e20 m lets any realistic height pass, so the z of 0.0 given here does not
    // matter.
    return GetNearestPoint(x, y, 0.0, maxDistance, 1e20, exact);
}

std::vector<std::int64_t> KxPointArray::GetPointsInRects(const KxRect* rects, int count)
{
    return m_rectGrid.PointsInRects(rects, count);
}

bool KxPointArray::GetPositionExtent(KxRect* extent)
{
    return m_rectGrid.PositionExtent(extent);
}

// ---- Iteration ------------------------------------------------------------------------------------

void KxPointArray::ResetPosition()
{
    m_iterPos = -1;
}

void KxPointArray::SetCurrentPos(std::int64_t position)
{
    // The position names the point last read: after setting 4, GetNextPoint returns point 5. A
    // negative value restarts the walk at point 0.
    m_iterPos = position < 0 ? -1 : position;
}

std::uint32_t KxPointArray::GetFirstPoint(double* x, double* y, double* z, char16_t* name, tag_OBJINFO* info)
{
    ResetPosition();
    return GetNextPoint(x, y, z, name, info);
}

std::uint32_t KxPointArray::GetNextPoint(double* x, double* y, double* z, char16_t* name, tag_OBJINFO* info)
{
    // Steps before reading, which is why -1 stands for the start. At the end the position stays
    // behind the last point, so further calls return 0 until the position is reset.
    ++m_iterPos;
    if (!Contains(m_iterPos))
        return 0;
    const Point& p = At(m_iterPos);
    *x = p.x;
    *y = p.y;
    if (z)
        *z = (p.validity & kHeight) ? p.z : 0.0;
    if (name)
        GetName(m_iterPos, name);
    if (info)
        *info = p.info;
    return p.validity;
}
