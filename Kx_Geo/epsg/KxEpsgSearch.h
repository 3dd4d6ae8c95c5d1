#pragma once
// KxEpsgSearch: the search over the projected systems of the EPSG dataset, each together with the transformations of
// its base system to WGS 84 or ETRS89 (2D, 3D and geocentric, forward and reverse) whose extent overlaps the
// system's, plus the systems on the WGS 84 ensemble that need no transformation. The criterion is an EPSG code or a
// text searched in names, extents, datums, ellipsoids, prime meridians and their aliases; a text that names one of
// the program's projections adds its EPSG method. The user's text only ever enters a statement as a bound value.
//
// The statements run on SQLite (the tests' fixture, or the local copy of an "EPSG.mdb", KxEpsgCache): the Access
// driver of mdbtools runs no joins.

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <vector>

/// One row of the search: a projected system with one extent and one transformation (or none).
struct EpsgCrsRow
{
    QString crsName, crsCode, crsExtent;
    /// Accuracy of the transformation in metres, its code, type and extent name (empty without one).
    QString opAccuracy, opCode, opType, opExtent;
    QString primeMeridian, datumCode, datumName, baseCrsCode, ellipsoidName;
    /// The program's projection name of the conversion's method ("GK / UTM", "Lambert", ...), or the method code.
    QString projection;
    /// The code of the projection conversion.
    QString conversionCode;
};

class KxEpsgSearch
{
public:
    explicit KxEpsgSearch(const QSqlDatabase& db) : m_db(db) {}

    /// Runs the search for the criterion and appends one row per result row; false when the statement does not run.
    bool QueryCrsRows(const QString& criterion, std::vector<EpsgCrsRow>& rows) const;

    /// The whole statement of the search with its bound values in order.
    static void ComposeSearch(const QString& criterion, QString& sql, QVariantList& values);
    /// The WHERE clause of the criterion; the alternatives on the transformation only when withOperation.
    static void AppendCriterion(const QString& criterion, bool withOperation, QString& sql, QVariantList& values);
    /// The transformations between a system and the pivot system (forward: towards it, reverse: from it).
    static void AppendOperationSelect(bool reverse, int pivot, QString& sql);
    /// One part of the search: systems whose base column is the other end of a transformation to the pivot.
    static void AppendCrsWithOperation(const QString& criterion, bool reverse, int pivot, const QString& baseColumn,
                                       QString& sql, QVariantList& values);
    /// The part of the systems on the WGS 84 ensemble, without transformation.
    static void AppendCrsWithoutOperation(const QString& criterion, QString& sql, QVariantList& values);
    /// The EPSG method code of the first projection name in the text (case-insensitive), or empty.
    static QString MethodOfCriterion(const QString& criterion);

private:
    QSqlDatabase m_db;
};
