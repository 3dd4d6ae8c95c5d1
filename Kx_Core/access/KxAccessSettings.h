#pragma once
// KxAccessSettings: the choices of the Access table sheet (section "AccessFileDialog"): the table, the project column
// with its range and project, the columns of the point name, the coordinates, the object type code and eight
// attributes with their character ranges, and the indexes of the two validity lists. Columns() turns them into the
// format's 14 column slots (ACCESSCOL), Check() answers the refusal of the sheet's OK.

#include <QString>
#include <array>

/// The mapping of one point field to one database column.
struct ACCESSCOL
{
    QString column;  ///< empty: the field is not mapped
    int sqlType = 0; ///< ODBC SQL type code of the column from the catalog
    QString range;   ///< "first-last" as the user typed it (may be empty)
    int first = -1;  ///< first character of the range (from 1); -1 with ranges off or an empty range
    int last = -1;   ///< last character; -1 likewise
    int owner = -1;  ///< -1: a column of its own; else the lowest slot that names the same column
};

struct KxAccessSettings
{
    /// Slots of the column mapping.
    enum Slot : int
    {
        kName = 0,
        kEast = 1,
        kNorth = 2,
        kHeight = 3,
        kCode = 4,
        kFirstAttribute = 5,
        kLastAttribute = 12,
        kProject = 13,
        kSlots = 14,
    };
    /// Messages of the check.
    static constexpr unsigned kMissingColumnText = 6750;
    static constexpr unsigned kBadRangeText = 6751;
    static constexpr unsigned kColumnTwiceText = 6752;
    static constexpr unsigned kProjectUnmappedText = 6753;
    /// A combined column value is built in this many characters.
    static constexpr int kLineLength = 1023;
    /// A project range starts at 100 at the latest and is at most 99 characters long.
    static constexpr int kProjectRangeLimit = 99;

    static QString Section() { return QStringLiteral("AccessFileDialog"); }

    QString table;                  ///< TABLENAME
    QString projectColumn;          ///< COLUMNPROJECT
    QString projectRange;           ///< FIELDPROJ
    QString projectName;            ///< PROJECTNAME
    int withFields = 0;             ///< WITHFIELDS: columns split into character ranges
    QString columnName;             ///< COLP
    QString columnEast;             ///< COLX
    QString columnNorth;            ///< COLY
    QString columnHeight;           ///< COLZ
    QString rangeName;              ///< FIELDP
    int validHz = 0;                ///< VALIDHZ: 0 "Immer", 1 "Nie"
    int validVt = 1;                ///< VALIDVT: 0 "Immer", 1 "Nicht leer", 2 "Ungleich 0", 3 "> -9999", 4 "Nie"
    std::array<QString, 9> columns; ///< COL1 (object type code) to COL9 (attribute 8)
    std::array<QString, 9> ranges;  ///< FIELD1 to FIELD9

    /// The format's position validity: 2 never for index 1, else 0 always.
    int PositionValidity() const { return validHz == 1 ? 2 : 0; }
    /// The format's height validity: 0 always, 1 not empty, 3 not zero, 4 above -9999, 2 never.
    int HeightValidity() const;

    /// The 14 slots with ranges and owners; the SQL types stay 0.
    std::array<ACCESSCOL, kSlots> Columns() const;

    /// The refusal of OK: 0, or 6750 (table, point, coordinate or code column missing), 6752 (a column twice with
    /// ranges off), 6753 (the project column is no column of a field that can feed it: the name, the code or an
    /// attribute) or 6751 (a range that is not "first-last", ends past 1023, or a project range past the two digits).
    unsigned Check() const;
    /// Empty, or two integers joined by "-", the first above 0, the second not below it.
    static bool IsValidRange(const QString& range);
};
