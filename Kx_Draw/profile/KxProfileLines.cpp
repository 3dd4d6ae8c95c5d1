// KxProfile: profile lines - horizons and Elling lines coded in the points' object types -, the Elling order and
// the point masks that address points of a line by their place in it.

#include "api/KxProfile.h"

#include "axis/KxAxisTexts.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxArrays.h"
#include "utilities/KxIndexSort.h"
#include "utilities/KxInvalidArgument.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

namespace kxprofilelines
{
/// The mask letters L, R, A, S and E.
constexpr unsigned kMaskLettersId = 16663;
/// "Station %s: Im Punktbereich %s wurden keine Profilpunkte gefunden."
constexpr unsigned kNoPointsInRangeId = 16664;
/// "Station %s: In der Profillinie %s wurde der Punkt %s nicht gefunden."
constexpr unsigned kPointNotFoundId = 16665;
/// "Station %s: Der Punkt bzw. Punktbereich %s ist ungültig."
constexpr unsigned kInvalidEntryId = 16666;

// These are places in the mask text "LRASE", which GetPointMask uses as an index: 0 gives L, 1 R,
// 2 A, 3 S and 4 E. The numbers and the order of the letters must change together.
constexpr int kFromLeft = 0;
constexpr int kFromRight = 1;
constexpr int kAxis = 2;
constexpr int kFromStart = 3;
constexpr int kFromEnd = 4;

/// Offsets within this of 0 lie at the axis.
constexpr double kAtAxis = 1e-5;
/// A line point closer than this to the previous one taken (m) is left out of the line.
constexpr double kLineDuplicate = 0.001;
/// The validity bits of a complete point.
constexpr unsigned kComplete = 7u;
/// The number of entries of a count table of horizons or Elling positions.
constexpr int kCountTable = 100;

void RegisterStringsProfileLines(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    const struct
    {
        unsigned id;
        const char* text;
    } strings[] = {
        {kMaskLettersId, "LRASE"},
        {kNoPointsInRangeId, "Station %s: Im Punktbereich %s wurden keine Profilpunkte gefunden."},
        {kPointNotFoundId, "Station %s: In der Profillinie %s wurde der Punkt %s nicht gefunden."},
        {kInvalidEntryId, "Station %s: Der Punkt bzw. Punktbereich %s ist ungültig."},
    };
    for (const auto& s : strings)
        registry.AddString(module, s.id, QString::fromUtf8(s.text));
}

// One signed number names both kinds of line: 0 to 99 is a horizon, -1 to -99 is the Elling
// position of the opposite sign, so -12 means position 12. Values outside both ranges name no
// line.
bool IsHorizonLine(int line)
{
    return line >= 0 && line <= 99;
}

bool IsEllingLine(int line)
{
    return line >= -99 && line <= -1;
}

/// Appends the record unless it lies within 1 mm of the last one taken (in horizontal value and elevation).
void TakeLinePoint(std::vector<PTPROF>& records, const PTPROF& record, unsigned type)
{
    const auto horizontal = [type](const PTPROF& point) {
        return type == KxProfile::kCrossSection ? point.offset : point.station;
    };
    // The comparison is with the last record kept, not the last one seen, so small steps cannot
    // thin out a whole line: of points at 0, 0.6 and 1.2 mm the second is dropped and the third is
    // kept.
    if (!records.empty()) {
        const PTPROF& last = records.back();
        if (std::hypot(horizontal(record) - horizontal(last), record.elevation - last.elevation) < kLineDuplicate)
            return;
    }
    records.push_back(record);
}

/// The Elling order key of the point: position x 1,000,000 + line number x 1,000 + sequence number, taken in
/// 32 bits as the profile files have always had it.
std::uint64_t EllingKey(const PTPROF& point)
{
    int lineNumber = 0;
    int sequence = 0;
    const int position = KxObjectTypes::GetEllingPos(point.objInfo, &lineNumber, &sequence);
    const std::int64_t wide =
        static_cast<std::int64_t>(position) * 1000000 + static_cast<std::int64_t>(lineNumber) * 1000 + sequence;
    // The sign is extended on the way back to 64 bits, so a negative sum becomes a key above every
    // non-negative one.
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(wide)));
}

