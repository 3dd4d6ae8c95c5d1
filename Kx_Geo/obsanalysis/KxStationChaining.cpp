#include "obsanalysis/KxStationChaining.h"

#include "obs/KxObsData.h"
#include "obs/KxObsPoints.h"
#include "obsanalysis/KxBestPoint.h"
#include "obsanalysis/KxObsNameTable.h"
#include "points/KxPointArray.h"
#include "ctrltrans/KxCtrlTransform.h"
#include "transform/KxTransformation.h"

#include <vector>

namespace
{
constexpr unsigned kChainPlan = 3;
constexpr unsigned kChainHeight = 4;
constexpr std::int64_t kChainBlock = 1000;

constexpr double kChainEliminationLimit = 0.1;

bool ChainKnown(KxPointArray& working, const QString& name, unsigned part)
{
    return (KxBestPoint::GetPointValidity(working, name) & part) == part;
}

/// Whether the station places itself for the asked parts.
bool ChainPlacesItself(KxObsStation& station, unsigned what)
{
    const bool plan = station.Reposition(what);
    double level = 0;
    return ((what & kChainPlan) == 0 || plan) && ((what & kChainHeight) == 0 || station.GetLevel(level));
}

/// One run of the chaining: the fits listed with their stations, the run's own selection.
class ChainRun
{
public:
    ChainRun(QList<KxObsStation>& stations, const KxObsData& store, KxPointArray& known, unsigned what)
        : m_stations(stations), m_store(store), m_known(known), m_what(what),
          m_selected(QList<bool>(stations.size(), true))
    {
    }

    /// One pass: the number of stations it placed; `goOn` false when no local system could start.
    int Pass(bool& goOn)
    {
        const int placed = Chain(m_known, false);
        const std::int64_t first =
            m_selected.contains(true) ? KxStationChaining::GetNextStation(m_store, m_selected, nullptr, m_what) : -1;
        goOn = first >= 0;
        if (!goOn) return placed;
        std::int64_t index = -1;
        const std::unique_ptr<KxPointArray> local =
            m_stations[first].GetArray(m_what, nullptr, 1, index, false, true);
        const std::size_t start = m_fits.size();
        Take(first, m_stations[first].Transform(*local, m_what, 0, 0));
        Chain(*local, true);
        return placed + FitLocal(*local, start);
    }

private:
    /// Chains the best selected stations onto the set; with `grow` their points join the set. The count chained.
    int Chain(KxPointArray& working, bool grow)
    {
        int count = 0;
        for (std::int64_t s = KxStationChaining::GetNextStation(m_store, m_selected, &working, m_what); s >= 0;
             s = KxStationChaining::GetNextStation(m_store, m_selected, &working, m_what)) {
            std::unique_ptr<KxTransformation> fit = m_stations[s].Transform(working, m_what, 0, 0);
            if (fit && !grow) m_stations[s].SetPosition(*fit, m_what);
            if (fit && grow) Grow(working, m_stations[s], *fit);
            count += fit ? 1 : 0;
            Take(s, std::move(fit));
        }
        return count;
    }

    void Take(std::int64_t station, std::unique_ptr<KxTransformation> fit)
    {
        m_selected[station] = false;
        if (!fit) return;
        m_fits.push_back(std::move(fit));
        m_owners.push_back(station);
    }

    /// The station's frame points the set lacks, carried into the set by the station's fit.
    void Grow(KxPointArray& working, const KxObsStation& station, const KxTransformation& fit) const
    {
        std::int64_t index = -1;
        const std::unique_ptr<KxPointArray> frame = station.GetArray(m_what, nullptr, 1, index, false, true);
        for (std::int64_t j = 0; j < frame->GetCount(); ++j) {
            tagPTITEM item;
            if (!frame->GetPoint(j, &item) || working.GetIndex(item.name) >= 0) continue;
            double p[3] = {item.x, item.y, item.z};
            fit.TransPoint(item.x, item.y, item.z, p, item.validity & 7u);
            int mode = 0;
            working.AddPoint(item.name, item.validity, p[0], p[1], p[2], nullptr, nullptr, -1, &mode, 1);
        }
    }

    /// Fits the local system onto the known points and places the stations listed since `start`; their count.
    int FitLocal(KxPointArray& local, std::size_t start)
    {
        KxCtrlTransformRequest request;
        request.kind = m_what;
        request.limit = kChainEliminationLimit;
        const std::unique_ptr<KxTransformation> fit =
            KxCtrlTransform::Transform(&local, &m_known, request, nullptr, nullptr);
        if (!fit) return 0;
        for (std::size_t i = start; i < m_fits.size(); ++i) {
            m_fits[i]->Append(*fit);
            m_stations[m_owners[i]].SetPosition(*m_fits[i], m_what);
        }
        return int(m_fits.size() - start);
    }

