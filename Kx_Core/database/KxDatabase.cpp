// KxDatabase: connecting through the driver found for the file, the shared connections, transactions, statements
// and the catalog queries.

#include "database/KxDatabase.h"

#include "app/KxCoreServices.h"
#include "database/CColumns.h"
#include "database/CTables.h"
#include "database/KxOdbcStatement.h"
#include "files/KxFile.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>

namespace
{
constexpr unsigned kDatabaseNoDriverId = 6832;

const kxw::ResourceRegistry::StringEntry kStringsDatabase[] = {
    {6832, "Ein ODBC-Treiber für MS Access-Datenbanken kann nicht gefunden werden!\n\nAuf der Installations-CD "
           "finden Sie im Ordner EXTERNAL\\MSACCESS entsprechende Treiber von Microsoft."},
};

void RegisterStringsDatabase(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    registry.AddStrings(module, kStringsDatabase);
}

const QString& DatabaseModule()
{
    static const QString module = QStringLiteral("Database");
    return module;
}

QString DatabaseNewConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("KxDatabase%1").arg(++counter);
}

/// The extension with its dot ("" without one).
QString DatabaseExtensionOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
}

/// The driver's name in braces, as the driver manager reads a name with blanks.
QString DatabaseBraced(const QString& value)
{
    return QLatin1Char('{') + value + QLatin1Char('}');
}

/// Throws the query's error when it failed (the error is read after the call, never beside it in one expression).
void DatabaseThrowIfFailed(bool ok, const QSqlQuery& query)
{
    if (!ok) throw KxDatabaseException(query.lastError().text());
}

void DatabaseThrowIfFailed(bool ok, const QSqlDatabase& db)
{
    if (!ok) throw KxDatabaseException(db.lastError().text());
}
} // namespace

KXW_REGISTER_RESOURCES(KxDatabase)
{
    RegisterStringsDatabase(r);
}

QMap<QString, QString> KxDatabaseContext::DefaultDrivers()
{
    return {{QStringLiteral("MDB"), QStringLiteral("MDBTools")}, {QStringLiteral("ACCDB"), QStringLiteral("MDBTools")}};
}

KxDatabaseContext KxDatabaseContext::OfProgram(KxCoreServices* app)
{
    KxDatabaseContext context;
    context.app = app;
    context.drivers = DefaultDrivers();
    if (!app) return context;
    for (const QString& extension : {QStringLiteral("MDB"), QStringLiteral("ACCDB")}) {
        const QString driver = app->GetDatabaseDriver(extension);
        if (!driver.isEmpty()) context.drivers.insert(extension, driver);
    }
    context.userFolder = app->GetDatabaseFolder();
    return context;
}

KxDatabase::KxDatabase(const QString& path, int isPrivate, const KxDatabaseContext& context)
    : m_path(path), m_private(isPrivate), m_context(context)
{}

KxDatabase::~KxDatabase()
{
    DropOwnConnection();
}

KxFeedback& KxDatabase::Feedback() const
{
    return m_context.feedback ? *m_context.feedback : KxFeedback::Silent();
}

bool KxDatabase::IsSharedConnection() const
{
    return !m_private && m_context.app && !m_connection.isEmpty() && m_context.app->GetDatabase(m_path) == m_connection;
}

void KxDatabase::DropOwnConnection()
{
    m_prepared.clear();
    if (!m_connection.isEmpty() && !IsSharedConnection()) DisconnectDB(m_connection);
    m_connection.clear();
}

