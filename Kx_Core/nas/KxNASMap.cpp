#include "nas/KxNASMap.h"

#include "nas/KxNASRead.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

namespace
{
constexpr double kNASMapUnset = 1e100;
constexpr double kNASMapDegrees = 57.2957795;
constexpr unsigned kNASMapPicture = 1085;

bool NASMapIsLabel(const tagFEATUREMEMBER& feature)
{
    return feature.m_Class.contains(QStringLiteral("AP_"));
}

bool NASMapIsMultiPoint(const tagFEATUREMEMBER& feature)
{
    return !feature.m_VertexKinds.isEmpty() && feature.m_VertexKinds.first() == QStringLiteral("MultiPoint");
}

/// "P<line>-<vertex>", the name of a vertex made for a line, built in one allocation (millions of them in a large
/// extract).
QString NASMapVertexName(std::size_t line, std::size_t vertex)
{
    char16_t text[48];
    char16_t* end = text + std::size(text);
    char16_t* at = end;
    const auto digits = [&at](std::size_t value) {
        do {
            *--at = static_cast<char16_t>(u'0' + value % 10);
            value /= 10;
        } while (value != 0);
    };
    digits(vertex);
    *--at = u'-';
    digits(line);
    *--at = u'P';
    return QString(reinterpret_cast<const QChar*>(at), end - at);
}

/// The parts of a "|"-separated text; an empty text is one empty part.
QStringList NASMapParts(const QString& text)
{
    return text.split(u'|');
}
} // namespace

KxNASMap::Index::Index(double radius)
    : m_radius(radius)
    , m_cell(radius > 0.0 ? 32.0 * radius : 1e-9)
{
}

std::int64_t KxNASMap::Index::Cell(double v) const
{
    return static_cast<std::int64_t>(std::floor(v / m_cell));
}

