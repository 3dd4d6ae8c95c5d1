// KxGNDFile: the tracks, the chaining of a track's elements into parts, the values of each element and the
// descriptions of the coordinate systems, as the alignment formats use them.

#include "gnd/KxGNDFile.h"

#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "utilities/KxStrings.h"

#include <QHash>
#include <QStringView>

#include <algorithm>
#include <array>
#include <bit>
#include <utility>
#include <vector>

namespace kxgndfilealignment
{
constexpr int kDirectionCodes = 6;
/// The direction code whose horizontal alignment is held by the chainage elements.
constexpr int kChainageDirection = 3;
/// Candidates whose stations span less than this have no stations.
constexpr double kStationSpan = 0.001;
constexpr unsigned kHorizontalLettersText = 7436;
constexpr unsigned kSecondLettersText = 7437;
constexpr unsigned kHeightLettersText = 7438;

/// 1 / radius, 0 for a radius of 1 cm or less (a straight).
double Curvature(double radius)
{
    return std::abs(radius) <= 0.01 ? 0.0 : 1.0 / radius;
}

/// The description of the letter among the string's first part of letters, with a blank before it when `blank`;
/// nothing for a letter that is not listed.
QString LetterDescription(unsigned string, QChar letter, bool blank)
{
    const QString table = kxw::LoadString(string);
    const qsizetype at = StrPart(table, 0, u'|').indexOf(letter);
    if (at < 0) return {};
    return (blank ? QStringLiteral(" ") : QString()) + StrPart(table, static_cast<int>(at) + 1, u'|');
}

/// A point address of the track and direction being chained: its station, its number and the number of its PAD
/// among the track's PADs. Numbers are 32 bits wide (no table holds 2^31 rows), so that the lists of the chaining
/// stay small enough for the processor's caches.
struct GndCandidate
{
    double station;
    std::int32_t point;
    std::int32_t pad;
};

/// The first fitting element leaving a PAD (-1: none) and the PAD it leads to.
struct GndStep
{
    std::int32_t element = -1;
    std::int32_t to = -1;
};

/// The distinct PADs of a track, numbered in order of first appearance with the number of their first address.
/// Open addressing over the 32-bit hashes of the texts, whose characters are copied into one array: a lookup touches
/// the table and that array only, never the scattered texts of the addresses. A slot holds the hash and the number
/// only, so that the table of a large track stays small.
class GndPadIndex
{
public:
    /// An empty index; it doubles its slots whenever three quarters are taken.
    GndPadIndex() : m_slots(16), m_start(1, 0) {}

    /// The number of the PAD; -1 when the track has none such.
    std::int32_t Find(QStringView pad) const
    {
        const auto hash = static_cast<std::uint32_t>(qHash(pad, 0));
        for (std::size_t i = hash & (m_slots.size() - 1);; i = (i + 1) & (m_slots.size() - 1)) {
            const Slot& slot = m_slots[i];
            if (slot.pad < 0) return -1;
            if (Holds(slot, hash, pad))
                return m_numbers.empty() ? slot.pad : m_numbers[static_cast<std::size_t>(slot.pad)];
        }
    }

    /// The number of the PAD, a new one (its first address `point`) when it is not listed yet.
    std::int32_t Insert(QStringView pad, std::int32_t point)
    {
        if (4 * (m_firstPoint.size() + 1) > 3 * m_slots.size()) Grow();
        const auto hash = static_cast<std::uint32_t>(qHash(pad, 0));
        for (std::size_t i = hash & (m_slots.size() - 1);; i = (i + 1) & (m_slots.size() - 1)) {
            Slot& slot = m_slots[i];
            if (slot.pad >= 0) {
                if (Holds(slot, hash, pad)) return slot.pad;
                continue;
            }
            slot = {hash, static_cast<std::int32_t>(m_firstPoint.size())};
            m_chars.insert(m_chars.end(), pad.utf16(), pad.utf16() + pad.size());
            m_start.push_back(static_cast<std::uint32_t>(m_chars.size()));
            m_firstPoint.push_back(point);
            return slot.pad;
        }
    }

    std::size_t Count() const { return m_firstPoint.size(); }

