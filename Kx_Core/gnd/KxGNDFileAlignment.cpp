// KxGNDFile: the tracks, the chaining of a track's elements into parts, the values of each element and the
// descriptions of the coordinate systems, as the alignment formats use them.

#include "gnd/KxGNDFile.h"

#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "utilities/KxStrings.h"

#include <algorithm>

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
    // The track's point addresses (the first number of each PAD) and the candidates in station order.
    QHash<QString, std::int64_t> trackPoints;
    trackPoints.reserve(static_cast<qsizetype>(m_points.size()));
    // The candidates as (station, number), sorted by station and, among equal stations, by number.
    std::vector<std::pair<double, std::int64_t>> order;
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        const tagGND_PP& p = m_points[i];
        if (p.PSTRECKE != record.trackName || p.PSTRRIKZ != record.direction) continue;
        order.emplace_back(p.station, static_cast<std::int64_t>(i));
        if (!trackPoints.contains(p.PAD)) trackPoints.insert(p.PAD, static_cast<std::int64_t>(i));
    }
    std::sort(order.begin(), order.end());
    std::vector<std::int64_t> candidates;
    candidates.reserve(order.size());
    for (const auto& entry : order)
        candidates.push_back(entry.second);
    const auto station = [this](std::int64_t i) { return m_points[static_cast<std::size_t>(i)].station; };
    // The first fitting element leaving each PAD, as the search in table order finds it.
    QHash<QString, std::int64_t> firstFit;
    firstFit.reserve(static_cast<qsizetype>(ElementCount(record.kind, record.direction)));
    const QString& system = record.kind == kGradient ? record.heightSystem : record.horizontalSystem;
    for (std::int64_t e = ElementCount(record.kind, record.direction) - 1; e >= 0; --e) {
        const ElementKey key = ElementAt(record.kind, record.direction, e);
        if ((!key.system || *key.system == system) && trackPoints.contains(*key.pad2)) firstFit.insert(*key.pad1, e);
    }
    std::vector<std::int64_t> part(m_points.size(), -1);
    std::size_t low = 0, high = candidates.size(), scan = 0;
    const auto listed = [&part](std::int64_t i) { return part[static_cast<std::size_t>(i)] >= 0; };
    for (;;) {
        while (low < high && listed(candidates[low]))
            ++low;
        while (high > low && listed(candidates[high - 1]))
            --high;
        if (low >= high) break;
        if (station(candidates[high - 1]) < station(candidates[low]) + kStationSpan) {
            record.noStations = true;
            break;
        }
        // Candidates only ever become listed and an element fits a candidate or never: the scan moves forward.
        scan = std::max(scan, low);
        while (scan < high && (listed(candidates[scan]) ||
                               !firstFit.contains(m_points[static_cast<std::size_t>(candidates[scan])].PAD)))
            ++scan;
        if (scan >= high) break;
        const std::int64_t number = record.partCount++;
        if (!record.elements.empty()) record.elements.push_back(-1);
        std::int64_t current = candidates[scan];
        part[static_cast<std::size_t>(current)] = number;
        record.points.push_back(current);
        record.startStations.push_back(station(current));
        for (auto next = firstFit.constFind(m_points[static_cast<std::size_t>(current)].PAD); next != firstFit.cend();
             next = firstFit.constFind(m_points[static_cast<std::size_t>(current)].PAD)) {
            const ElementKey key = ElementAt(record.kind, record.direction, next.value());
            current = trackPoints.value(*key.pad2);
            record.elements.push_back(next.value());
            record.points.push_back(current);
            // A chain back into its own part is a loop: it ends where it closes.
            if (part[static_cast<std::size_t>(current)] == number) break;
            part[static_cast<std::size_t>(current)] = number;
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