/// The number of a mask part: -1 when the part is no number from 1 on.
std::int64_t MaskNumber(const QString& text)
{
    int error = 0;
    const std::int64_t n = GetInt(text, 0, 0, &error);
    // The -1 makes the walk in GetPointIndex answer "not found" at once, so a mask such as "L0"
    // matches nothing, even with clamping.
    return error == 0 && n >= 1 ? n : -1;
}
} // namespace kxprofilelines

KXW_REGISTER_RESOURCES(KxProfileLines)
{
    kxprofilelines::RegisterStringsProfileLines(r);
}

// ---- Horizons ---------------------------------------------------------------------------------------------------

int KxProfile::GetPointHorizon(std::int64_t index) const
{
    return KxObjectTypes::GetHorizon(GetPoint(index).objInfo);
}

// Looks at points with any validity bits, so it can answer 1 for a horizon that GetHorizons and
// GetHorizonLine leave out because none of its points is complete.
int KxProfile::HasHorizon(int horizon) const
{
    for (const PTPROF& point : m_points)
        if (KxObjectTypes::GetHorizon(point.objInfo) == horizon) return 1;
    return 0;
}

// Without `reset` the counts are added to those already in the table, and the result then tells
// only how many horizons were new to it. This lets a caller gather several profiles in one table,
// which must hold 100 entries.
int KxProfile::GetHorizons(int counts[100], int reset) const
{
    if (reset) std::fill(counts, counts + kxprofilelines::kCountTable, 0);
    int seen = 0;
    for (const PTPROF& point : m_points) {
        const int horizon = KxObjectTypes::GetHorizon(point.objInfo);
        // The range test also guards the index into the table, as a point without a horizon has no
        // entry there.
        if (point.flags != kxprofilelines::kComplete || horizon < 0 || horizon >= kxprofilelines::kCountTable) continue;
        if (counts[horizon]++ == 0) ++seen;
    }
    return seen;
}

std::int64_t KxProfile::GetHorizonLine(int horizon, std::vector<PTPROF>& records, int mirror) const
{
    records.clear();
    PTPROF record;
    for (std::int64_t k = 0; k < static_cast<std::int64_t>(m_points.size()); ++k) {
        const PTPROF& point = m_points[static_cast<std::size_t>(k)];
        if (point.flags != kxprofilelines::kComplete || KxObjectTypes::GetHorizon(point.objInfo) != horizon) continue;
        // Mirroring only changes signs, the order of the records stays: rising offsets of a cross
        // section come out falling.
        GetPoint(k, record, mirror);
        kxprofilelines::TakeLinePoint(records, record, m_type);
    }
    // Can be smaller than the count GetHorizons gives for the same horizon, since near duplicates
    // were left out.
    return static_cast<std::int64_t>(records.size());
}

void KxProfile::RemoveHorizon(int horizon)
{
    std::erase_if(m_points.Edit(),
                  [horizon](const PTPROF& point) { return KxObjectTypes::GetHorizon(point.objInfo) == horizon; });
    // The name order and the Elling order hold point indices, which erasing has shifted, so both
    // must be dropped here.
    InvalidateSort();
}

// ---- Elling positions -------------------------------------------------------------------------------------------

int KxProfile::GetPointEllingPos(std::int64_t index, int* lineNumber, int* sequence) const
{
    int number = 0;
    int place = 0;
    const int position = KxObjectTypes::GetEllingPos(GetPoint(index).objInfo, &number, &place);
    if (lineNumber) *lineNumber = number;
    if (sequence) *sequence = place;
    return position > 0 ? position : -1;
}

int KxProfile::HasEllingPos(int position, int lineNumber) const
{
    for (std::int64_t k = 0; k < static_cast<std::int64_t>(m_points.size()); ++k) {
        int number = 0;
        const int at = GetPointEllingPos(k, &number, nullptr);
        // Position 0 stands for any position and a line number of 0 or below for any line; a point
        // on no Elling line does not count even then.
        if (at > 0 && (position == 0 || at == position) && (lineNumber <= 0 || number == lineNumber)) return 1;
    }
    return 0;
}

