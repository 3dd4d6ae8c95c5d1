/*
 * Holds the project's station list and the operations that change, search and position it.
 * ReplaceStation, ReplaceTarget and DeletePoints save an undo record on request; since those
 * records hold station indices, SortStations and SwapStations renumber the log whenever they
 * reorder the list. The flag m_positionsValid ties editing to positioning: replacing a station or
 * baseline clears it, UpdatePositions sets it. Positions that stations cannot find themselves come
 * from the installed builder, and drawing is handed on to KxGpsDrawing.
 */
#include "gps/KxGpsData.h"

#include "gps/KxGpsDataTexts.h"
#include "gps/KxGpsDrawing.h"
#include "objects/KxObjectTypes.h"
#include "obs/KxObsPoints.h"
#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"

#include <QSet>
#include <algorithm>
#include <stdexcept>

namespace kxgpsdata
{
/// The most station names the name list of UpdateNames shows before "...".
constexpr int kMaxListedNames = 16;
} // namespace kxgpsdata

const QString& KxGpsData::Module()
{
    static const QString module = QStringLiteral("GpsData");
    return module;
}

KxGpsData::KxGpsData(const KxObsPoints* points, KxGpsDataUndo* undo) : m_points(points), m_undo(undo) {}

KxGpsData::~KxGpsData() = default;

bool KxGpsData::BuildWgsPositions(bool refine, int heightMode, WgsPositions& out) const
{
    // Cleared before the builder is tested, so a caller without a builder gets an empty table, not
    // the results of an earlier run.
    out.clear();
    return m_builder && m_builder(*this, refine, heightMode, out);
}

const KxDatum* KxGpsData::Datum() const
{
    return m_points ? m_points->Datum() : nullptr;
}

const KxGpsStation* KxGpsData::GetStation(std::int64_t index) const
{
    if (index < 0) throw std::invalid_argument("KxGpsData: negative station index");
    return index < m_stations.size() ? &m_stations[index] : nullptr;
}

KxGpsStation* KxGpsData::GetStationPtr(std::int64_t index)
{
    if (index < 0) throw std::invalid_argument("KxGpsData: negative station index");
    return index < m_stations.size() ? &m_stations[index] : nullptr;
}

QString KxGpsData::GetStationName(std::int64_t index) const
{
    const KxGpsStation* station = GetStation(index);
    return station ? station->GetName() : QString();
}

// Without an undo log the record is dropped silently, so callers need not test for one.
void KxGpsData::SaveUndo(KxGpsUndoRecord record) const
{
    if (m_undo) m_undo->Save(std::move(record));
}

// The record's three numbers tell the cases apart, with -1 for "no station on this side". In a
// list of five, inserting at 3 saves (3, -1, 3), replacing station 3 saves (3, 3, 3) and removing
// it saves (3, 3, -1). Replacement and removal also store the old station, which is returned to
// the caller as well.
std::optional<KxGpsStation> KxGpsData::ReplaceStation(std::int64_t index, std::optional<KxGpsStation> station,
                                                      std::int64_t position, bool undo)
{
    if (station) {
        // The points are set first, so that the indices are assigned against this project's points
        // and not those the station came with.
        station->SetPoints(m_points);
        station->AssignIndices();
    }
    m_positionsValid = false;
    std::optional<KxGpsStation> old;
    KxGpsUndoRecord record;
    record.kind = kxGpsUndoStation;
    if (index < 0) {
        if (!station) return std::nullopt;
        // A position outside the list means append; the record stores the resulting index, not the
        // one requested.
        const std::int64_t at = position < 0 || position > m_stations.size() ? m_stations.size() : position;
        m_stations.insert(at, std::move(*station));
        record.first = at;
        record.second = -1;
        record.third = at;
    } else {
        if (index >= m_stations.size()) throw std::invalid_argument("KxGpsData: station index out of range");
        // The slot is left moved-from here, so both branches below must either refill it or remove
        // it.
        old = std::move(m_stations[index]);
        record.first = index;
        record.second = index;
        if (station) {
            m_stations[index] = std::move(*station);
            record.third = index;
        } else {
            m_stations.removeAt(index);
            record.third = -1;
        }
        record.station = old;
    }
    if (undo) SaveUndo(std::move(record));
    return old;
}

