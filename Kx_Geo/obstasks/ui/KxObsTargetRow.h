#pragma once
// KxObsTargetRow: a target of the station target editor as a row of list cells separated by '|':
//   0 name, 1 distance (or ih-th for a zenith angle), 2 direction, 3 height difference or zenith angle, 4 "Z" for a
//   zenith angle, 5-7 the three standard deviations, 8 ih, 9 th, 10 object-type code, 11... attribute values.
// Distances and heights are texts with '.' and the application's decimals (trailing zeros kept), angles are in
// the user's angle unit. A cell holding only blanks and angle separators counts as empty.

#include "obs/KxObsStationRecord.h"

#include <QString>
#include <QStringList>

class KxFeedback;
class KxObsData;

class KxObsTargetRow
{
public:
    static constexpr int kFixedCells = 11;

    /// The row of a target with `attributeColumns` attribute cells.
    static QString Format(const KxObsTarget& target, int attributeColumns);
    /// The target of a row; with `data` (may be null) missing standard deviations are completed by its rules.
    static KxObsTarget Parse(const QString& row, const KxObsData* data);
    /// Whether the row parses to a distance, direction, height difference or zenith angle.
    static bool HasValues(const QString& row);
    /// Whether every cell of the row is empty.
    static bool IsEmpty(const QString& row);
    /// The row that follows `row` for a next target: the name incremented, the heights and the object type kept,
    /// every value and standard deviation empty.
    static QString Next(const QString& row, int attributeColumns);
    /// The row rebuilt for a height difference (zenith false) or a zenith angle: the third value and its standard
    /// deviation emptied when the kind changes, cell 4 set accordingly.
    static QString SwitchKind(const QString& row, bool zenith);
    /// Replaces the station's targets by those of the non-empty rows. With `check` a row whose name is no valid
    /// point name, equals the station's (21119) or has no values (21121) stops the store: the result is that
    /// row's index and the station keeps the targets of the rows before it. -1 when all rows were stored.
    static qsizetype StoreTargets(KxObsStationRecord& station, const QStringList& rows, bool check,
                                  const KxObsData* data, KxFeedback& feedback);

private:
    static QStringList Cells(const QString& row, int count);
};
