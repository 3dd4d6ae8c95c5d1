#pragma once
// KxDcRecords: what the two readers of Trimble DC files share about its records (columns from 0): the record
// type (first character 0-9 or A-Z counting 10 to 35, times 10, plus the second digit: "A5" is 105), the number
// in a 16-character field, and the header (line 1, type "00" with "SC" at 4-5): distance unit at 41 ("2"
// international foot, "3" US survey foot, else metres) and coordinate order at 44 ("1": north in the field at
// 20, east in the field at 36).

#include <QString>

class KxFeedback;

class KxDcRecords
{
public:
    /// The record type; -1 when the first two characters are no type.
    static int RecordType(const QString& record);
    /// v(column): the number in the 16 characters from `column` (0 when they hold none).
    static double Number(const QString& record, int column);
    /// Whether the line is a DC header.
    static bool IsHeader(const QString& line);
    /// Metres per file unit of the header.
    static double UnitFactor(const QString& header);
    /// 1 when the header puts north first, else 0.
    static int AxisOrder(const QString& header);
    /// Reads line 1 of `path` into `header` (empty when it cannot be read); false when the file does not open.
    static bool ReadHeader(const QString& path, KxFeedback& feedback, QString& header);
    /// Tells `feedback` that `path` is not a DC file that can be read (message 5882).
    static void Refuse(const QString& path, KxFeedback& feedback);
    /// Characters 4-19: the point or station name, right-aligned in 16 characters.
    static QString Name(const QString& record, int column);
    /// The value with `decimals` decimals (0 to 17) as the readers hand values on: the text of
    /// QString::number(value, 'f', decimals).
    static QString Fixed(double value, int decimals);
};
