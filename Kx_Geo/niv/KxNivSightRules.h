#pragma once
// KxNivSightRules: the rows of the levelling sight editors and the rules between rows and sights. A row is one text
// of "|"-separated cells, one per grid column; the single-reading grid (simple and three-wire editor) has the columns
// name, station, distance, back, side and fore reading, staff, temperature, pressure, date, time, code and the
// attributes; the two-scale grid has the kind letter, name, distance, staff, left and right reading, temperature,
// pressure, date, time, code and the attributes. The rules make rows of sights and sights of rows, propose the row
// that follows the last one, count the sections of the rows and rebuild a line from them, and compute the
// three-wire reading, the wire readings of a stored reading and the staff-constant deviation of a two-scale reading.
//
// No widgets; the editors (niv/ui/KxNiv*Editor) show what these rules give. Lengths and readings in metres.

#include "niv/KxNivSight.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class KxNivLine;
class KxStaff;

class KxNivSightRules
{
public:
    /// Columns of the single-reading grid.
    enum Column : int
    {
        kName = 0,
        kStation,
        kDistance,
        kBack,
        kSide,
        kFore,
        kStaff,
        kTemperature,
        kPressure,
        kDate,
        kTime,
        kCode,
        kFirstAttribute,
    };
    /// Columns of the two-scale grid.
    enum TwoScaleColumn : int
    {
        k2Kind = 0,
        k2Name,
        k2Distance,
        k2Staff,
        k2Left,
        k2Right,
        k2Temperature,
        k2Pressure,
        k2Date,
        k2Time,
        k2Code,
        k2FirstAttribute,
    };
    /// The kind letters of the two-scale grid (string 22193 "RV").
    static constexpr char16_t kBackLetter = u'R';
    static constexpr char16_t kForeLetter = u'V';
    /// The distance of a new row, m.
    static constexpr double kNewDistance = 20.0;
    /// The three-wire tolerance of the middle wire against the mean of the outer ones, m per unit of the factor.
    static constexpr double kWireTolerance = 0.002;

    /// Rows with `attributeCount` attribute columns after the code column; a two-scale reading within half the
    /// height tolerance (m) of the precision level shows as empty.
    KxNivSightRules(int attributeCount, double heightTolerance);
    int GetAttributeCount() const { return m_attributes; }
    /// The number of columns of the single-reading and the two-scale grid.
    int ColumnCount() const { return kFirstAttribute + m_attributes; }
    int TwoScaleColumnCount() const { return k2FirstAttribute + m_attributes; }

    /// Cell `column` of a row ("" past the last one).
    static QString Cell(const QString& row, int column);
    /// The row with cell `column` replaced.
    static QString WithCell(const QString& row, int column, const QString& text);

    // ---- Single-reading grid --------------------------------------------------------------------------------

    /// 25 with a back reading; else 26 with a fore reading; else, with a side reading, 28 when the station is
    /// given and 27 otherwise; else 0 (an empty row).
    static int RowKind(const QString& row);
    QString RowFromSight(const NIVSIGHT& sight) const;
    /// The sight of a row (kind RowKind); the name is "0" for an empty name (a change point); a date is needed for a
    /// time to be stored.
    NIVSIGHT SightFromRow(const QString& row) const;
    /// The first row of an empty grid: only the distance 20.0.
    QString FirstRowText() const;
    /// The row that follows `last` (kind `kind`: the last row's kind, or 28 for a profile sight): the distance of
    /// a back sight (or 20.0; none after a profile sight when `noDistanceAfterProfile`), the name of the fore sight
    /// point, the side sight's name counted up or the profile's axis, the profile's station, the last row's code and
    /// attributes.
    QString NextRowText(const QString& last, int kind, bool noDistanceAfterProfile = false) const;

    // ---- Two-scale grid -------------------------------------------------------------------------------------

    /// 25 for the back letter, 26 for the fore letter, else 0.
    static int TwoScaleRowKind(const QString& row);
    /// A row without both scale readings.
    static bool IsEmptyTwoScaleRow(const QString& row);
    QString TwoScaleRowFromSight(const NIVSIGHT& sight) const;
    NIVSIGHT TwoScaleSightFromRow(const QString& row) const;
    /// The first row of an empty two-scale grid.
    QString FirstTwoScaleRowText() const;
    /// The row after the model row: a fore sight with the model's distance after a back sight, else a back sight
    /// on the model's point with distance 20.0; the model's staff, code and attributes.
    QString NextTwoScaleRowText(const QString& model) const;

    // ---- Sections and lines ---------------------------------------------------------------------------------

    /// The number of sections of the sights (one per fore sight on a named point); 0 when a named back sight after
    /// the first does not bear the name of the named fore sight before it, whose name (trimmed) then goes to
    /// `expected`.
    static int CountSections(const QList<NIVSIGHT>& sights, QString* expected);
    /// A new line named `name` of `sections` sections holding the sights, a new section after each fore sight on a
    /// named point, with the instrument text.
    static std::unique_ptr<KxNivLine> BuildLine(const QString& name, const QString& instrument,
                                                const QList<NIVSIGHT>& sights, int sections);

    // ---- Three-wire readings and the staff constant -------------------------------------------------------

    struct ThreeWire
    {
        double reading = 0;
        double distance = kNewDistance;
        bool valid = false;
    };
    /// The reading and stadia distance of the wire texts (upper, middle, lower; empty: not read) with the staff's
    /// factor.
    static ThreeWire ComputeThreeWire(const QString& upper, const QString& middle, const QString& lower, double factor);
    /// The upper and lower wire of a stored reading at a distance: reading ± distance / 200 × factor.
    static void WireReadings(double reading, double distance, double factor, double& upper, double& lower);
    /// |left − right| × factor against |staff constant|: the deviation, m; the constant goes to `constant`.
    static double StaffConstantDeviation(double left, double right, const KxStaff& staff, double* constant);
    /// Whether the deviation lies within the staff's test value (mm).
    static bool StaffConstantPasses(double deviation, const KxStaff& staff);

    /// A reading in the application's format for heights.
    static QString FormatReading(double value);
    /// A name as the 16-character field of a sight (right-aligned, cut to 16).
    static QString NameField(const QString& text);

private:
    void AppendInfo(QStringList& cells, const QString& info) const;
    QString InfoOf(const QString& row, int codeColumn) const;
    static void TimeCells(double time, QString& date, QString& clock);
    static double TimeOf(const QString& date, const QString& clock);

    int m_attributes;
    double m_heightTolerance;
};