    /// Gives PAD number n the number `numbers[n]` from now on in `Find`; `FirstPoint` keeps the numbers as
    /// inserted. The table keeps them too: the lookups map them, which costs less than rewriting every slot.
    void Renumber(std::vector<std::int32_t> numbers) { m_numbers = std::move(numbers); }
    /// The first address of PAD number `pad` as inserted.
    std::int32_t FirstPoint(std::int32_t pad) const { return m_firstPoint[static_cast<std::size_t>(pad)]; }

private:
    struct Slot
    {
        std::uint32_t hash = 0;
        std::int32_t pad = -1;
    };

    /// Twice the slots, the PADs placed anew by their hashes.
    void Grow()
    {
        std::vector<Slot> grown(2 * m_slots.size());
        for (const Slot& slot : m_slots) {
            if (slot.pad < 0) continue;
            std::size_t i = slot.hash & (grown.size() - 1);
            while (grown[i].pad >= 0)
                i = (i + 1) & (grown.size() - 1);
            grown[i] = slot;
        }
        m_slots.swap(grown);
    }

    bool Holds(const Slot& slot, std::uint32_t hash, QStringView pad) const
    {
        if (slot.hash != hash) return false;
        const std::uint32_t start = m_start[static_cast<std::size_t>(slot.pad)];
        return m_start[static_cast<std::size_t>(slot.pad) + 1] - start == static_cast<std::uint32_t>(pad.size()) &&
               std::equal(pad.utf16(), pad.utf16() + pad.size(), m_chars.begin() + static_cast<std::ptrdiff_t>(start));
    }

    std::vector<Slot> m_slots;
    std::vector<char16_t> m_chars;
    /// By PAD number as inserted: where its characters start in `m_chars` (one more entry: the end).
    std::vector<std::uint32_t> m_start;
    std::vector<std::int32_t> m_firstPoint;
    /// After a renumbering: by number as inserted, the new number.
    std::vector<std::int32_t> m_numbers;
};

/// The bits of a station that order like the station (-0 as 0).
std::uint64_t GndStationKey(double station)
{
    const auto bits = std::bit_cast<std::uint64_t>(station + 0.0);
    constexpr std::uint64_t sign = std::uint64_t{1} << 63;
    return (bits & sign) ? ~bits : bits | sign;
}

/// Below this many candidates a stable comparison sort over the same keys is the quicker: the radix sort clears and
/// walks its 6 tables of 2048 counts however few the candidates are.
constexpr std::size_t kGndRadixSortFrom = 1024;

/// Sorts the candidates by station, equal stations kept in their order: a least-significant-digit radix sort over
/// the stations' keys, which grows linearly with the candidates where a comparison sort does not. A digit that all
/// keys share is passed over.
void GndSortByStation(std::vector<GndCandidate>& candidates)
{
    if (candidates.size() < kGndRadixSortFrom) {
        std::stable_sort(candidates.begin(), candidates.end(), [](const GndCandidate& a, const GndCandidate& b) {
            return GndStationKey(a.station) < GndStationKey(b.station);
        });
        return;
    }
    constexpr int kDigitBits = 11;
    constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;
    constexpr int kDigits = (64 + kDigitBits - 1) / kDigitBits;
    std::vector<std::array<std::size_t, kBuckets>> counts(kDigits);
    for (auto& digit : counts)
        digit.fill(0);
    for (const GndCandidate& c : candidates) {
        const std::uint64_t key = GndStationKey(c.station);
        for (int d = 0; d < kDigits; ++d)
            ++counts[static_cast<std::size_t>(d)][(key >> (d * kDigitBits)) & (kBuckets - 1)];
    }
    std::vector<GndCandidate> sorted(candidates.size());
    for (int d = 0; d < kDigits; ++d) {
        std::array<std::size_t, kBuckets>& count = counts[static_cast<std::size_t>(d)];
        if (std::find(count.begin(), count.end(), candidates.size()) != count.end()) continue;
        std::size_t start = 0;
        for (std::size_t& bucket : count)
            start += std::exchange(bucket, start);
        for (const GndCandidate& c : candidates)
            sorted[count[(GndStationKey(c.station) >> (d * kDigitBits)) & (kBuckets - 1)]++] = c;
        candidates.swap(sorted);
    }
}

/// The point addresses of a track and direction in station order (equal stations by number), their PADs numbered in
/// that order (the index renumbered alike), so that a chain along the stations walks the lists below forward.
struct GndTrackOrder
{
    std::vector<GndCandidate> candidates;
    /// By PAD number: the position among the candidates of the PAD's first address (the lowest number).
    std::vector<std::int32_t> firstPosition;
};

GndTrackOrder GndCandidates(const std::vector<tagGND_PP>& points, const tagALIGNMENT& record, GndPadIndex& pads)
{
    GndTrackOrder order;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const tagGND_PP& p = points[i];
        if (p.PSTRRIKZ != record.direction || p.PSTRECKE != record.trackName) continue;
        const auto number = static_cast<std::int32_t>(i);
        order.candidates.push_back({p.station, number, pads.Insert(QStringView(p.PAD), number)});
    }
    // Listed by number: equal stations stay in that order.
    GndSortByStation(order.candidates);
    std::vector<std::int32_t> renumbered(pads.Count(), -1);
    order.firstPosition.assign(pads.Count(), -1);
    std::int32_t next = 0;
    for (std::size_t position = 0; position < order.candidates.size(); ++position) {
        GndCandidate& c = order.candidates[position];
        const std::int32_t indexed = c.pad;
        std::int32_t& pad = renumbered[static_cast<std::size_t>(indexed)];
        if (pad < 0) pad = next++;
        c.pad = pad;
        if (c.point == pads.FirstPoint(indexed))
            order.firstPosition[static_cast<std::size_t>(pad)] = static_cast<std::int32_t>(position);
    }
    pads.Renumber(std::move(renumbered));
    return order;
}

