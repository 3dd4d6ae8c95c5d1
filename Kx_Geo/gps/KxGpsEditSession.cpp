/*
 * Edits the stations of a project on a working copy and writes only the differences back, as one
 * undo group. Each row belongs to the station of the same index in the copy and holds a key, the
 * station's place in the data counted from 1, and the record the user stored, if any. Store,
 * Remove and Append change rows and copy in step, and Apply uses the keys to find what to replace,
 * remove or insert. The keys are valid only while the data's station list stays as the constructor
 * sorted it, so nothing else may reorder or change that list before Apply.
 */
#include "gps/KxGpsEditSession.h"

#include "api/KxDatum.h"
#include "gps/KxGpsData.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace kxgpseditsession
{
constexpr unsigned kWgsInvalidText = 21548;
constexpr unsigned kHeightsText = 21559;
constexpr unsigned kOwnNameText = 21301;
/// The most station names the list of stations with a rover of their own name shows before "...".
constexpr qsizetype kMaxListedNames = 16;
constexpr unsigned kErrorPicture = 1085;
constexpr unsigned kInfoPicture = 1055;
/// The network build places stations without a plan position.
constexpr int kPlaceMode = 3;

/// The coordinate of a field: the stored value when the text is still the one shown for it.
double ReadCoordinate(const QString& text, bool known, double stored)
{
    // The shown text is rounded, so reading it back would shift a coordinate nobody touched: at
    // four decimals 12.34567 would come back as 12.3457.
    if (known && text.trimmed() == KxGpsEditSession::FormatWgs(stored)) return stored;
    return GetDouble(text.trimmed());
}
} // namespace kxgpseditsession

KXW_REGISTER_RESOURCES(KxGpsEditSession)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, 21548, QStringLiteral("WGS Koordinaten sind ungültig."));
    r.AddString(module, 21559,
                QStringLiteral("Die Auswirkung der Antennenhöhen kann nur durch Korrektur der Basislinie geändert "
                               "werden. Hier im Messwertspeicher haben die Höhenangaben nur informativen Charakter."));
}

const QString& KxGpsEditSession::Module()
{
    static const QString module = QStringLiteral("GpsDlgs");
    return module;
}

KxGpsEditSession::KxGpsEditSession(KxGpsData& data) : m_data(data)
{
    // The edit dialogs see the stations in name order (the sort renumbers the undo records).
    m_data.SortStations();
    m_work = m_data.Copy();
    m_work->UpdatePositions(kxgpseditsession::kPlaceMode);
    // Keys start at 1 because 0 marks a row that Append added and the data does not hold yet.
    for (std::int64_t i = 0; i < m_work->GetStationCount(); ++i)
        m_rows.append({i + 1, std::nullopt});
}

KxGpsEditSession::~KxGpsEditSession() = default;

const KxGpsStation* KxGpsEditSession::Station(qsizetype row) const
{
    return row >= 0 && row < RowCount() ? m_work->GetStation(row) : nullptr;
}

qsizetype KxGpsEditSession::FindRow(const QString& name) const
{
    for (qsizetype row = 0; row < RowCount(); ++row)
        if (KxGpsStation::CompareName(m_work->GetStation(row)->GetName(), name) == 0) return row;
    return -1;
}

QString KxGpsEditSession::FormatWgs(double value)
{
    return QString::number(value, 'f', KxGpsStation::kDecimals);
}

KxGpsEditSession::Fields KxGpsEditSession::FieldsOf(const KxGpsStation& station)
{
    Fields fields;
    fields.name = station.GetName().trimmed();
    fields.objInfo = station.GetInfo();
    if (!station.IsKnown()) return fields;
    double wgs[3];
    station.GetWgs(wgs);
    fields.x = FormatWgs(wgs[0]);
    fields.y = FormatWgs(wgs[1]);
    fields.z = FormatWgs(wgs[2]);
    return fields;
}

