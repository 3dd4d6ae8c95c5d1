#pragma once
// KxEpsgGridQueries: the NTv2 grid transformations (method 9615) of the EPSG dataset between two projected systems:
// the grid file each one names and the extent it is used in. The codes enter the statement as bound values.

#include <QSqlDatabase>
#include <QString>
#include <vector>

/// One grid transformation with its grid file reference and extent (bounds in degrees, as stored).
struct EpsgGridRow
{
    QString fileRef, extentName, east, north, west, south, operationCode;
};

class KxEpsgGridQueries
{
public:
    explicit KxEpsgGridQueries(const QSqlDatabase& db) : m_db(db) {}

    /// Appends the NTv2 transformations from the base system of the first projected system to that of the second;
    /// false when the statement does not run or a code is no integer.
    bool QueryGridRows(const QString& firstCode, const QString& secondCode, std::vector<EpsgGridRow>& rows) const;
    /// The statement; its bound values are the first code, the second code and the method code.
    static QString GridStatement();

private:
    QSqlDatabase m_db;
};