int KxProfile::GetEllingPositions(int counts[100], int reset, std::vector<KxIntArray*>* lineSets, int includeZero) const
{
    if (reset) std::fill(counts, counts + kxprofilelines::kCountTable, 0);
    int seen = 0;
    for (std::int64_t k = 0; k < static_cast<std::int64_t>(m_points.size()); ++k) {
        const PTPROF& point = m_points[static_cast<std::size_t>(k)];
        int number = 0;
        const int position = GetPointEllingPos(k, &number, nullptr);
        if (point.flags != kxprofilelines::kComplete || position <= 0 || position >= kxprofilelines::kCountTable)
            continue;
        // Points named ZERO count only when the caller asks for them; the name is trimmed first
        // because stored names can be padded with blanks.
        if (!includeZero && point.name.trimmed() == QLatin1String("ZERO")) continue;
        if (counts[position]++ == 0) ++seen;
        if (!lineSets) continue;
        // The sets belong to the caller and are indexed by position, so there must be one for each
        // position met. When one is missing, the counts already hold the points read so far, this
        // one included.
        if (static_cast<std::size_t>(position) >= lineSets->size() || !(*lineSets)[static_cast<std::size_t>(position)])
            throw kx::InvalidArgument("KxProfile::GetEllingPositions: no line set for the position");
        KxIntArray& lines = *(*lineSets)[static_cast<std::size_t>(position)];
        // Each set collects distinct line numbers, in the order in which the points bring them.
        if (!lines.IsInArray(number)) lines.Add(number);
    }
    return seen;
}

int KxProfile::GetFreeEllingLine(int position) const
{
    bool used[100] = {};
    for (std::int64_t k = 0; k < static_cast<std::int64_t>(m_points.size()); ++k) {
        int number = 0;
        if (GetPointEllingPos(k, &number, nullptr) == position && number >= 1 && number <= 99) used[number] = true;
    }
    for (int number = 1; number <= 99; ++number)
        if (!used[number]) return number;
    return 1;
}

// Walks the points in Elling order, where those of one line stand together, so comparing with the
// previous number is enough to count each line once: 1, 1, 2, 2, 5 gives 3. Not const, since the
// walk may have to build that order.
int KxProfile::GetEllingLineCount(int position, KxUIntArray* numbers)
{
    int count = 0;
    bool any = false;
    int last = 0;
    for (std::int64_t place = 0; place < static_cast<std::int64_t>(m_points.size()); ++place) {
        int number = 0;
        if (GetPointEllingPos(GetEllingIndex(place), &number, nullptr) != position) continue;
        // `any` is needed because `last` starts at 0: without it a first line with the number 0
        // would be taken as already counted.
        if (any && number == last) continue;
        any = true;
        last = number;
        ++count;
        if (numbers) numbers->Add(static_cast<std::uint64_t>(number));
    }
    return count;
}

// Takes the points by their sequence numbers instead of their offsets, so a line that runs back or
// closes on itself keeps its course. The line number must match exactly; 0 is no wildcard here as
// it is in HasEllingPos.
std::int64_t KxProfile::GetEllingLine(int position, int lineNumber, std::vector<PTPROF>& records, int mirror)
{
    records.clear();
    PTPROF record;
    for (std::int64_t place = 0; place < static_cast<std::int64_t>(m_points.size()); ++place) {
        const std::int64_t k = GetEllingIndex(place);
        int number = 0;
        if (GetPoint(k).flags != kxprofilelines::kComplete || GetPointEllingPos(k, &number, nullptr) != position ||
            number != lineNumber)
            continue;
        GetPoint(k, record, mirror);
        kxprofilelines::TakeLinePoint(records, record, m_type);
    }
    return static_cast<std::int64_t>(records.size());
}

// `coordinates` holds `count` pairs of offset and elevation, thus 2 x count values. The result is
// the number of pairs given, not a count of points newly stored.
std::int64_t KxProfile::AddEllingPos(int position, int lineNumber, const double* coordinates, std::int64_t count)
{
    for (std::int64_t i = 0; i < count; ++i) {
        PTPROF record;
        SetPointName(static_cast<int>(i), record.name, m_station);
        // The sequence numbers start at 1 and follow the array. They preserve the course of the
        // line, because AddPoint files the points by offset or station.
        KxObjectTypes::GetEllingCode(position, lineNumber, static_cast<int>(i + 1), &record.objInfo);
        record.offset = coordinates[2 * i];
        record.station = m_station;
        record.elevation = coordinates[2 * i + 1];
        record.flags = kxprofilelines::kComplete;
        AddPoint(record, kTolerance);
    }
    return count;
}

