/*
 * Unites selected stations of the same name that follow each other into one, by rotating their
 * directions into a common frame. Unite collects the names and calls UniteStationSets for each.
 * That method sorts the stations of a name into groups linked by common targets, with
 * UniteReference holding the frame of the group being built. Only when all groups are settled is
 * the store changed, and the optional blocks receive the figures of each group with more than one
 * member.
 */
#include "obsanalysis/KxObsUnite.h"

#include "obs/KxObsData.h"
#include "obs/KxObsSet.h"
#include "obs/KxObsUndoLog.h"
#include "points/KxPointArray.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kUnitePeriod = 400;
// A difference further from the mean than this many times its own standard error is left out of
// the second mean.
constexpr double kUniteGrossFactor = 10;

double UniteWrap(double gon)
{
    // The remainder keeps the sign of the angle, so -30 stays -30 here and becomes 370 below.
    const double r = std::fmod(gon, kUnitePeriod);
    return r < 0 ? r + kUnitePeriod : r;
}

bool UniteSameName(const QString& a, const QString& b)
{
    return KxPointArray::CompareName(a, b) == 0;
}

int UniteDirectionCount(const KxObsStationRecord& station)
{
    return static_cast<int>(std::count_if(station.targets.cbegin(), station.targets.cend(),
                                          [](const KxObsTarget& t) { return t.Has(kxObsDirection); }));
}

/// The reference directions of a group: per target name the stations that observed it and the direction in the
/// group's frame (from the first of them) with its standard error.
class UniteReference
{
public:
    void Initialise(const KxObsStationRecord& station)
    {
        // The first station defines the frame, hence the orientation 0.
        m_entries.clear();
        Extend(station, 0);
    }

    /// Orients the station onto the reference; false without a common target.
    bool Orient(const KxObsStationRecord& station, double& orientation, double& sigma)
    {
        QList<std::pair<double, double>> diffs; ///< reference minus direction, its error
        for (const KxObsTarget& t : station.targets) {
            const Entry* e = t.Has(kxObsDirection) ? Find(t.name) : nullptr;
            if (e)
                diffs.append({e->direction - t.hz, std::hypot(e->sigma, t.sigmaHz)});
        }
        if (diffs.isEmpty())
            return false;
        KxObsSet all(kUnitePeriod);
        for (const auto& [d, s] : diffs)
            all.Add(d, s);
        const double mean = all.GetMean();
        KxObsSet kept(kUnitePeriod);
        for (const auto& [d, s] : diffs) {
            // Compares on the circle: a difference of -380 against a mean of 20 is off by 0, not
            // by 400.
            const double off = std::remainder(d - mean, kUnitePeriod);
            if (std::fabs(off) <= kUniteGrossFactor * std::max(s, KxObsSet::kMinSigma))
                kept.Add(d, s);
        }
        // Two strongly conflicting differences can both lie too far from their mean. Then nothing
        // is kept and the mean of all of them serves.
        const KxObsSet& used = kept.GetCount() > 0 ? kept : all;
        orientation = UniteWrap(used.GetMean());
        sigma = used.GetEffectiveSigma();
        Extend(station, orientation);
        return true;
    }

    /// The number of stations of the group that observed the name.
    int Count(const QString& name) const
    {
        const Entry* e = const_cast<UniteReference*>(this)->Find(name);
        return e ? e->count : 0;
    }

private:
    struct Entry
    {
        QString name;
        int count;
        double direction;
        double sigma;
    };
    Entry* Find(const QString& name)
    {
        for (Entry& e : m_entries) {
            if (UniteSameName(e.name, name))
                return &e;
        }
        return nullptr;
    }
    void Extend(const KxObsStationRecord& station, double orientation)
    {
        for (const KxObsTarget& t : station.targets) {
            if (!t.Has(kxObsDirection))
                continue;
            // A known name is only counted and keeps its first direction, so the frame does not
            // drift as stations join. A new name is added in the group's frame and can link
            // further stations.
            if (Entry* e = Find(t.name))
                ++e->count;
            else
                m_entries.append({t.name, 1, UniteWrap(t.hz + orientation), t.sigmaHz});
        }
    }

