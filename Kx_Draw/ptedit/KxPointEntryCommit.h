#pragma once
// KxPointEntryCommit: what the point entry tables do with their rows, without the dialogs: the names they propose,
// the check of the names, and the adding of all rows to the project in one undo group with the list of the new
// points. Rows are the fields of a table row: 0 name, 1 easting or first coordinate, 2 northing or second, 3 height
// or third, 4 the object type code, then one field per attribute. Coordinates in m (x east, y north, z height);
// names of up to 16 characters (8 under MAX8), stored right-aligned.
//
// A row that the project refuses stops the adding; the points of the rows before it are taken out again (the
// undo group is rolled back), so that the user can correct the row and add the whole table once more.

#include "objects/KxObjectType.h"

#include <QString>
#include <QStringList>
#include <vector>

class KxCoorBase;
class KxFeedback;
class KxObjectTypes;
class KxPointEntryGeo;
class KxReports;

class KxPointEntryCommit
{
public:
    /// The end of an adding run.
    struct Outcome
    {
        /// Points added and kept (0 after a roll-back).
        int added = 0;
        /// Rows written into the list.
        int listed = 0;
        /// The row the project refused (the adding was rolled back), -1 when none.
        int refusedRow = -1;
        /// The coordinate texts of the last row added (grid entry: easting, northing, height).
        QString x, y, z;
    };
    /// The texts of a grid point: name (trimmed) and easting, northing, height as the store formats them.
    struct PointTexts
    {
        QString name, x, y, z;
    };

    /// The name proposed after `typed`: right-aligned in its field and counted up in place (P17 -> P18,
    /// P9 -> Q0, A1Z -> A2A, 99 -> 100).
    static QString ProposeName(const QString& typed);
    /// The last point in the store's order, formatted with its validity (decimal sign ".", zeros kept); false
    /// without points.
    static bool LastPoint(KxCoorBase& project, PointTexts& texts);
    /// The first named row whose name the store refuses (with the store's message) or that is longer than the name
    /// field (an imported row; cut to the field it could fall together with another point); -1 when all are
    /// accepted.
    static int FirstRefusedName(const std::vector<QStringList>& rows, KxFeedback& feedback);
    /// The object type of field 4 among `types` (created when unknown; empty: the default type) with the attributes
    /// of the fields from 5 on; an empty one without types.
    static tag_OBJINFO ObjectInfo(KxObjectTypes* types, const QStringList& fields);

    /// Adds the grid rows: a row without a name, with a refused name or without any valid coordinate is passed
    /// over; the validity follows the texts (a position in parentheses is not valid), the height bit is set for
    /// a given height. With `list` and the template "CoorBase.ListChangedPoints" each point is listed.
    static Outcome AddGridRows(KxCoorBase& project, const std::vector<QStringList>& rows, bool list, KxReports* reports,
                               KxFeedback& feedback);
    /// Adds the complete rows of geographic or geocentric coordinates at their grid positions (validity 3, or 7
    /// with a height); lists them with "Wgs.EntryPoints1" (WGS) or "Wgs.EntryPoints2" (local) and the reference
    /// system's description, the rows with "Wgs.EntryPoints3" (longitude, latitude) or "Wgs.EntryPoints4"
    /// (X, Y, Z). `readAngle` turns an angle field into degrees.
    static Outcome AddGeoRows(KxCoorBase& project, const KxPointEntryGeo& geo, const std::vector<QStringList>& rows,
                              bool list, double (*readAngle)(const QString&), KxReports* reports, KxFeedback& feedback);

private:
    /// One point to add: the name field, the grid values and the validity.
    struct NewPoint
    {
        char16_t name[17] = {};
        double x = 0.0, y = 0.0, z = 0.0;
        std::uint32_t validity = 0;
    };
    /// The name into its field; false when the store refuses it (no message).
    static bool StoreName(const QString& text, char16_t name[17], KxFeedback& feedback);
    /// Checks and adds the point; false when the project refuses it.
    static bool Add(KxCoorBase& project, NewPoint& point, const QStringList& fields, KxFeedback& feedback);
    /// Opens the undo group of `rows` steps and releases the edit lock; the lock as it was.
    static int Begin(KxCoorBase& project, std::size_t rows);
    /// Closes the group; rolls it back when a row was refused. The edit lock is restored.
    static void End(KxCoorBase& project, int locked, Outcome& outcome);
};