// Line number 0 removes all lines of the position, any other value just that line. The result is
// the number of points removed.
std::int64_t KxProfile::RemoveEllingPos(int position, int lineNumber)
{
    const std::size_t before = m_points.size();
    // Reads each point's code directly and not by index, as the points are being moved together
    // while this runs.
    std::erase_if(m_points.Edit(), [position, lineNumber](const PTPROF& point) {
        int number = 0;
        return KxObjectTypes::GetEllingPos(point.objInfo, &number, nullptr) == position &&
               (lineNumber == 0 || number == lineNumber);
    });
    InvalidateSort();
    return static_cast<std::int64_t>(before - m_points.size());
}

void KxProfile::BuildEllingOrder()
{
    // Each point's code is read once: its key for the order, its position and line number for the readers.
    const std::size_t count = m_points.size();
    std::vector<std::uint64_t> keys(count);
    std::vector<std::pair<int, int>> lines(count);
    for (std::size_t k = 0; k < count; ++k) {
        keys[k] = kxprofilelines::EllingKey(m_points[k]);
        int number = 0;
        const int position = KxObjectTypes::GetEllingPos(m_points[k].objInfo, &number, nullptr);
        lines[k] = {position > 0 ? position : -1, number};
    }
    auto order = std::make_unique<std::vector<std::int64_t>>(count);
    for (std::size_t k = 0; k < count; ++k)
        (*order)[k] = static_cast<std::int64_t>(k);
    SortUI(keys.data(), order->data(), static_cast<std::int64_t>(count));
    m_ellingLines.resize(count);
    // `lines` is indexed by point, m_ellingLines by place in the order, so each pair is fetched
    // through the sorted index.
    for (std::size_t place = 0; place < count; ++place)
        m_ellingLines[place] = lines[static_cast<std::size_t>((*order)[place])];
    // Stored last: if memory runs out further up, m_ellingOrder stays empty and GetEllingIndex can
    // fall back to the profile order.
    m_ellingOrder = std::move(order);
}

int KxProfile::GetEllingPosAt(std::int64_t place, int* lineNumber)
{
    // Must come first: it checks the place and builds the order, which also fills m_ellingLines.
    const std::int64_t k = GetEllingIndex(place);
    // The sizes differ when the order could not be built; the point's own code is then read
    // instead of the table.
    if (m_ellingLines.size() != m_points.size()) return GetPointEllingPos(k, lineNumber, nullptr);
    const std::pair<int, int>& line = m_ellingLines[static_cast<std::size_t>(place)];
    if (lineNumber) *lineNumber = line.second;
    return line.first;
}

// Turns a place in the Elling order into a point index. The order is built on the first call after
// a change and kept until DropOrders discards it. A place out of range throws.
std::int64_t KxProfile::GetEllingIndex(std::int64_t place)
{
    CheckIndex(place);
    if (!m_ellingOrder) {
        try {
            BuildEllingOrder();
        } catch (const std::bad_alloc&) {
            // Without memory for the order each place stands for itself, so readers still meet
            // every point once, but in profile order.
            return place;
        }
    }
    return (*m_ellingOrder)[static_cast<std::size_t>(place)];
}

const std::int64_t* KxProfile::GetEllingOrder(const std::pair<int, int>** lines)
{
    // The call for place 0 is there to build the order. The empty profile is tested before it,
    // since place 0 would throw there.
    if (m_points.empty() || GetEllingIndex(0) < 0 || !m_ellingOrder || m_ellingLines.size() != m_points.size())
        return nullptr;
    if (lines) *lines = m_ellingLines.data();
    // Both pointers lead into the profile's own tables and hold only until the orders are dropped,
    // which adding or removing points does.
    return m_ellingOrder->data();
}

// ---- Profile lines ----------------------------------------------------------------------------------------------

bool KxProfile::OnProfileLine(std::int64_t index, int line, int lineNumber) const
{
    // A horizon has no line numbers, so `lineNumber` is ignored here.
    if (kxprofilelines::IsHorizonLine(line)) return GetPointHorizon(index) == line;
    if (!kxprofilelines::IsEllingLine(line)) return false;
    int number = 0;
    return GetPointEllingPos(index, &number, nullptr) == -line && number == lineNumber;
}

int KxProfile::HasProfileLine(int line, int lineNumber) const
{
    // Line number 0 takes any line of the position here, whereas OnProfileLine takes it literally.
    if (kxprofilelines::IsEllingLine(line)) return HasEllingPos(-line, lineNumber);
    if (kxprofilelines::IsHorizonLine(line)) return HasHorizon(line);
    return 0;
}

