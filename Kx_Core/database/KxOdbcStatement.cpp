#include "database/KxOdbcStatement.h"

#include "database/KxDatabase.h"

#include <QSqlDriver>
#include <QVariant>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <array>

namespace
{
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the driver manager's wide characters are UTF-16");

SQLHANDLE OdbcStatementConnectionOf(const QSqlDatabase& db)
{
    if (!db.isOpen() || !db.driver()) return nullptr;
    const QVariant handle = db.driver()->handle();
    // Qt hands the connection handle as a QVariant of SQLHANDLE, which the meta-type system knows as void*.
    if (!handle.isValid() || handle.metaType() != QMetaType::fromType<SQLHANDLE>()) return nullptr;
    return *static_cast<const SQLHANDLE*>(handle.constData());
}

/// The text as the driver manager's wide text; null for an empty parameter.
SQLWCHAR* OdbcStatementParameter(const QString& text)
{
    return text.isEmpty() ? nullptr : const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(text.utf16()));
}

SQLSMALLINT OdbcStatementLength(const QString& text)
{
    return text.isEmpty() ? 0 : static_cast<SQLSMALLINT>(SQL_NTS);
}

QString OdbcStatementDiagnostics(SQLSMALLINT kind, SQLHANDLE handle)
{
    QString text;
    std::array<SQLWCHAR, 6> state{};
    std::array<SQLWCHAR, 512> message{};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    for (SQLSMALLINT record = 1; SQLGetDiagRecW(kind, handle, record, state.data(), &native, message.data(),
                                                static_cast<SQLSMALLINT>(message.size()), &length) == SQL_SUCCESS;
         ++record)
        text += QString::fromUtf16(reinterpret_cast<const char16_t*>(message.data()),
                                   qMin<qsizetype>(length, message.size() - 1)) +
                QLatin1Char(' ');
    return text.trimmed();
}

bool OdbcStatementOk(SQLRETURN result)
{
    return result == SQL_SUCCESS || result == SQL_SUCCESS_WITH_INFO;
}
} // namespace

KxOdbcStatement::KxOdbcStatement(const QSqlDatabase& db)
{
    SQLHANDLE connection = OdbcStatementConnectionOf(db);
    if (!connection) throw KxDatabaseException(QStringLiteral("No open ODBC connection"));
    SQLHANDLE statement = nullptr;
    if (!OdbcStatementOk(SQLAllocHandle(SQL_HANDLE_STMT, connection, &statement)))
        throw KxDatabaseException(OdbcStatementDiagnostics(SQL_HANDLE_DBC, connection));
    m_statement = statement;
}

KxOdbcStatement::~KxOdbcStatement()
{
    Close();
}

void KxOdbcStatement::Close()
{
    if (!m_statement) return;
    SQLFreeHandle(SQL_HANDLE_STMT, m_statement);
    m_statement = nullptr;
    m_eof = true;
}

void KxOdbcStatement::Check(short result, const char* call) const
{
    if (OdbcStatementOk(result)) return;
    const QString why = OdbcStatementDiagnostics(SQL_HANDLE_STMT, m_statement);
    throw KxDatabaseException(QString::fromLatin1(call) + QStringLiteral(": ") + why);
}

void KxOdbcStatement::Tables(const QString& qualifier, const QString& owner, const QString& name, const QString& type)
{
    SQLRETURN result = SQL_STILL_EXECUTING;
    while (result == SQL_STILL_EXECUTING)
        result = SQLTablesW(m_statement, OdbcStatementParameter(qualifier), OdbcStatementLength(qualifier),
                            OdbcStatementParameter(owner), OdbcStatementLength(owner), OdbcStatementParameter(name),
                            OdbcStatementLength(name), OdbcStatementParameter(type), OdbcStatementLength(type));
    Check(result, "SQLTables");
    Fetch();
}

void KxOdbcStatement::Columns(const QString& qualifier, const QString& owner, const QString& table)
{
    SQLRETURN result = SQL_STILL_EXECUTING;
    while (result == SQL_STILL_EXECUTING)
        result = SQLColumnsW(m_statement, OdbcStatementParameter(qualifier), OdbcStatementLength(qualifier),
                             OdbcStatementParameter(owner), OdbcStatementLength(owner), OdbcStatementParameter(table),
                             OdbcStatementLength(table), nullptr, 0);
    Check(result, "SQLColumns");
    Fetch();
}

bool KxOdbcStatement::Fetch()
{
    const SQLRETURN result = SQLFetch(m_statement);
    m_eof = result == SQL_NO_DATA;
    if (!m_eof) Check(result, "SQLFetch");
    return !m_eof;
}

QString KxOdbcStatement::Text(int column) const
{
    std::array<SQLWCHAR, 256> buffer{};
    SQLLEN length = 0;
    const SQLRETURN result = SQLGetData(m_statement, static_cast<SQLUSMALLINT>(column), SQL_C_WCHAR, buffer.data(),
                                        static_cast<SQLLEN>(buffer.size() * sizeof(SQLWCHAR)), &length);
    if (!OdbcStatementOk(result) || length == SQL_NULL_DATA) return QString();
    const qsizetype characters = qMin<qsizetype>(length / static_cast<SQLLEN>(sizeof(SQLWCHAR)), 255);
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer.data()), characters);
}

long long KxOdbcStatement::Integer(int column) const
{
    SQLBIGINT value = 0;
    SQLLEN length = 0;
    const SQLRETURN result =
        SQLGetData(m_statement, static_cast<SQLUSMALLINT>(column), SQL_C_SBIGINT, &value, sizeof(value), &length);
    if (!OdbcStatementOk(result) || length == SQL_NULL_DATA) return 0;
    return value;
}

QStringList KxOdbcStatement::Drivers()
{
    QStringList drivers;
    SQLHANDLE environment = nullptr;
    if (!OdbcStatementOk(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment))) return drivers;
    SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    std::array<SQLWCHAR, 256> name{};
    std::array<SQLWCHAR, 1024> attributes{};
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT attributesLength = 0;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    while (OdbcStatementOk(SQLDriversW(environment, direction, name.data(), static_cast<SQLSMALLINT>(name.size()),
                                       &nameLength, attributes.data(), static_cast<SQLSMALLINT>(attributes.size()),
                                       &attributesLength))) {
        drivers.append(QString::fromUtf16(reinterpret_cast<const char16_t*>(name.data()),
                                          qMin<qsizetype>(nameLength, name.size() - 1)));
        direction = SQL_FETCH_NEXT;
    }
    SQLFreeHandle(SQL_HANDLE_ENV, environment);
    return drivers;
}