void AddDistinctSystem(QStringList& list, const QString& code)
{
    if (!list.contains(code)) list.append(code);
}
} // namespace kxgndfilealignment

std::int64_t KxGNDFile::CollectTracks(std::vector<tagTRACKINFO>& tracks)
{
    QHash<QString, std::size_t> found;
    for (const tagGND_PP& point : m_points) {
        // Code 5 and codes outside 0 to 5 have no counter.
        if (point.PSTRRIKZ < 0 || point.PSTRRIKZ >= kxgndfilealignment::kDirectionCodes - 1) continue;
        auto at = found.find(point.PSTRECKE);
        if (at == found.end()) {
            at = found.insert(point.PSTRECKE, tracks.size());
            tracks.push_back({point.PSTRECKE, {}});
        }
        ++tracks[at.value()].counts[static_cast<std::size_t>(point.PSTRRIKZ)];
    }
    return static_cast<std::int64_t>(tracks.size());
}

void KxGNDFile::GetElCoordSystems(QStringList& horizontal, QStringList& height)
{
    using kxgndfilealignment::AddDistinctSystem;
    horizontal.clear();
    height.clear();
    for (const tagGND_EL& element : m_horizontalElements)
        AddDistinctSystem(horizontal, element.ELSYS);
    for (const tagGND_EK& element : m_chainageElements)
        AddDistinctSystem(horizontal, element.EKSYS);
    for (const tagGND_EH& element : m_verticalElements)
        AddDistinctSystem(height, element.EHSYS);
    if (horizontal.isEmpty()) horizontal.append(QString());
    if (height.isEmpty()) height.append(QString());
}

QString KxGNDFile::ComposeCSDescription(const QString& code, int kind)
{
    return DescribeSystem(code, kind);
}

QString KxGNDFile::DescribeSystem(const QString& code, int height)
{
    using namespace kxgndfilealignment;
    QString text = code + QStringLiteral(" - ");
    if (code.isEmpty()) return text;
    if (height) return text + LetterDescription(kHeightLettersText, code[0], false);
    text += LetterDescription(kHorizontalLettersText, code[0], false);
    if (code.size() > 1) text += LetterDescription(kSecondLettersText, code[1], true);
    return text;
}

std::int64_t KxGNDFile::ElementCount(int kind, int direction) const
{
    if (kind == kGradient) return static_cast<std::int64_t>(m_verticalElements.size());
    if (kind == kSuperelevation) return static_cast<std::int64_t>(m_superelevations.size());
    return static_cast<std::int64_t>(direction == kxgndfilealignment::kChainageDirection ? m_chainageElements.size()
                                                                                          : m_horizontalElements.size());
}

