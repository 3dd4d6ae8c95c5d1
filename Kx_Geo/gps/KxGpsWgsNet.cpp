/*
 * Turns GNSS baselines into WGS positions grouped in networks, and can then fit the networks to
 * the project's points. Build runs the stages in a fixed order: positions are derived for the
 * stations, the baselines are chained outward from stations with a position, lists are written on
 * request, repeated points are merged, and the result is refined network by network. m_station
 * carries the derived positions into the chaining, and m_lines carries the course of the chaining
 * into rows and lists. The refinement needs a valid datum; without one the merged points are the
 * result.
 */
#include "KxGpsWgsNet.h"

#include "api/KxDatum.h"
#include "app/KxReports.h"
#include "gps/KxSimplex.h"
#include "obs/KxObsPoints.h"
#include "obsmodel/KxPools.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <utility>

namespace KxGpsWgsNetSteps
{
// Marks a coordinate that a project point does not have: values from 1e99 up count as missing, and
// so does NaN, for which the comparisons below are false.
constexpr double kUnset = 1e99;
constexpr double kGonPerRad = 63.66197723;
// Weights of the L1 fit: moving a fixed point by 1 cm costs as much as a misfit of 10 cm in a
// baseline component, so the baselines give way first.
constexpr double kBaselineWeight = 0.1;
constexpr double kFixedWeight = 1.0;
constexpr double kL1Tolerance = 1e-8;
constexpr double kMinSigma = 0.001;

bool HasPlan(const KxPoint3D& p)
{
    return p.x < kUnset && p.y < kUnset;
}
bool HasHeight(const KxPoint3D& p)
{
    return p.z < kUnset;
}
double Distance(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}
bool Usable(const KxGpsTarget& t)
{
    return (t.flags & kxGpsVector) == kxGpsVector;
}
/// The angle brought within 200 gon of the reference.
double AdaptCyclically(double angle, double reference)
{
    // Means need this: 399 gon and 1 gon are 2 gon apart, but their plain mean is 200. With 1 as
    // the reference 399 becomes -1, and the mean is 0.
    while (angle - reference > 200)
        angle -= 400;
    while (angle - reference < -200)
        angle += 400;
    return angle;
}

/// Numbers for names in the order they first come, through an open table that keeps each name's hash beside its
/// number, so that a probe reads a name's characters only where the hashes agree. The names are views: the texts
/// must stay where they are while the table is used. With many names the table outgrows the caches: the caller
/// hashes the names ahead and fetches their slots before it asks for their numbers.
class NameNumbers
{
public:
    // The size is a power of two, so that `& m_mask` can stand for a remainder. Add keeps at least
    // half of the slots free, so the probing in Number meets a free slot and ends.
    explicit NameNumbers(std::size_t expected) { Resize(std::bit_ceil(std::max<std::size_t>(16, 2 * expected))); }

    void Prefetch(std::size_t hash) const { __builtin_prefetch(&m_slots[hash & m_mask]); }

    /// The number of the name of that hash (qHash of the name).
    int Number(QStringView name, std::size_t hash)
    {
        for (std::size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
            Slot& slot = m_slots[i];
            if (slot.number < 0) return Add(slot, hash, name);
            if (slot.hash == hash && m_names[static_cast<std::size_t>(slot.number)] == name) return slot.number;
        }
    }
    std::size_t Size() const { return m_names.size(); }

private:
    struct Slot
    {
        std::size_t hash = 0;
        int number = -1;
    };

    int Add(Slot& slot, std::size_t hash, QStringView name)
    {
        slot = {hash, static_cast<int>(m_names.size())};
        m_names.push_back(name);
        // Resize replaces m_slots, after which `slot` refers to released memory; the number
        // returned is therefore taken from m_names.
        if (2 * m_names.size() > m_slots.size()) Resize(2 * m_slots.size());
        return static_cast<int>(m_names.size()) - 1;
    }
    void Resize(std::size_t size)
    {
        std::vector<Slot> old(size);
        old.swap(m_slots);
        m_mask = size - 1;
        for (const Slot& slot : old) {
            if (slot.number < 0) continue;
            std::size_t i = slot.hash & m_mask;
            while (m_slots[i].number >= 0)
                i = (i + 1) & m_mask;
            m_slots[i] = slot;
        }
    }

    std::vector<Slot> m_slots;
    std::vector<QStringView> m_names;
    std::size_t m_mask = 0;
};

/// The station of the highest rank (the first of equal ranks; rank 0 stands for none) through a tournament over the
/// stations: every node holds the better of its two halves as rank and inverted station number in one word, so that a
/// change of rank climbs only as far as it changes a winner and the best is read at the root.
class CentralRanking
{
public:
    explicit CentralRanking(std::size_t stations)
        : m_leaves(std::bit_ceil(std::max<std::size_t>(1, stations))), m_tree(2 * m_leaves, 0)
    {
        for (std::size_t s = 0; s < stations; ++s)
            m_tree[m_leaves + s] = Entry(0, static_cast<int>(s));
        // Built from the bottom up, since a node needs both its children. With a single leaf the
        // loop does not run: the leaf is node 1 and thus the root itself.
        for (std::size_t i = m_leaves - 1; i >= 1; --i)
            m_tree[i] = std::max(m_tree[2 * i], m_tree[2 * i + 1]);
    }

