#include "database/KxCatalogSet.h"

#include "database/KxOdbcStatement.h"

KxCatalogSet::KxCatalogSet(const QSqlDatabase& db) : m_db(db) {}

KxCatalogSet::~KxCatalogSet() = default;

int KxCatalogSet::Open()
{
    m_statement = std::make_unique<KxOdbcStatement>(m_db);
    Run(*m_statement);
    ReadCurrent();
    return 1;
}

int KxCatalogSet::IsEOF() const
{
    return !m_statement || m_statement->IsEOF();
}

void KxCatalogSet::MoveNext()
{
    if (IsEOF()) return;
    m_statement->Fetch();
    ReadCurrent();
}

void KxCatalogSet::Close()
{
    m_statement.reset();
}

void KxCatalogSet::ReadCurrent()
{
    if (!IsEOF()) ReadRow(*m_statement);
}
