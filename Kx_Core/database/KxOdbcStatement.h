#pragma once
// KxOdbcStatement: one statement of the ODBC driver manager on the connection that Qt's QODBC driver opened, for what
// Qt does not hand out: the catalog functions with their own columns (data type codes, nullability) and the driver
// manager's list of drivers. The driver manager's headers stay inside the source (their type names would collide in
// the unity batches).
//
// UI thread only.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class KxOdbcStatement
{
public:
    /// Allocates a statement on the open connection; throws KxDatabaseException when it has none.
    explicit KxOdbcStatement(const QSqlDatabase& db);
    ~KxOdbcStatement();
    KxOdbcStatement(const KxOdbcStatement&) = delete;
    KxOdbcStatement& operator=(const KxOdbcStatement&) = delete;

    /// The catalog's tables (an empty parameter passed as null); the first row fetched. Throws on failure.
    void Tables(const QString& qualifier, const QString& owner, const QString& name, const QString& type);
    /// The catalog's columns of the table (column pattern null); the first row fetched. Throws on failure.
    void Columns(const QString& qualifier, const QString& owner, const QString& table);
    /// Fetches the next row; false past the last one.
    bool Fetch();
    bool IsEOF() const { return m_eof; }
    /// The text of column `column` (from 1) of the current row, at most 255 characters; empty for NULL.
    QString Text(int column) const;
    /// The integer of column `column` (from 1) of the current row; 0 for NULL.
    long long Integer(int column) const;
    /// Releases the statement; the object is done.
    void Close();

    /// The drivers the driver manager lists, in its order of enumeration.
    static QStringList Drivers();

private:
    void Check(short result, const char* call) const;

    void* m_statement = nullptr;
    bool m_eof = true;
};
