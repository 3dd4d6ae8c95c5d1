/*
 * Keeps the station list and answers questions about it through two caches made on demand:
 * positions by name key, and a pair query for values between two points. Changes that move
 * stations end in ListChanged, which drops both caches; AddStation extends the name index instead.
 * Stations are bound to project points by target name as they enter the list. Later changes of the
 * points are followed by UpdatePoints, which shifts the bindings, and UpdateNames, which reads the
 * names back through them.
 */
#include "obs/KxObsData.h"

#include "points/KxPointArray.h"
#include "obs/KxObsPoints.h"
#include "obs/KxObsTexts.h"
#include "obs/KxObsUndoLog.h"
#include "obs/KxStation.h"
#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kxObsDataMinSigma = 1e-7;
constexpr int kxObsDataNameLength = 16;
constexpr int kxObsDataListedNames = 16;

// sigmaE does double duty: for height differences a value below -0.5 is no standard error but the
// mark of a levelled one. The kinds therefore test it together with the value flag.
bool ObsDataTargetHasKind(const KxObsTarget& t, unsigned kind)
{
    switch (kind) {
    case kxObsKindDistance:
        return t.Has(kxObsDistance) && t.sigmaE >= kxObsDataMinSigma;
    case kxObsKindDirection:
        return t.Has(kxObsDirection);
    case kxObsKindLevelled:
        return t.Has(kxObsHeight) && t.sigmaE < -0.5;
    case kxObsKindHeight:
        return t.Has(kxObsHeight) && t.sigmaE > -0.5;
    default:
        return t.Has(kxObsZenith);
    }
}

// Finds the case rule by trying it: the project's comparison is asked whether "a" and "A" are the
// same name.
bool ObsDataNamesIgnoreCase()
{
    return KxPointArray::CompareName(QStringLiteral("a"), QStringLiteral("A")) == 0;
}

} // namespace

void KxObsData::CheckSingleAzimuth(KxObsStationRecord& station)
{
    const auto count = std::count_if(station.targets.cbegin(), station.targets.cend(),
                                     [](const KxObsTarget& t) { return t.Has(kxObsDirection); });
    if (count != 1)
        return;
    const auto it = std::find_if(station.targets.begin(), station.targets.end(),
                                 [](const KxObsTarget& t) { return t.Has(kxObsDirection); });
    it->flags &= ~kxObsDirection;
    // A target that also holds, say, a distance stays with that value; one left without any value
    // flag is erased.
    if ((it->flags & kxObsValueFlags) == 0)
        station.targets.erase(it);
}

namespace
{

QString ObsDataTargetNames(const KxObsStationRecord& station)
{
    QStringList names;
    for (const KxObsTarget& t : station.targets)
        names.append(t.name.left(kxObsDataNameLength).trimmed());
    return names.join(QStringLiteral(", "));
}

/// The target as compared between stations: without its point binding, which a stored station has and a new one
/// has not yet.
KxObsTarget ObsDataUnbound(KxObsTarget t)
{
    // Both sides of a comparison get the same index here, so that a bound and an unbound copy of
    // one target compare equal.
    t.pointIndex = -1;
    return t;
}
} // namespace

const QString& KxObsData::Module()
{
    static const QString module = QStringLiteral("ObsData");
    return module;
}

KxObsData::KxObsData(const KxObsPoints* points, KxObsUndoLog* undo) : m_points(points), m_undo(undo) {}

KxObsData::~KxObsData() = default;

int KxObsData::DeleteContents()
{
    m_stations.clear();
    ListChanged();
    return 1;
}

// The pointer leads into the list itself, so it must not be kept across a call that adds, removes
// or sorts stations.
const KxObsStationRecord* KxObsData::GetStation(std::int64_t index) const
{
    if (index < 0 || index >= m_stations.size())
        return nullptr;
    return &m_stations[index];
}

// Turns a name into a form in which names equal under the project's rule become equal strings, fit
// for hashing. With case ignored and leading blanks skipped, " Ab " becomes " Ab", then "Ab", then
// "ab".
QString KxObsData::NameKey(const QString& name) const
{
    if (!m_nameRule) {
        // The project's rule, read off its comparison: whether case and leading blanks count.
        m_nameRule.emplace(NameRule{ObsDataNamesIgnoreCase(),
                                    KxPointArray::CompareName(QStringLiteral(" a"), QStringLiteral("a")) == 0});
    }
    // The cut comes before the blanks are removed, so leading blanks use up part of the 16
    // characters even where they do not count.
    QString key = name.left(kxObsDataNameLength);
    while (key.endsWith(u' '))
        key.chop(1);
    if (m_nameRule->skipLeading)
        key = key.trimmed();
    return m_nameRule->ignoreCase ? key.toCaseFolded() : key;
}

