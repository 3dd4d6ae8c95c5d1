// KxObsData: the editing operations with their undo records, and the checks of distances and height differences
// against the project's coordinates.

#include "obs/KxObsData.h"

#include "app/KxReports.h"

#include "obs/KxObsPoints.h"
#include "obs/KxObsTexts.h"
#include "obs/KxObsUndoLog.h"
#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace
{
// A target with sigma E below this is left out of scaling and its listing, which also excludes the
// negative values of levelled targets.
constexpr double kxEditMinSigma = 1e-7;
// Coordinates at or above this count as not set, so the check against coordinates passes over such
// points.
constexpr double kxEditUnset = 1e99;
// Computed lengths up to this, in metres, give no ratio for the common scale: an error of 0.01 on
// a 0.5 m line alone would shift the ratio by 2 percent. Such lines are still compared with the
// tolerance.
constexpr double kxEditMinCheckLength = 1.0;

bool EditIsDistance(const KxObsTarget& t)
{
    return t.Has(kxObsDistance) && t.sigmaE >= kxEditMinSigma;
}

// Applies scale and constant to each distance, or takes them off again in the opposite order. With
// scale 1.00002 and constant 0.01, 100 becomes 100.012, and (100.012 - 0.01) / 1.00002 gives 100
// again. The scale must not be zero.
void EditScale(KxObsStationRecord& station, double scale, double constant, bool apply)
{
    for (KxObsTarget& t : station.targets) {
        if (EditIsDistance(t))
            t.e = apply ? t.e * scale + constant : (t.e - constant) / scale;
    }
}

/// A sigma E field below this marks a levelled target (its negated set-up count).
constexpr double kxEditLevelledBelow = -1e-12;

/// Sets the selection of the named project point; true when it changed.
bool EditSelectNamed(const KxObsPoints& points, const QString& name, bool select)
{
    const std::int64_t p = points.FindPoint(name);
    return p >= 0 && points.SetSelected(p, select);
}

// Sorts its own copy, so the caller's order stays. The list must not be empty. An odd count gives
// the middle value, an even count the mean of the two middle ones: 1, 2, 3, 10 gives 2.5.
double EditMedian(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
} // namespace

// Reverses one change; the record's indices tell which. A station record with oldIndex below 0
// stands for an added station, which is removed again. An insertPos below 0 stands for a removed
// station, which goes back in at index. Otherwise the station at index is overwritten. The stored
// station is moved out, so a record can be undone only once.
void KxObsData::UndoRecord(KxObsUndoRecord& record)
{
    if (record.kind == kxObsUndoScale) {
        for (KxObsStationRecord& s : m_stations)
            EditScale(s, record.scale[0], record.scale[1], false);
        // Scaling changes neither the stations' order nor their names, so dropping the pair query
        // is enough and ListChanged is not called.
        m_pairQuery.reset();
        return;
    }
    if (record.kind == kxObsUndoStation && record.oldIndex < 0) {
        m_stations.removeAt(record.insertPos);
    } else if (record.insertPos < 0) {
        m_stations.insert(record.index, std::move(*record.previous));
    } else {
        m_stations[record.index] = std::move(*record.previous);
    }
    // Reads the station just put back, so this has to follow the insert or assignment. A record
    // without a previous station has restored nothing at index, which may even lie past the end of
    // the list.
    if (record.previous && HasNetworkTarget(m_stations[record.index]))
        m_networkTouched = true;
    ListChanged();
}

bool KxObsData::Undo(KxObsUndoLog& undo)
{
    if (undo.GetCount() == 0)
        return false;
    // The newest record names the group. All its records are undone, newest first, because each
    // index is valid only for the list as it stood right after that change.
    const int group = undo.GetRecord(undo.GetCount() - 1).group;
    while (std::optional<KxObsUndoRecord> record = undo.TakeLastOf(group))
        UndoRecord(*record);
    return true;
}

// Appends the records that lead back to the present state once the given record is undone. It
// reads the current stations, so it must run before UndoRecord.
void KxObsData::SaveInverse(const KxObsUndoRecord& record, std::vector<KxObsUndoRecord>& redo) const
{
    if (record.kind == kxObsUndoScale) {
        // Scaling back and forth need not give the same bits: redo puts the scaled stations back.
        for (qsizetype i = 0; i < m_stations.size(); ++i)
            redo.push_back({kxObsUndoStation, i, i, i, m_stations[i]});
    } else if (record.kind == kxObsUndoStation && record.oldIndex < 0) {
        // Undoing will remove the added station; this record has insertPos -1, so that UndoRecord
        // inserts it again at the same place.
        redo.push_back({kxObsUndoStation, record.insertPos, record.insertPos, -1, m_stations[record.insertPos]});
    } else if (record.insertPos < 0) {
        // Undoing will bring the station back; oldIndex -1 makes UndoRecord remove it again, which
        // needs no stored station.
        redo.push_back({kxObsUndoStation, record.index, -1, record.index, std::nullopt});
    } else {
        redo.push_back({kxObsUndoStation, record.index, record.index, record.index, m_stations[record.index]});
    }
}

bool KxObsData::UndoGroup(KxObsUndoLog& undo, int group, std::vector<KxObsUndoRecord>& taken,
                          std::vector<KxObsUndoRecord>& redo)
{
    taken.clear();
    redo.clear();
    while (std::optional<KxObsUndoRecord> record = undo.TakeLastOf(group)) {
        SaveInverse(*record, redo);
        // Copied before UndoRecord moves the stored station out, so that RedoGroup can hand the
        // complete record back to the undo log.
        taken.push_back(*record);
        UndoRecord(*record);
    }
    undo.SetModified(1);
    return !taken.empty();
}

void KxObsData::RedoGroup(KxObsUndoLog& undo, std::vector<KxObsUndoRecord>& taken,
                          std::vector<KxObsUndoRecord>& redo)
{
    // The inverses were collected while going back in time, so they run from the last to the
    // first. If A then B was undone as B, A, the redo must do A, then B.
    for (auto record = redo.rbegin(); record != redo.rend(); ++record)
        UndoRecord(*record);
    // Also reversed, so the log gets the records in their first order, with the newest at the end
    // for the next undo.
    for (auto record = taken.rbegin(); record != taken.rend(); ++record)
        undo.PutBack(std::move(*record));
    taken.clear();
    redo.clear();
    undo.SetModified(1);
}

// Removes every target that is one of the points or was observed from one of them, and the station
// too when no target is left. Returns the number of stations changed, not of targets.
std::int64_t KxObsData::DeletePoints(const QList<std::int64_t>& pointIndices, KxObsUndoLog* undo)
{
    if (!m_points)
        return 0;
    const QSet<std::int64_t> gone(pointIndices.cbegin(), pointIndices.cend());
    std::int64_t changed = 0;
    // Running backwards keeps the indices still to visit valid after a removal. Undo profits too:
    // with stations 5 and 2 removed in this order, it puts 2 back first and then 5, each at its
    // old index.
    for (qsizetype i = m_stations.size() - 1; i >= 0; --i) {
        KxObsStationRecord& s = m_stations[i];
        const bool own = gone.contains(m_points->FindPoint(s.name));
        const auto hit = [&](const KxObsTarget& t) { return own || gone.contains(m_points->FindPoint(t.name)); };
        if (std::none_of(s.targets.cbegin(), s.targets.cend(), hit))
            continue;
        KxObsStationRecord previous = s;
        s.targets.removeIf(hit);
        const bool removed = s.targets.isEmpty();
        // The reference s must not be used for this station after this; the undo record relies on
        // the copy taken before.
        if (removed)
            m_stations.removeAt(i);
        if (undo)
            undo->Save({kxObsUndoDeletePoints, i, i, removed ? -1 : i, std::move(previous)});
        ++changed;
    }
    if (changed)
        ListChanged();
    return changed;
}

// Counts a station once, however many of its targets match, and also when only its own name does.
std::int64_t KxObsData::CountStations(const QList<std::int64_t>& pointIndices) const
{
    if (!m_points)
        return 0;
    const QSet<std::int64_t> points(pointIndices.cbegin(), pointIndices.cend());
    return std::count_if(m_stations.cbegin(), m_stations.cend(), [&](const KxObsStationRecord& s) {
        return points.contains(m_points->FindPoint(s.name)) ||
               std::any_of(s.targets.cbegin(), s.targets.cend(),
                           [&](const KxObsTarget& t) { return points.contains(m_points->FindPoint(t.name)); });
    });
}

bool KxObsData::IsNetTarget(std::int64_t station, std::int64_t target) const
{
    const KxObsStationRecord* s = GetStation(station);
    if (!s || target < 0 || target >= s->targets.size())
        return false;
    return NetIndexOf(s->name) >= 0 && NetIndexOf(s->targets[target].name) >= 0;
}

// Negative mode removes the target, 0 replaces it and positive mode inserts before it. An insert
// position past the end appends, while the other modes refuse it.
bool KxObsData::ReplaceObsTarget(std::int64_t target, int mode, const KxObsTarget& record, std::int64_t station,
                                 KxObsUndoLog* undo)
{
    if (station < 0 || station >= m_stations.size())
        return false;
    QList<KxObsTarget>& targets = m_stations[station].targets;
    if (target < 0 || (mode <= 0 && target >= targets.size()))
        return false;
    KxObsStationRecord previous = m_stations[station];
    // Asked before the edit, since a removed or replaced target can no longer be tested
    // afterwards. An insert has no old target.
    const bool net = mode > 0 ? false : IsNetTarget(station, target);
    KxObsTarget bound = record;
    // The point index given by the caller is not used; it is looked up by name, or -1 without
    // points.
    bound.pointIndex = m_points ? m_points->FindPoint(bound.name) : -1;
    if (mode < 0)
        targets.removeAt(target);
    else if (mode == 0)
        targets[target] = bound;
    else
        targets.insert(std::min<qsizetype>(target, targets.size()), bound);
    m_pairQuery.reset();
    m_positioned = false;
    if (undo) {
        undo->Save({kxObsUndoTarget, station, station, station, std::move(previous)});
        // The index is limited to the list as it is now. When the last target is gone it becomes
        // -1, which IsNetTarget answers with false.
        if (net || IsNetTarget(station, std::min<qsizetype>(target, targets.size() - 1)))
            m_networkTouched = true;
    }
    return true;
}

void KxObsData::NotifyNetChanged(bool hasNetwork, KxFeedback& feedback)
{
    if (m_networkTouched && hasNetwork)
        feedback.Ask(Module(), 21150, 0, 0, 21290u);
    // Cleared even if no question was asked, so a change made while there was no network is not
    // reported later.
    m_networkTouched = false;
}

std::unique_ptr<KxObsData> KxObsData::Copy() const
{
    try {
        auto copy = std::make_unique<KxObsData>(m_points, m_undo);
        copy->m_stations = m_stations;
        // QList shares its data until one side writes. Detaching here makes the station list's
        // memory be allocated inside the try, where a shortage gives nullptr.
        copy->m_stations.detach();
        copy->m_earthRadius = m_earthRadius;
        copy->m_refraction = m_refraction;
        copy->m_precision = m_precision;
        copy->m_encoding = m_encoding;
        return copy;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool KxObsData::RemovePolar()
{
    if (!m_undo || m_stations.isEmpty())
        return false;
    // One group for all stations, so that a single Undo brings them all back. Without an undo log
    // nothing is removed.
    m_undo->StartGroup();
    for (qsizetype i = m_stations.size() - 1; i >= 0; --i)
        ReplaceStation(i, std::nullopt, -1, m_undo);
    m_undo->CloseGroup();
    DeleteContents();
    return true;
}

// Const because the selection belongs to the project points, not to the observations. A target
// with sigma E of -3 follows the levelled flag, one with 0.005 the tachymetric flag.
bool KxObsData::SelectByObs(bool tachymetric, bool levelled, bool select) const
{
    if (!m_points)
        return false;
    bool changed = false;
    for (const KxObsStationRecord& station : m_stations) {
        for (const KxObsTarget& t : station.targets) {
            const bool isLevelled = t.sigmaE < kxEditLevelledBelow;
            if (isLevelled ? !levelled : !tachymetric)
                continue;
            // The operator |= does not short-circuit, so both ends are set even when a change is
            // already known.
            changed |= EditSelectNamed(*m_points, station.name, select);
            changed |= EditSelectNamed(*m_points, t.name, select);
        }
    }
    return changed;
}

bool KxObsData::SelectByStation(std::int64_t station, bool select) const
{
    if (!m_points || station < 0 || station >= m_stations.size())
        return false;
    const KxObsStationRecord& s = m_stations[station];
    bool changed = EditSelectNamed(*m_points, s.name, select);
    for (const KxObsTarget& t : s.targets)
        changed |= EditSelectNamed(*m_points, t.name, select);
    return changed;
}

bool KxObsData::ScaleDistances(double scale, double constant, bool apply, bool withUndo, KxReports* list)
{
    // A scale of zero, infinite or NaN is refused, as the distances could not be calculated back
    // from it.
    if (!HasObsType(kxObsKindDistance) || !(std::isfinite(scale) && scale != 0))
        return false;
    if (list && list->LoadTemplate(QStringLiteral("Obs.ScaleDistances1"), 1)) {
        list->SetListValue(QStringLiteral("SCALE"), scale);
        list->SetListValue(QStringLiteral("CONST"), constant);
        // Deviation from 1 in parts per million: 1.00002 is listed as 20.
        list->SetListValue(QStringLiteral("PPM"), (scale - 1) * 1e6);
        list->OutputList(1);
    } else {
        // Without the header template the station rows are left out as well, but the scaling still
        // goes ahead.
        list = nullptr;
    }
    for (KxObsStationRecord& s : m_stations) {
        // EditScale overwrites the distances, so the listing needs the old ones; the copy is made
        // only when there is a list.
        const KxObsStationRecord before = list ? s : KxObsStationRecord();
        EditScale(s, scale, constant, apply);
        if (list)
            ListScaledStation(*list, before, s);
    }
    m_pairQuery.reset();
    if (withUndo && m_undo) {
        KxObsUndoRecord record;
        record.kind = kxObsUndoScale;
        record.scale[0] = scale;
        record.scale[1] = constant;
        m_undo->Save(std::move(record));
    }
    return true;
}

void KxObsData::ListScaledStation(KxReports& reports, const KxObsStationRecord& before,
                                  const KxObsStationRecord& after)
{
    if (!reports.LoadTemplate(QStringLiteral("Obs.ScaleDistances2"), 0))
        return;
    bool rows = false;
    for (qsizetype i = 0; i < after.targets.size(); ++i) {
        // Tested on the old record; both have the same targets in the same order, because scaling
        // only changes values.
        if (!EditIsDistance(before.targets[i]))
            continue;
        // The station name appears in this column only on its first row.
        reports.SetListValue(QStringLiteral("$NAMES"), rows ? QString() : after.name);
        reports.SetListValue(QStringLiteral("$NAME1"), after.name);
        reports.SetListValue(QStringLiteral("$NAME2"), after.targets[i].name);
        reports.SetListValue(QStringLiteral("DIST1"), before.targets[i].e);
        reports.SetListValue(QStringLiteral("DIST2"), after.targets[i].e);
        rows = true;
    }
    reports.OutputList(rows ? 1 : 0);
}

std::int64_t KxObsData::CheckObsAgainstCoords(double tolerance, int kind, bool notify, KxFeedback& feedback) const
{
    if (!m_points)
        return 0;
    const bool distances = kind == kxObsKindDistance;
    const auto position = [this](const QString& name, KxPoint3D& p) {
        const std::int64_t i = m_points->FindPoint(name);
        if (i < 0)
            return false;
        p = m_points->Position(i);
        return true;
    };
    // The pointers refer into m_stations, which stays unchanged while this const method runs.
    struct Pair
    {
        const KxObsStationRecord* station;
        const KxObsTarget* target;
        double observed;
        double computed;
    };
    std::vector<Pair> pairs;
    for (const KxObsStationRecord& s : m_stations) {
        KxPoint3D a;
        if (!position(s.name, a))
            continue;
        for (const KxObsTarget& t : s.targets) {
            KxPoint3D b;
            if (!position(t.name, b))
                continue;
            // Plan distance from x and y only. Levelled targets drop out through their negative
            // sigma E.
            if (distances && t.Has(kxObsDistance) && t.sigmaE >= 0 && a.x < kxEditUnset && b.x < kxEditUnset)
                pairs.push_back({&s, &t, t.e, std::hypot(b.x - a.x, b.y - a.y)});
            else if (!distances && t.Has(kxObsHeight) && a.z < kxEditUnset && b.z < kxEditUnset)
                pairs.push_back({&s, &t, t.dH, b.z - a.z});
        }
    }
    double scale = 1;
    if (distances) {
        std::vector<double> ratios;
        for (const Pair& p : pairs) {
            if (p.computed > kxEditMinCheckLength)
                ratios.push_back(p.observed / p.computed);
        }
        // The median is a common scale that a few gross errors hardly move: ratios 1.0002, 1.0002
        // and 1.01 give 1.0002, so 500.1 observed against 500 computed shows no difference. A
        // single ratio would cancel its own error, so the scale then stays 1.
        if (ratios.size() >= 2)
            scale = EditMedian(std::move(ratios));
    }
    std::int64_t notes = 0;
    double largest = 0;
    QString largestAt;
    for (const Pair& p : pairs) {
        const double diff = p.observed / scale - p.computed;
        // Written as a negation so that a NaN difference is skipped as well.
        if (!(std::fabs(diff) > tolerance))
            continue;
        ++notes;
        feedback.Note(Module(), kxw::Format(kxobs::Text(distances ? 21278 : 21279), p.station->name.trimmed(),
                                            p.target->name.trimmed(), QString::asprintf("%.3f m", diff)));
        if (std::fabs(diff) > largest) {
            largest = std::fabs(diff);
            largestAt = p.station->name.trimmed();
        }
    }
    // The notes above are written in any case; notify only controls this closing message with the
    // largest difference and its station.
    if (notes > 0 && notify)
        feedback.Ask(Module(), 21100, 0, 0, distances ? 21280u : 21281u, largestAt, largest);
    return notes;
}

// Station texts come before target texts, and the first one that is not empty wins, so the order
// of the list decides between duplicates.
std::optional<QString> KxObsData::GetPointInfo(const QString& name) const
{
    const QString key = NameKey(name);
    for (const qsizetype s : NameIndex().value(key)) {
        if (!m_stations[s].objInfo.isEmpty())
            return m_stations[s].objInfo;
    }
    for (const KxObsStationRecord& s : m_stations) {
        for (const KxObsTarget& t : s.targets) {
            if (!t.objInfo.isEmpty() && NameKey(t.name) == key)
                return t.objInfo;
        }
    }
    return std::nullopt;
}

// Returns the number of texts that match, not of stations; with apply false it only counts.
// Stations are edited as copies and stored through ReplaceStation, which gets the undo log.
std::int64_t KxObsData::ReplaceObjTypes(const QHash<QString, QString>& codes, bool apply)
{
    // The code is the object info's first word; the attributes after it stay.
    const auto replaced = [&codes](QString& info) {
        // With TREE mapped to BUSH, "TREE 12" becomes "BUSH 12". A text without a space is a code
        // as a whole. Each text is looked up once, so two codes can be swapped in one call.
        const qsizetype end = info.indexOf(u' ');
        const QString code = end < 0 ? info : info.left(end);
        const auto it = codes.constFind(code);
        if (code.isEmpty() || it == codes.cend())
            return false;
        info = *it + (end < 0 ? QString() : info.mid(end));
        return true;
    };
    std::int64_t hits = 0;
    for (qsizetype i = 0; i < m_stations.size(); ++i) {
        KxObsStationRecord copy = m_stations[i];
        std::int64_t stationHits = replaced(copy.objInfo) ? 1 : 0;
        for (KxObsTarget& t : copy.targets)
            stationHits += replaced(t.objInfo) ? 1 : 0;
        hits += stationHits;
        if (apply && stationHits > 0)
            ReplaceStation(i, std::move(copy), -1, m_undo);
    }
    return hits;
}