    // Writes the leaf and repeats the comparison on the way up. Where a node keeps its value, the
    // nodes above it see no change either, so the climb ends there.
    void Set(int s, int rank)
    {
        std::size_t i = m_leaves + static_cast<std::size_t>(s);
        m_tree[i] = Entry(rank, s);
        for (i /= 2; i >= 1; i /= 2) {
            const std::uint64_t better = std::max(m_tree[2 * i], m_tree[2 * i + 1]);
            if (m_tree[i] == better) break;
            m_tree[i] = better;
        }
    }
    /// The best station, -1 when every rank is 0.
    int Best() const
    {
        const std::uint64_t root = m_tree[1];
        return (root >> 32) == 0 ? -1 : static_cast<int>(UINT32_MAX - static_cast<std::uint32_t>(root));
    }

private:
    static std::uint64_t Entry(int rank, int s)
    {
        // The rank in the upper half decides first; the inverted number in the lower half lets the
        // smaller station win on equal ranks. Rank 3 at stations 0 and 5 gives the lower halves
        // 0xFFFFFFFF and 0xFFFFFFFA, so station 0 is the maximum.
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(rank)) << 32) |
               (UINT32_MAX - static_cast<std::uint32_t>(s));
    }

    std::size_t m_leaves;
    std::vector<std::uint64_t> m_tree; ///< node i: the better of nodes 2i and 2i + 1; the stations from m_leaves on
};
} // namespace KxGpsWgsNetSteps

// ---- The chaining ---------------------------------------------------------------------------------------------

/// The chaining state: the points placed, the first point of every name, and per selected station the number of
/// placed points it touches (its own name and each rover), kept current as points are placed. Names are numbered
/// once through a hash; the chaining itself works on the numbers and keeps the first position of every name beside
/// the others. The baselines and names are read once in the stations' order into flat tables, so that the chaining,
/// which visits the stations in its own order, reads no station again; each name is copied there for its line of
/// the list and for its point, so that the chaining moves the copies and touches no name's text out of order.
struct KxGpsWgsNet::Chain
{
    Chain(const QList<KxGpsStation>& stations, std::vector<KxGpsWgsPoint>& out, std::vector<int>& outId)
        : out(out), outId(outId), ranking(static_cast<std::size_t>(stations.size()))
    {
        const auto n = static_cast<std::size_t>(stations.size());
        count.assign(n, 0);
        selected.assign(n, true);
        const std::size_t names = ReadStations(stations);
        // A point for every name, repeats beyond the limit apart.
        out.reserve(names);
        outId.reserve(names);
        first.assign(names, -1);
        held.resize(names);
        // Per name the stations it touches (as station and once per baseline as rover), as one flat table.
        std::vector<int> degree(names + 1, 0);
        // A counting sort: this pass counts the touches per name, touchStart turns the counts into
        // ranges, and the last pass fills the ranges with the same loops. For a station A with
        // rover B and a station B with rover A both names have 2 touches, and touchStart is 0, 2,
        // 4. A rover observed twice by one station is entered twice and raises that station's
        // count by 2.
        for (std::size_t s = 0; s < n; ++s) {
            ++degree[stationId[s]];
            for (std::size_t t = targetStart[s]; t < targetStart[s + 1]; ++t)
                ++degree[targetId[t]];
        }
        touchStart.assign(names + 1, 0);
        for (std::size_t k = 0; k < names; ++k)
            touchStart[k + 1] = touchStart[k] + degree[k];
        touches.assign(touchStart[names], 0);
        std::vector<std::size_t> fill(touchStart.begin(), touchStart.end() - 1);
        for (std::size_t s = 0; s < n; ++s) {
            touches[fill[stationId[s]]++] = static_cast<int>(s);
            for (std::size_t t = targetStart[s]; t < targetStart[s + 1]; ++t)
                touches[fill[targetId[t]]++] = static_cast<int>(s);
        }
    }

    /// Reads the names and baselines of the stations, the names where the stations hold them (the data stays as it
    /// is while the build runs), and numbers the names (each station's name before its targets') while their texts
    /// are at hand: each is hashed as it is read, its slot fetched, and numbered kAhead names later. The count of
    /// names.
    std::size_t ReadStations(const QList<KxGpsStation>& stations)
    {
        constexpr std::size_t kAhead = 16;
        std::size_t baselines = 0;
        for (const KxGpsStation& s : stations)
            baselines += static_cast<std::size_t>(s.GetTargetCount());
        const std::size_t all = static_cast<std::size_t>(stations.size()) + baselines;
        std::vector<QStringView> order;
        std::vector<std::size_t> hashes;
        std::vector<int> numbers;
        order.reserve(all);
        hashes.reserve(all);
        numbers.reserve(all);
        targetStart.reserve(static_cast<std::size_t>(stations.size()) + 1);
        targetCopies.reserve(baselines);
        targetD.reserve(baselines);
        KxGpsWgsNetSteps::NameNumbers ids(static_cast<std::size_t>(stations.size()) * 2);
        const auto numberUpTo = [&](std::size_t end) {
            for (std::size_t k = numbers.size(); k < end; ++k)
                numbers.push_back(ids.Number(order[k], hashes[k]));
        };
        const auto take = [&](const QString& name) {
            order.push_back(name);
            hashes.push_back(qHash(order.back()));
            ids.Prefetch(hashes.back());
            if (order.size() > kAhead) numberUpTo(order.size() - kAhead);
        };
        for (const KxGpsStation& s : stations) {
            stationName.push_back(&s.GetName());
            stationCopies.push_back({s.GetName(), s.GetName()});
            take(s.GetName());
            targetStart.push_back(targetD.size());
            for (const KxGpsTarget& t : s.GetTargets()) {
                targetCopies.push_back({t.name, t.name});
                targetD.push_back({t.d[0], t.d[1], t.d[2]});
                take(t.name);
            }
        }
        targetStart.push_back(targetD.size());
        // Up to 16 names are still waiting here; without this call the loop below would read past
        // the end of `numbers`.
        numberUpTo(order.size());
        stationId.reserve(stationName.size());
        targetId.reserve(targetD.size());
        std::size_t k = 0;
        for (std::size_t s = 0; s < stationName.size(); ++s) {
            stationId.push_back(numbers[k++]);
            for (std::size_t t = targetStart[s]; t < targetStart[s + 1]; ++t)
                targetId.push_back(numbers[k++]);
        }
        return ids.Size();
    }