const QHash<QString, QList<qsizetype>>& KxObsData::NameIndex() const
{
    if (!m_nameIndex) {
        // The rule is dropped first so that the keys below are made with the rule now in force,
        // not with the one of the previous index.
        m_nameRule.reset();
        m_nameIndex.emplace();
        m_nameIndex->reserve(m_stations.size());
        // Positions are appended in ascending order, so the front of each list is the first
        // station of that name.
        for (qsizetype i = 0; i < m_stations.size(); ++i)
            (*m_nameIndex)[NameKey(m_stations[i].name)].append(i);
    }
    return *m_nameIndex;
}

// Built on first use and kept until a change resets it. Code that alters stations or target names
// must reset m_pairQuery, or later queries could answer from the old state.
const KxObsPairQuery& KxObsData::PairQuery() const
{
    if (!m_pairQuery) {
        m_pairQuery = std::make_unique<KxObsPairQuery>(m_stations, ObsDataNamesIgnoreCase() ? Qt::CaseInsensitive
                                                                                           : Qt::CaseSensitive);
    }
    return *m_pairQuery;
}

// To be called after any insertion, removal or reordering, since the index holds positions that
// such a change makes stale.
void KxObsData::ListChanged()
{
    m_nameIndex.reset();
    m_pairQuery.reset();
    m_positioned = false;
}

std::int64_t KxObsData::FindStation(const QString& name) const
{
    const auto it = NameIndex().constFind(NameKey(name));
    // A key enters the index only together with a position, so a list that is found is not empty
    // and front() is valid.
    return it == NameIndex().cend() ? -1 : it->front();
}

// The order of the targets does not matter: sorted copies are compared pair by pair. The sort is
// stable, so several targets of one name are compared in the order they were observed. Station
// names follow the name rule, while the target comparison is the record's own.
bool KxObsData::IsEqualStation(const KxObsStationRecord& a, const KxObsStationRecord& b) const
{
    if (NameKey(a.name) != NameKey(b.name) || a.objInfo != b.objInfo || a.targets.size() != b.targets.size())
        return false;
    const auto byName = [](const KxObsTarget& x, const KxObsTarget& y) { return x.name < y.name; };
    QList<KxObsTarget> ta = a.targets;
    QList<KxObsTarget> tb = b.targets;
    std::stable_sort(ta.begin(), ta.end(), byName);
    std::stable_sort(tb.begin(), tb.end(), byName);
    for (qsizetype i = 0; i < ta.size(); ++i) {
        if (!(ObsDataUnbound(ta[i]) == ObsDataUnbound(tb[i])))
            return false;
    }
    return true;
}

int KxObsData::AddStation(KxObsStationRecord station, bool noCheck, KxFeedback& feedback)
{
    // This must precede the test for targets, because dropping the lone direction can leave the
    // station empty.
    CheckSingleAzimuth(station);
    if (station.targets.isEmpty())
        return 0;
    const QString key = NameKey(station.name);
    if (!noCheck) {
        // Only stations with the same key can be equal, so the full comparison is limited to them;
        // an unknown key gives an empty list.
        for (const qsizetype i : NameIndex().value(key)) {
            if (!IsEqualStation(m_stations[i], station))
                continue;
            feedback.Note(Module(), kxw::Format(kxobs::Text(21294), station.name.left(kxObsDataNameLength).trimmed(),
                                                ObsDataTargetNames(station)));
            return 0;
        }
    }
    AssignIndices(station);
    // Makes sure the index exists, since with noCheck nothing has built it yet. It has to happen
    // before the station joins the list: an index built afterwards would already contain the
    // station, and the next line would enter it twice. With 5 stations held, the new one is
    // entered as position 5.
    NameIndex();
    (*m_nameIndex)[key].append(m_stations.size());
    m_stations.append(std::move(station));
    // Appending moves no other station, so the name index stays valid and only the pair query is
    // dropped. Adding many stations in a row thus does not rebuild the index each time.
    m_pairQuery.reset();
    m_positioned = false;
    return 1;
}

// Two steps: the name gives the project point, the point gives its network index. A missing
// project or an unknown name ends at -1.
std::int64_t KxObsData::NetIndexOf(const QString& name) const
{
    const std::int64_t p = m_points ? m_points->FindPoint(name) : -1;
    return p < 0 ? -1 : m_points->NetIndex(p);
}

// An observation concerns the network only when both its ends are in it, so the station is tested
// first and then one such target is enough.
bool KxObsData::HasNetworkTarget(const KxObsStationRecord& station) const
{
    if (NetIndexOf(station.name) < 0)
        return false;
    return std::any_of(station.targets.cbegin(), station.targets.cend(),
                       [this](const KxObsTarget& t) { return NetIndexOf(t.name) >= 0; });
}

