/*
 * Positions stations by fitting them onto points already known, or by joining stations that share
 * points into a local system and fitting that system as a whole. Reposition first lets the
 * stations place themselves, then collects the known points and repeats ChainRun::Pass while
 * passes place something. Within a run names become numbers, and a ChainSet keeps validity and
 * coordinates under them, for the known points as well as for a local system. A station is struck
 * from m_selected once it has been tried, fitted or not, and this is what ends the loops.
 */
#include "obsanalysis/KxStationChaining.h"

#include "ctrltrans/KxCtrlTransform.h"
#include "gps/KxGpsData.h"
#include "obs/KxObsData.h"
#include "obs/KxObsPoints.h"
#include "obsanalysis/KxBestPoint.h"
#include "obsanalysis/KxObsNameTable.h"
#include "points/KxPointArray.h"
#include "transform/KxTransformation.h"

#include <QSet>
#include <vector>

namespace
{
constexpr unsigned kChainPlan = 3;
constexpr unsigned kChainHeight = 4;
constexpr std::int64_t kChainBlock = 1000;
constexpr double kChainEliminationLimit = 0.1;

bool ChainKnown(KxPointArray& working, const QString& name, unsigned part)
{
    // The part's bits must all be set: for part 3 a validity of 1 leaves 1, so the point is not
    // known.
    return (KxBestPoint::GetPointValidity(working, name) & part) == part;
}

/// The links of a station for one part; `known(k)` tells whether the station (k -1) or target k is known.
template <typename Known>
int ChainLinks(const KxObsStationRecord& station, bool withSet, unsigned what, const Known& known)
{
    // Anything but 4 is counted as plan, so 7 gives the plan count alone; ChainBest asks for the
    // height count in a call of its own.
    const unsigned part = what == kChainHeight ? kChainHeight : kChainPlan;
    // withSet is tested first, because without a working set known() has nothing to read.
    const bool self = withSet && known(-1, part);
    int count = self ? 1 : 0;
    for (qsizetype k = 0; k < station.targets.size(); ++k) {
        const KxObsTarget& t = station.targets[k];
        if (withSet && !known(k, part)) continue;
        if (part == kChainHeight) {
            count += t.Has(kxObsHeight) ? 1 : 0;
            continue;
        }
        const bool both = t.Has(kxObsDistance) && t.Has(kxObsDirection);
        // A known station with one known target that has distance and direction and another with a
        // direction alone gets 1 + 1 + 1 = 3; were the station unknown, the same targets would
        // give 1.
        count += both || (self && t.Has(kxObsDirection)) ? 1 : 0;
    }
    return count;
}

/// The selected station with the most links (`count(s, part)`), ties to the earlier one; -1 when none qualifies.
template <typename Count>
std::int64_t ChainBest(qsizetype stations, const QList<bool>& selected, unsigned what, const Count& count)
{
    std::int64_t best = -1;
    int bestCount = 0;
    for (qsizetype s = 0; s < stations; ++s) {
        if (!selected.value(s)) continue;
        int links = 0;
        if (what == kChainHeight) {
            links = count(s, kChainHeight);
            if (links < 1) continue;
        } else {
            links = count(s, kChainPlan);
            // For 7 the height count is only a condition: 4 plan links without a height link drop
            // out, 2 plan links with one stay and rank as 2.
            if (links < 2 || (what != kChainPlan && count(s, kChainHeight) < 1)) continue;
        }
        if (links > bestCount) {
            best = s;
            bestCount = links;
        }
    }
    return best;
}

/// Whether the station places itself for the asked parts.
bool ChainPlacesItself(KxObsStation& station, unsigned what)
{
    // Runs for a height request too, before GetLevel is read; the result counts only when plan
    // bits are asked.
    const bool plan = station.Reposition(what);
    double level = 0;
    return ((what & kChainPlan) == 0 || plan) && ((what & kChainHeight) == 0 || station.GetLevel(level));
}

/// A working set of the chaining over the run's names: per name its validity (0: not in the set) and position.
struct ChainSet
{
    explicit ChainSet(std::int64_t names) : validity(names, 0u), at(names) {}
    QList<unsigned> validity;
    QList<KxPoint3D> at;
};

/// One run of the chaining: the fits listed with their stations, the run's own selection. The names of stations
/// and targets are numbered once, so that links are counted without looking names up.
class ChainRun
{
public:
    ChainRun(QList<KxObsStation>& stations, const KxObsData& store, KxPointArray& known, unsigned what,
             const KxCtrlTolerances& tolerances)
        : m_stations(stations), m_store(store), m_known(known), m_what(what), m_tolerances(tolerances),
          m_selected(QList<bool>(stations.size(), true)), m_names(KxObsNameTable::OfStore(store)),
          m_knownSet(m_names.GetCount())
    {
        // Slot 0 is the station's own name and target k sits in slot k + 1, so k = -1 addresses
        // the station. Names the table lacks are kept as -1 to hold the slots in line.
        for (const KxObsStationRecord& record : store.GetStations()) {
            std::vector<std::int64_t> ids{m_names.Find(record.name)};
            for (const KxObsTarget& t : record.targets)
                ids.push_back(m_names.Find(t.name));
            m_ids.push_back(std::move(ids));
        }
        Take(m_knownSet, known, nullptr);
    }

