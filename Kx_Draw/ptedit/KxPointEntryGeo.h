#pragma once
// KxPointEntryGeo: the conversions of the point entry by geographic or geocentric coordinates, without the
// dialog. A row gives longitude and latitude (degrees, as angle texts) with an ellipsoidal height (m), or
// geocentric X, Y, Z (m), on the project's own ellipsoid or on WGS 84; the project's reference system turns them
// into grid coordinates (east, north, height in m, the geoid height subtracted where the system has a geoid) and
// back for the entry fields. Longitudes follow the application's sign rule (negated under WESTPOS).
//
// Rows are the fields of a table row: 0 name, 1 to 3 the three coordinates, 4 the object type code, then the
// attributes.

#include <QString>
#include <QStringList>

class KxDatum;

class KxPointEntryGeo
{
public:
    /// The kinds of coordinates; 0 while none is chosen.
    enum Kind : int
    {
        kNone = 0,
        kLocalGeographic = 1,
        kWgsGeographic = 2,
        kLocalCartesian = 3,
        kWgsCartesian = 4,
    };
    /// Turns the text of an angle field into degrees (the dialog's angle edits read it).
    using AngleReader = double (*)(const QString& text);

    /// The conversions of `kind` through `datum` (not owned, may be null: nothing converts).
    KxPointEntryGeo(const KxDatum* datum, int kind, AngleReader readAngle);

    int GetKind() const { return m_kind; }
    static bool IsGeographic(int kind) { return kind == kLocalGeographic || kind == kWgsGeographic; }
    static bool IsCartesian(int kind) { return kind == kLocalCartesian || kind == kWgsCartesian; }

    /// The grid position (east, north, height in m) of a row; false when it does not convert.
    bool RowToGrid(const QStringList& fields, double grid[3]) const;
    /// The values of the entry fields for a grid position: longitude and latitude (degrees, as shown) and the
    /// ellipsoidal height, or X, Y, Z (m); false when it does not convert.
    bool GridToEntry(const double grid[3], double entry[3]) const;
    /// Name, first and second coordinate are given; X, Y, Z rows need the third one too.
    bool IsRowComplete(const QStringList& fields) const;
    /// The first three parts of a "|"-joined entry line are given; X, Y, Z lines also need the fourth, and the
    /// point must lie within 20 km of the earth's surface (so 0, 0, 0 is refused).
    bool CheckEntryLine(const QString& line) const;

private:
    /// Geographic (degrees, m) on the project's ellipsoid into grid.
    bool GeographicToGrid(double geo[3], double grid[3]) const;
    /// WGS 84 geocentric (m) into grid.
    bool WgsToGrid(double wgs[3], double grid[3]) const;

    const KxDatum* m_datum = nullptr;
    int m_kind = kNone;
    AngleReader m_readAngle = nullptr;
};
