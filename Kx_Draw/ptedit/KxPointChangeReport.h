#pragma once
// KxPointChangeReport: one row of the lists of changed points ("CoorBase.ListChangedPoint" of the point edit task,
// "CoorBase.ListChangedPoints" of the point table). It compares the point stored in the project with the record
// that is about to replace it and names the kind of change in German words ($REMARK). The caller loads the
// template, sets $BASE, fills one row per point before the change is written (the stored point is read for the
// comparison) and outputs the list after the last row.
//
// Changes count only beyond 1.5 tolerances (the project's position and height tolerances in m); a movement of
// exactly 1.5 tolerances is no change.

#include <QString>
#include <cstdint>

class KxCoorBase;
class KxReports;
struct tagPTITEM;

class KxPointChangeReport
{
public:
    /// The change words of string 11613 by index.
    enum Word
    {
        kNewPoint = 0,
        kRemoved = 1,
        kNameChanged = 2,
        kInfoChanged = 3,
        kPositionChanged = 4,
        kPositionNew = 5,
        kPositionRemoved = 6,
        kHeightChanged = 7,
        kHeightNew = 8,
        kHeightRemoved = 9,
    };

    /// Sets the fields of one row: index -1 with a record is a new point, an index without a record a removed
    /// point, an index with a record a changed one. Does not output the list.
    static void ReportChangedPoint(KxCoorBase& project, std::int64_t index, const tagPTITEM* record,
                                   KxReports& reports);
    /// The remark of that row: the change words joined by ", ".
    static QString ChangeRemark(KxCoorBase& project, std::int64_t index, const tagPTITEM* record);
    /// Appends ", " when the text is not empty, then word `index`.
    static void AppendChangeWord(QString& text, int index);

private:
    /// The words of the coordinates for the stored validity v and the new validity g (low three bits each):
    /// d the horizontal movement and dz the height change (m) against the thresholds tP and tH.
    static void AppendCoordinateWords(QString& text, unsigned v, unsigned g, double d, double dz, double tP,
                                      double tH);
};