    /// One pass: the number of stations it placed; `goOn` false when no local system could start.
    int Pass(bool& goOn)
    {
        // The known set does not grow, so the first pass uses up the stations that chain to it
        // directly; what later passes place comes from local systems.
        const int placed = Chain(m_knownSet, false);
        const std::int64_t first = m_selected.contains(true) ? Next(nullptr) : -1;
        goOn = first >= 0;
        if (!goOn) return placed;
        std::int64_t index = -1;
        const std::unique_ptr<KxPointArray> frame = m_stations[first].GetArray(m_what, nullptr, 1, index, false, true);
        ChainSet local(m_names.GetCount());
        // No fit is handed over: the first station's coordinates are taken as they are and set the
        // frame of the local system.
        Take(local, *frame, nullptr);
        // m_fits also holds fits of the direct chaining and of earlier passes; only those from
        // here on belong to this system.
        const std::size_t start = m_fits.size();
        // Fitted onto its own points, the first station gets an entry in m_fits and is placed
        // along with the others.
        List(first, Fit(first, local));
        Chain(local, true);
        return placed + FitLocal(local, start);
    }

private:
    std::int64_t Next(const ChainSet* set) const
    {
        return ChainBest(m_stations.size(), m_selected, m_what, [&](qsizetype s, unsigned part) {
            return ChainLinks(m_store.GetStations()[s], set != nullptr, part, [&](qsizetype k, unsigned p) {
                const std::int64_t id = m_ids[std::size_t(s)][std::size_t(k + 1)];
                return id >= 0 && (set->validity[id] & p) == p;
            });
        });
    }

    /// Chains the best selected stations onto the set; with `grow` their points join the set. The count chained.
    int Chain(ChainSet& set, bool grow)
    {
        int count = 0;
        // Next is asked anew each time because a grown set can make further stations eligible.
        // List strikes the station even when its fit failed, or the same one would come back
        // endlessly.
        for (std::int64_t s = Next(&set); s >= 0; s = Next(&set)) {
            std::unique_ptr<KxTransformation> fit = Fit(s, set);
            // On the known set the fit is already the final position; in a local system it has to
            // wait for FitLocal.
            if (fit && !grow) m_stations[s].SetPosition(*fit, m_what);
            if (fit && grow) {
                // Must come before List, which takes the fit over.
                std::int64_t index = -1;
                Take(set, *m_stations[s].GetArray(m_what, nullptr, 1, index, false, true), fit.get());
            }
            count += fit ? 1 : 0;
            List(s, std::move(fit));
        }
        return count;
    }

    /// The station's frame fitted onto the points of the set it shares (the fit pairs points by name).
    std::unique_ptr<KxTransformation> Fit(std::int64_t station, const ChainSet& set) const
    {
        KxPointArray shared(kChainBlock, 0);
        QSet<std::int64_t> taken;
        // The ids begin with the station's own name, so its own point takes part when the set has
        // it. A point sighted several times is added once.
        for (const std::int64_t id : m_ids[std::size_t(station)]) {
            if (id < 0 || set.validity[id] == 0 || taken.contains(id)) continue;
            taken.insert(id);
            AddChainPoint(shared, m_names.GetName(id), set.validity[id], set.at[id]);
        }
        return m_stations[station].Transform(shared, m_what, 0, 0);
    }

    static void AddChainPoint(KxPointArray& array, const QString& name, unsigned validity, const KxPoint3D& at)
    {
        const std::u16string fixed = name.left(KxPointArray::kNameLength).toStdU16String();
        int mode = 0;
        array.AddPoint(fixed.c_str(), validity, at.x, at.y, at.z, nullptr, nullptr, -1, &mode, 1);
    }

    // Closes the station for the rest of the run. Only successful fits are stored, which keeps
    // m_fits and m_owners parallel.
    void List(std::int64_t station, std::unique_ptr<KxTransformation> fit)
    {
        m_selected[station] = false;
        if (!fit) return;
        m_fits.push_back(std::move(fit));
        m_owners.push_back(station);
    }

    /// The points of the array that the set lacks join it, carried by the fit when given.
    void Take(ChainSet& set, const KxPointArray& points, const KxTransformation* fit) const
    {
        for (std::int64_t j = 0; j < points.GetCount(); ++j) {
            tagPTITEM item;
            if (!points.GetPoint(j, &item)) continue;
            const std::int64_t id = m_names.Find(QString::fromUtf16(item.name).trimmed());
            // The first entry of a name stays and is not completed later. With m_what 3 a point of
            // validity 7 is stored as 3, and one of validity 4 is passed over.
            if (id < 0 || set.validity[id] != 0 || (item.validity & m_what) == 0) continue;
            double p[3] = {item.x, item.y, item.z};
            if (fit) fit->TransPoint(item.x, item.y, item.z, p, item.validity & 7u);
            set.validity[id] = item.validity & m_what;
            set.at[id] = KxPoint3D(p[0], p[1], p[2]);
        }
    }