// The station is written only by SetData at the end, so it is unchanged after an error. The record
// starts from the station's own data, which keeps whatever the fields do not cover.
KxGpsEditSession::FieldError KxGpsEditSession::ApplyFields(KxGpsStation& station, const Fields& fields,
                                                           KxFeedback& feedback)
{
    const QString name = fields.name.trimmed();
    if (!KxPointArray::CheckName(name, 1, feedback)) return FieldError::Name;
    KxGpsStationRecord record = station.GetData();
    // One filled field is enough to count as a position. With all three blank the position is
    // dropped: coordinates and flags become 0 and the WGS check is skipped.
    const bool given = !fields.x.trimmed().isEmpty() || !fields.y.trimmed().isEmpty() || !fields.z.trimmed().isEmpty();
    const bool known = station.IsKnown();
    record.x = given ? kxgpseditsession::ReadCoordinate(fields.x, known, record.x) : 0;
    record.y = given ? kxgpseditsession::ReadCoordinate(fields.y, known, record.y) : 0;
    record.z = given ? kxgpseditsession::ReadCoordinate(fields.z, known, record.z) : 0;
    if (given && KxDatum::CheckWgsCoords(record.x, record.y, record.z) != 1) {
        feedback.Ask(Module(), kHelpId, kxgpseditsession::kErrorPicture, 0, kxgpseditsession::kWgsInvalidText);
        return FieldError::Wgs;
    }
    record.flags = given ? std::uint32_t(kxGpsVector) : 0u;
    record.name = name.left(16);
    record.objInfo = fields.objInfo;
    station.SetData(record);
    return FieldError::None;
}

// The row must exist, as Station's null is not checked here. The user's record is laid over the
// copy because UpdatePositions may have given the station a position the user had emptied.
KxGpsStation KxGpsEditSession::Edited(qsizetype row) const
{
    KxGpsStation station = Station(row)->Copy();
    if (m_rows[row].record) station.SetData(*m_rows[row].record);
    return station;
}

void KxGpsEditSession::Store(qsizetype row, KxGpsStation station)
{
    if (!Station(row)) return;
    const KxGpsStation held = Edited(row);
    // An unchanged station gets no record, so Differs will not take a position calculated for the
    // copy as an edit.
    if (held.IsEqual(&station, true) && held.IsKnown() == station.IsKnown()) return;
    // The record has to be read before the station is moved away in the next step.
    m_rows[row].record = station.GetData();
    m_work->ReplaceStation(row, std::move(station), -1, false);
    m_work->UpdatePositions(kxgpseditsession::kPlaceMode);
}

void KxGpsEditSession::Remove(qsizetype row)
{
    if (!Station(row)) return;
    // Station and row go together to keep their indices equal. Apply later removes the data's
    // station because no row carries its key any more.
    m_work->ReplaceStation(row, std::nullopt, -1, false);
    m_rows.removeAt(row);
}

void KxGpsEditSession::Append(KxGpsStation station)
{
    m_rows.append({0, station.GetData()});
    m_work->ReplaceStation(-1, std::move(station), -1, false);
    m_work->UpdatePositions(kxgpseditsession::kPlaceMode);
}

bool KxGpsEditSession::Differs(const KxGpsStation& before, const KxGpsStation& after, bool edited) const
{
    if (!before.IsEqual(&after, false)) return true;
    // Positions the network build gave the copy are no edit; a position the user stored or emptied is one.
    if (!edited) return false;
    if (before.IsKnown() != after.IsKnown()) return true;
    if (!before.IsKnown()) return false;
    double a[3], b[3];
    before.GetWgs(a);
    after.GetWgs(b);
    // Coordinates that differ by no more than kTolerance count as the same position.
    for (int i = 0; i < 3; ++i)
        if (std::fabs(a[i] - b[i]) > KxGpsStation::kTolerance) return true;
    return false;
}