int KxProfile::GetPointProfLine(std::int64_t index, int* lineNumber) const
{
    const int horizon = GetPointHorizon(index);
    if (horizon >= 0) return horizon;
    return GetPointEllingPos(index, lineNumber, nullptr);
}

int KxProfile::IsProfileLinePoint(std::int64_t i, int line, int lineNumber, KxPoint* point, std::int64_t* index)
{
    if (!kxprofilelines::IsEllingLine(line) && !kxprofilelines::IsHorizonLine(line)) return 0;
    // For an Elling line `i` is a place in the Elling order, for a horizon a point index. A caller
    // that runs `i` from 0 to the point count thus meets either kind in its own order, and `index`
    // receives the true point index.
    const std::int64_t k = kxprofilelines::IsEllingLine(line) ? GetEllingIndex(i) : i;
    if (!OnProfileLine(k, line, lineNumber)) return 0;
    if (point) *point = GetPoint(k, nullptr);
    if (index) *index = k;
    return 1;
}

// Horizons are never closed. An Elling line is closed when at least three of its points remain and
// the first and last have exactly the same coordinates; no tolerance is applied.
int KxProfile::IsClosedProfileLine(int line, int lineNumber, int* clockwise, const QString* masks)
{
    if (!kxprofilelines::IsEllingLine(line)) return 0;
    std::vector<std::int64_t> ring;
    for (std::int64_t place = 0; place < static_cast<std::int64_t>(m_points.size()); ++place) {
        std::int64_t k = -1;
        if (IsProfileLinePoint(place, line, lineNumber, nullptr, &k)) ring.push_back(k);
    }
    if (ring.size() < 3) return 0;
    if (masks) {
        KxIntArray selected;
        GetPointsFromMask(*masks, line, lineNumber, selected, nullptr);
        // The mask narrows the ring only when it selects more than one point; otherwise the whole
        // line is examined. Erasing from the ring keeps the Elling order, which the area below
        // depends on.
        if (selected.GetSize() > 1) std::erase_if(ring, [&selected](std::int64_t k) { return !selected.IsInArray(k); });
    }
    if (ring.size() < 3) return 0;
    const KxPoint first = GetPoint(ring.front(), nullptr);
    const KxPoint last = GetPoint(ring.back(), nullptr);
    if (first.x != last.x || first.y != last.y) return 0;
    if (clockwise) {
        // Sums the cross products of neighbouring points, which gives twice the signed area. The
        // last point repeats the first, so no closing term is needed. For (0,0), (0,1), (1,1),
        // (0,0) the sum is 0 - 1 + 0 = -1, hence clockwise; an area of 0 counts as not clockwise.
        double twiceArea = 0.0;
        for (std::size_t k = 0; k + 1 < ring.size(); ++k) {
            const KxPoint a = GetPoint(ring[k], nullptr);
            const KxPoint b = GetPoint(ring[k + 1], nullptr);
            twiceArea += a.x * b.y - b.x * a.y;
        }
        *clockwise = twiceArea < 0.0 ? 1 : 0;
    }
    return 1;
}

QString KxProfile::GetProfLineName(int line, int lineNumber) const
{
    if (line < 0) {
        QString name = KxObjectTypes::GetEllingCode(-line);
        // Line -12 with number 3 gives the code of position 12 followed by "_3"; without a
        // positive number the code stands alone.
        if (lineNumber > 0) name += kxw::Format(QStringLiteral("_%d"), lineNumber);
        return name;
    }
    return KxObjectTypes::GetHorizonCode(line, 0);
}

// ---- Point masks ------------------------------------------------------------------------------------------------

QChar KxProfile::GetPointMask(int kind)
{
    static QString letters;
    // The letters are loaded on the first call and kept for the whole run; an empty result is
    // asked for again next time.
    if (letters.isEmpty()) letters = kxw::StringTable::Load(kxprofilelines::kMaskLettersId);
    return kind >= 0 && kind < letters.size() ? letters.at(kind) : QChar();
}

QString KxProfile::FormatMask(int n, int elling, int axis)
{
    using namespace kxprofilelines;
    // The sign of `n` picks the side: above 0 counts from the right or the end, otherwise from the
    // left or the start. So 3 gives "R3" or "E3", and -3 gives "L3" or "S3".
    const int kind = axis ? kAxis : (n > 0 ? (elling ? kFromEnd : kFromRight) : (elling ? kFromStart : kFromLeft));
    const QChar letter = GetPointMask(kind);
    if (n == 0) return QString(letter);
    // At the axis the side shows in the place of the letter: -2 gives "2A", 2 gives "A2", and 0
    // was answered above with "A" alone.
    if (n < 0 && axis) return kxw::Format(QStringLiteral("%d%c"), std::abs(n), letter);
    return kxw::Format(QStringLiteral("%c%d"), letter, std::abs(n));
}

