#pragma once
// KxEpsgDatabase: queries of the EPSG geodetic parameter dataset ("EPSG.mdb" in the data folder, read over ODBC
// with the table and column names of the dataset; any ODBC source of those tables serves, the tests use SQLite):
// units, datums with their ellipsoids, transformations to WGS 84 and the conversions of projected systems, turned
// into the units and parameters of a coordinate reference system (KxDatum). Every code enters a statement as a
// bound value. An Access file is read through a local SQLite copy (KxEpsgCache). The search over the projected
// systems (KxEpsgSearch), the queries about one object (KxEpsgObjectQueries) and the grid transformations
// (KxEpsgGridQueries) run on the same connection.

#include "api/KxDatumSystem.h"
#include "epsg/KxEpsgGridQueries.h"
#include "epsg/KxEpsgObjectQueries.h"
#include "epsg/KxEpsgSearch.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <memory>
#include <vector>

class KxEpsgDatabase
{
public:
    /// Opens the database file: ".sqlite"/".db" through the SQLite ODBC driver, an Access file through its local
    /// SQLite copy (made on first use), or through the Access driver itself when no copy can be made.
    explicit KxEpsgDatabase(const QString& path);
    ~KxEpsgDatabase();
    KxEpsgDatabase(const KxEpsgDatabase&) = delete;
    KxEpsgDatabase& operator=(const KxEpsgDatabase&) = delete;
    bool IsOpen() const { return m_db.isOpen(); }
    const KxEpsgSearch& Search() const { return *m_search; }
    const KxEpsgObjectQueries& Objects() const { return *m_objects; }
    const KxEpsgGridQueries& Grids() const { return *m_grids; }

    /// The projection name of an EPSG method code ("GK / UTM" for 9807); another code comes back as it is.
    static QString EPSG2Proj(const QString& methodCode);
    /// The value converted by its unit: angles to degrees (label " (Grad)"), lengths to metres (" (m)"), scales to
    /// a number; ok 0 for another unit or an unreadable value.
    double GetUnitCaps(const QString& value, const QString& unitCode, int* ok, QString* unitLabel);
    /// The datum's name, ellipsoid (name, a in m, inverse flattening) and prime meridian (degrees); false unless
    /// exactly one row is found.
    bool GetDatumParams(const QString& datumCode, QString& datumName, QString& semiMajor, QString& inverseFlattening,
                        QString& ellipsoidName, double* greenwichLongitude);
    /// dX, dY, dZ (m), rX, rY, rZ (degrees, coordinate frame), scale difference, towards WGS 84 or ETRS89; false
    /// for a grid transformation or an unsupported method.
    bool GetOperationParams(const QString& operationCode, double params[7]);
    /// The projection name ("GK", "UTM", ...), parameter codes and converted values of a conversion in sort order;
    /// false for an unsupported method or parameter. message receives the reason of a refusal.
    bool GetProjectionParams(const QString& conversionCode, QString& projectionName, int codes[7], double values[7],
                             QString* message);
    /// The parameter vector p0..p5 of a projection code from the conversion's parameters.
    static void GetProjectionParam(int projectionCode, const int codes[7], const double values[7], double p[6],
                                   double greenwichLongitude);
    /// One projected system of the list, with one of its extents (bounds in degrees; 1e100 without an extent).
    struct CrsRow
    {
        QString code, name, conversion, extent;
        /// The base system, its base and that one's base (empty where there is none).
        QString baseCodes[3];
        QString method, datumCode, datumName, primeMeridian, ellipsoid;
        double east = 1e100, north = 1e100, west = 1e100, south = 1e100;
    };
    /// Appends the statement of the projected systems that are not deprecated, one row per usage with its extent,
    /// with the datum to use: kind 0 every datum for itself, the ETRS89 ensemble by its newest member; kind 1 only
    /// systems on the WGS 84 ensemble, by its newest member (with the empty columns of a transformation to WGS 84);
    /// kind 2 every datum for itself, both ensembles by their newest members. With a crsCode the statement takes
    /// that code as its one bound value (it only builds the text).
    static void GetCRSTable(QString& sql, const QString& crsCode, int kind);
    /// Runs the statement of GetCRSTable (all systems for an empty code); false when it does not run or the code
    /// is no integer.
    bool GetCrsRows(const QString& crsCode, int kind, std::vector<CrsRow>& rows);
    /// The whole definition of a projected system and its transformation: system values, projection code and p.
    bool GetDefinition(const QString& crsCode, const QString& operationCode, KxDatumSystem& system, int* code,
                       double p[6], QString* message);

private:
    /// Runs the statement with the code (checked to be an integer) and further values bound in order.
    bool Select(QSqlQuery& query, const QString& codeText, qlonglong* code, const QString& sql,
                const QVariantList& more = {});

    QSqlDatabase m_db;
    QString m_connection;
    std::unique_ptr<KxEpsgSearch> m_search;
    std::unique_ptr<KxEpsgObjectQueries> m_objects;
    std::unique_ptr<KxEpsgGridQueries> m_grids;
};