    /// Adds the position under the name when it is plausible; true when added.
    bool Place(int id, QString name, const std::array<double, 3>& xyz, int network)
    {
        // An implausible position leaves no trace: no point, no held position and no touches, so
        // the name can still be placed later from another baseline.
        if (!KxDatum::CheckWgsCoords(xyz[0], xyz[1], xyz[2])) return false;
        out.push_back({std::move(name), xyz, network, QString()});
        outId.push_back(id);
        // Only the first position of a name counts for the ranking. Further points of the name are
        // appended to `out` but change neither the held position nor a station's count.
        if (first[id] < 0) {
            first[id] = static_cast<qsizetype>(out.size()) - 1;
            held[id] = xyz;
            for (std::size_t k = touchStart[id]; k < touchStart[id + 1]; ++k)
                Bump(touches[k]);
        }
        return true;
    }
    void Bump(int s)
    {
        ++count[s];
        if (selected[s]) ranking.Set(s, count[s]);
    }
    void Deselect(int s)
    {
        selected[s] = false;
        ranking.Set(s, 0);
    }
    /// The selected station touching the most placed points (the first on equal counts), -1 when none touches one.
    int NextCentral() const { return ranking.Best(); }
    QString StationLine(int s) { return std::move(stationCopies[static_cast<std::size_t>(s)][0]); }
    QString TargetLine(std::size_t t) { return std::move(targetCopies[t][0]); }
    QString StationPoint(int s) { return std::move(stationCopies[static_cast<std::size_t>(s)][1]); }
    QString TargetPoint(std::size_t t) { return std::move(targetCopies[t][1]); }

    // The pointer stays good across Place, since `held` gets its full size in the constructor and
    // is not resized afterwards.
    const std::array<double, 3>* Held(int id) const { return first[id] < 0 ? nullptr : &held[id]; }
    std::size_t Target(int s, qsizetype t) const { return targetStart[s] + static_cast<std::size_t>(t); }
    qsizetype TargetCount(int s) const { return static_cast<qsizetype>(targetStart[s + 1] - targetStart[s]); }

    std::vector<KxGpsWgsPoint>& out;
    std::vector<int>& outId; ///< the name number of each point of out
    std::vector<int> stationId;
    std::vector<const QString*> stationName;
    std::vector<std::size_t> targetStart;
    std::vector<int> targetId;
    /// Per station and per target: the copies of its name for its line of the list and for its point, each taken
    /// once.
    std::vector<std::array<QString, 2>> stationCopies;
    std::vector<std::array<QString, 2>> targetCopies;
    std::vector<std::array<double, 3>> targetD; ///< the baseline vectors
    std::vector<qsizetype> first;
    std::vector<std::array<double, 3>> held; ///< the first position of every name placed, beside the others
    std::vector<std::size_t> touchStart;
    std::vector<int> touches;
    std::vector<int> count;
    std::vector<bool> selected;
    KxGpsWgsNetSteps::CentralRanking ranking; ///< per station: its count while selected, else 0
};

KxGpsWgsNet::KxGpsWgsNet(KxGpsData& data, KxFeedback& feedback) : m_data(data), m_writable(&data), m_feedback(feedback)
{}

KxGpsWgsNet::KxGpsWgsNet(const KxGpsData& data, KxFeedback& feedback) : m_data(data), m_feedback(feedback) {}

const KxDatum* KxGpsWgsNet::Datum() const
{
    const KxObsPoints* points = m_data.GetPoints();
    return points ? points->Datum() : nullptr;
}

// Gives the number of networks, or 0 with an empty `out` when no point was placed or a list could
// not be opened. The height mode is stored before the first stage, because ProjectWgs reads it
// there.
int KxGpsWgsNet::Build(std::vector<KxGpsWgsPoint>& out, const Options& options)
{
    out.clear();
    m_lines.clear();
    m_rows.clear();
    m_rowsMade = false;
    m_notes.clear();
    m_heightMode = options.heightMode;
    // Must come before the chaining, which starts networks from m_station and holds pointers and
    // views into the stations' names; station records may be written here.
    DeriveStationPositions();
    std::vector<int> names;
    Chain(out, names);
    if (options.reports && !WriteLists(*options.reports)) {
        out.clear();
        return 0;
    }
    if (out.empty()) return 0;
    int networks = 0;
    for (const KxGpsWgsPoint& p : out)
        networks = std::max(networks, p.network);
    // `names` gives the name number of each point by index, so it no longer fits `out` after this
    // call.
    out = MergeRepeats(std::move(out), names);
    const KxDatum* datum = Datum();
    // The refinement uses the datum and the point store without asking again. A datum found here
    // also means that there is a point store, since Datum() takes it from there.
    if (options.refine && datum && datum->IsValid(1)) Refine(out, options);
    return networks;
}

