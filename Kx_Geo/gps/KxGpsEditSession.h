#pragma once
// KxGpsEditSession: the working copy behind the GNSS station editor. The project's GNSS data are copied
// (KxGpsData::Copy) and the copy's stations are placed (UpdatePositions with the network build for stations without
// a plan position); each row of the session is a station of the copy, keyed by its index in the project's data plus
// one, or 0 for a station added in the editor. Edits change only the copy; Apply hands the changes to the project's
// data as one undo group: stations whose row went are removed, changed ones replaced in place, renamed and new ones
// inserted at their place in name order (so that one undo gives the data back in their order).
//
// A station's WGS position (X, Y, Z in metres, WGS 84 geocentric) is edited as three texts with 4 decimals; all three
// empty means no WGS position. A text left as it was shown keeps the exact stored value.

#include "gps/KxGpsStation.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class KxFeedback;
class KxGpsData;

class KxGpsEditSession
{
public:
    /// The module tag and help id of the editor's questions.
    static const QString& Module();
    static constexpr unsigned kHelpId = 21520;

    /// Brings the data (not owned; they must outlive the session) into name order, copies them and places the
    /// copy's stations.
    explicit KxGpsEditSession(KxGpsData& data);
    ~KxGpsEditSession();

    KxGpsData& Work() { return *m_work; }
    const KxGpsData& Work() const { return *m_work; }
    qsizetype RowCount() const { return m_rows.size(); }
    /// A row at or beyond the station count is the new-station row.
    bool IsNewRow(qsizetype row) const { return row >= RowCount(); }
    /// The project index plus one of the row's station, 0 for a station added here.
    std::int64_t Key(qsizetype row) const { return m_rows.at(row).key; }
    /// The row's station in the copy (placed: its WGS position may come from the network build).
    const KxGpsStation* Station(qsizetype row) const;
    /// A copy of the row's station as the editor stored it: the stored name, info and WGS position (or none).
    KxGpsStation Edited(qsizetype row) const;
    /// The first row whose station bears the name (point-name rule over 16 characters), -1 when none.
    qsizetype FindRow(const QString& name) const;

    /// The editable values of a station: name without surrounding blanks, X, Y, Z ("" when unknown), object info.
    struct Fields
    {
        QString name;
        QString x, y, z;
        QString objInfo;
    };
    static Fields FieldsOf(const KxGpsStation& station);
    /// The text of a WGS coordinate (m) as the fields show it.
    static QString FormatWgs(double value);
    enum class FieldError
    {
        None,
        Name, ///< not a valid point name (the name check's own message)
        Wgs,  ///< the position fails the WGS check (21548)
    };
    /// Takes the fields into the station: name, object info, and the position (flags 7) or none when the three
    /// texts are empty. On an error the station is left as it was and the message went to the feedback.
    static FieldError ApplyFields(KxGpsStation& station, const Fields& fields, KxFeedback& feedback);

    /// Stores the edited station at the row: a station equal to Edited(row) (names, infos, baselines, position and
    /// its state) changes nothing; otherwise it replaces the row's station and the copy is placed anew, the stored
    /// WGS position (or none) standing on Apply.
    void Store(qsizetype row, KxGpsStation station);
    void Remove(qsizetype row);
    /// Appends a new station (key 0) and places the copy anew.
    void Append(KxGpsStation station);

    /// What Apply did.
    struct Result
    {
        bool applied = false;        ///< false: a station keeps a rover of its own name (21301); nothing changed
        bool heightsChanged = false; ///< a replaced station changed antenna heights of a baseline (21559 shown)
    };
    /// Hands the rows to the project's data in one undo group of its undo log and leaves the session empty.
    Result Apply(KxFeedback& feedback);

private:
    struct Row
    {
        std::int64_t key = 0;
        /// What the editor stored (name, info, WGS position or none): it stands against the position the copy's
        /// placing may have given the station since; none while the row is unedited.
        std::optional<KxGpsStationRecord> record;
    };
    bool Differs(const KxGpsStation& before, const KxGpsStation& after, bool edited) const;
    /// The copy's names refreshed from their points; false (21301 with the stations) when a station then keeps a
    /// rover of its own name.
    bool CheckNames(KxFeedback& feedback);
    /// The position in the project's data after the last station whose name sorts at or before the name.
    std::int64_t SortedPosition(const QString& name) const;

    KxGpsData& m_data;
    std::unique_ptr<KxGpsData> m_work;
    QList<Row> m_rows;
};