// The sign of index and the presence of a station choose between insertion, replacement and
// removal; a negative index without a station changes nothing. An index of 0 or more is used
// unchecked and must be below the count.
std::optional<KxObsStationRecord> KxObsData::ReplaceStation(std::int64_t index,
                                                            std::optional<KxObsStationRecord> station,
                                                            std::int64_t insertPos, KxObsUndoLog* undo)
{
    std::optional<KxObsStationRecord> previous;
    if (index < 0) {
        if (!station)
            return previous;
        if (insertPos < 0 || insertPos > m_stations.size())
            insertPos = m_stations.size();
        AssignIndices(*station);
        m_stations.insert(insertPos, std::move(*station));
    } else {
        // The entry is moved out, not copied, so it must be overwritten or removed right away, as
        // both branches below do.
        previous = std::move(m_stations[index]);
        if (station) {
            insertPos = index;
            AssignIndices(*station);
            m_stations[index] = std::move(*station);
        } else {
            insertPos = -1;
            m_stations.removeAt(index);
        }
    }
    ListChanged();
    if (undo) {
        // Only the station taken away is looked at here, and only when the change is recorded; a
        // mere insertion does not set the mark.
        if (previous && HasNetworkTarget(*previous))
            m_networkTouched = true;
        // The three numbers tell the undo what happened. At position 4 an insertion called with
        // index -1 saves 4, -1, 4, a replacement 4, 4, 4 and a removal 4, 4, -1.
        undo->Save({kxObsUndoStation, index < 0 ? insertPos : index, index, insertPos, previous});
    }
    return previous;
}

bool KxObsData::HasEqualStations() const
{
    const auto& index = NameIndex();
    // Equal names share a key, so a list longer than one shows them without the stations being
    // sorted.
    return std::any_of(index.cbegin(), index.cend(), [](const QList<qsizetype>& s) { return s.size() > 1; });
}

bool KxObsData::IsSorted() const
{
    for (qsizetype i = 1; i < m_stations.size(); ++i) {
        if (KxPointArray::CompareName(m_stations[i].name, m_stations[i - 1].name) < 0)
            return false;
    }
    return true;
}

void KxObsData::Sort()
{
    // Leaving early keeps the caches and the positioned mark when the order would not change.
    if (IsSorted())
        return;
    std::stable_sort(m_stations.begin(), m_stations.end(),
                     [](const KxObsStationRecord& a, const KxObsStationRecord& b) {
                         return KxPointArray::CompareName(a.name, b.name) < 0;
                     });
    ListChanged();
}

void KxObsData::SelectStations(bool select, std::uint32_t flags)
{
    for (KxObsStationRecord& s : m_stations) {
        const bool all = std::all_of(s.targets.cbegin(), s.targets.cend(),
                                     [flags](const KxObsTarget& t) { return t.flags == flags; });
        // Stations that do not match keep their selection, so calls with different flags add up.
        if (flags == 0 || all)
            s.selected = select;
    }
}

void KxObsData::InvertSelection()
{
    for (KxObsStationRecord& s : m_stations)
        s.selected = !s.selected;
}

QList<bool> KxObsData::GetSelection() const
{
    QList<bool> selection;
    selection.reserve(m_stations.size());
    for (const KxObsStationRecord& s : m_stations)
        selection.append(s.selected);
    return selection;
}

void KxObsData::SetSelection(const QList<bool>& selection)
{
    // Lists of different length are allowed: surplus entries are ignored, and stations beyond the
    // list keep their selection.
    const qsizetype n = std::min(selection.size(), m_stations.size());
    for (qsizetype i = 0; i < n; ++i)
        m_stations[i].selected = selection[i];
}

void KxObsData::AssignIndices(KxObsStationRecord& station) const
{
    // Written only where an index changes, so that a station shared with its caller is not copied for nothing.
    for (qsizetype i = 0; i < station.targets.size(); ++i) {
        // Reading through at() leaves shared data alone, whereas the non-const operator[] would
        // detach it.
        const std::int64_t p = m_points ? m_points->FindPoint(station.targets.at(i).name) : -1;
        if (station.targets.at(i).pointIndex != p)
            station.targets[i].pointIndex = p;
    }
}

void KxObsData::AssignIndices()
{
    for (KxObsStationRecord& s : m_stations)
        AssignIndices(s);
}