// Converts a project point into WGS with the height mode of the build. A negative index, missing
// plan coordinates or a failed conversion give false. A missing height is taken as 0 unless
// needHeight asks for one.
bool KxGpsWgsNet::ProjectWgs(std::int64_t point, std::array<double, 3>& wgs, bool needHeight) const
{
    const KxObsPoints* points = m_data.GetPoints();
    const KxDatum* datum = Datum();
    if (!points || !datum || point < 0) return false;
    const KxPoint3D p = points->Position(point);
    if (!KxGpsWgsNetSteps::HasPlan(p) || (needHeight && !KxGpsWgsNetSteps::HasHeight(p))) return false;
    double grid[3] = {p.x, p.y, KxGpsWgsNetSteps::HasHeight(p) ? p.z : 0.0};
    // Direction 1 reads the map coordinates and writes the WGS ones; with 0, used in the
    // refinement, it is the other way round.
    return datum->TerrestrialToWgs(grid, wgs.data(), 1, m_heightMode, nullptr) != 0;
}

// Fills m_station from the first source that serves, in this order: the station's own WGS
// position, the project point of its name, the first of its rovers that is a project point. A
// station without any of them stays empty: it cannot begin a network but can still be reached from
// one.
void KxGpsWgsNet::DeriveStationPositions()
{
    const QList<KxGpsStation>& stations = m_data.GetStations();
    const KxObsPoints* points = m_data.GetPoints();
    m_station.assign(static_cast<std::size_t>(stations.size()), std::nullopt);
    bool stored = false;
    for (qsizetype s = 0; s < stations.size(); ++s) {
        const KxGpsStation& station = stations[s];
        std::array<double, 3> wgs{};
        if (station.IsKnown()) {
            station.GetWgs(wgs.data());
            m_station[s] = wgs;
            continue;
        }
        if (!points) continue;
        bool found = ProjectWgs(points->FindPoint(station.GetName()), wgs, false);
        for (qsizetype t = 0; !found && t < station.GetTargetCount(); ++t) {
            const KxGpsTarget& target = station.GetTargets()[t];
            if (!ProjectWgs(points->FindPoint(target.name), wgs, false)) continue;
            // The vector runs from the station to the rover, so the station is the rover minus the
            // vector: rover X 4000100 and dX 100 give station X 4000000.
            for (int k = 0; k < 3; ++k)
                wgs[k] -= target.d[k];
            found = true;
        }
        if (!found) continue;
        m_station[s] = wgs;
        // Derived positions are written back only where the data may be changed; otherwise they
        // live in m_station alone. Known stations do not come here, so a given position is not
        // overwritten.
        if (m_writable) {
            KxGpsStationRecord record = station.GetData();
            record.flags = kxGpsVector;
            record.x = wgs[0], record.y = wgs[1], record.z = wgs[2];
            m_writable->GetStationPtr(s)->SetData(record);
            stored = true;
        }
    }
    if (stored) m_writable->SetModified(1);
}

// Grows the networks one after another. A network starts at the unused station with the most
// baselines among those with a position; then the unused station that touches the most placed
// points becomes the next central, until none touches any. Hence a network is complete before the
// next one begins.
void KxGpsWgsNet::Chain(std::vector<KxGpsWgsPoint>& out, std::vector<int>& names)
{
    const QList<KxGpsStation>& stations = m_data.GetStations();
    // The word struct is needed, because the member function Chain hides the type of the same
    // name.
    struct Chain chain(stations, out, names);
    // A head line for every station at most and a line for every baseline.
    m_lines.reserve(chain.stationId.size() + chain.targetId.size());
    std::vector<int> byCount(static_cast<std::size_t>(stations.size()));
    std::iota(byCount.begin(), byCount.end(), 0);
    std::stable_sort(byCount.begin(), byCount.end(),
                     [&](int a, int b) { return chain.TargetCount(a) > chain.TargetCount(b); });
    std::size_t next = 0;
    for (int network = 1;; ++network) {
        // `next` only moves forward: a station passed over is either used up or has no position,
        // and neither changes during the chaining.
        while (next < byCount.size() && (!chain.selected[byCount[next]] || !m_station[byCount[next]]))
            ++next;
        if (next == byCount.size()) break;
        const int first = byCount[next];
        const QString& central = *chain.stationName[first];
        const std::array<double, 3> start = *m_station[first];
        chain.Deselect(first);
        chain.Place(chain.stationId[first], chain.StationPoint(first), start, network);
        m_lines.push_back({chain.StationLine(first), start, 0, network, 1, Line::kFirstCentral, false, false});
        kxw::Trace(QStringLiteral("GpsData.BuildWgsNet: %2Id First central %s"), network, central);
        for (qsizetype i = 0; i < chain.TargetCount(first); ++i) {
            const std::size_t t = chain.Target(first, i);
            const std::array<double, 3>& d = chain.targetD[t];
            const std::array<double, 3> rover{start[0] + d[0], start[1] + d[1], start[2] + d[2]};
            // The first central's rovers are placed without a comparison. A rover it observed
            // twice becomes two points, which MergeRepeats averages when they lie within
            // kRepeatLimit.
            chain.Place(chain.targetId[t], chain.TargetPoint(t), rover, network);
            m_lines.push_back({chain.TargetLine(t), rover, 0, network, 1, Line::kRover, false, false});
        }
        for (int f = 1;; ++f) {
            const int s = chain.NextCentral();
            if (s < 0) break;
            chain.Deselect(s);
            const QString& station = *chain.stationName[s];
            std::array<double, 3> position{};
            if (const std::array<double, 3>* held = chain.Held(chain.stationId[s])) {
                position = *held;
            } else {
                // The station has no position yet but touches a placed point, so at least one of
                // its rovers is held and gives a candidate, the rover minus the vector. The
                // position is the mean of pool 0, not of all candidates.
                KxPools pools(3, 16, 16);
                const double tolerances[3] = {kStationPool, kStationPool, kStationPool};
                pools.SetTolerances(tolerances);
                for (qsizetype i = 0; i < chain.TargetCount(s); ++i) {
                    const std::size_t t = chain.Target(s, i);
                    const std::array<double, 3>& d = chain.targetD[t];
                    if (const std::array<double, 3>* rover = chain.Held(chain.targetId[t])) {
                        const double candidate[3] = {(*rover)[0] - d[0], (*rover)[1] - d[1], (*rover)[2] - d[2]};
                        pools.Add(candidate, 1);
                    }
                }
                pools.GetPoolMean(position.data(), 0);
                chain.Place(chain.stationId[s], chain.StationPoint(s), position, network);
            }
            kxw::Trace(QStringLiteral("BuildWgsNet: %2Id neue Zentrale %s"), network, station);
            m_lines.push_back({chain.StationLine(s), position, 0, network, f + 1, Line::kNewCentral, false, false});
            for (qsizetype i = 0; i < chain.TargetCount(s); ++i) {
                const std::size_t t = chain.Target(s, i);
                const int rid = chain.targetId[t];
                const std::array<double, 3>& d = chain.targetD[t];
                const std::array<double, 3> rover{position[0] + d[0], position[1] + d[1], position[2] + d[2]};
                Line& line = m_lines.emplace_back(
                    Line{chain.TargetLine(t), rover, 0, network, f + 1, Line::kRover, false, false});
                // A rover placed before is compared with its held position. Within kRepeatLimit no
                // point is added and the line shows the held position; beyond it the new position
                // becomes a further point of the same name and the line is marked as a repeat.
                if (const std::array<double, 3>* held = chain.Held(rid)) {
                    line.hasDiff = true;
                    line.diff = KxGpsWgsNetSteps::Distance(*held, rover);
                    if (line.diff > kRepeatLimit) {
                        chain.Place(rid, chain.TargetPoint(t), rover, network);
                        line.repeat = true;
                    } else {
                        line.xyz = *held;
                    }
                } else {
                    chain.Place(rid, chain.TargetPoint(t), rover, network);
                }
            }
        }
    }
}

