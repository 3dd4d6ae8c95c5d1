#pragma once
// KxCatalogSet: what the catalog's record sets (CTables, CColumns) share: a statement of their own on the
// connection, opened by the catalog call of the subclass, moved forward only, each row read into the subclass's
// fields.
//
// UI thread only.

#include <QSqlDatabase>
#include <memory>

class KxOdbcStatement;

class KxCatalogSet
{
public:
    explicit KxCatalogSet(const QSqlDatabase& db);
    virtual ~KxCatalogSet();
    KxCatalogSet(const KxCatalogSet&) = delete;
    KxCatalogSet& operator=(const KxCatalogSet&) = delete;

    /// Runs the catalog call and reads the first row; throws KxDatabaseException on failure. Always 1.
    int Open();
    int IsEOF() const;
    void MoveNext();
    void Close();

protected:
    /// The catalog call with the subclass's parameters.
    virtual void Run(KxOdbcStatement& statement) = 0;
    /// The fields of the current row.
    virtual void ReadRow(const KxOdbcStatement& statement) = 0;

private:
    void ReadCurrent();

    QSqlDatabase m_db;
    std::unique_ptr<KxOdbcStatement> m_statement;
};
