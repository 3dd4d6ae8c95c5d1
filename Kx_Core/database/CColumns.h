#pragma once
// CColumns: the catalog's record set of the columns of a table on a connection (the column pattern is always null).
// The caller sets the parameters, opens, reads the fields row by row until IsEOF and closes. Rows come in the
// catalog's order, which is the order of the columns in the table.
//
// UI thread only.

#include "database/KxCatalogSet.h"

#include <QString>

class CColumns : public KxCatalogSet
{
public:
    explicit CColumns(const QSqlDatabase& db) : KxCatalogSet(db) {}

    QString m_strQualifierParam;
    QString m_strOwnerParam;
    QString m_strTableNameParam;

    QString m_strQualifier;  ///< "table_qualifier"
    QString m_strOwner;      ///< "table_owner"
    QString m_strTableName;  ///< "table_name"
    QString m_strColumnName; ///< "column_name"
    int m_nDataType = 0;     ///< "data_type", the ODBC SQL type code
    QString m_strTypeName;   ///< "type_name"
    long m_nPrecision = 0;   ///< "precision"
    long m_nLength = 0;      ///< "length"
    int m_nScale = 0;        ///< "scale"
    int m_nRadix = 0;        ///< "radix"
    int m_nNullable = 0;     ///< "nullable": 0 no, 1 yes, 2 unknown

protected:
    void Run(KxOdbcStatement& statement) override;
    void ReadRow(const KxOdbcStatement& statement) override;
};