// Saves no undo record and does not assign point indices; a caller that needs them runs
// AssignIndices afterwards. Each call compares against the whole list, so adding many stations
// costs quadratic time.
bool KxGpsData::AddStation(KxGpsStation station)
{
    if (station.GetTargetCount() == 0) return false;
    for (const KxGpsStation& held : m_stations)
        if (held.IsEqual(&station, false)) return false;
    station.SetPoints(m_points);
    m_stations.push_back(std::move(station));
    return true;
}

// Unlike Remove, this bypasses the undo log and cannot be reverted.
void KxGpsData::RemoveAll()
{
    m_stations.clear();
    m_positionsValid = false;
}

bool KxGpsData::Remove()
{
    if (!m_undo || m_stations.isEmpty()) return false;
    m_undo->StartGroup();
    // Going from the end, each removal leaves the lower indices valid. A revert runs last record
    // first and so puts the stations back at 0, 1, 2 and so on, each position existing when it is
    // needed.
    for (std::int64_t i = m_stations.size() - 1; i >= 0; --i)
        ReplaceStation(i, std::nullopt, -1, true);
    m_undo->CloseGroup();
    return true;
}

// The null undo log keeps edits of the copy out of the project's log. The positions flag and the
// file proposer are not taken over, so the copy starts with its positions marked as not valid.
std::unique_ptr<KxGpsData> KxGpsData::Copy() const
{
    auto copy = std::make_unique<KxGpsData>(m_points, nullptr);
    copy->m_stations = m_stations;
    copy->m_builder = m_builder;
    copy->m_fileName = m_fileName;
    copy->m_encoding = m_encoding;
    copy->m_comments = m_comments;
    copy->m_program = m_program;
    return copy;
}

bool KxGpsData::IsSorted() const
{
    for (qsizetype i = 1; i < m_stations.size(); ++i)
        if (KxGpsStation::CompareName(m_stations[i - 1].GetName(), m_stations[i].GetName()) > 0) return false;
    return true;
}

void KxGpsData::SortStations()
{
    if (IsSorted()) return;
    // The order is that of a selection sort keeping the first of equal names (each position takes the smallest
    // name at or after it, exchanged into place); the exchanges are replayed on a tree of minima, so the same
    // order comes in n log n, and the undo records follow every station's move in one pass.
    const qsizetype n = m_stations.size();
    // Station indices in name order. This is not yet the final order, as it serves to derive the
    // ranks.
    std::vector<qsizetype> byName(n);
    for (qsizetype i = 0; i < n; ++i)
        byName[i] = i;
    std::stable_sort(byName.begin(), byName.end(), [&](qsizetype a, qsizetype b) {
        return KxGpsStation::CompareName(m_stations[a].GetName(), m_stations[b].GetName()) < 0;
    });
    // Equal names share the rank of their first member. For the names B, B, A the order is 2, 0, 1
    // and the ranks become 1, 1, 0.
    std::vector<qsizetype> rank(n);
    for (qsizetype k = 0; k < n; ++k)
        rank[byName[k]] = k > 0 && KxGpsStation::CompareName(m_stations[byName[k - 1]].GetName(),
                                                             m_stations[byName[k]].GetName()) == 0
                              ? rank[byName[k - 1]]
                              : k;
    // The leaf count is rounded up to a power of two, 8 for five stations. Spare leaves keep {n,
    // n}, which is greater than any real rank and so never wins.
    qsizetype size = 1;
    while (size < n)
        size *= 2;
    // Leaves hold (rank of the station now at the position, position); a taken position holds n.
    std::vector<std::pair<qsizetype, qsizetype>> tree(2 * size, {n, n});
    std::vector<qsizetype> current(n); // original index of the station at each position
    for (qsizetype i = 0; i < n; ++i) {
        current[i] = i;
        tree[size + i] = {rank[i], i};
    }
    for (qsizetype v = size - 1; v > 0; --v)
        tree[v] = std::min(tree[2 * v], tree[2 * v + 1]);
    // Writes one leaf and recomputes the minima on its path to the root at index 1, which costs
    // log n steps.
    const auto set = [&](qsizetype position, std::pair<qsizetype, qsizetype> value) {
        qsizetype v = size + position;
        tree[v] = value;
        for (v /= 2; v > 0; v /= 2)
            tree[v] = std::min(tree[2 * v], tree[2 * v + 1]);
    };
    // With B, B, A the first step exchanges positions 0 and 2, and the second finds the smallest
    // name already in place. The original indices end as 2, 1, 0, whereas a stable sort would give
    // 2, 0, 1. The last position needs no step of its own.
    for (qsizetype i = 0; i + 1 < n; ++i) {
        // Pairs compare by rank and then by position, so among equal names the earliest position
        // wins.
        const qsizetype best = tree[1].second;
        if (best != i) {
            // After the exchange, position best holds the displaced station, so its leaf must take
            // that station's rank. Position i is then retired below so that it is not chosen
            // again.
            std::swap(current[i], current[best]);
            set(best, {rank[current[best]], best});
        }
        set(i, {n, n});
    }
    // Maps each old index to its new one. Every original index occurs once in current, so each
    // station is moved from exactly once.
    std::vector<std::int64_t> moved(n);
    QList<KxGpsStation> sorted;
    sorted.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        moved[current[i]] = i;
        sorted.push_back(std::move(m_stations[current[i]]));
    }
    m_stations = std::move(sorted);
    RenumberUndo(moved);
}

