#pragma once
// KxProfEditRows: the rows of the profile point editing dialog as texts and back. A row is the point's name,
// station, offset, height, code and one text per attribute column, joined by "|"; it is complete when its name,
// station and offset are not empty. From the complete rows a new profile is built (a row with an empty height
// gives a point with position only) and filed into the collection under undo, in the place of the profile of the
// same identity, whose index it keeps, or added.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class KxAxes;
class KxFeedback;
class KxObjectTypes;
class KxProfile;
class KxProfilesFacade;
struct PTPROF;

class KxProfEditRows
{
public:
    /// The column of the name, station, offset, height and code; the attribute columns follow.
    enum Column
    {
        kNameColumn = 0,
        kStationColumn = 1,
        kOffsetColumn = 2,
        kHeightColumn = 3,
        kCodeColumn = 4,
        kFirstAttribute = 5
    };

    /// The name proposed after the name: counted up as written right-aligned into the 16 name characters, then
    /// trimmed ("9" gives "10", "A9" gives "B0").
    static QString NextName(const QString& name);
    /// The row text of the point with the attribute columns.
    static QString RowText(const PTPROF& point, int attributeColumns);
    /// The row text of the fields (name, station, offset, height, code, then the attribute texts).
    static QString JoinRow(const QStringList& fields, int attributeColumns);
    static bool IsComplete(const QString& row);
    /// The profile of the type at the value (station or offset) for the alignment, with a point per complete row
    /// whose name the project accepts; the first refused point ends the rows (the points so far stay). The codes
    /// of the rows name object types of `types` (null: the points get none).
    static std::unique_ptr<KxProfile> Build(KxAxes* axes, const QString& axisName, unsigned type, double value,
                                            const QStringList& rows, KxObjectTypes* types, KxFeedback& feedback);
    /// Files the profile into the collection under undo (the project's edit lock released meanwhile) and makes it
    /// the only selected profile; its index, or -1 when it was refused (the profile then stays with the caller).
    static std::int64_t Merge(KxProfilesFacade& profiles, std::unique_ptr<KxProfile>& profile, KxFeedback& feedback);
};