// A point on an Elling line fills only `fromStart` and `fromEnd`, any other point only `fromLeft`,
// `fromRight` and `axis`. The remaining texts keep what the caller had in them.
void KxProfile::GetPointMasks(std::int64_t index, QString* fromLeft, QString* fromRight, QString* axis,
                              QString* fromStart, QString* fromEnd)
{
    using namespace kxprofilelines;
    const std::int64_t count = static_cast<std::int64_t>(m_points.size());
    int lineNumber = 0;
    const int position = GetPointEllingPos(index, &lineNumber, nullptr);
    if (position > 0) {
        std::int64_t before = 0;
        std::int64_t total = 0;
        for (std::int64_t place = 0; place < count; ++place) {
            const std::int64_t k = GetEllingIndex(place);
            int number = 0;
            if (GetPointEllingPos(k, &number, nullptr) != position || number != lineNumber) continue;
            ++total;
            // `total` already includes this point, so `before` is its place counted from 1. The
            // second of five points gets "S2" and, from 5 - 2 + 1, "E4".
            if (k == index) before = total;
        }
        if (fromStart) *fromStart = GetPointMask(kFromStart) + QString::number(before);
        if (fromEnd) *fromEnd = GetPointMask(kFromEnd) + QString::number(total - before + 1);
        return;
    }
    const int horizon = GetPointHorizon(index);
    std::vector<std::int64_t> line;
    std::int64_t at = 0;
    for (std::int64_t k = 0; k < count; ++k) {
        if (GetPointHorizon(k) != horizon) continue;
        // The point itself is on the horizon being collected, so `at` is set and the line holds at
        // least one point.
        if (k == index) at = static_cast<std::int64_t>(line.size());
        line.push_back(k);
    }
    const auto offsetAt = [this, &line](std::int64_t place) {
        return GetPoint(line[static_cast<std::size_t>(place)]).offset;
    };
    const std::int64_t size = static_cast<std::int64_t>(line.size());
    if (fromLeft) *fromLeft = GetPointMask(kFromLeft) + QString::number(at + 1);
    if (fromRight) *fromRight = GetPointMask(kFromRight) + QString::number(size - at);
    if (!axis) return;
    axis->clear();
    const double offset = offsetAt(at);
    if (offset > 0.0) {
        std::int64_t k = 0;
        // Steps back towards the axis while the offsets stay positive. With offsets -2, 0, 1.5 and
        // 3 the last point gets "A2", and the first gets "1A" from the loop below. This needs
        // points in order of rising offset.
        while (at - k >= 0 && offsetAt(at - k) > 0.0)
            ++k;
        *axis = GetPointMask(kAxis) + QString::number(k);
    }
    if (std::abs(offset) <= kAtAxis) *axis = QString(GetPointMask(kAxis));
    if (offset < 0.0) {
        std::int64_t k = 0;
        while (at + k < size && offsetAt(at + k) < 0.0)
            ++k;
        *axis = QString::number(k) + GetPointMask(kAxis);
    }
}