void KxGpsData::RenumberUndo(const std::vector<std::int64_t>& moved)
{
    if (!m_undo) return;
    m_undo->ForEachStationIndex([&moved](std::int64_t& value) {
        // Values outside the list are kept, above all the -1 that marks an insertion or a removal.
        if (value >= 0 && value < static_cast<std::int64_t>(moved.size())) value = moved[value];
    });
}

void KxGpsData::SwapStations(std::int64_t i, std::int64_t j)
{
    if (i == j) return;
    m_stations.swapItemsAt(i, j);
    // Starts as the identity, so that indices other than the two exchanged map to themselves.
    std::vector<std::int64_t> moved(m_stations.size());
    for (std::size_t k = 0; k < moved.size(); ++k)
        moved[k] = static_cast<std::int64_t>(k);
    moved[i] = j;
    moved[j] = i;
    RenumberUndo(moved);
}

bool KxGpsData::HasEqualStations() const
{
    QSet<QString> names;
    for (const KxGpsStation& s : m_stations) {
        // Names are compared without surrounding blanks, so "P1" and "P1 " count as equal.
        const QString key = s.GetName().trimmed();
        if (names.contains(key)) return true;
        names.insert(key);
    }
    return false;
}

void KxGpsData::AssignIndices()
{
    for (KxGpsStation& s : m_stations) {
        s.SetPoints(m_points);
        s.AssignIndices();
    }
}

void KxGpsData::UpdateIndices(std::int64_t at, int direction)
{
    if (direction == 0) return;
    for (KxGpsStation& s : m_stations)
        s.UpdateIndices(at, direction);
}

std::int64_t KxGpsData::UpdateObjTypePointers(KxObjectTypes& types)
{
    std::int64_t changed = 0;
    for (KxGpsStation& s : m_stations) {
        // The infos travel through a temporary observation record so that the routine of KxStation
        // can work on them. They are written back by position, which relies on the targets keeping
        // their number and order during that call.
        KxObsStationRecord record;
        record.objInfo = s.GetInfo();
        for (const KxGpsTarget& t : s.GetTargets()) {
            KxObsTarget target;
            target.objInfo = t.objInfo;
            record.targets.push_back(target);
        }
        changed += KxStation::UpdateObjTypePointers(record, types);
        s.SetInfo(record.objInfo);
        for (qsizetype i = 0; i < s.GetTargetCount(); ++i)
            s.GetTargetPtr(i).objInfo = record.targets[i].objInfo;
    }
    return changed;
}

void KxGpsData::SelectAll(bool select)
{
    for (KxGpsStation& s : m_stations)
        s.Select(select);
}

bool KxGpsData::UpdateNames(bool message, KxFeedback& feedback)
{
    QStringList failed;
    qsizetype failures = 0;
    for (KxGpsStation& s : m_stations) {
        // Every station is updated even after one has failed; a return at the first failure would
        // leave the rest with stale names. With 20 failures the note lists 16 names and then
        // "...".
        if (s.UpdateNames()) continue;
        if (++failures <= kxgpsdata::kMaxListedNames) failed.push_back(s.GetName().trimmed());
    }
    if (failures > kxgpsdata::kMaxListedNames) failed.push_back(QStringLiteral("..."));
    if (message && failures > 0)
        feedback.Note(Module(), kxw::Format(kxgps::Text(21301), failed.join(QLatin1Char('\n'))));
    return failures == 0;
}