const QList<KxGpsWgsNetRow>& KxGpsWgsNet::GetRows() const
{
    // The rows are made from m_lines at the first call after a build and then kept, so a build
    // without lists does not pay for them.
    if (m_rowsMade) return m_rows;
    m_rowsMade = true;
    m_rows.reserve(static_cast<qsizetype>(m_lines.size()));
    for (const Line& line : m_lines) {
        KxGpsWgsNetRow& row = m_rows.emplaceBack();
        row.network = line.network;
        row.central = line.kind != Line::kRover;
        row.name = line.name;
        row.xyz = line.xyz;
        row.index = line.index;
        if (line.kind == Line::kFirstCentral) row.remark = QStringLiteral("Erste Zentrale");
        if (line.kind == Line::kNewCentral) row.remark = QStringLiteral("Neue Zentrale");
        if (line.repeat) row.ok = QStringLiteral("??");
        row.hasDiff = line.hasDiff;
        row.diff = line.diff;
    }
    return m_rows;
}

// Relies on the order of the rows: a central stands before its rovers, and a network begins with a
// central. `open` says that a filled block awaits its output, which must come before the next
// template is loaded and once more after the loop.
bool KxGpsWgsNet::WriteLists(KxReports& reports) const
{
    int network = 0;
    bool open = false;
    for (const KxGpsWgsNetRow& row : GetRows()) {
        if (row.central) {
            if (open) reports.OutputList(1);
            if (row.network != network) {
                network = row.network;
                // The first head opens the list files and starts a new list, so that the build lists on its own too.
                if (!reports.LoadTemplate(QStringLiteral("Gps.BuildNet1"), network == 1 ? 1 : 0)) return false;
                reports.SetListValue(QStringLiteral("INDEX"), static_cast<std::int64_t>(network));
                reports.OutputList(1);
            }
            if (!reports.LoadTemplate(QStringLiteral("Gps.BuildNet2"), 0)) return false;
            open = true;
            reports.SetListValue(QStringLiteral("$NAME1"), row.name);
            reports.SetListValue(QStringLiteral("XREF"), row.xyz[0]);
            reports.SetListValue(QStringLiteral("YREF"), row.xyz[1]);
            reports.SetListValue(QStringLiteral("ZREF"), row.xyz[2]);
            reports.SetListValue(QStringLiteral("INDEX1"), static_cast<std::int64_t>(row.index));
            reports.SetListValue(QStringLiteral("$REMARK"), row.remark);
            continue;
        }
        reports.SetListValue(QStringLiteral("$NAME2"), row.name);
        reports.SetListValue(QStringLiteral("XWGS"), row.xyz[0]);
        reports.SetListValue(QStringLiteral("YWGS"), row.xyz[1]);
        reports.SetListValue(QStringLiteral("ZWGS"), row.xyz[2]);
        reports.SetListValue(QStringLiteral("INDEX2"), static_cast<std::int64_t>(row.index));
        reports.SetListValue(QStringLiteral("$OK"), row.ok);
        reports.SetListValue(QStringLiteral("DIFF"), row.hasDiff ? FormatDouble(row.diff, 6) : QString());
    }
    if (open) reports.OutputList(1);
    return true;
}