// Resolves one mask to a point index, -1 when it names no point. The letters are compared as they
// stand, so the mask must be in upper case already; GetPointsFromMask sees to that.
std::int64_t KxProfile::GetPointIndex(const QString& mask, int line, int lineNumber, int clamp, int* exact)
{
    using namespace kxprofilelines;
    if (mask.isEmpty()) return -1;
    const std::int64_t count = static_cast<std::int64_t>(m_points.size());
    const bool horizonLine = IsHorizonLine(line);
    const bool ellingLine = IsEllingLine(line);
    // L, R and A work on horizons only, S and E on Elling lines only. A letter of the wrong kind
    // counts no point and so ends in -1.
    const auto onHorizon = [&](std::int64_t k) { return horizonLine && OnProfileLine(k, line, lineNumber); };
    const auto onEllingLine = [&](std::int64_t k) { return ellingLine && OnProfileLine(k, line, lineNumber); };
    // Counts, in the order that `at` gives (step s to point index), the points that `counts` takes and answers the
    // n-th; a walk that ends before it answers -1, or with clamp the last point counted (and exact 0).
    const auto walk = [&](std::int64_t n, auto&& at, auto&& counts) -> std::int64_t {
        if (n < 1) return -1;
        std::int64_t seen = 0;
        std::int64_t last = -1;
        for (std::int64_t s = 0; s < count; ++s) {
            const std::int64_t k = at(s);
            if (!counts(k)) continue;
            last = k;
            if (++seen == n) return k;
        }
        if (!clamp) return -1;
        // `exact` is written only here, so the caller must set it to 1 beforehand. On a horizon of
        // five points "L9" with clamping answers the fifth and sets it to 0.
        if (exact) *exact = 0;
        return last;
    };
    const auto upward = [](std::int64_t s) { return s; };
    const auto downward = [count](std::int64_t s) { return count - 1 - s; };
    const QChar first = mask.front();
    const QChar letterA = GetPointMask(kAxis);
    if (first == GetPointMask(kFromLeft)) return walk(MaskNumber(mask.mid(1)), upward, onHorizon);
    if (first == GetPointMask(kFromRight)) return walk(MaskNumber(mask.mid(1)), downward, onHorizon);
    if ((first == GetPointMask(kFromStart) || first == GetPointMask(kFromEnd)) && mask.back() != letterA) {
        const bool fromStart = first == GetPointMask(kFromStart);
        const std::int64_t n = MaskNumber(mask.mid(1));
        // Both letters walk the same Elling order, E from its far end, so "E1" is the last point
        // of the line.
        return walk(
            n, [&](std::int64_t s) { return GetEllingIndex(fromStart ? s : count - 1 - s); }, onEllingLine);
    }
    // Has to stand before the test for a leading A, which this mask would also meet. Clamping does
    // not apply: without a point at the axis the answer is -1.
    if (mask == QString(letterA)) {
        for (std::int64_t k = 0; k < count; ++k)
            if (onHorizon(k) && std::abs(m_points[static_cast<std::size_t>(k)].offset) <= kAtAxis) return k;
        return -1;
    }
    if (first == letterA)
        return walk(MaskNumber(mask.mid(1)), upward,
                    [&](std::int64_t k) { return onHorizon(k) && m_points[static_cast<std::size_t>(k)].offset > 0.0; });
    // Walks down from the largest offset and counts only negative ones, hence outwards from the
    // axis: with offsets -5, -2, 0 and 3 the mask "2A" finds -5.
    if (mask.back() == letterA)
        return walk(MaskNumber(mask.left(mask.size() - 1)), downward,
                    [&](std::int64_t k) { return onHorizon(k) && m_points[static_cast<std::size_t>(k)].offset < 0.0; });
    return -1;
}