void KxGpsData::DeletePoints(const std::int64_t* indices, std::int64_t n, bool undo)
{
    for (qsizetype i = 0; i < m_stations.size(); ++i) {
        if (!m_stations[i].ContainsPoint(indices, n)) continue;
        // The call returns the former indices, which the undo record stores so that ReplaceIndices
        // can put them back.
        QList<std::int64_t> old = m_stations[i].DeletePoints(indices, n);
        if (!undo) continue;
        KxGpsUndoRecord record;
        record.kind = kxGpsUndoDeletePoints;
        record.first = i;
        record.second = old.size();
        record.third = 0;
        record.indices = std::move(old);
        SaveUndo(std::move(record));
    }
}

void KxGpsData::ReplaceIndices(std::int64_t station, std::int64_t* indices, std::int64_t n)
{
    // The station's indices are exchanged with the caller's array, so the same call serves undo
    // and redo. An index beyond the list is ignored, a negative one throws.
    if (KxGpsStation* s = GetStationPtr(station)) s->SwapIndices(indices, n);
}

void KxGpsData::ReplaceTarget(std::int64_t baseline, int mode, KxGpsTarget& record, std::int64_t station, bool undo)
{
    KxGpsStation* s = station >= 0 ? GetStationPtr(station) : nullptr;
    if (!s) throw std::invalid_argument("KxGpsData: station index out of range");
    // The record keeps the baseline that went (removal, swap) or the one given (insertion).
    KxGpsUndoRecord r;
    r.kind = kxGpsUndoTarget;
    r.first = baseline;
    r.second = mode;
    r.third = station;
    // A removed baseline has to be read before the call. In a swap the call leaves the old
    // baseline in record, and in an insertion record is still the new one, so both are stored
    // afterwards.
    if (mode < 0) r.target = s->GetTarget(baseline);
    s->ReplaceTarget(baseline, mode, record);
    if (mode >= 0) r.target = record;
    m_positionsValid = false;
    if (undo) SaveUndo(std::move(r));
}

std::int64_t KxGpsData::CountStations(const std::int64_t* indices, std::int64_t n) const
{
    return std::count_if(m_stations.begin(), m_stations.end(),
                         [&](const KxGpsStation& s) { return s.ContainsPoint(indices, n); });
}

std::int64_t KxGpsData::GetBaselineCount(bool withStations) const
{
    std::int64_t n = 0;
    // Two stations with 3 and 2 baselines give 5, or 7 with the stations counted.
    for (const KxGpsStation& s : m_stations)
        n += s.GetTargetCount() + (withStations ? 1 : 0);
    return n;
}

// Baselines are numbered from 0 through the stations in order. With 3 and 2 baselines, number 4
// loses 3 at the first station and becomes baseline 1 of station 1; GetBaselineNumber(1, 1) leads
// back to 4. When the result is false, both outputs are left unchanged.
bool KxGpsData::GetBaselineIndex(std::int64_t number, std::int64_t& station, std::int64_t& baseline) const
{
    if (number < 0) return false;
    for (qsizetype i = 0; i < m_stations.size(); ++i) {
        const qsizetype count = m_stations[i].GetTargetCount();
        if (number < count) {
            station = i;
            baseline = number;
            return true;
        }
        number -= count;
    }
    return false;
}

// The baseline index itself is not checked, so the caller must pass one that the station has.
std::int64_t KxGpsData::GetBaselineNumber(std::int64_t station, std::int64_t baseline) const
{
    if (station < 0 || station >= m_stations.size()) return -1;
    std::int64_t n = 0;
    for (qsizetype i = 0; i < station; ++i)
        n += m_stations[i].GetTargetCount();
    return n + baseline;
}

bool KxGpsData::GetObjInfo(const QString& name, QString& info) const
{
    for (const KxGpsStation& s : m_stations)
        if (s.GetObjInfo(name, info)) return true;
    return false;
}