bool KxGpsEditSession::CheckNames(KxFeedback& feedback)
{
    m_work->AssignIndices();
    if (m_work->UpdateNames(false, feedback)) return true;
    QStringList failed;
    qsizetype failures = 0;
    for (const KxGpsStation& station : m_work->GetStations()) {
        const bool own =
            std::any_of(station.GetTargets().begin(), station.GetTargets().end(), [&](const KxGpsTarget& t) {
                return KxGpsStation::CompareName(t.name, station.GetName()) == 0;
            });
        // All failures are counted but only the first kMaxListedNames are listed: 20 give 16 names
        // and "...", exactly 16 give no dots.
        if (own && ++failures <= kxgpseditsession::kMaxListedNames) failed.push_back(station.GetName().trimmed());
    }
    if (failures > kxgpseditsession::kMaxListedNames) failed.push_back(QStringLiteral("..."));
    feedback.Ask(Module(), kHelpId, kxgpseditsession::kErrorPicture, 0, kxgpseditsession::kOwnNameText,
                 failed.join(QLatin1Char('\n')));
    return false;
}

// Binary search for the place behind the last station whose name is not greater, which needs
// m_data in name order. For B in A, B, B, C the range 0 to 4 narrows to 3, so a new station
// follows those of equal name.
std::int64_t KxGpsEditSession::SortedPosition(const QString& name) const
{
    std::int64_t low = 0;
    std::int64_t high = m_data.GetStationCount();
    while (low < high) {
        const std::int64_t middle = (low + high) / 2;
        if (KxGpsStation::CompareName(m_data.GetStation(middle)->GetName(), name) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

KxGpsEditSession::Result KxGpsEditSession::Apply(KxFeedback& feedback)
{
    Result result;
    // Nothing in the data has changed yet, so after a failed check the session can be corrected
    // and applied again.
    if (!CheckNames(feedback)) return result;
    QHash<std::int64_t, qsizetype> rowOfKey;
    for (qsizetype row = 0; row < RowCount(); ++row)
        if (m_rows[row].key > 0) rowOfKey.insert(m_rows[row].key, row);
    KxGpsDataUndo* undo = m_data.GetUndo();
    if (undo) undo->StartGroup();
    // Stations keep their places; a renamed or new one is inserted at its place in name order, so that every
    // record refers to the positions it was made at and one undo gives the data back in their order.
    QList<KxGpsStation> inserted;
    // Going backwards, a removal moves only stations already handled, so s + 1 is still the key of
    // the station at s.
    for (std::int64_t s = m_data.GetStationCount() - 1; s >= 0; --s) {
        const auto found = rowOfKey.constFind(s + 1);
        if (found == rowOfKey.constEnd()) {
            m_data.ReplaceStation(s, std::nullopt, -1, true);
            continue;
        }
        const KxGpsStation after = Edited(*found);
        const KxGpsStation& before = *m_data.GetStation(s);
        if (!Differs(before, after, m_rows[*found].record.has_value())) continue;
        // HasChangedHeights stands first so that it is asked for each changed station; one hit is
        // enough for the notice at the end.
        result.heightsChanged = before.HasChangedHeights(&after) || result.heightsChanged;
        if (KxGpsStation::CompareName(before.GetName(), after.GetName()) == 0) {
            m_data.ReplaceStation(s, after, -1, true);
            continue;
        }
        // The edited station is a copy of its own, so it outlives this removal and waits in
        // inserted until the loop is done; inserting it here would shift the places the keys refer
        // to.
        m_data.ReplaceStation(s, std::nullopt, -1, true);
        inserted.push_back(after);
    }
    for (qsizetype row = 0; row < RowCount(); ++row)
        if (m_rows[row].key == 0) inserted.push_back(Edited(row));
    for (KxGpsStation& station : inserted) {
        // The place is searched anew for each station, since every insertion moves the ones behind
        // it, and before the move, which may empty the name.
        const std::int64_t at = SortedPosition(station.GetName());
        m_data.ReplaceStation(-1, std::move(station), at, true);
    }
    m_data.SortStations();
    m_data.AssignIndices();
    if (undo) undo->CloseGroup();
    // The session is used up after this: without rows, another Apply would take every station of
    // the data as removed.
    m_work->RemoveAll();
    m_rows.clear();
    result.applied = true;
    if (result.heightsChanged)
        feedback.Ask(Module(), kHelpId, kxgpseditsession::kInfoPicture, 0, kxgpseditsession::kHeightsText);
    return result;
}
