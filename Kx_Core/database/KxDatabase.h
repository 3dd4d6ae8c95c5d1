#pragma once
// KxDatabase: one connection to one database file (Access files and their stand-ins) through the ODBC driver
// manager, here Qt's QODBC over unixODBC.
//
// The driver is found by the file's extension: a driver named for the extension in the context (the user's
// settings; MDB and ACCDB name "MDBTools" by default) when the driver manager lists it, else the first listed driver
// whose upper-cased name contains the upper-cased extension with its dot. Every connect that finds a driver rewrites
// the file DSN "ORTELA.DSN" in the user folder for the programs that read it; the connection itself is opened with
// the DSN's keys as a connection string, so that two programs writing that file never open each other's database.
// Connections may be shared through the application's list by database path (KxCoreServices::GetDatabase,
// AddDatabase); a shared connection belongs to that list, which closes it when the application ends.
//
// Statements and record sets report a driver failure by throwing KxDatabaseException; the layer catches nothing
// there. Values travel as bound parameters (Execute with values); names come from the catalog (GetDBColNames).
//
// UI thread only.

#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

class QSqlQuery;

class KxCoreServices;
class KxFeedback;

/// One column of a table as the catalog lists it.
struct DBCOLITEM
{
    QString name;        ///< "column_name"
    int dataType = 0;    ///< the ODBC SQL data type code ("data_type")
    int length = 0;      ///< "length"
    int notNullable = 0; ///< 1 when the catalog's "nullable" is not 1 (not nullable or unknown)
};

/// A statement, query or catalog call that the driver refused; what() holds the driver's message.
class KxDatabaseException : public std::runtime_error
{
public:
    explicit KxDatabaseException(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& Text() const { return m_text; }

private:
    QString m_text;
};

/// What a connection needs of the program: the shared list, the user folder, the drivers named by the settings and
/// the feedback of its messages.
struct KxDatabaseContext
{
    KxCoreServices* app = nullptr;  ///< the shared connection list; null: connections are never shared
    QString userFolder;             ///< the folder of "ORTELA.DSN"; empty: the file is not written
    QMap<QString, QString> drivers; ///< upper-case extension without dot -> driver name (DefaultDrivers())
    KxFeedback* feedback = nullptr; ///< messages 6832 and the missing file; null: KxFeedback::Silent()

    /// MDB and ACCDB read through "MDBTools".
    static QMap<QString, QString> DefaultDrivers();
    /// The context of the program `app` (null: the defaults alone): its shared list, the drivers its settings name
    /// for MDB and ACCDB over the defaults, and its DSN folder.
    static KxDatabaseContext OfProgram(KxCoreServices* app);
};

class KxDatabase
{
public:
    KxDatabase(const QString& path, int isPrivate, const KxDatabaseContext& context);
    /// Closes and removes the connection unless it is the one shared for the path.
    ~KxDatabase();
    KxDatabase(const KxDatabase&) = delete;
    KxDatabase& operator=(const KxDatabase&) = delete;

    /// Connects (no driver: message 6832, 0; the file cannot be opened: the message "File <path> doesn't exist",
    /// 0); with share and not private the connection is taken from, or registered in, the shared list. 1 on
    /// success. The second and third arguments have no meaning without the driver manager's own dialog.
    int ConnectToDB(int share, int ignored = 0, int noDialog = 1);
    /// Drops the own connection (a shared one stays open) and connects again.
    int ConnectToDBAgain(int share, int ignored = 0);
    /// Closes and removes the connection of that name.
    static void DisconnectDB(const QString& connection);
    /// The current connection (invalid before the first connect).
    QSqlDatabase GetDatabase() const;
    /// The name of the current connection (empty before the first connect).
    const QString& GetConnectionName() const { return m_connection; }
    /// A new unconnected private object on the same path; the caller owns it.
    KxDatabase* CreateSecondaryDB() const;
    /// Closes the connection; the object may connect again.
    void Close();

    /// Whether the connection can do transactions (0 without connection); the answer is kept.
    int CanTransact();
    /// Begins a transaction when the connection can; answers CanTransact().
    int BeginTrans();
    /// Commits when the kept capability is set; a refused commit throws.
    void CommitTrans();
    void Rollback();
    /// Executes the statement directly; throws KxDatabaseException on failure.
    void Execute(const QString& sql);
    /// Executes the statement with `values` bound to its "?" in order; throws KxDatabaseException on failure. The
    /// statement stays prepared for the next call with the same text (a few texts are kept until the connection
    /// is dropped or closed), so a loop of the same statements prepares each once.
    void Execute(const QString& sql, const QVariantList& values);

    /// The names of the tables of type "TABLE" in catalog order.
    void GetDBTables(QStringList& tables);
    /// The column names of the table in catalog order (empty for a table that does not exist).
    void GetDBColNames(const QString& table, QStringList& columns);
    /// The columns of the table in catalog order, appended after emptying the array.
    void GetDBColumns(const QString& table, std::vector<DBCOLITEM>& columns);
    static void ReleaseColItems(std::vector<DBCOLITEM>& columns) { columns.clear(); }

    /// The value as SQL text for a column of the ODBC type `sqlType`.
    static QString FormatText(const QString& value, int sqlType);
    /// A copy in which, with `flag`, the leading and trailing runs of `from` become `to`.
    static QString StrReplaceHeadTail(const QString& text, char16_t from, char16_t to, int flag);
    static QString StrReplaceHeadTail(const char16_t* text, char16_t from, char16_t to, int flag);
    /// "[" + name + "]".
    static QString DBQuote(const QString& name);
    static const char* StrBOOL(int value) { return value ? "TRUE" : "FALSE"; }

    /// The driver of the extension (with its dot), upper-cased when found by the search of the names; 1 when found.
    int FetchODBCDriver(const QString& extension, QString& driver) const;
    /// The drivers the driver manager lists, in its order.
    static QStringList InstalledDrivers();
    /// The twelve lines of the file DSN for the driver and the database path, CR LF after the first eleven.
    static QString DsnText(const QString& driver, const QString& path);

    const QString& GetPath() const { return m_path; }
    /// The driver the last connect found (empty before).
    const QString& GetDriverName() const { return m_driver; }
    int IsPrivate() const { return m_private; }

private:
    bool IsSharedConnection() const;
    void DropOwnConnection();
    void WriteDsnFile(const QString& driver) const;
    QString ConnectString(const QString& driver) const;
    QSqlDatabase CurrentDatabase() const;
    KxFeedback& Feedback() const;
    QSqlQuery& Prepared(const QString& sql);

    int m_transact = 0;
    QString m_connection;
    QString m_driver;
    QString m_path;
    int m_private = 0;
    KxDatabaseContext m_context;
    std::map<QString, std::unique_ptr<QSqlQuery>> m_prepared;
};