KxGNDFile::ElementKey KxGNDFile::ElementAt(int kind, int direction, std::int64_t index) const
{
    const auto i = static_cast<std::size_t>(index);
    if (kind == kGradient) return {&m_verticalElements[i].PAD1, &m_verticalElements[i].PAD2, &m_verticalElements[i].EHSYS};
    if (kind == kSuperelevation) return {&m_superelevations[i].PAD1, &m_superelevations[i].PAD2, nullptr};
    if (direction == kxgndfilealignment::kChainageDirection)
        return {&m_chainageElements[i].PAD1, &m_chainageElements[i].PAD2, &m_chainageElements[i].EKSYS};
    return {&m_horizontalElements[i].PAD1, &m_horizontalElements[i].PAD2, &m_horizontalElements[i].ELSYS};
}

bool KxGNDFile::IsTrackPoint(const QString& address, const QString& track, int direction) const
{
    return std::any_of(m_points.begin(), m_points.end(), [&](const tagGND_PP& p) {
        return p.PAD == address && p.PSTRECKE == track && p.PSTRRIKZ == direction;
    });
}

std::int64_t KxGNDFile::SearchNextEL(const QString& address, const tagALIGNMENT& record, QString& next) const
{
    const std::int64_t count = ElementCount(record.kind, record.direction);
    const QString* system = record.kind == kGradient ? &record.heightSystem : &record.horizontalSystem;
    for (std::int64_t e = 0; e < count; ++e) {
        const ElementKey key = ElementAt(record.kind, record.direction, e);
        if (*key.pad1 != address || (key.system && *key.system != *system)) continue;
        if (!IsTrackPoint(*key.pad2, record.trackName, record.direction)) continue;
        next = *key.pad2;
        return e;
    }
    return -1;
}

std::int64_t KxGNDFile::CollectAlignment(tagALIGNMENT& record)
{
    using namespace kxgndfilealignment;
    record.points.clear();
    record.elements.clear();
    record.startStations.clear();
    record.partCount = 0;
    record.noStations = false;
    // The candidates in station order, each with the number of its PAD, which stands for the PAD from here on: the
    // chaining then works on numbers and reads each PAD's text once per table.
    GndPadIndex pads;
    const GndTrackOrder order = GndCandidates(m_points, record, pads);
    const std::vector<GndCandidate>& candidates = order.candidates;
    // By PAD number: the first fitting element leaving it, as the search in table order finds it, and the PAD that
    // element leads to.
    std::vector<GndStep> steps(pads.Count());
    const QString& system = record.kind == kGradient ? record.heightSystem : record.horizontalSystem;
    for (std::int64_t e = ElementCount(record.kind, record.direction) - 1; e >= 0; --e) {
        const ElementKey key = ElementAt(record.kind, record.direction, e);
        if (key.system && *key.system != system) continue;
        const std::int32_t to = pads.Find(QStringView(*key.pad2));
        const std::int32_t from = to < 0 ? -1 : pads.Find(QStringView(*key.pad1));
        if (from < 0) continue;
        steps[static_cast<std::size_t>(from)] = {static_cast<std::int32_t>(e), to};
    }
    // By position among the candidates: the part that lists the address, -1 before.
    std::vector<std::int32_t> part(candidates.size(), -1);
    std::size_t low = 0, high = candidates.size(), scan = 0;
    const auto listed = [&part](std::size_t position) { return part[position] >= 0; };
    const auto step = [&steps](std::int32_t pad) { return steps[static_cast<std::size_t>(pad)]; };
    for (;;) {
        while (low < high && listed(low))
            ++low;
        while (high > low && listed(high - 1))
            --high;
        if (low >= high) break;
        if (candidates[high - 1].station < candidates[low].station + kStationSpan) {
            record.noStations = true;
            break;
        }
        // Candidates only ever become listed and an element fits a candidate or never: the scan moves forward.
        scan = std::max(scan, low);
        while (scan < high && (listed(scan) || step(candidates[scan].pad).element < 0))
            ++scan;
        if (scan >= high) break;
        const auto number = static_cast<std::int32_t>(record.partCount++);
        if (!record.elements.empty()) record.elements.push_back(-1);
        std::size_t position = scan;
        part[position] = number;
        record.points.push_back(candidates[position].point);
        record.startStations.push_back(candidates[position].station);
        for (GndStep next = step(candidates[scan].pad); next.element >= 0; next = step(candidates[position].pad)) {
            record.elements.push_back(next.element);
            position = static_cast<std::size_t>(order.firstPosition[static_cast<std::size_t>(next.to)]);
            record.points.push_back(candidates[position].point);
            // A chain back into its own part is a loop: it ends where it closes.
            if (part[position] == number) break;
            part[position] = number;
        }
    }
    if (kxw::IsTraceOn()) {
        kxw::Trace(QStringLiteral("KxGndFile.CollectAlignment() Name = %8s.%d Type = %d Parts = %Id"), record.trackName,
                   record.direction, record.kind, record.partCount);
        for (std::size_t i = 0; i < record.points.size(); ++i)
            kxw::Trace(QStringLiteral("KxGndFile.CollectAlignment() - Points[%d] = %Id"), static_cast<int>(i),
                       record.points[i]);
        for (std::size_t i = 0; i < record.elements.size(); ++i)
            kxw::Trace(QStringLiteral("KxGndFile.CollectAlignment() - Elements[%d] = %Id"), static_cast<int>(i),
                       record.elements[i]);
    }
    return record.partCount;
}