// Averages points of one name that lie close together. A point joins the first group of its name
// whose running mean is within kRepeatLimit in X/Y distance and in Z, else it opens a new group,
// so the grouping depends on the order of the points. Positions at X 100.00 and 100.02 in one
// group give 100.01.
std::vector<KxGpsWgsPoint> KxGpsWgsNet::MergeRepeats(std::vector<KxGpsWgsPoint> points, const std::vector<int>& names)
{
    struct Group
    {
        std::size_t first;         ///< the group's first point
        std::array<double, 3> xyz; ///< the mean of the group's points so far
        std::array<double, 3> sum;
        int count;
        std::size_t nextOfName; ///< the next group of the same name
    };
    // The first group of each name, by the name's number.
    std::vector<std::size_t> firstOfName(names.empty() ? 0 : *std::max_element(names.begin(), names.end()) + 1,
                                         SIZE_MAX);
    std::vector<Group> groups;
    groups.reserve(firstOfName.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const KxGpsWgsPoint& p = points[i];
        std::size_t into = SIZE_MAX, last = SIZE_MAX;
        for (std::size_t g = firstOfName[static_cast<std::size_t>(names[i])]; g != SIZE_MAX; g = groups[g].nextOfName) {
            last = g;
            const std::array<double, 3>& m = groups[g].xyz;
            if (std::hypot(m[0] - p.xyz[0], m[1] - p.xyz[1]) <= kRepeatLimit &&
                std::abs(m[2] - p.xyz[2]) <= kRepeatLimit) {
                into = g;
                break;
            }
        }
        if (into == SIZE_MAX) {
            into = groups.size();
            // Opened with count 0 and sum 0, because the point itself is added below like one that
            // joins a group.
            groups.push_back({i, p.xyz, {0, 0, 0}, 0, SIZE_MAX});
            if (last == SIZE_MAX)
                firstOfName[static_cast<std::size_t>(names[i])] = into;
            else
                groups[last].nextOfName = into;
        }
        Group& g = groups[into];
        ++g.count;
        for (int k = 0; k < 3; ++k) {
            g.sum[k] += p.xyz[k];
            g.xyz[k] = g.sum[k] / g.count;
        }
    }
    std::vector<KxGpsWgsPoint> merged;
    merged.reserve(groups.size());
    // Each group's first point is taken over whole: the points are the merge's own.
    for (const Group& g : groups) {
        merged.push_back(std::move(points[g.first]));
        merged.back().xyz = g.xyz;
    }
    return merged;
}

// ---- The refinement -------------------------------------------------------------------------------------------

void KxGpsWgsNet::Refine(std::vector<KxGpsWgsPoint>& out, const Options& options)
{
    int networks = 0;
    for (const KxGpsWgsPoint& p : out)
        networks = std::max(networks, p.network);
    std::vector<KxGpsWgsPoint> result;
    // The networks have no common baselines, so each gets a transformation of its own. The result
    // runs by network number and, within a network, by name.
    for (int k = 1; k <= networks; ++k) {
        std::vector<KxGpsWgsPoint> points;
        for (const KxGpsWgsPoint& p : out)
            if (p.network == k) points.push_back(p);
        std::vector<KxGpsWgsPoint> fitted = RefineNetwork(points, k, options);
        result.insert(result.end(), fitted.begin(), fitted.end());
    }
    for (KxGpsWgsPoint& p : result)
        m_data.GetObjInfo(p.name, p.objInfo);
    out = std::move(result);
}

// Estimates how the network's points, converted into the map system, lie against the project
// points of their names: a rotation and shift in plan and a shift in height. The candidates are
// gathered in pools and a pool's mean is used, not an adjustment over all points. If no pair of
// points gives a similarity, the plan shift alone is used; without any project point the result is
// the identity.
std::array<double, 8> KxGpsWgsNet::FitParameters(const std::vector<KxGpsWgsPoint>& points, int heightMode) const
{
    using namespace KxGpsWgsNetSteps;
    const KxObsPoints* doc = m_data.GetPoints();
    const KxDatum* datum = Datum();
    KxPools similarity(4, 64, 64), shift(2, 16, 16), height(1, 16, 16);
    // In the order of the candidates: scale, rotation in gon, east and north. 0.1273 gon is 0.002
    // rad.
    const double simTol[4] = {0.002, 0.12732395446, 0.002, 0.002};
    const double shiftTol[2] = {0.5, 0.5};
    const double heightTol[1] = {0.5};
    similarity.SetTolerances(simTol);
    shift.SetTolerances(shiftTol);
    height.SetTolerances(heightTol);
    struct Pair
    {
        double e, n, h;
        KxPoint3D doc;
    };
    std::vector<Pair> pairs;
    for (const KxGpsWgsPoint& p : points) {
        const std::int64_t index = doc->FindPoint(p.name);
        if (index < 0) continue;
        const KxPoint3D d = doc->Position(index);
        if (!HasPlan(d) && !HasHeight(d)) continue;
        double grid[3] = {0, 0, 0};
        double wgs[3] = {p.xyz[0], p.xyz[1], p.xyz[2]};
        if (!datum->TerrestrialToWgs(grid, wgs, 0, heightMode, nullptr)) continue;
        pairs.push_back({grid[0], grid[1], grid[2], d});
    }
    double lastRotation = 0;
    for (std::size_t j = 0; j < pairs.size(); ++j) {
        const Pair& a = pairs[j];
        for (std::size_t m = j + 1; HasPlan(a.doc) && m < pairs.size(); ++m) {
            const Pair& b = pairs[m];
            if (!HasPlan(b.doc)) continue;
            const double de = b.e - a.e, dn = b.n - a.n, D = de * de + dn * dn;
            if (D <= 1) continue;
            const double dE = b.doc.x - a.doc.x, dN = b.doc.y - a.doc.y;
            // Sine and cosine of the rotation times the scale, with dE = c de + s dn and dN = c dn
            // - s de. Example: de 100, dn 0 against dE 0, dN -100 gives s = 1 and c = 0, a turn of
            // 100 gon with scale 1.
            const double s = (dn * dE - de * dN) / D, c = (dn * dN + de * dE) / D, g = std::hypot(s, c);
            // Drops pairs whose two lengths differ by 1 mm per metre or more: 1000 m against
            // 1001.5 m gives 1.0015.
            if (std::abs(g - 1) >= 0.001) continue;
            double alpha = std::atan2(s, c) * kGonPerRad;
            if (similarity.GetCount() > 0) alpha = AdaptCyclically(alpha, lastRotation);
            lastRotation = alpha;
            // Dividing by g takes the scale out, so that the shift fits the pure rotation returned
            // below.
            const double tE = a.doc.x - (s * a.n + c * a.e) / g, tN = a.doc.y + (s * a.e - c * a.n) / g;
            const double candidate[4] = {g, alpha, tE, tN};
            // The weight is the squared length, since a longer pair fixes the rotation better:
            // 2000 m counts four times as much as 1000 m.
            similarity.Add(candidate, dE * dE + dN * dN);
        }
        if (HasPlan(a.doc)) {
            const double candidate[2] = {a.doc.x - a.e, a.doc.y - a.n};
            shift.Add(candidate, 1);
        }
        if (HasHeight(a.doc)) {
            const double candidate[1] = {a.doc.z - a.h};
            height.Add(candidate, 1);
        }
    }
    double tE = 0, tN = 0, tH = 0, alpha = 0;
    if (similarity.GetCount() > 0) {
        double mean[4] = {};
        similarity.GetPoolMean(mean, 0);
        alpha = mean[1], tE = mean[2], tN = mean[3];
    } else if (shift.GetCount() > 0) {
        double mean[2] = {};
        shift.GetPoolMean(mean, 0);
        tE = mean[0], tN = mean[1];
    }
    if (height.GetCount() > 0) height.GetPoolMean(&tH, 0);
    const double r = alpha / kGonPerRad;
    // The order in which RefineNetwork applies them: x = [0] + [3] e + [4] n, y = [1] + [5] e +
    // [6] n, and the height plus [2].
    return {tE, tN, tH, std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 1};
}

