#pragma once
// KxRebColumnRanges: the column assignment of a REB 001 or 030 file as the user writes it - range texts "a-b"
// (columns from 1; the separators "-", ",", "." and "/"; a single number is one column; empty is none) - with
// the defaults of each data type, their settings keys (NAME, LINE, CODE, INFO1 to INFO8) and the check that turns
// them into columns.
//
// A range is refused when it is inverted ("15-12"), begins before column 1 or ends after column 80; the name
// range is refused empty as well, since a record without name columns cannot be read back.

#include "reb/KxRebColumns.h"

#include <QString>
#include <array>

class KxFeedback;
class KxPersistence;

class KxRebColumnRanges
{
public:
    /// The range that a check refused.
    enum class Failure { None, Name, Line, Field };

    struct Result
    {
        Failure failure = Failure::None;
        int field = -1;        ///< the refused field (0 code, 1 to 8 attributes) for Failure::Field
        KxRebColumns columns;  ///< the columns when nothing was refused
    };

    QString name;
    QString line;
    /// Index 0 the object code, 1 to 8 attributes 1 to 8.
    std::array<QString, KxRebColumns::kFieldCount> fields;

    /// The defaults of "Datenart 001" (`dataType` 1: name 16-19, line number 53-56, code 12-15) or "Datenart 030"
    /// (30: name 13-20, line number 8-10, code 21-24); no attributes.
    static KxRebColumnRanges Defaults(int dataType);
    /// The key of field `field` in the settings: CODE, INFO1 to INFO8.
    static QString FieldKey(int field);

    /// Replaces the texts by the keys that the section of the settings chain holds (the others stay).
    void Load(KxPersistence* persist, const QString& section);
    /// Writes all keys into the section; 1 written, 0 not (no settings chain or a write error).
    int Save(KxPersistence* persist, const QString& section, KxFeedback& feedback) const;

    /// Checks the ranges in the order name, line number (only with `checkLine`), fields and gives the columns;
    /// without `checkLine` an unusable line-number range gives no line-number columns.
    Result Check(bool checkLine) const;
    /// First column (from 0) and width of a range text, or false when the range is refused.
    static bool Parse(const QString& text, int* start, int* width);
};