    /// Fits the local system onto the known points and places the stations listed since `start`; their count.
    int FitLocal(const ChainSet& set, std::size_t start)
    {
        KxPointArray local(kChainBlock, 0);
        for (std::int64_t id = 0; id < m_names.GetCount(); ++id) {
            if (set.validity[id] != 0) AddChainPoint(local, m_names.GetName(id), set.validity[id], set.at[id]);
        }
        KxCtrlTransformRequest request;
        request.kind = m_what;
        request.limit = kChainEliminationLimit;
        request.tolerances = m_tolerances;
        // Leads from the local system to the known points. When it fails nothing is placed, and
        // the system's stations stay struck from the selection.
        const std::unique_ptr<KxTransformation> fit =
            KxCtrlTransform::Transform(&local, &m_known, request, nullptr, nullptr);
        if (!fit) return 0;
        // Each fit leads from a station into the local system; appending the common fit carries it
        // on to the known points. With start 2 and 5 fits, entries 2, 3 and 4 are completed and 3
        // is returned.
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
    KxCtrlTolerances m_tolerances;
    QList<bool> m_selected;
    // Has to be declared before m_knownSet, whose size is taken from it during construction.
    KxObsNameTable m_names;
    ChainSet m_knownSet;
    std::vector<std::vector<std::int64_t>> m_ids; ///< per station: its name's number, then its targets'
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
        if (index < 0) continue;
        const KxPoint3D p = project.Position(index);
        // A point with a position but no height gives 3; when 4 is asked this becomes 0 and the
        // point is left out.
        const unsigned validity = ((p.ValidXY() ? kChainPlan : 0u) | (p.ValidZ() ? kChainHeight : 0u)) & what;
        if (validity == 0) continue;
        const std::u16string name = names.GetName(i).toStdU16String();
        known->AddPoint(name.c_str(), validity, p.x, p.y, p.z, nullptr, nullptr, -1, &mode, 1);
    }
    return known;
}

int KxStationChaining::GetLinkedCount(const KxObsStationRecord& station, KxPointArray* working, unsigned what)
{
    // ChainLinks calls the lambda only when a working set is given, so a null pointer is not
    // dereferenced.
    return ChainLinks(station, working != nullptr, what, [&](qsizetype k, unsigned part) {
        return ChainKnown(*working, k < 0 ? station.name : station.targets[k].name, part);
    });
}

std::int64_t KxStationChaining::GetNextStation(const KxObsData& store, KxPointArray* working, unsigned what)
{
    return GetNextStation(store, store.GetSelection(), working, what);
}

std::int64_t KxStationChaining::GetNextStation(const KxObsData& store, const QList<bool>& selected,
                                               KxPointArray* working, unsigned what)
{
    const QList<KxObsStationRecord>& stations = store.GetStations();
    return ChainBest(stations.size(), selected, what,
                     [&](qsizetype s, unsigned part) { return GetLinkedCount(stations[s], working, part); });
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
                                  unsigned what, KxGpsData* gps, const KxCtrlTolerances& tolerances)
{
    bool all = true;
    // The call stands left of the && so that each station gets its turn even after one has failed.
    for (qsizetype s = 0; s < stations.size() && (all || what != 0); ++s)
        all = ChainPlacesItself(stations[s], what) && all;
    if (all || what == 0) return 0;
    const std::unique_ptr<KxPointArray> known = GetKnownPoints(store, points, what);
    // The points the baselines place; a project point of the same name stays the known one.
    if (gps && (what & kChainPlan) != 0) gps->AddApproxPoints(*known);
    if (known->GetCount() == 0) return 0;
    // The run starts with all stations selected, also those that placed themselves, so these can
    // be fitted again and then count as placed.
    ChainRun run(stations, store, *known, what, tolerances);
    int placed = 0;
    bool goOn = true;
    // The loop also ends after a pass that found no start for a local system, once that pass's own
    // count has been added.
    for (int pass = run.Pass(goOn); pass > 0; pass = goOn ? run.Pass(goOn) : 0)
        placed += pass;
    return placed;
}

QList<KxObsStation> KxStationChaining::PlacedStations(const KxObsData& store, const KxObsPoints* points, KxGpsData* gps,
                                                      const KxCtrlTolerances& tolerances)
{
    QList<KxObsStation> stations = Stations(store, points);
    if (!points) {
        for (KxObsStation& station : stations)
            station.Reposition(kChainPlan | kChainHeight);
        return stations;
    }
    // Plan and height are separate runs, each with its own known points and selection, so a
    // station can be chained for one and place itself for the other. The GNSS data have no effect
    // on the second, which lacks the plan bits.
    Reposition(stations, store, *points, kChainPlan, gps, tolerances);
    Reposition(stations, store, *points, kChainHeight, gps, tolerances);
    return stations;
}