void KxDatabase::DisconnectDB(const QString& connection)
{
    if (!QSqlDatabase::contains(connection)) return;
    {
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

int KxDatabase::ConnectToDB(int share, int, int)
{
    QString driver;
    if (!FetchODBCDriver(DatabaseExtensionOf(m_path), driver)) {
        Feedback().Ask(DatabaseModule(), 2680, 1105, 1, kDatabaseNoDriverId);
        return 0;
    }
    m_driver = driver;
    WriteDsnFile(driver);
    const QString shared = !m_private && m_context.app ? m_context.app->GetDatabase(m_path) : QString();
    if (!shared.isEmpty()) {
        m_connection = shared;
        return 1;
    }
    m_connection = DatabaseNewConnectionName();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_connection);
    if (!QFileInfo::exists(m_path)) {
        // The SQLite driver would make an empty database of a missing file; an Access driver refuses it.
        Feedback().Ask(DatabaseModule(), 28440, 1085, 1,
                       QStringLiteral("File ") + m_path + QStringLiteral(" doesn't exist"));
        return 0;
    }
    db.setDatabaseName(ConnectString(driver));
    if (!db.open()) {
        kxw::Trace(QStringLiteral("KxDatabase::ConnectToDB(): %s"), db.lastError().text());
        qWarning("DEBUG %s | %s", qPrintable(db.databaseName()), qPrintable(db.lastError().text()));
        return 0;
    }
    if (share && !m_private && m_context.app) m_context.app->AddDatabase(m_path, m_connection);
    return 1;
}

int KxDatabase::ConnectToDBAgain(int share, int ignored)
{
    DropOwnConnection();
    return ConnectToDB(share, ignored, 0);
}

QSqlDatabase KxDatabase::CurrentDatabase() const
{
    return m_connection.isEmpty() ? QSqlDatabase() : QSqlDatabase::database(m_connection, false);
}

QSqlDatabase KxDatabase::GetDatabase() const
{
    return CurrentDatabase();
}

KxDatabase* KxDatabase::CreateSecondaryDB() const
{
    return new KxDatabase(m_path, 1, m_context);
}

void KxDatabase::Close()
{
    m_prepared.clear();
    QSqlDatabase db = CurrentDatabase();
    if (db.isOpen()) db.close();
}

int KxDatabase::CanTransact()
{
    const QSqlDatabase db = CurrentDatabase();
    m_transact = db.isOpen() && db.driver() && db.driver()->hasFeature(QSqlDriver::Transactions) ? 1 : 0;
    return m_transact;
}

int KxDatabase::BeginTrans()
{
    if (CanTransact()) CurrentDatabase().transaction();
    return m_transact;
}

void KxDatabase::CommitTrans()
{
    if (!m_transact) return;
    QSqlDatabase db = CurrentDatabase();
    const bool committed = db.commit();
    DatabaseThrowIfFailed(committed, db);
}

void KxDatabase::Rollback()
{
    CurrentDatabase().rollback();
}

void KxDatabase::Execute(const QString& sql)
{
    QSqlQuery query(CurrentDatabase());
    const bool done = query.exec(sql);
    DatabaseThrowIfFailed(done, query);
}

QSqlQuery& KxDatabase::Prepared(const QString& sql)
{
    constexpr std::size_t kKept = 16;
    const auto found = m_prepared.find(sql);
    if (found != m_prepared.end()) return *found->second;
    if (m_prepared.size() >= kKept) m_prepared.clear();
    auto query = std::make_unique<QSqlQuery>(CurrentDatabase());
    const bool prepared = query->prepare(sql);
    DatabaseThrowIfFailed(prepared, *query);
    return *m_prepared.emplace(sql, std::move(query)).first->second;
}

void KxDatabase::Execute(const QString& sql, const QVariantList& values)
{
    QSqlQuery& query = Prepared(sql);
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(static_cast<int>(i), values[i]);
    const bool done = query.exec();
    DatabaseThrowIfFailed(done, query);
}

void KxDatabase::GetDBTables(QStringList& tables)
{
    tables.clear();
    CTables catalog(CurrentDatabase());
    catalog.m_strTypeParam = QStringLiteral("TABLE");
    for (catalog.Open(); !catalog.IsEOF(); catalog.MoveNext())
        tables.append(catalog.m_strName);
    catalog.Close();
}

void KxDatabase::GetDBColNames(const QString& table, QStringList& columns)
{
    columns.clear();
    CColumns catalog(CurrentDatabase());
    catalog.m_strTableNameParam = table;
    for (catalog.Open(); !catalog.IsEOF(); catalog.MoveNext())
        columns.append(catalog.m_strColumnName);
    catalog.Close();
}

void KxDatabase::GetDBColumns(const QString& table, std::vector<DBCOLITEM>& columns)
{
    columns.clear();
    CColumns catalog(CurrentDatabase());
    catalog.m_strTableNameParam = table;
    for (catalog.Open(); !catalog.IsEOF(); catalog.MoveNext())
        columns.push_back(DBCOLITEM{catalog.m_strColumnName, catalog.m_nDataType, static_cast<int>(catalog.m_nLength),
                                    catalog.m_nNullable != 1 ? 1 : 0});
    catalog.Close();
}

QStringList KxDatabase::InstalledDrivers()
{
    return KxOdbcStatement::Drivers();
}

int KxDatabase::FetchODBCDriver(const QString& extension, QString& driver) const
{
    driver.clear();
    const QStringList installed = InstalledDrivers();
    const QString named = m_context.drivers.value(extension.mid(1).toUpper());
    if (!named.isEmpty() && installed.contains(named, Qt::CaseInsensitive)) driver = named;
    for (qsizetype i = 0; driver.isEmpty() && i < installed.size(); ++i) {
        kxw::Trace(QStringLiteral("KxDatabase::FetchODBCDriver(): Driver %i name %s"), static_cast<int>(i),
                   installed[i]);
        if (installed[i].toUpper().contains(extension.toUpper())) driver = installed[i].toUpper();
    }
    kxw::Trace(QStringLiteral("KxDatabase::FetchODBCDriver(): Driver found: %s"), driver);
    return driver.isEmpty() ? 0 : 1;
}

QString KxDatabase::DsnText(const QString& driver, const QString& path)
{
    static const char* const kMiddle[] = {"UID=admin",          "UserCommitSync=Yes", "Threads=3",
                                          "SafeTransactions=0", "PageTimeout=5",      "MaxScanRows=8",
                                          "MaxBufferSize=2048", "FIL=MS Access",      "DriverId=25"};
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("[ODBC]") + crlf + QStringLiteral("DRIVER=") + driver.toUpper() + crlf;
    for (const char* line : kMiddle)
        text += QLatin1String(line) + crlf;
    return text + QStringLiteral("DBQ=") + path;
}

void KxDatabase::WriteDsnFile(const QString& driver) const
{
    if (m_context.userFolder.isEmpty()) return;
    KxFile file;
    file.SetFeedback(m_context.feedback);
    if (!file.Open(QDir(m_context.userFolder).filePath(QStringLiteral("ORTELA.DSN")), 4, 13, 26)) return;
    file.Write(DsnText(driver, m_path), 3);
    file.Close(1);
}

/// The DSN's keys with the driver's exact name; "Database" and "NoCreat" for the SQLite driver, which reads the file
/// from that key and would make a missing one.
QString KxDatabase::ConnectString(const QString& driver) const
{
    QString text = QStringLiteral("DRIVER=") + DatabaseBraced(driver);
    const QStringList lines = DsnText(driver, m_path).split(QStringLiteral("\r\n"));
    for (qsizetype i = 2; i + 1 < lines.size(); ++i)
        text += QLatin1Char(';') + lines[i];
    return text + QStringLiteral(";DBQ=") + m_path + QStringLiteral(";Database=") + m_path +
           QStringLiteral(";NoCreat=1");
}