// Works in three stages: project coordinates, given or fitted, are turned back into WGS, the
// baselines get an L1 fit, and the adjuster starts from its outcome. Returned are either the
// adjuster's points or those of the first stage, sorted by name with one point per name.
std::vector<KxGpsWgsPoint> KxGpsWgsNet::RefineNetwork(const std::vector<KxGpsWgsPoint>& points, int network,
                                                      const Options& options)
{
    using namespace KxGpsWgsNetSteps;
    const KxObsPoints* doc = m_data.GetPoints();
    const KxDatum* datum = Datum();
    const std::array<double, 8> t = FitParameters(points, options.heightMode);
    std::vector<KxGpsWgsPoint> sorted = points;
    std::stable_sort(sorted.begin(), sorted.end(), [](const KxGpsWgsPoint& a, const KxGpsWgsPoint& b) {
        return KxGpsStation::CompareName(a.name, b.name) < 0;
    });
    std::vector<KxGpsWgsPoint> work;
    std::vector<bool> fixed;
    QHash<QString, qsizetype> index;
    for (const KxGpsWgsPoint& p : sorted) {
        // Of a name whose repeats were kept apart only the first point goes on; the stable sort
        // makes this the one that stood first in `points`.
        if (index.contains(p.name)) continue;
        KxGpsWgsPoint fit = p;
        bool given = false;
        const std::int64_t i = doc->FindPoint(p.name);
        double grid[3] = {0, 0, 0};
        double wgs[3] = {p.xyz[0], p.xyz[1], p.xyz[2]};
        if (i >= 0 && datum->TerrestrialToWgs(grid, wgs, 0, options.heightMode, nullptr)) {
            const KxPoint3D d = doc->Position(i);
            double local[3] = {t[0] + t[3] * grid[0] + t[4] * grid[1], t[1] + t[5] * grid[0] + t[6] * grid[1],
                               t[2] + grid[2]};
            if (HasPlan(d)) local[0] = d.x, local[1] = d.y;
            if (HasHeight(d)) local[2] = d.z;
            double back[3] = {};
            if (datum->TerrestrialToWgs(local, back, 1, options.heightMode, nullptr)) {
                fit.xyz = {back[0], back[1], back[2]};
                // Only a point given in both plan and height is treated as fixed in the L1 fit;
                // one with a fitted part moves with its baselines.
                given = HasPlan(d) && HasHeight(d);
            }
        }
        index.insert(p.name, static_cast<qsizetype>(work.size()));
        work.push_back(fit);
        fixed.push_back(given);
    }
    // FitL1 moves the points of `work` in place; this copy keeps the positions from before it.
    const std::vector<KxGpsWgsPoint> predicted = work;
    std::vector<KxNetObs> baselines = NetworkBaselines(index);
    if (!FitL1(work, baselines, fixed, options.tableauLimit)) {
        m_notes.append(
            QStringLiteral("Netz %1: L1-Ausgleichung wegen ihres Speicherbedarfs übersprungen").arg(network));
        m_feedback.Note(KxGpsData::Module(), m_notes.last());
    }
    if (!options.adjust || baselines.empty()) return predicted;
    // The misfit left in a baseline becomes its sigma, the same for all three components: 3, 4 and
    // 0 mm give 5 mm. A baseline with a gross error keeps a large misfit and so gets little
    // influence on the adjustment. kMinSigma keeps one that fits exactly from getting a sigma of
    // 0.
    for (std::size_t b = 0; b + 2 < baselines.size(); b += 3) {
        const KxGpsWgsPoint& from = work[static_cast<std::size_t>(baselines[b].from - 1)];
        const KxGpsWgsPoint& to = work[static_cast<std::size_t>(baselines[b].to - 1)];
        double sum = 0;
        for (int k = 0; k < 3; ++k) {
            const double w = baselines[b + k].value - (to.xyz[k] - from.xyz[k]);
            sum += w * w;
        }
        for (int k = 0; k < 3; ++k)
            baselines[b + k].sigma = std::max(kMinSigma, std::sqrt(sum));
    }
    return options.adjust(work, baselines) == 1 ? work : predicted;
}

