/*
 * Keeps an editable copy of the stations and carries the differences back into the store in one
 * go. The constructor sorts the store and ties each row to a store position through its key; later
 * edits touch only the rows. Apply checks the names, walks the store backwards to remove or
 * replace stations, then inserts new and renamed ones at their sorted places. The keys hold only
 * while the store keeps its order and size, so nothing else may change it between construction and
 * Apply.
 */
#include "obstasks/KxObsEditSession.h"

#include "obs/KxObsData.h"
#include "obs/KxObsUndoLog.h"
#include "obsmodel/KxObsStation.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <QStringList>

namespace
{
/// The module tag of the observation dialogs' messages.
const QString kObsDlgsModule = QStringLiteral("ObsDlgs");
constexpr unsigned kMaxListedStations = 16;
} // namespace

KxObsEditSession::KxObsEditSession(KxObsData& data, const KxObsPoints* points) : m_data(data), m_points(points)
{
    // Sorting comes first because the keys are positions in the sorted store, and SortedPosition
    // later relies on that order too.
    m_data.Sort();
    for (std::int64_t i = 0; i < m_data.GetStationCount(); ++i)
        m_rows.append({*m_data.GetStation(i), i + 1});
}

qsizetype KxObsEditSession::FindRow(const QString& name) const
{
    for (qsizetype row = 0; row < m_rows.size(); ++row) {
        if (KxPointArray::CompareName(m_rows[row].station.name, name) == 0)
            return row;
    }
    return -1;
}

void KxObsEditSession::Replace(qsizetype row, KxObsStationRecord station)
{
    m_rows[row].station = std::move(station);
}

void KxObsEditSession::Remove(qsizetype row)
{
    // Nothing reaches the store yet: Apply removes a station when it finds no row with its key. A
    // row with key 0 just vanishes.
    m_rows.removeAt(row);
}

void KxObsEditSession::Append(KxObsStationRecord station)
{
    m_rows.append({std::move(station), 0});
}

QString KxObsEditSession::TypeText(const KxObsStationRecord& station)
{
    qsizetype levelled = 0;
    for (const KxObsTarget& t : station.targets)
        levelled += t.IsLevelled() ? 1 : 0;
    // This test also catches a station without targets, for which the comparison with
    // targets.size() below would give "N".
    if (levelled == 0)
        return QStringLiteral("T");
    return levelled == station.targets.size() ? QStringLiteral("N") : QStringLiteral("-");
}

bool KxObsEditSession::HasOwnNameTarget(const KxObsStationRecord& station)
{
    for (const KxObsTarget& t : station.targets) {
        if (KxPointArray::CompareName(t.name, station.name) == 0)
            return true;
    }
    return false;
}

bool KxObsEditSession::CheckNames(KxFeedback& feedback) const
{
    QStringList failed;
    qsizetype failures = 0;
    for (const Row& row : m_rows) {
        if (!HasOwnNameTarget(row.station))
            continue;
        // Every failure is counted but only the first 16 names are kept; 20 failures list 16 names
        // and "...".
        if (++failures <= kMaxListedStations)
            failed.append(row.station.name.trimmed());
    }
    if (failures == 0)
        return true;
    if (failures > kMaxListedStations)
        failed.append(QStringLiteral("..."));
    feedback.Ask(KxObsData::Module(), 21100, 1085, 0, 21273u, failed.join(u'\n'));
    return false;
}

std::int64_t KxObsEditSession::SortedPosition(const QString& name) const
{
    std::int64_t low = 0;
    std::int64_t high = m_data.GetStationCount();
    while (low < high) {
        const std::int64_t middle = (low + high) / 2;
        // With <= the search passes equal names, so a new station lands behind its namesakes: B
        // into A, B, B, D gives 3.
        if (KxPointArray::CompareName(m_data.GetStation(middle)->name, name) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

KxObsEditSession::Result KxObsEditSession::Apply(KxObsUndoLog* undo, bool hasNetwork,
                                                 const KxObsStation::Tolerances& tolerances, KxFeedback& feedback)
{
    Result result;
    if (!CheckNames(feedback))
        return result;
    // -1 marks a store position that no row claims any more, which means its station was removed.
    QList<std::int64_t> rowOfStation(m_data.GetStationCount(), -1);
    for (qsizetype row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].key > 0)
            rowOfStation[m_rows[row].key - 1] = row;
    }
    QList<KxObsStationRecord> inserted;
    if (undo) undo->StartGroup();
    // Going from the last station down keeps the positions still to be visited valid: removing
    // station 3 shifts only those from 4 on.
    for (std::int64_t s = m_data.GetStationCount() - 1; s >= 0; --s) {
        if (rowOfStation[s] < 0) {
            m_data.ReplaceStation(s, std::nullopt, -1, undo);
            continue;
        }
        KxObsStation before(m_points, *m_data.GetStation(s));
        KxObsStation after(m_points, m_rows[rowOfStation[s]].station);
        if (before.IsEqual(after, tolerances))
            continue;
        result.heightsChanged = before.ChangedIhTh(after) || result.heightsChanged;
        if (KxPointArray::CompareName(before.GetName(), after.GetName()) == 0) {
            m_data.ReplaceStation(s, after.Record(), -1, undo);
            continue;
        }
        // A new name may belong elsewhere in the order, so the station is taken out here and
        // inserted again after the loop.
        m_data.ReplaceStation(s, std::nullopt, -1, undo);
        inserted.append(after.Record());
    }
    for (const Row& row : m_rows) {
        if (row.key == 0)
            inserted.append(row.station);
    }
    for (KxObsStationRecord& station : inserted) {
        // The place is searched anew for each station, since every insertion shifts those behind
        // it.
        const std::int64_t at = SortedPosition(station.name);
        m_data.ReplaceStation(-1, std::move(station), at, undo);
    }
    m_data.AssignIndices();
    if (undo) undo->CloseGroup();
    // The keys no longer match the store's positions, so the rows cannot be used again.
    m_rows.clear();
    result.applied = true;
    if (result.heightsChanged)
        feedback.Ask(kObsDlgsModule, 21100, 1055, 0, 21122u);
    m_data.NotifyNetChanged(hasNetwork, feedback);
    return result;
}
