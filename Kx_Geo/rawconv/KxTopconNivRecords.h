#pragma once
// KxTopconNivRecords: the records of Topcon levelling files: comma-separated fields numbered from 0, field 0 the
// record letter, field 1 holding the unit code at its second character. "a", "b" and "c" carry job data, "g" to
// "k" a reading (field 2), its distance (3), a height (4) and the point name (7); "y" records can be addressed
// too. A position k.ff.ll names field group k (1 to 3) and the columns ff to ll (1 to 16) of that field: field
// k + 5 in "a" and "b" records, k + 20 in "c" records, k (only 1) in "y" records.

#include <QString>

class KxTopconNivRecords
{
public:
    /// What a metre is in the numbers of the reading, distance and height fields.
    struct Divisors
    {
        double reading = 1000.0;
        double distance = 100.0;
        double height = 1000.0;
    };

    /// The position of a text "k.ff.ll" (blank, ".", ",", "-", "_" and "=" separate the numbers) as
    /// k + ff / 100 + ll / 10000, k outside 1 to 3 taken as 1, ll kept within 1 to 16 and ff within 1 to ll; 0 for
    /// an empty text. With fewer than three numbers they are kept as they are and `notValid` (may be null) is set.
    static double ParsePosition(const QString& text, bool* notValid);
    /// Sets the divisors from the record's unit code ("1" to "9", "A"); false for another code, which leaves them.
    static bool Units(const QString& record, Divisors& divisors);
    /// 1 when the entry of `position` applies to the record: a job record of the position's group whose field at
    /// the condition position holds `conditionValue` (no condition position: always); `first` and `last` are the
    /// position's columns (first from 0, last exclusive).
    static int Column(const QString& record, double position, double conditionPosition, int conditionValue,
                      int& first, int& last);
    /// 1 when the position names a field of this record kind; `text` then holds its columns, trimmed.
    static int Info(const QString& record, double position, QString& text);
    /// 1 when the record kind has the item: "b" and "c" 0 the project, 2 the date, 3 the time, 7 to 9 further
    /// fields; "g" to "k" 1 the point name. `text` is trimmed in both cases.
    static int Text(const QString& record, int item, QString& text);
    /// 1 when read: "g" to "k" kind 5 the reading, 6 the distance, 4 the height; "b" and "c" kind 4 the height; in
    /// metres by the record's own unit code. 0 (the value untouched) for a record whose unit code is unknown: its
    /// numbers have no scale.
    static int Value(const QString& record, int kind, double& value);

private:
    /// The field whose position group is k in this record kind; -1 for none.
    static int FieldOf(const QString& record, int group);
};