    QList<Entry> m_entries;
};

/// The direction of the station to the name (gon), none when it has none.
std::optional<double> UniteDirectionTo(const KxObsStationRecord& station, const QString& name)
{
    for (const KxObsTarget& t : station.targets) {
        if (t.Has(kxObsDirection) && UniteSameName(t.name, name))
            return UniteWrap(t.hz);
    }
    return std::nullopt;
}

// A station of a group as the report needs it; runPosition counts within the run of namesakes, not
// within the store.
struct UniteMember
{
    qsizetype runPosition;
    double orientation;
    double sigma;
};

// Splits the members into blocks of at most kBlockColumns columns. A target counted less than
// twice gives no row, since it compares nothing.
void UniteReport(const QList<KxObsStationRecord>& stations, const QList<std::int64_t>& run,
                 const QList<UniteMember>& members, const QStringList& targets, const UniteReference& reference,
                 QList<KxUniteBlock>& blocks)
{
    for (qsizetype first = 0; first < members.size(); first += KxObsUnite::kBlockColumns) {
        const qsizetype last = std::min<qsizetype>(first + KxObsUnite::kBlockColumns, members.size());
        KxUniteBlock block;
        block.name = stations[run[members[first].runPosition]].name;
        for (qsizetype k = first; k < last; ++k) {
            block.numbers.append(static_cast<int>(members[k].runPosition + 1));
            block.orientations.append(members[k].orientation);
            block.sigmas.append(members[k].sigma);
        }
        for (const QString& target : targets) {
            if (reference.Count(target) < 2)
                continue;
            KxUniteBlock::Row row{target, {}, {}};
            for (qsizetype k = first; k < last; ++k) {
                const std::optional<double> d = UniteDirectionTo(stations[run[members[k].runPosition]], target);
                // A missing direction is appended as an empty value, so that the columns stay in
                // step with the block's numbers. An observed 390 with orientation 20 is listed as
                // 10.
                row.observed.append(d);
                row.oriented.append(d ? std::optional<double>(UniteWrap(*d + members[k].orientation)) : std::nullopt);
            }
            block.rows.append(row);
        }
        blocks.append(block);
    }
}
} // namespace

