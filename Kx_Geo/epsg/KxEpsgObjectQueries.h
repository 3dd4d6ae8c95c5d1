#pragma once
// KxEpsgObjectQueries: what the EPSG selection asks about one chosen row: the axes of a projected system, the extent
// of a system, datum or operation, the one step that stands for a concatenated operation, and an operation's
// metadata; plus the mapping of projection names to the program's projection codes and the strip origin of the UTM
// zone conversions. Every code enters a statement as a bound value.

#include <QSqlDatabase>
#include <QString>

/// An extent: its name and bounding box in degrees.
struct EpsgExtent
{
    QString name;
    double east = 0.0, north = 0.0, west = 0.0, south = 0.0;
};

/// The metadata of an operation.
struct EpsgOperationInfo
{
    /// Dates as "dd. MMM yyyy".
    QString revisionDate, version, accuracy, reportDate, scope;
};

class KxEpsgObjectQueries
{
public:
    explicit KxEpsgObjectQueries(const QSqlDatabase& db) : m_db(db) {}

    /// 1 when the system's axes are east first, north second, all in metres (9001); also 1 without axes.
    int CheckAxes(const QString& crsCode) const;
    /// The extent of the object (table "Coordinate Reference System", "DATUM" or "COORDINATE_OPERATION"); the last
    /// row wins; without rows the name becomes empty and the box stays.
    void QueryExtent(const QString& objectCode, const QString& objectTable, EpsgExtent& extent) const;
    /// The operation that stands for a concatenated one: its second step. Supported only for a longitude rotation
    /// (9601) followed by exactly one operation; otherwise *supported becomes 0.
    QString ResolveConcatenated(const QString& operationCode, int* supported) const;
    /// Revision date, version, accuracy, report date and scope of the operation (the last row's).
    EpsgOperationInfo QueryOperationInfo(const QString& operationCode) const;

    /// The projection code 0 to 9 of a name of the program's projections (exact, the local code 7 excluded);
    /// code unchanged when none matches.
    static void GetProjectionCode(const QString& projectionName, int* code);
    /// The origin of the strip numbering: -183 degrees for the UTM zone conversions 16001-16060 and 16101-16160.
    static double StripOrigin(const QString& conversionCode);

private:
    QSqlDatabase m_db;
};