// Takes a list such as "L1,R3-R1": single masks and ranges, parted by commas. The indices come out
// in the order in which the entries reach them. The result is the number of messages, so it stays
// 0 when the caller passes no list for them.
int KxProfile::GetPointsFromMask(const QString& masks, int line, int lineNumber, KxIntArray& indices,
                                 QStringList* messages)
{
    using namespace kxprofilelines;
    indices.RemoveAll();
    if (messages) messages->clear();
    const QString station = KxAxisTexts::FormatStation(m_type == kCrossSection ? m_station : 0.0, 3, 0);
    const auto message = [&](unsigned id, const QString& entry) {
        if (!messages) return;
        if (id == kPointNotFoundId)
            messages->append(
                kxw::Format(kxw::StringTable::Load(id), station, GetProfLineName(line, lineNumber), entry));
        else
            messages->append(kxw::Format(kxw::StringTable::Load(id), station, entry));
    };
    std::vector<char> taken(m_points.size(), 0);
    const auto take = [&](std::int64_t k) {
        // Entries may overlap: "L1-L3,L2" adds the second point only once.
        if (taken[static_cast<std::size_t>(k)]) return;
        taken[static_cast<std::size_t>(k)] = 1;
        indices.Add(k);
    };
    const QChar letterA = GetPointMask(kAxis);
    const QString singleA(letterA);
    // A range end "A" without a point at the axis becomes the point beside the axis nearer to the other end.
    const auto besideAxis = [&](std::int64_t other) {
        const std::int64_t left = GetPointIndex(QString(u'1') + letterA, line, lineNumber, 0, nullptr);
        const std::int64_t right = GetPointIndex(letterA + QString(u'1'), line, lineNumber, 0, nullptr);
        // With points on one side only, that side is taken; with none at all the result stays -1.
        if (left < 0 || right < 0) return left < 0 ? right : left;
        // Nearness is measured in point indices, not in metres, and a tie goes to the left.
        return std::abs(right - other) < std::abs(left - other) ? right : left;
    };
    for (const QString& part : masks.split(u',')) {
        const QString entry = part.trimmed();
        // The search uses upper case, while messages show the entry as it was typed.
        const QString mask = entry.toUpper();
        if (mask.isEmpty()) continue;
        const qsizetype hyphen = mask.indexOf(u'-');
        if (hyphen < 0) {
            // A single point is looked up without clamping: one that does not exist is reported,
            // not replaced by its neighbour.
            const std::int64_t k = GetPointIndex(mask, line, lineNumber, 0, nullptr);
            if (k >= 0)
                take(k);
            else
                message(kPointNotFoundId, entry);
            continue;
        }
        const QString startMask = mask.left(hyphen).trimmed();
        const QString endMask = mask.mid(hyphen + 1).trimmed();
        if (startMask.isEmpty() || endMask.isEmpty()) {
            message(kInvalidEntryId, entry);
            continue;
        }
        int startExact = 1;
        int endExact = 1;
        // Range ends are clamped, so "L2-L99" runs to the last point of the horizon.
        std::int64_t start = GetPointIndex(startMask, line, lineNumber, 1, &startExact);
        std::int64_t end = GetPointIndex(endMask, line, lineNumber, 1, &endExact);
        if (start < 0 && end >= 0 && startMask == singleA) start = besideAxis(end);
        if (end < 0 && start >= 0 && endMask == singleA) end = besideAxis(start);
        if (start < 0 || end < 0) {
            message(kNoPointsInRangeId, entry);
            continue;
        }
        // Both ends lie beyond the line and were clamped to the same point: "L8-L9" on five points
        // selects nothing, while "L4-L9" still takes the fourth and fifth.
        if (!startExact && !endExact && start == end) continue;
        if (IsHorizonLine(line)) {
            // The ends may come in either order. Points of other horizons can lie between them in
            // the profile and are passed over.
            for (std::int64_t k = std::min(start, end); k <= std::max(start, end); ++k)
                if (GetPointHorizon(k) == line) take(k);
            continue;
        }
        bool open = false;
        std::int64_t closing = -1;
        for (std::int64_t place = 0; place < static_cast<std::int64_t>(m_points.size()); ++place) {
            const std::int64_t k = GetEllingIndex(place);
            // The range opens at whichever end comes first in the Elling order and closes at the
            // other, so "S4-S2" equals "S2-S4". When both ends are one point, it opens and closes
            // there.
            if (!open && (k == start || k == end)) {
                open = true;
                closing = k == start ? end : start;
            }
            if (!open) continue;
            if (OnProfileLine(k, line, lineNumber)) take(k);
            if (k == closing) break;
        }
    }
    return messages ? static_cast<int>(messages->size()) : 0;
}

// With `removeSelected` the selected points go; without it they are the ones that stay, and the
// rest of their line goes. Points of other lines are then untouched. An empty mask without
// `removeSelected` therefore removes the whole line.
void KxProfile::RemovePoints(int line, int lineNumber, const QString& masks, int removeSelected)
{
    KxIntArray selected;
    GetPointsFromMask(masks, line, lineNumber, selected, nullptr);
    std::vector<char> chosen(m_points.size(), 0);
    for (std::int64_t k = 0; k < selected.GetSize(); ++k)
        chosen[static_cast<std::size_t>(selected[k])] = 1;
    // The points go all at once, so that removing one does not move the indices of the others.
    std::vector<PTPROF> kept;
    // Reserved for all points before the first one is moved, so that no allocation can fail
    // halfway and leave the profile with emptied records.
    kept.reserve(m_points.size());
    std::vector<PTPROF>& points = m_points.Edit();
    for (std::int64_t k = 0; k < static_cast<std::int64_t>(points.size()); ++k) {
        const bool isChosen = chosen[static_cast<std::size_t>(k)] != 0;
        // OnProfileLine reads point k from the profile itself, so this test has to come before the
        // point is moved out below.
        const bool drop = removeSelected ? isChosen : (OnProfileLine(k, line, lineNumber) && !isChosen);
        if (!drop) kept.push_back(std::move(points[static_cast<std::size_t>(k)]));
    }
    points = std::move(kept);
    InvalidateSort();
}
