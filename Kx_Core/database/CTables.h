#pragma once
// CTables: the catalog's record set of tables on a connection. The caller sets the parameters (an empty one
// matches everything), opens, reads the fields row by row until IsEOF and closes. Rows come in the catalog's order.
//
// UI thread only.

#include "database/KxCatalogSet.h"

#include <QString>

class CTables : public KxCatalogSet
{
public:
    explicit CTables(const QSqlDatabase& db) : KxCatalogSet(db) {}

    QString m_strQualifierParam;
    QString m_strOwnerParam;
    QString m_strNameParam;
    QString m_strTypeParam;

    QString m_strQualifier; ///< "table_qualifier"
    QString m_strOwner;     ///< "table_owner"
    QString m_strName;      ///< "table_name"
    QString m_strType;      ///< "table_type"
    QString m_strRemarks;   ///< "remarks"

protected:
    void Run(KxOdbcStatement& statement) override;
    void ReadRow(const KxOdbcStatement& statement) override;
};
