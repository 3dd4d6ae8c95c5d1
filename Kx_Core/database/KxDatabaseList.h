#pragma once
// KxDatabaseList: the application's shared database connections by database path (exact, case-sensitive). The
// list owns them: its destructor, at the end of the application, closes and removes every listed connection.
//
// UI thread only.

#include <QString>
#include <map>

class KxDatabaseList
{
public:
    KxDatabaseList() = default;
    ~KxDatabaseList();
    KxDatabaseList(const KxDatabaseList&) = delete;
    KxDatabaseList& operator=(const KxDatabaseList&) = delete;

    /// The connection listed for the path; empty when none.
    QString Find(const QString& path) const;
    /// Lists the connection for the path unless the path is listed already.
    void Add(const QString& path, const QString& connection);

private:
    std::map<QString, QString> m_connections;
};