std::int64_t KxGpsData::ReplaceObjTypes(const QHash<QString, QString>& codes, bool apply)
{
    // The code is the info's first field; the attributes after the "|" stay.
    const auto replaced = [&codes](QString& info) {
        const qsizetype end = info.indexOf(u'|');
        const QString code = end < 0 ? info : info.left(end);
        const auto it = codes.constFind(code);
        if (code.isEmpty() || it == codes.cend()) return false;
        info = *it + (end < 0 ? QString() : info.mid(end));
        return true;
    };
    std::int64_t hits = 0;
    // Without an undo log the replacements still happen, merely without a group.
    const bool group = apply && m_undo;
    if (group) m_undo->StartGroup();
    for (qsizetype i = 0; i < m_stations.size(); ++i) {
        // Working on a copy lets a mere count leave the list untouched, and gives ReplaceStation a
        // separate new station to set against the old one.
        KxGpsStation copy = m_stations[i];
        QString info = copy.GetInfo();
        std::int64_t stationHits = replaced(info) ? 1 : 0;
        copy.SetInfo(info);
        for (qsizetype k = 0; k < copy.GetTargetCount(); ++k)
            stationHits += replaced(copy.GetTargetPtr(k).objInfo) ? 1 : 0;
        hits += stationHits;
        if (apply && stationHits > 0) ReplaceStation(i, std::move(copy), -1, true);
    }
    if (group) m_undo->CloseGroup();
    return hits;
}

bool KxGpsData::HasMissingHeights() const
{
    for (const KxGpsStation& s : m_stations)
        for (const KxGpsTarget& t : s.GetTargets())
            if (!(t.flags & kxGpsHeights)) return true;
    return false;
}

bool KxGpsData::GetMissingTimes(QStringList* out) const
{
    bool missing = false;
    for (const KxGpsStation& s : m_stations)
        for (const KxGpsTarget& t : s.GetTargets()) {
            // Both the start and the duration must be present; either one alone still counts as
            // missing.
            if ((t.flags & kxGpsStart) && (t.flags & kxGpsDuration)) continue;
            missing = true;
            if (out) out->push_back(s.GetName().trimmed() + QLatin1Char('|') + t.name.trimmed());
        }
    return missing;
}

int KxGpsData::GetModified() const
{
    return m_undo && m_undo->GetModified() ? 1 : 0;
}

void KxGpsData::SetModified(int modified)
{
    if (m_undo) m_undo->SetModified(modified);
}

void KxGpsData::UpdatePositions(int mode)
{
    bool failed = false;
    // UpdatePos stands before the "||" so that it runs for every station; the other way round, the
    // first failure would skip the rest.
    for (KxGpsStation& s : m_stations)
        failed = !s.UpdatePos() || failed;
    WgsPositions positions;
    // The build is tried when a station failed, but its result goes to every station found in it,
    // including those that had a position. Stations that the network does not contain keep their
    // state.
    if (mode != 0 && failed && BuildWgsPositions(true, 0, positions)) {
        bool stored = false;
        for (KxGpsStation& s : m_stations) {
            const auto found = positions.constFind(s.GetName().trimmed());
            if (found == positions.constEnd()) continue;
            s.SetPosition(found->data());
            stored = true;
        }
        // Derived positions are saved with the file but are no undo step.
        if (stored) SetModified(1);
    }
    // Set even when a station ended without a position, so the flag means that the update has run,
    // not that each position is known.
    m_positionsValid = true;
}

void KxGpsData::InvalidatePos()
{
    for (KxGpsStation& s : m_stations)
        s.InvalidatePos();
    m_positionsValid = false;
}

// Stations without a box are passed over; the result is false when none contributed an extent.
bool KxGpsData::GetMinMaxBox(QRectF& box) const
{
    box = QRectF();
    for (const KxGpsStation& s : m_stations) {
        QRectF one;
        if (s.GetMinMaxBox(one)) box = box.isNull() ? one : box.united(one);
    }
    return !box.isNull();
}

int KxGpsData::Draw(kxw::DC& dc, double scaleX, double left, double scaleY, double top, const QRectF* clip,
                    double textSize, int options, bool fromWgs, const std::function<bool()>& goOn)
{
    return KxGpsDrawing::Draw(*this, dc, {scaleX, left, scaleY, top}, clip, textSize, options, fromWgs, goOn);
}

int KxGpsData::DrawObs(KxDrawBase& sheet, double textSize, double mark, bool fromWgs,
                       const KxObsSheetPainter::NamePlaces& places, double progressStart, double progressSpan,
                       KxFeedback* feedback)
{
    return KxGpsDrawing::DrawObs(*this, sheet, textSize, mark, fromWgs, places, progressStart, progressSpan, feedback);
}

std::int64_t KxGpsData::AddApproxPoints(KxPointArray& out)
{
    return KxGpsDrawing::AddApproxPoints(*this, out);
}