// Keeps bindings right without looking up names. Deleting 2 points at index 5 unbinds targets on 5
// and 6, moves 7 to 5 and leaves 4; inserting 2 there moves 5 to 7.
void KxObsData::UpdatePoints(std::int64_t index, std::int64_t delta)
{
    if (delta == 0)
        return;
    for (KxObsStationRecord& s : m_stations) {
        for (KxObsTarget& t : s.targets) {
            // With an index of 0 or more this also passes over unbound targets, whose -1 must not
            // be shifted.
            if (t.pointIndex < index)
                continue;
            if (delta < 0 && t.pointIndex < index - delta)
                t.pointIndex = -1;
            else
                t.pointIndex += delta;
        }
    }
}

bool KxObsData::UpdateNames(bool report, KxFeedback& feedback)
{
    QStringList failed;
    int failures = 0;
    for (KxObsStationRecord& s : m_stations) {
        bool ownName = false;
        for (KxObsTarget& t : s.targets) {
            // A target without a point keeps the name it has.
            if (m_points && t.pointIndex >= 0)
                t.name = m_points->PointName(t.pointIndex);
            // Tested after the renaming, since the new name is what may coincide with the
            // station's.
            ownName = ownName || NameKey(t.name) == NameKey(s.name);
        }
        if (!ownName)
            continue;
        // Every failure is counted but only the first 16 are named, so 17 failures list 16 names
        // and then "...".
        if (++failures <= kxObsDataListedNames)
            failed.append(s.name.trimmed());
    }
    // Target names may have changed, which the pair query depends on; station names have not, so
    // the name index stays.
    m_pairQuery.reset();
    if (failures == 0)
        return true;
    if (failures > kxObsDataListedNames)
        failed.append(QStringLiteral("..."));
    if (report)
        feedback.Ask(Module(), 21100, 1085, 0, 21273u, failed.join(u'\n'));
    return false;
}

std::int64_t KxObsData::UpdateObjTypePointers(KxObjectTypes& types)
{
    std::int64_t changed = 0;
    for (KxObsStationRecord& s : m_stations)
        changed += KxStation::UpdateObjTypePointers(s, types);
    return changed;
}

// The modified state lives in the undo log; without one it reads as 0 and setting it has no
// effect.
unsigned KxObsData::GetModified() const
{
    return m_undo ? m_undo->GetModified() : 0;
}

void KxObsData::SetModified(int modified)
{
    if (m_undo)
        m_undo->SetModified(modified);
}

std::int64_t KxObsData::CountTargets(bool withStations) const
{
    std::int64_t n = withStations ? m_stations.size() : 0;
    for (const KxObsStationRecord& s : m_stations)
        n += s.targets.size();
    return n;
}

// Walks the stations and takes off each one's target count. With 3 and 2 targets, number 4 leaves
// 1 after the first station and gives station 1, target 1. The outputs are written only on
// success.
bool KxObsData::GetObsPosition(std::int64_t number, std::int64_t& station, std::int64_t& target) const
{
    if (number < 0)
        return false;
    for (qsizetype i = 0; i < m_stations.size(); ++i) {
        const qsizetype n = m_stations[i].targets.size();
        if (number < n) {
            station = i;
            target = number;
            return true;
        }
        number -= n;
    }
    return false;
}

bool KxObsData::HasObsType(unsigned kind) const
{
    return std::any_of(m_stations.cbegin(), m_stations.cend(), [kind](const KxObsStationRecord& s) {
        return std::any_of(s.targets.cbegin(), s.targets.cend(),
                           [kind](const KxObsTarget& t) { return ObsDataTargetHasKind(t, kind); });
    });
}

std::int64_t KxObsData::CountHeights(std::int64_t counts[2]) const
{
    counts[0] = counts[1] = 0;
    for (const KxObsStationRecord& s : m_stations) {
        for (const KxObsTarget& t : s.targets)
            ++counts[t.IsLevelled() ? 1 : 0];
    }
    return counts[0] + counts[1];
}

void KxObsData::SetDefaultSigmas(KxObsTarget& target) const
{
    // The store's own earth radius and refraction enter the rules, so changing them affects later
    // calls but not sigmas already set.
    KxStdError::SetDefaultSigmas(target, m_earthRadius, m_refraction);
}

// Like the two queries below, this may build the pair query first, so the first call after a
// change costs more than the following ones.
QList<KxObsPairQuery::Found> KxObsData::GetHzDist(const QString& from, const QString& to, int mode) const
{
    return PairQuery().HzDistances(from, to, mode);
}

QList<KxObsPairQuery::Found> KxObsData::GetHeight(const QString& from, const QString& to, int mode) const
{
    return PairQuery().Heights(from, to, mode);
}

KxObsPairQuery::Mean KxObsData::GetRoughDist(const QString& from, const QString& to, int mode) const
{
    return PairQuery().RoughDistance(from, to, mode);
}