    QList<KxObsStation>& m_stations;
    const KxObsData& m_store;
    KxPointArray& m_known;
    unsigned m_what;
    QList<bool> m_selected;
    std::vector<std::unique_ptr<KxTransformation>> m_fits;
    std::vector<std::int64_t> m_owners;
};
} // namespace

std::unique_ptr<KxPointArray> KxStationChaining::GetKnownPoints(const KxObsData& store, const KxObsPoints& project,
                                                                unsigned what)
{
    auto known = std::make_unique<KxPointArray>(kChainBlock, 0);
    const KxObsNameTable names = KxObsNameTable::OfStore(store);
    int mode = 0;
    for (std::int64_t i = 0; i < names.GetCount(); ++i) {
        const std::int64_t index = project.FindPoint(names.GetName(i));
        if (index < 0)
            continue;
        const KxPoint3D p = project.Position(index);
        const unsigned validity = ((p.ValidXY() ? kChainPlan : 0u) | (p.ValidZ() ? kChainHeight : 0u)) & what;
        if (validity == 0)
            continue;
        const std::u16string name = names.GetName(i).toStdU16String();
        known->AddPoint(name.c_str(), validity, p.x, p.y, p.z, nullptr, nullptr, -1, &mode, 1);
    }
    return known;
}

int KxStationChaining::GetLinkedCount(const KxObsStationRecord& station, KxPointArray* working, unsigned what)
{
    const unsigned part = what == kChainHeight ? kChainHeight : kChainPlan;
    const bool self = working && ChainKnown(*working, station.name, part);
    int count = self ? 1 : 0;
    for (const KxObsTarget& t : station.targets) {
        if (working && !ChainKnown(*working, t.name, part))
            continue;
        if (part == kChainHeight) {
            count += t.Has(kxObsHeight) ? 1 : 0;
            continue;
        }
        const bool both = t.Has(kxObsDistance) && t.Has(kxObsDirection);
        count += both || (self && t.Has(kxObsDirection)) ? 1 : 0;
    }
    return count;
}

std::int64_t KxStationChaining::GetNextStation(const KxObsData& store, KxPointArray* working, unsigned what)
{
    return GetNextStation(store, store.GetSelection(), working, what);
}

std::int64_t KxStationChaining::GetNextStation(const KxObsData& store, const QList<bool>& selected,
                                               KxPointArray* working, unsigned what)
{
    std::int64_t best = -1;
    int bestCount = 0;
    const QList<KxObsStationRecord>& stations = store.GetStations();
    for (qsizetype s = 0; s < stations.size(); ++s) {
        if (!selected.value(s))
            continue;
        int count = 0;
        if (what == kChainHeight) {
            count = GetLinkedCount(stations[s], working, kChainHeight);
            if (count < 1)
                continue;
        } else {
            count = GetLinkedCount(stations[s], working, kChainPlan);
            if (count < 2 || (what != kChainPlan && GetLinkedCount(stations[s], working, kChainHeight) < 1))
                continue;
        }
        if (count > bestCount) {
            best = s;
            bestCount = count;
        }
    }
    return best;
}

QList<KxObsStation> KxStationChaining::Stations(const KxObsData& store, const KxObsPoints* points)
{
    QList<KxObsStation> stations;
    stations.reserve(store.GetStationCount());
    for (const KxObsStationRecord& record : store.GetStations()) {
        stations.append(KxObsStation(points, record));
        stations.last().AssignIndices();
    }
    return stations;
}

int KxStationChaining::Reposition(QList<KxObsStation>& stations, const KxObsData& store, const KxObsPoints& points,
                                  unsigned what)
{
    bool all = true;
    for (qsizetype s = 0; s < stations.size() && (all || what != 0); ++s)
        all = ChainPlacesItself(stations[s], what) && all;
    if (all || what == 0) return 0;
    const std::unique_ptr<KxPointArray> known = GetKnownPoints(store, points, what);
    if (known->GetCount() == 0) return 0;
    ChainRun run(stations, store, *known, what);
    int placed = 0;
    bool goOn = true;
    for (int pass = run.Pass(goOn); pass > 0; pass = goOn ? run.Pass(goOn) : 0)
        placed += pass;
    return placed;
}

QList<KxObsStation> KxStationChaining::PlacedStations(const KxObsData& store, const KxObsPoints* points)
{
    QList<KxObsStation> stations = Stations(store, points);
    if (!points) {
        for (KxObsStation& station : stations)
            station.Reposition(kChainPlan | kChainHeight);
        return stations;
    }
    Reposition(stations, store, *points, kChainPlan);
    Reposition(stations, store, *points, kChainHeight);
    return stations;
}
