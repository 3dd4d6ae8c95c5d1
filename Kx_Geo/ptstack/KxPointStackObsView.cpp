/*
 * Resolves observations against an exchangeable point array and hands out observation stores
 * numbered by that array. The constructor indexes the source's stations by name once; DataFor
 * builds a small store from that index, while Data copies every station. Both stores are built
 * over the view itself, so they need no rebuilding of their own link when the array is exchanged.
 * The array's change stamp decides whether the one-point store and the remembered look-ups still
 * hold.
 */
#include "ptstack/KxPointStackObsView.h"

#include "geometry/KxPoint3D.h"
#include "obs/KxObsData.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

namespace kxpointstackobsview
{
constexpr double kViewUnset = 1e100;
constexpr qsizetype kViewNameLength = 16;
} // namespace kxpointstackobsview

KxPointStackObsView::KxPointStackObsView(const KxObsData* source, KxPointArray& points, KxDatum* datum)
    : m_source(source), m_points(&points), m_datum(datum)
{
    if (!m_source) return;
    const QList<KxObsStationRecord>& stations = m_source->GetStations();
    for (qsizetype s = 0; s < stations.size(); ++s) {
        QList<qsizetype>& own = m_stationsOfName[IndexKey(stations[s].name)];
        // Station indices arrive in ascending order, so looking at the last entry is enough to
        // keep duplicates out: station 3 naming a target twice still adds a single 3.
        if (own.isEmpty() || own.last() != s) own.append(s);
        for (const KxObsTarget& target : stations[s].targets) {
            QList<qsizetype>& of = m_stationsOfName[IndexKey(target.name)];
            if (of.isEmpty() || of.last() != s) of.append(s);
        }
    }
}

// Defined here because the header only forward-declares KxObsData, and the unique_ptr members need
// the complete type to delete it.
KxPointStackObsView::~KxPointStackObsView() = default;

QString KxPointStackObsView::IndexKey(const QString& name)
{
    // Cut first, then trimmed and folded. Names that agree in their first 16 characters share a
    // key, so DataFor may hand over a station too many.
    return name.left(kxpointstackobsview::kViewNameLength).trimmed().toCaseFolded();
}

/// An empty store over the array with the source's parameters.
void KxPointStackObsView::Fill(KxObsData& data) const
{
    data.SetEarthRadius(m_source->GetEarthRadius());
    data.SetRefraction(m_source->GetRefraction());
    data.SetPrecision(m_source->GetPrecision());
}

const KxObsData* KxPointStackObsView::Data() const
{
    if (!m_source) return nullptr;
    if (!m_data) {
        m_data = std::make_unique<KxObsData>(this);
        Fill(*m_data);
        for (const KxObsStationRecord& station : m_source->GetStations())
            m_data->AddStation(station, true, KxFeedback::Silent());
    }
    return m_data.get();
}

const KxObsData* KxPointStackObsView::DataFor(const QString& name) const
{
    if (!m_source) return nullptr;
    // Asked again for the same name over the unchanged array (the engine, then the filing of its result), the
    // store made last time is the same.
    if (m_point && m_pointBuilt && name == m_pointName && m_points->GetChangeStamp() == m_pointStamp)
        return m_point.get();
    // Frees the store returned for the previous name, so a pointer kept from that call dangles
    // from here on.
    m_point = std::make_unique<KxObsData>(this);
    Fill(*m_point);
    const QList<KxObsStationRecord>& stations = m_source->GetStations();
    // The indices were taken in the constructor and are applied to the source's present list, so
    // its stations must keep their order. An unknown name gives an empty store, not null.
    for (const qsizetype s : m_stationsOfName.value(IndexKey(name)))
        m_point->AddStation(stations[s], true, KxFeedback::Silent());
    m_pointName = name;
    m_pointStamp = m_points->GetChangeStamp();
    m_pointBuilt = true;
    return m_point.get();
}

std::int64_t KxPointStackObsView::PointCount() const
{
    return m_points->GetCount();
}

void KxPointStackObsView::SetPoints(KxPointArray& points)
{
    // The array looked at before may be gone already (a run's local array): forget it by the new one.
    if (m_points == &points) return;
    m_points = &points;
    // Must follow the assignment, since Forget takes over the stamp of the new array.
    Forget();
}

void KxPointStackObsView::Forget() const
{
    m_pointBuilt = false;
    m_found.clear();
    m_asked.clear();
    m_seenStamp = m_points->GetChangeStamp();
}

void KxPointStackObsView::PointFiled(const QString& name)
{
    // Drops every spelling asked for this point, for example "P1" and "P1 ", including a
    // remembered miss.
    for (const QString& asked : m_asked.take(name.trimmed()))
        m_found.remove(asked);
    m_seenStamp = m_points->GetChangeStamp();
}

std::int64_t KxPointStackObsView::FindPoint(const QString& name) const
{
    if (m_points->GetChangeStamp() != m_seenStamp) Forget();
    const auto it = m_found.constFind(name);
    if (it != m_found.cend() &&
        (it->index < 0 || (m_points->GetValidity(it->index) != 0 && m_points->GetName(it->index) == it->stored)))
        return it->index;
    const std::int64_t index = m_points->GetIndex(reinterpret_cast<const char16_t*>(name.utf16()));
    // Done before the insert, which may invalidate the iterator. Only a first question is noted,
    // so a spelling is listed once.
    if (it == m_found.cend()) m_asked[name.trimmed()].append(name);
    m_found.insert(name, {index, index < 0 ? QString() : m_points->GetName(index)});
    return index;
}

QString KxPointStackObsView::PointName(std::int64_t index) const
{
    return KxPointArray::TrimName(m_points->GetName(index)).toString();
}

KxPoint3D KxPointStackObsView::Position(std::int64_t index) const
{
    using kxpointstackobsview::kViewUnset;
    double x = kViewUnset;
    double y = kViewUnset;
    double z = kViewUnset;
    const std::uint32_t validity = m_points->GetPoint(index, &x, &y, &z);
    // East and north count only together: validity 5 gives 1e100 for both and keeps the height.
    const bool plan = (validity & 3) == 3;
    return KxPoint3D(plan ? x : kViewUnset, plan ? y : kViewUnset, (validity & 4) ? z : kViewUnset);
}
