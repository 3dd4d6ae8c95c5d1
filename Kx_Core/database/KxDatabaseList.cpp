#include "database/KxDatabaseList.h"

#include "app/KxCoreServices.h"
#include "database/KxDatabase.h"

KxDatabaseList::~KxDatabaseList()
{
    for (const auto& [path, connection] : m_connections)
        KxDatabase::DisconnectDB(connection);
}

QString KxDatabaseList::Find(const QString& path) const
{
    const auto found = m_connections.find(path);
    return found == m_connections.end() ? QString() : found->second;
}

void KxDatabaseList::Add(const QString& path, const QString& connection)
{
    m_connections.emplace(path, connection);
}

// The locator's members of the shared list, kept beside the list so that the locator includes none of it.

QString KxCoreServices::GetDatabase(const QString& path) const
{
    return m_pDatabases ? m_pDatabases->Find(path) : QString();
}

void KxCoreServices::AddDatabase(const QString& path, const QString& connection)
{
    if (!m_pDatabases) m_pDatabases = Own(std::make_unique<KxDatabaseList>());
    m_pDatabases->Add(path, connection);
}

QString KxCoreServices::GetDatabaseDriver(const QString&)
{
    return QString();
}