std::size_t KxNASMap::Index::SlotOf(std::int64_t key) const
{
    // Fibonacci hashing of the key spreads neighbouring cells over the table; the table size is a power of two.
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at = static_cast<std::size_t>((static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    while (m_slots[at].last != 0 && m_slots[at].key != key)
        at = (at + 1) & mask;
    return at;
}

void KxNASMap::Index::Grow()
{
    std::vector<Slot> old(std::max<std::size_t>(64, 2 * m_slots.size()));
    old.swap(m_slots);
    for (const Slot& slot : old)
        if (slot.last != 0) m_slots[SlotOf(slot.key)] = slot;
}

void KxNASMap::Index::Add(tagNASPOINT* point)
{
    // At most half of the slots in use, so that the probes stay short.
    if (2 * (m_used + 1) > m_slots.size()) Grow();
    const std::int64_t key = Key(Cell(point->m_X), Cell(point->m_Y));
    Slot& slot = m_slots[SlotOf(key)];
    if (slot.last == 0) {
        slot.key = key;
        ++m_used;
    }
    m_chain.emplace_back(point, slot.last);
    slot.last = m_chain.size();
}

tagNASPOINT* KxNASMap::Index::Nearest(double x, double y) const
{
    if (m_slots.empty()) return nullptr;
    tagNASPOINT* best = nullptr;
    double bestDistance = m_radius;
    // Cells sixteen times as wide as the circle: it mostly lies in one of them, and touches at most two each way.
    const std::int64_t lastI = Cell(x + m_radius);
    const std::int64_t lastJ = Cell(y + m_radius);
    for (std::int64_t i = Cell(x - m_radius); i <= lastI; ++i)
        for (std::int64_t j = Cell(y - m_radius); j <= lastJ; ++j) {
            for (std::size_t at = m_slots[SlotOf(Key(i, j))].last; at != 0; at = m_chain[at - 1].second) {
                tagNASPOINT* point = m_chain[at - 1].first;
                const double distance = std::hypot(point->m_X - x, point->m_Y - y);
                if (distance <= bestDistance && (!best || distance < bestDistance)) {
                    best = point;
                    bestDistance = distance;
                }
            }
        }
    return best;
}

void KxNASMap::Multi::Sort()
{
    const auto byKey = [](const Entry& a, const Entry& b) { return a.first < b.first; };
    if (!std::is_sorted(m_entries.begin(), m_entries.end(), byKey))
        std::stable_sort(m_entries.begin(), m_entries.end(), byKey);
}

const KxNASMap::Multi::Entry* KxNASMap::Multi::LowerBound(const QString& key) const
{
    return std::lower_bound(begin(), end(), key, [](const Entry& e, const QString& k) { return e.first < k; });
}

std::pair<const KxNASMap::Multi::Entry*, const KxNASMap::Multi::Entry*>
KxNASMap::Multi::equal_range(const QString& key) const
{
    // The entries of a key are few and the caller walks them: a second search would cost more than the steps.
    const Entry* first = LowerBound(key);
    const Entry* last = first;
    while (last != end() && last->first == key)
        ++last;
    return {first, last};
}

const tagFEATUREMEMBER* KxNASMap::Multi::First(const QString& key) const
{
    const Entry* first = LowerBound(key);
    return first != end() && first->first == key ? first->second : nullptr;
}

KxNASMap::KxNASMap(const QString& defaultCrs, KxNASMapSummary& summary, KxNASFeatureLists& lists,
                   const KxNASMapRequest& request, KxFeedback& feedback)
    : m_defaultCrs(defaultCrs)
    , m_summary(summary)
    , m_lists(lists)
    , m_request(request)
    , m_feedback(feedback)
    , m_points(2.0 * request.tolerance)
{
}

QString KxNASMap::Salutation(const QString& code)
{
    if (code == QStringLiteral("1000")) return QStringLiteral("Frau");
    if (code == QStringLiteral("2000")) return QStringLiteral("Herr");
    if (code == QStringLiteral("3000")) return QStringLiteral("Firma");
    return QString();
}

int KxNASMap::Run(KxNASFeatures& features)
{
    m_feedback.Progress(kxw::LoadString(7533));
    FillFeatureMap(features);
    MapPointsAndTexts();
    if (m_request.lines) {
        m_feedback.Progress(kxw::LoadString(7534));
        MapLines();
        m_feedback.Progress(kxw::LoadString(7540));
        MapOwners();
    }
    m_feedback.EndProgress();
    m_map.clear();
    KxNASRead::FreeVector(features);
    for (QStringList* list : {&m_pointKeys, &m_lineKeys, &m_textKeys, m_request.lineFunctions, m_request.modelKinds,
                              m_request.acquisitions})
        if (list) list->sort();
    return CreateLists();
}

void KxNASMap::FillFeatureMap(KxNASFeatures& features)
{
    // Extracts are mostly written in id order: one pass tells, and saves the sort.
    const auto byId = [](const auto& a, const auto& b) { return a->m_Id < b->m_Id; };
    if (!std::is_sorted(features.begin(), features.end(), byId))
        std::stable_sort(features.begin(), features.end(), byId);
    m_map.reserve(features.size());
    for (const auto& feature : features) {
        if (!m_map.empty() && m_map.back()->m_Id == feature->m_Id) continue;
        m_map.push_back(feature.get());
    }
}

const tagFEATUREMEMBER* KxNASMap::Find(const QString& id) const
{
    // m_map is in id order with one feature per id.
    const auto found = std::lower_bound(m_map.begin(), m_map.end(), id,
                                        [](const tagFEATUREMEMBER* f, const QString& key) { return f->m_Id < key; });
    return found != m_map.end() && (*found)->m_Id == id ? *found : nullptr;
}

QString KxNASMap::CrsOf(const tagFEATUREMEMBER& feature) const
{
    return feature.m_Crs.isEmpty() ? m_defaultCrs : feature.m_Crs;
}

bool KxNASMap::Step(std::size_t i, bool wholePercents)
{
    if (m_cancelled) return false;
    const double percent = m_map.empty() ? 0.0 : 100.0 * static_cast<double>(i) / static_cast<double>(m_map.size());
    const bool show = wholePercents ? static_cast<std::int64_t>(percent * 100.0) % 100 == 0 : percent > m_shown + 1.0;
    if (!show) return true;
    m_shown = percent;
    m_cancelled = !m_feedback.Progress(percent);
    return !m_cancelled;
}

void KxNASMap::MapPointsAndTexts()
{
    m_shown = 0.0;
    m_points.Reserve(static_cast<qsizetype>(m_map.size()));
    for (std::size_t i = 0; i < m_map.size(); ++i) {
        if (!Step(i, false)) return;
        const tagFEATUREMEMBER& feature = *m_map[i];
        const bool label = NASMapIsLabel(feature);
        if (label && !m_request.texts) continue;
        if (feature.m_X.empty()) continue;
        const bool multiPoint = NASMapIsMultiPoint(feature);
        if (feature.m_X.size() > 1 && !multiPoint) continue;
        if (!label || multiPoint)
            MapPoint(feature);
        else
            MapText(feature);
    }
}

void KxNASMap::MapPoint(const tagFEATUREMEMBER& feature)
{
    const tagFEATUREMEMBER::Quality& quality = feature.GetQuality();
    const tagFEATUREMEMBER* owner = feature.m_PartOfId.isEmpty() ? nullptr : Find(feature.m_PartOfId);
    const tagFEATUREMEMBER* presented =
        NASMapIsMultiPoint(feature) && !feature.m_PresentsId.isEmpty() ? Find(feature.m_PresentsId) : nullptr;
    for (std::size_t i = 0; i < feature.m_X.size(); ++i) {
        auto point = std::make_unique<tagNASPOINT>();
        point->m_Name = feature.m_Name;
        point->m_Class = feature.m_Class;
        point->m_FileName = feature.m_FileName;
        point->m_Crs = CrsOf(feature);
        point->m_Origin = quality.m_Origin.isEmpty() ? quality.m_Acquisition : quality.m_Origin;
        point->m_AccuracyLevel = quality.m_AccuracyLevel;
        point->m_Trust = quality.m_Trust;
        point->m_Reliability = quality.m_Reliability;
        if (owner) {
            point->m_Name = owner->m_Name;
            point->m_Marking = owner->GetQuality().m_Marking;
            point->m_Class = owner->m_Class;
            point->m_Kind = owner->GetQuality().m_Kind;
        }
        if (presented) point->m_Class = presented->m_Class;
        point->m_X = feature.m_X[i];
        point->m_Y = feature.m_Y[i];
        AddKey(m_pointKeys, m_pointKeySet, m_pointKey.Of(point->m_Crs, point->m_Class));
        if (!point->m_Origin.isEmpty()) AddValue(m_request.attributeValues, u'H' + point->m_Origin);
        if (!point->m_AccuracyLevel.isEmpty()) AddValue(m_request.attributeValues, u'G' + point->m_AccuracyLevel);
        if (!point->m_Marking.isEmpty()) AddValue(m_request.attributeValues, u'V' + point->m_Marking);
        if (point->m_Name.isEmpty()) point->m_Name = QStringLiteral("Namenlos");
        m_points.Add(point.get());
        m_lists.points.push_back(std::move(point));
    }
}

void KxNASMap::MapText(const tagFEATUREMEMBER& feature)
{
    const tagFEATUREMEMBER* presented = Find(feature.m_PresentsId);
    if (!presented) return;
    const tagFEATUREMEMBER::Label& label = feature.GetLabel();
    const QString content = label.m_Text.isEmpty() ? presented->m_Number : label.m_Text;
    if (content.isEmpty()) return;
    auto text = std::make_unique<tagNASTEXT>();
    text->m_Class = presented->m_Class;
    text->m_FileName = feature.m_FileName;
    text->m_Area = presented->m_Area;
    text->m_X = feature.m_X.front();
    text->m_Y = feature.m_Y.front();
    text->m_Crs = CrsOf(feature);
    text->m_Text = content;
    text->m_FontSpacing = label.m_FontSpacing;
    text->m_Scale = label.m_Scale;
    text->m_HorzAlign = label.m_HorzAlign;
    text->m_VertAlign = label.m_VertAlign;
    text->m_Models = label.m_Models;
    const double angle = feature.m_Angle * kNASMapDegrees;
    text->m_Angle = angle < 0.0 || angle > 360.0 ? 0.0 : angle;
    for (const QString& model : NASMapParts(text->m_Models)) {
        AddKey(m_textKeys, m_textKeySet, text->m_Crs + u'|' + text->m_Class + u'|' + model);
        if (!model.isEmpty()) AddValue(m_request.modelKinds, model);
    }
    m_lists.texts.push_back(std::move(text));
}

void KxNASMap::MapLines()
{
    Index vertices(2.0 * m_request.tolerance);
    std::size_t positions = 0;
    for (const tagFEATUREMEMBER* feature : m_map)
        positions += feature->m_X.size();
    vertices.Reserve(static_cast<qsizetype>(positions));
    for (std::size_t i = 0; i < m_map.size(); ++i) {
        if (!Step(i, true)) return;
        const tagFEATUREMEMBER& feature = *m_map[i];
        if (NASMapIsLabel(feature) && !m_request.texts) continue;
        if (feature.m_X.size() <= 1 || NASMapIsMultiPoint(feature)) continue;
        MapLine(feature, vertices);
    }
}

void KxNASMap::MapLine(const tagFEATUREMEMBER& feature, Index& vertices)
{
    QString lineClass = feature.m_Class;
    if (NASMapIsLabel(feature)) {
        const tagFEATUREMEMBER* presented = Find(feature.m_PresentsId);
        if (!presented) return;
        lineClass = presented->m_Class;
    }
    auto line = std::make_unique<tagNASLINE>();
    line->m_Id = feature.m_Id;
    line->m_Name = feature.m_Name;
    line->m_Crs = CrsOf(feature);
    line->m_Class = lineClass;
    line->m_FileName = feature.m_FileName;
    line->m_Functions = feature.m_Functions;
    line->m_Acquisition = feature.GetQuality().m_Acquisition;
    if (!line->m_Functions.isEmpty()) AddValue(m_request.lineFunctions, lineClass + u'_' + line->m_Functions);
    if (!line->m_Acquisition.isEmpty()) AddValue(m_request.acquisitions, line->m_Acquisition);
    int arc = 0;
    line->m_Vertices.reserve(feature.m_X.size());
    line->m_VertexKinds.reserve(static_cast<qsizetype>(feature.m_X.size()));
    for (std::size_t j = 0; j < feature.m_X.size(); ++j) {
        const double x = feature.m_X[j];
        const double y = feature.m_Y[j];
        if (x == kNASMapUnset) {
            auto next = std::make_unique<tagNASLINE>();
            next->m_Class = line->m_Class;
            next->m_Name = line->m_Name;
            next->m_Crs = line->m_Crs;
            next->m_FileName = line->m_FileName;
            next->m_Vertices.reserve(feature.m_X.size() - j - 1);
            next->m_VertexKinds.reserve(static_cast<qsizetype>(feature.m_X.size() - j - 1));
            m_lists.lines.push_back(std::move(line));
            line = std::move(next);
            continue;
        }
        const QString kind = j < static_cast<std::size_t>(feature.m_VertexKinds.size()) ? feature.m_VertexKinds.at(
                                                                                              static_cast<qsizetype>(j))
                                                                                        : QString();
        if (kind == QStringLiteral("gml:Arc")) ++arc;
        tagNASPOINT* vertex = m_points.Nearest(x, y);
        if (vertex && vertex->m_Crs != line->m_Crs) vertex = nullptr;
        if (!vertex) vertex = vertices.Nearest(x, y);
        if (!vertex) {
            auto made = std::make_unique<tagNASPOINT>();
            made->m_Class = arc == 2 ? QStringLiteral("ArcPoint") : QStringLiteral("NewPoint");
            made->m_Name = NASMapVertexName(m_lists.lines.size() + 1, j);
            made->m_Crs = CrsOf(feature);
            made->m_FileName = feature.m_FileName;
            made->m_X = x;
            made->m_Y = y;
            vertex = made.get();
            vertices.Add(vertex);
            m_lists.points.push_back(std::move(made));
        }
        line->m_VertexKinds.append(kind);
        line->m_Vertices.push_back(vertex);
        if (arc == 3) arc = 0;
    }
    AddKey(m_lineKeys, m_lineKeySet, m_lineKey.Of(line->m_Crs, line->m_Class));
    m_lists.lines.push_back(std::move(line));
}

void KxNASMap::MapOwners()
{
    for (const tagFEATUREMEMBER* feature : m_map) {
        const QString& c = feature->m_Class;
        if (c == QStringLiteral("AX_Flurstueck")) m_parcels.emplace(feature->GetBooking().m_BookedOnId, feature);
        else if (c == QStringLiteral("AX_Buchungsstelle"))
            m_places.emplace(feature->GetBooking().m_ComponentOfId, feature);
        else if (c == QStringLiteral("AX_Buchungsblatt")) m_sheets.emplace(feature->m_Id, feature);
        else if (c == QStringLiteral("AX_Namensnummer")) m_numbers.emplace(feature->m_Id, feature);
        else if (c == QStringLiteral("AX_Person")) m_persons.emplace(feature->m_Id, feature);
        else if (c == QStringLiteral("AX_Anschrift")) {
            m_addresses.emplace(feature->m_Id, feature);
            if (!feature->GetOwner().m_AddressId.isEmpty())
                m_addressesOf.emplace(feature->GetOwner().m_AddressId, feature);
        }
    }
    for (Multi* map : {&m_parcels, &m_places, &m_sheets, &m_numbers, &m_persons, &m_addresses, &m_addressesOf})
        map->Sort();
    std::size_t i = 0;
    for (const auto& [id, number] : m_numbers) {
        if (!Step(i++, true)) break;
        auto owner = std::make_unique<tagNASOWNER>();
        FillOwner(*owner, *number);
        if (owner->m_Parcels.isEmpty() || !m_request.owners) continue;
        m_lists.owners.push_back(std::move(owner));
    }
    for (Multi* map : {&m_parcels, &m_places, &m_sheets, &m_numbers, &m_persons, &m_addresses, &m_addressesOf})
        map->clear();
}

void KxNASMap::FillOwner(tagNASOWNER& owner, const tagFEATUREMEMBER& number) const
{
    if (const tagFEATUREMEMBER* person = m_persons.First(number.GetBooking().m_NamesId)) {
        const tagFEATUREMEMBER::Owner& who = person->GetOwner();
        owner.m_FirstName = who.m_FirstName;
        owner.m_LastName = who.m_LastName;
        owner.m_Degree = who.m_Degree;
        owner.m_Salutation = Salutation(who.m_Salutation);
        const tagFEATUREMEMBER* address = m_addresses.First(who.m_AddressId);
        if (!address) address = m_addressesOf.First(person->m_Id);
        if (address) {
            const tagFEATUREMEMBER::Address& a = address->GetAddress();
            owner.m_PostTown = a.m_PostTown;
            owner.m_PostCode = a.m_PostCode;
            owner.m_PoBoxCode = a.m_PoBoxCode;
            owner.m_Country = a.m_Country;
            owner.m_Locality = a.m_Locality;
            owner.m_Street = a.m_Street;
            owner.m_HouseNumber = a.m_HouseNumber;
            owner.m_Town = a.m_Town;
            owner.m_PoBox = a.m_PoBox;
        }
    }
    const auto [first, last] = m_places.equal_range(number.GetBooking().m_ComponentOfId);
    for (auto place = first; place != last; ++place) {
        const tagFEATUREMEMBER::Booking& booking = place->second->GetBooking();
        owner.m_BookingType = booking.m_BookingType;
        if (const tagFEATUREMEMBER* sheet = m_sheets.First(booking.m_ComponentOfId)) {
            const tagFEATUREMEMBER::Booking& s = sheet->GetBooking();
            owner.m_SheetKey = s.m_SheetKey;
            owner.m_SheetNumber = s.m_SheetNumber;
            owner.m_SheetType = s.m_SheetType;
            owner.m_SheetLand = s.m_SheetLand;
            owner.m_SheetDistrict = s.m_SheetDistrict;
        }
        AddParcels(owner, *place->second);
    }
}

void KxNASMap::AddParcels(tagNASOWNER& owner, const tagFEATUREMEMBER& place) const
{
    // The parcels booked on the place itself; else those booked on the place it points to ("zu", then "an").
    for (const QString& key : {place.m_Id, place.GetBooking().m_ZuId, place.GetBooking().m_AnId}) {
        if (key.isEmpty()) continue;
        const auto [first, last] = m_parcels.equal_range(key);
        if (first == last) continue;
        for (auto parcel = first; parcel != last; ++parcel)
            owner.m_Parcels.append(parcel->second->m_ParcelKey + u'|' + parcel->second->m_Area);
        return;
    }
}

void KxNASMap::AddKey(QStringList& keys, QSet<QString>& seen, const QString& key)
{
    if (seen.contains(key)) return;
    seen.insert(key);
    keys.append(key);
}

void KxNASMap::AddValue(QStringList* list, const QString& value) const
{
    if (list && !list->contains(value)) list->append(value);
}

int KxNASMap::CreateLists()
{
    const QStringList& systems = m_summary.crsList;
    const qsizetype n = systems.size();
    std::vector<std::int64_t> points(static_cast<std::size_t>(n)), lines(points), texts(points);
    std::vector<KxRect> extents(static_cast<std::size_t>(n));
    std::vector<bool> started(static_cast<std::size_t>(n), false);
    // A rectangle of one point counts as empty; so the first point starts it and the others widen it.
    const auto widen = [&](std::size_t s, double x, double y) {
        if (started[s]) {
            extents[s].AddPoint(x, y, 0);
            return;
        }
        extents[s] = KxRect(x, y, x, y);
        started[s] = true;
    };
    QHash<QString, qsizetype> systemIndex;
    for (qsizetype s = 0; s < n; ++s)
        systemIndex.insert(systems.at(s), s);
    // Records of one system and class follow each other: the look-ups of the last record are kept.
    QString lastCrs;
    qsizetype lastSystem = -1;
    bool systemFound = false;
    const auto systemOf = [&](const QString& crs) {
        if (!systemFound || crs != lastCrs) {
            lastCrs = crs;
            lastSystem = systemIndex.value(crs, -1);
            systemFound = true;
        }
        return lastSystem;
    };
    QHash<QString, std::int64_t> pointCounts, lineCounts, textCounts;
    KeyCache pointKey, lineKey;
    QString lastPointKey;
    std::int64_t* pointCount = nullptr;
    bool pointCounted = false;
    for (const auto& point : m_lists.points) {
        const qsizetype s = systemOf(point->m_Crs);
        if (s >= 0) {
            widen(static_cast<std::size_t>(s), point->m_X, point->m_Y);
            if (point->m_Class != QStringLiteral("NewPoint")) ++points[static_cast<std::size_t>(s)];
        }
        const QString& key = pointKey.Of(point->m_Crs, point->m_Class);
        if (!pointCounted || key != lastPointKey) {
            lastPointKey = key;
            pointCounted = true;
            pointCount = m_pointKeySet.contains(key) ? &pointCounts[key] : nullptr;
        }
        if (pointCount) ++*pointCount;
    }
    for (const auto& line : m_lists.lines) {
        const qsizetype s = systemOf(line->m_Crs);
        if (s >= 0) ++lines[static_cast<std::size_t>(s)];
        ++lineCounts[lineKey.Of(line->m_Crs, line->m_Class)];
    }
    for (const auto& text : m_lists.texts)
        for (const QString& model : NASMapParts(text->m_Models)) {
            const qsizetype s = systemOf(text->m_Crs);
            if (s >= 0) {
                ++texts[static_cast<std::size_t>(s)];
                widen(static_cast<std::size_t>(s), text->m_X, text->m_Y);
            }
            ++textCounts[text->m_Crs + u'|' + text->m_Class + u'|' + model];
        }
    QStringList kept;
    m_lists.extents.clear();
    for (qsizetype s = 0; s < n; ++s) {
        const auto k = static_cast<std::size_t>(s);
        if (points[k] == 0 && lines[k] == 0 && texts[k] == 0) continue;
        QString entry = QStringLiteral("%1|%2|%3").arg(systems.at(s)).arg(points[k]).arg(lines[k]);
        if (m_request.texts) entry += QStringLiteral("|%1").arg(texts[k]);
        kept.append(entry);
        m_lists.extents.push_back(extents[k]);
    }
    m_summary.crsList = kept;
    const auto classes = [](const QStringList& keys, const QHash<QString, std::int64_t>& counts, QStringList& out) {
        for (const QString& key : keys)
            if (counts.value(key) > 0) out.append(QStringLiteral("%1|%2").arg(key).arg(counts.value(key)));
    };
    classes(m_pointKeys, pointCounts, m_summary.pointClasses);
    classes(m_lineKeys, lineCounts, m_summary.lineClasses);
    if (m_request.texts) classes(m_textKeys, textCounts, m_summary.textClasses);
    if (!kept.isEmpty()) return 1;
    m_feedback.Ask(QStringLiteral("NASRead"), 0, kNASMapPicture, 1, 7539u);
    return 0;
}