// Lists the usable baselines with both ends in `index`, three entries each in the order X, Y, Z;
// FitL1 and the sigma loop step through the table in threes and need this order. The point numbers
// are 1-based, and the sigma is 0 until RefineNetwork sets it.
std::vector<KxNetObs> KxGpsWgsNet::NetworkBaselines(const QHash<QString, qsizetype>& index) const
{
    std::vector<KxNetObs> table;
    for (const KxGpsStation& station : m_data.GetStations()) {
        const auto from = index.constFind(station.GetName());
        if (from == index.constEnd()) continue;
        for (const KxGpsTarget& t : station.GetTargets()) {
            const auto to = index.constFind(t.name);
            if (to == index.constEnd() || !KxGpsWgsNetSteps::Usable(t)) continue;
            for (int k = 0; k < 3; ++k)
                table.push_back({kxNetBaseline, 0, *from + 1, *to + 1, t.d[k], 0});
        }
    }
    return table;
}

// Looks for corrections to the points that make the weighted sum of absolute misfits smallest,
// which leaves gross errors in single baselines instead of spreading them. X, Y and Z are solved
// one after another. A baseline's row says that the difference of its end corrections equals its
// misfit, a fixed point's row that its correction is 0.
bool KxGpsWgsNet::FitL1(std::vector<KxGpsWgsPoint>& points, const std::vector<KxNetObs>& baselines,
                        const std::vector<bool>& fixed, std::size_t tableauLimit)
{
    using namespace KxGpsWgsNetSteps;
    const auto n = static_cast<std::int64_t>(points.size());
    const auto given = static_cast<std::int64_t>(std::count(fixed.begin(), fixed.end(), true));
    const auto m = static_cast<std::int64_t>(baselines.size() / 3) + given;
    if (n == 0 || m == 0) return true;
    // Reckoned in double, where the product does not overflow: 3000 rows by 1000 points take 24
    // MB.
    if (static_cast<double>(m) * static_cast<double>(n) * sizeof(double) > static_cast<double>(tableauLimit))
        return false;
    std::vector<double> A(static_cast<std::size_t>(m * n)), b(m), w(m), cost(n), x(n);
    std::vector<std::int64_t> basic(m), nonbasic(n);
    KxSimplex simplex;
    for (int k = 0; k < 3; ++k) {
        // The baseline entries are added to the matrix, not set, so it must start from 0 for each
        // axis.
        std::fill(A.begin(), A.end(), 0.0);
        std::int64_t row = 0;
        for (std::size_t i = k; i < baselines.size(); i += 3, ++row) {
            const std::int64_t from = baselines[i].from - 1, to = baselines[i].to - 1;
            A[row * n + from] -= 1;
            A[row * n + to] += 1;
            b[row] = baselines[i].value - (points[to].xyz[k] - points[from].xyz[k]);
            w[row] = kBaselineWeight;
        }
        for (std::int64_t j = 0; j < n; ++j) {
            // Fixed points enter as rows of higher weight, not as hard conditions, so they too can
            // get a correction when enough baselines demand it.
            if (!fixed[j]) continue;
            A[row * n + j] = 1;
            b[row] = 0;
            w[row] = kFixedWeight;
            ++row;
        }
        double info[5] = {};
        simplex.Solve(A.data(), b.data(), cost.data(), w.data(), basic.data(), nonbasic.data(), n, m, n, info,
                      kL1Tolerance);
        KxSimplex::Unknowns(basic.data(), b.data(), m, n, x.data());
        for (std::int64_t j = 0; j < n; ++j)
            points[j].xyz[k] += x[j];
    }
    return true;
}

// ---- Hand-over ------------------------------------------------------------------------------------------------

void KxGpsWgsNet::ToPointArray(const std::vector<KxGpsWgsPoint>& points, KxPointArray& out)
{
    for (const KxGpsWgsPoint& p : points) {
        std::uint64_t userSlots[6] = {static_cast<std::uint64_t>(p.network), 0, 0, 0, 0, 0};
        out.AddPoint(reinterpret_cast<const char16_t*>(p.name.utf16()), kxGpsVector, p.xyz[0], p.xyz[1], p.xyz[2],
                     nullptr, userSlots, -1, nullptr, 1);
    }
}

KxGpsData::WgsPositions KxGpsWgsNet::ToPositions(const std::vector<KxGpsWgsPoint>& points)
{
    KxGpsData::WgsPositions positions;
    // The map holds one position per name, so of points kept apart the first stays and the others
    // are dropped.
    for (const KxGpsWgsPoint& p : points)
        if (!positions.contains(p.name)) positions.insert(p.name, p.xyz);
    return positions;
}

// Wraps a build as a function that keeps its own copy of the adjuster and can outlive this call.
// The data comes as const, which selects the constructor without write access, and messages go to
// the silent feedback. When nothing is built, `out` becomes empty and the result is false.
KxGpsData::WgsNetBuilder KxGpsWgsNet::Builder(Adjuster adjust)
{
    return [adjust](const KxGpsData& data, bool refine, int heightMode, KxGpsData::WgsPositions& out) {
        KxGpsWgsNet net(data, KxFeedback::Silent());
        std::vector<KxGpsWgsPoint> points;
        Options options;
        options.refine = refine;
        options.heightMode = heightMode;
        options.adjust = adjust;
        const int networks = net.Build(points, options);
        out = ToPositions(points);
        return networks > 0;
    };
}
