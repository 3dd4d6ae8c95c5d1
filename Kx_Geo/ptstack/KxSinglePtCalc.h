#pragma once
// KxSinglePtCalc: one point of the point stack with all its observations, apart from any window. It holds the
// point (east, north, height in metres), its accuracy, and one row per record of the working table in the engine's
// kind order (3 to 9, records in table order): the from and to names, the type text, the measured value, the value
// computed from the coordinates and the difference; the row's key is the record's index in both tables. The user
// switches rows off and on (a GNSS baseline's components together) and recomputes the position and the height on
// the working table through PtStack; the result goes back to the point stack, and Report writes the point's list.
//
// Directions and zenith angles in gon, distances, height differences and coordinate differences in metres. The
// tables are the point stack's (not owned); the directions of the working table are reoriented onto the point's
// current position each time the rows are built. UI thread only.

#include "ptstack/PtStack.h"

#include <QList>
#include <QString>
#include <cstdint>

class KxObsTable;
class KxPointArray;
class KxReports;

class KxSinglePtCalc
{
public:
    /// One observation as the list shows it.
    struct Row
    {
        qsizetype key = 0; ///< index of the record in the plain and the working table
        int kind = 0;      ///< 3 to 9
        int component = 0; ///< 1 east, 2 north, 3 height for kind 9, else 0
        QString from;      ///< trimmed names of the ends (the point's name for the computed point)
        QString to;
        QString type;          ///< the observation type (PtStackReport::TypeText)
        double measured = 0;   ///< the working record's value (m or gon)
        double computed = 0;   ///< computed from the coordinates (m or gon)
        double difference = 0; ///< measured - computed (m or gon)
        double reduced = 0;    ///< kinds 4, 5, 8: the difference as a lateral deviation (m)
        bool ticked = false;   ///< the observation takes part
    };

    /// The point `name` of the point stack with the first solution of `result` and the component mask (3, 4 or 7).
    /// Every observation that deviates from the point beyond the default tolerances 0.3 m / 0.5 m is switched off in
    /// both tables. The position is computed at the precision level of `tolerances`.
    KxSinglePtCalc(KxPointArray& points, const QString& name, int reduce, KxObsTable& plain, KxObsTable& working,
                   const PTSTACKPOS& result, unsigned mask,
                   const KxPtCalcTolerances& tolerances = KxPtCalcTolerances::Standard());

    /// Reorients the working table's directions and builds the rows from it.
    const QList<Row>& BuildRows();
    const QList<Row>& Rows() const { return m_rows; }
    /// The row of a key, -1 when none.
    qsizetype RowOfKey(qsizetype key) const;

    /// Ticks or unticks the row; a component of a GNSS baseline takes its baseline's other components along.
    /// Returns the rows whose tick changed. The shown values are stale afterwards (IsCurrent false).
    QList<qsizetype> SetTick(qsizetype row, bool ticked);
    /// The rows of the baseline that the row's record belongs to (the row alone for other kinds).
    QList<qsizetype> BaselineRows(qsizetype row) const;
    /// Writes the rows' ticks into both tables: station-set link 0 when ticked, -1 when not.
    void ApplyChecks();
    /// ApplyChecks, then the position (mask with a position) and the height (mask with a height) from the active
    /// observations of the working table; then the rows are built again. A stage that fails is not reported; the
    /// point keeps its previous value of that component, and the result lacks it until a later recompute succeeds.
    void Recompute();
    /// The components the last computation gave (the mask without those whose stage failed).
    unsigned Computed() const { return m_mask & ~m_failed; }
    /// True while the shown values belong to the current ticks.
    bool IsCurrent() const { return m_current; }

    /// Turns the directions measured at the point in the block [first, first + count) of the table onto the
    /// point's current position, set by set (the mean of bearing minus direction over the set's active directions
    /// to targets with a position). Blocks of fewer than 2 records stay as they are.
    void ReorientSets(KxObsTable& table, qsizetype first, qsizetype count) const;

    /// The point's list into `reports` (with `lateral` directions and zenith angles are listed with their
    /// differences in metres). False when a template cannot be loaded.
    bool Report(KxReports& reports, bool lateral);

    /// No result: the mask becomes 0.
    void Cancel() { m_mask = 0; }
    /// The components of the result (Computed; 0 after Cancel) and the point's east, north and height (m).
    unsigned GetResult(double coordinates[3]) const;

    const QString& Name() const { return m_name; }
    unsigned Mask() const { return m_mask; }
    /// East, north, height of the point (m).
    const double* Point() const { return m_point; }
    const PTSTACKSTAT& Stat() const { return m_stat; }
    KxPointArray& Points() const { return m_points; }
    const KxObsTable& Plain() const { return m_plain; }
    const KxObsTable& Working() const { return m_working; }
    /// The validity the point has in the point array (0 when it is not there).
    std::uint32_t StoredValidity() const;

private:
    QString EndName(std::int64_t number) const;
    void AddRows(int kind);

    KxPointArray& m_points;
    QString m_name;
    int m_reduce = 0;
    KxObsTable& m_plain;
    KxObsTable& m_working;
    unsigned m_mask = 0;
    KxPtCalcTolerances m_tolerances;
    unsigned m_failed = 0; ///< components whose stage failed in the last computation
    double m_point[3] = {0, 0, 0};
    PTSTACKSTAT m_stat;
    bool m_current = true;
    QList<Row> m_rows;
};