// Returns 0 when nothing was united, otherwise the change in the number of stations as a negative
// value: five stations in two groups give -3.
std::int64_t KxObsUnite::UniteStationSets(KxObsData& store, const QString& name, KxObsUndoLog* undo,
                                          QList<KxUniteBlock>* blocks)
{
    const QList<KxObsStationRecord>& stations = store.GetStations();
    // Unselected stations are passed over without ending the run, but a selected one of another
    // name ends it. Only the first run of a name is therefore taken, and namesakes must stand
    // together.
    QList<std::int64_t> run;
    for (qsizetype i = 0; i < stations.size(); ++i) {
        if (!stations[i].selected)
            continue;
        if (UniteSameName(stations[i].name, name))
            run.append(i);
        else if (!run.isEmpty())
            break;
    }
    if (run.size() < 2)
        return 0;
    QStringList targets;
    for (const std::int64_t s : run) {
        if (UniteDirectionCount(stations[s]) < 2)
            continue;
        for (const KxObsTarget& t : stations[s].targets) {
            if (t.Has(kxObsDirection) && std::none_of(targets.cbegin(), targets.cend(), [&](const QString& n) {
                    return UniteSameName(n, t.name);
                }))
                targets.append(t.name);
        }
    }
    std::stable_sort(targets.begin(), targets.end(),
                     [](const QString& a, const QString& b) { return KxPointArray::CompareName(a, b) < 0; });

    // -1 means not yet grouped. Stations with fewer than two directions go to group 0 beforehand
    // with orientation 0 and take no part in building the reference.
    QList<int> group(run.size(), -1);
    QList<double> orientation(run.size(), 0);
    QList<double> sigma(run.size(), 0);
    for (qsizetype k = 0; k < run.size(); ++k) {
        if (UniteDirectionCount(stations[run[k]]) < 2)
            group[k] = 0;
    }
    int groups = 0;
    for (int g = 0;; ++g) {
        const qsizetype first = group.indexOf(-1);
        if (first < 0) {
            // When no station had two directions, the loop ends at once, yet group 0 is filled and
            // counts as one.
            groups = std::max(groups, g == 0 ? 1 : g);
            break;
        }
        UniteReference reference;
        reference.Initialise(stations[run[first]]);
        group[first] = g;
        // Repeated until a pass adds nothing, because each joined station may bring the link for
        // one refused before. If the first sees A and B, the second C and D, the third B and C,
        // the second joins only in the next pass, through C.
        for (bool joined = true; joined;) {
            joined = false;
            for (qsizetype k = 0; k < run.size(); ++k) {
                if (group[k] == -1 && reference.Orient(stations[run[k]], orientation[k], sigma[k])) {
                    group[k] = g;
                    joined = true;
                }
            }
        }
        QList<UniteMember> members;
        for (qsizetype k = 0; k < run.size(); ++k) {
            if (group[k] == g)
                members.append({k, orientation[k], sigma[k]});
        }
        if (blocks && members.size() > 1)
            UniteReport(stations, run, members, targets, reference, *blocks);
        groups = g + 1;
    }
    // As many groups as stations means that each stands alone.
    if (groups == run.size())
        return 0;

    // The united stations are built completely as copies first, because stations refers to the
    // store's own list, which the replacements below change.
    QList<std::pair<std::int64_t, KxObsStationRecord>> united;
    QList<std::int64_t> removed;
    for (int g = 0; g < groups; ++g) {
        QList<qsizetype> members;
        for (qsizetype k = 0; k < run.size(); ++k) {
            if (group[k] == g)
                members.append(k);
        }
        if (members.size() < 2)
            continue;
        const KxObsStationRecord& head = stations[run[members.first()]];
        // Name, object information and selection come from the first member. The targets of all
        // members are strung together in run order, and repeated ones stay separate.
        KxObsStationRecord station{head.name, head.objInfo, {}, head.selected};
        for (const qsizetype k : members) {
            for (KxObsTarget t : stations[run[k]].targets) {
                if (t.Has(kxObsDirection)) {
                    t.hz = UniteWrap(t.hz + orientation[k]);
                    // The uncertainty of the orientation is added to that of the direction; for
                    // the group's first station it is 0.
                    t.sigmaHz = std::hypot(sigma[k], t.sigmaHz);
                }
                station.targets.append(t);
            }
            if (k != members.first())
                removed.append(run[k]);
        }
        united.append({run[members.first()], station});
    }
    for (auto& [index, station] : united)
        store.ReplaceStation(index, std::move(station), -1, undo);
    // Removing from the highest index down keeps the lower indices valid. The replacements come
    // before, while all indices still hold.
    std::sort(removed.begin(), removed.end(), std::greater<>());
    for (const std::int64_t index : removed)
        store.ReplaceStation(index, std::nullopt, -1, undo);
    return groups - run.size();
}

bool KxObsUnite::Unite(KxObsData& store, KxObsUndoLog* undo, QList<KxUniteBlock>* blocks)
{
    // The names are collected before anything is united, since uniting changes the list walked
    // here.
    QStringList names;
    const KxObsStationRecord* previous = nullptr;
    bool namesakes = false;
    for (const KxObsStationRecord& station : store.GetStations()) {
        if (!station.selected)
            continue;
        if (!previous || !UniteSameName(previous->name, station.name))
            names.append(station.name);
        else
            namesakes = true;
        previous = &station;
    }
    // Leaves before an undo group is opened when no two neighbours share a name.
    if (!namesakes)
        return false;
    if (undo)
        undo->StartGroup();
    bool changed = false;
    for (const QString& name : names)
        changed = UniteStationSets(store, name, undo, blocks) != 0 || changed;
    if (undo)
        undo->CloseGroup();
    return changed;
}