int KxGNDFile::GetELParams(std::int64_t point, std::int64_t element, int direction, double values[7],
                           QString texts[2])
{
    using namespace kxgndfilealignment;
    if (point < 0 || point >= GetPPCount()) return -1;
    const bool chainage = direction == kChainageDirection;
    if (element < 0 || element >= ElementCount(kHorizontal, direction)) return -1;
    const tagGND_PL* position = PositionOf(point);
    if (!position) return -1;
    values[0] = position->Y;
    values[1] = position->X;
    const auto i = static_cast<std::size_t>(element);
    if (chainage) {
        const tagGND_EK& e = m_chainageElements[i];
        texts[0] = e.PAD1;
        texts[1] = e.PAD2;
        values[2] = e.EKARIWI;
        values[3] = e.EKAKM;
        values[4] = e.EKEKM;
        values[5] = Curvature(e.EKPAR2);
        values[6] = Curvature(e.EKPAR3);
        return e.EKTYP;
    }
    const tagGND_EL& e = m_horizontalElements[i];
    texts[0] = e.PAD1;
    texts[1] = e.PAD2;
    values[2] = e.ELARIWI;
    values[3] = GetPP(point).station;
    values[4] = values[3] + e.ELPAR1;
    values[5] = Curvature(e.ELPAR2);
    values[6] = Curvature(e.ELPAR3);
    return e.ELTYP;
}

int KxGNDFile::GetEHParams(std::int64_t point, std::int64_t next, std::int64_t element, double values[8],
                           QString texts[2])
{
    if (point < 0 || point >= GetPPCount() || next < 0 || next >= GetPPCount()) return -1;
    if (element < 0 || element >= static_cast<std::int64_t>(m_verticalElements.size())) return -1;
    if (const tagGND_PL* position = PositionOf(point)) {
        values[0] = position->Y;
        values[1] = position->X;
    }
    const tagGND_PH* first = HeightOf(point);
    if (!first) return -1;
    values[2] = first->H;
    const tagGND_PH* second = HeightOf(next);
    if (!second) return -1;
    values[3] = second->H;
    const tagGND_EH& e = m_verticalElements[static_cast<std::size_t>(element)];
    texts[0] = e.PAD1;
    texts[1] = e.PAD2;
    values[4] = GetPP(point).station;
    values[5] = values[4] + e.EHPAR1;
    values[6] = e.EHPAR2;
    values[7] = e.EHPAR3;
    return e.EHTYP;
}

int KxGNDFile::GetEUParams(std::int64_t point, std::int64_t element, int, double values[6], QString texts[2])
{
    if (point < 0 || point >= GetPPCount()) return -1;
    if (element < 0 || element >= static_cast<std::int64_t>(m_superelevations.size())) return -1;
    if (const tagGND_PL* position = PositionOf(point)) {
        values[0] = position->Y;
        values[1] = position->X;
    }
    const tagGND_EU& e = m_superelevations[static_cast<std::size_t>(element)];
    texts[0] = e.PAD1;
    texts[1] = e.PAD2;
    values[2] = GetPP(point).station;
    values[3] = values[2] + e.EUPAR1;
    values[4] = e.EUPAR2;
    values[5] = e.EUPAR3;
    return e.EUTYP;
}
