// The database layer on SQLite files through the SQLite ODBC driver under the test's own driver list: the driver
// found by settings and by name, the file DSN, the catalog, shared connections, transactions, bound values, record
// sets and the SQL texts. sqlite3 is the oracle of every file.

#include "database/KxDatabase.h"
#include "testsupport/KxOdbcTestDriver.h"
#include "app/KxCoreServices.h"
#include "database/KxRecordset.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace
{
class KxDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        const QString missing = KxOdbcTestDriver::Install();
        if (!missing.isEmpty()) GTEST_SKIP() << "missing: " << missing.toStdString();
    }

    /// A SQLite file made by sqlite3 from the script.
    QString MakeFile(const QString& name, const QByteArray& script)
    {
        const QString path = m_folder.filePath(name);
        KxOdbcTestDriver::Sqlite3(path, script);
        return path;
    }

    KxDatabaseContext Context(KxCoreServices* app = nullptr)
    {
        KxDatabaseContext context;
        context.app = app;
        context.userFolder = m_folder.path();
        context.drivers = KxDatabaseContext::DefaultDrivers();
        context.drivers.insert(QStringLiteral("MDB"), QStringLiteral("SQLite3"));
        context.feedback = &m_feedback;
        return context;
    }

    QTemporaryDir m_folder;
    KxRecordingFeedback m_feedback;
};

const QByteArray kDatabaseTestScript = "CREATE TABLE Zeta (id INTEGER NOT NULL, name VARCHAR(20), wert NUMERIC(12,4), "
                                       "z DOUBLE);\n"
                                       "CREATE TABLE beta (b INTEGER);\n"
                                       "CREATE TABLE alpha (a VARCHAR(8));\n"
                                       "CREATE VIEW sicht AS SELECT a FROM alpha;\n"
                                       "INSERT INTO Zeta VALUES (1, 'eins', 1.5, NULL);\n"
                                       "INSERT INTO Zeta VALUES (2, NULL, -2.25, 7.5);\n";
} // namespace

// The driver: the settings' name for the extension when listed, else the first listed name holding the extension
// with its dot (upper-cased), the first of all without extension, none for an extension no driver serves.
TEST_F(KxDatabaseTest, DriverBySettingsThenByName)
{
    const QString access = QString::fromLatin1(KxOdbcTestDriver::kAccessName).toUpper();
    struct Case
    {
        const char* path;
        const char* mdbDriver; ///< the settings' driver of MDB (null: none, "": the default, MDBTools)
        int found;
        QString driver;
    } cases[] = {
        {"x.mdb", "SQLite3", 1, QStringLiteral("SQLite3")},
        {"x.MDB", "", 1, QStringLiteral("MDBTools")},
        {"x.MDB", nullptr, 1, access},
        {"x.mdb", "Nirgends", 1, access}, // the settings name a driver the list lacks
        {"x.accdb", "SQLite3", 1, QStringLiteral("MDBTools")},
        {"x", "SQLite3", 1, QStringLiteral("SQLITE3")},
        {"x.dbf", "SQLite3", 0, QString()},
    };
    for (const Case& c : cases) {
        KxDatabaseContext context = Context();
        context.drivers = KxDatabaseContext::DefaultDrivers();
        if (!c.mdbDriver)
            context.drivers.remove(QStringLiteral("MDB"));
        else if (*c.mdbDriver)
            context.drivers.insert(QStringLiteral("MDB"), QString::fromLatin1(c.mdbDriver));
        KxDatabase db(m_folder.filePath(QString::fromLatin1(c.path)), 0, context);
        QString driver;
        const QString path = QString::fromLatin1(c.path);
        const int dot = path.lastIndexOf(QLatin1Char('.'));
        EXPECT_EQ(db.FetchODBCDriver(dot < 0 ? QString() : path.mid(dot), driver), c.found) << c.path;
        EXPECT_EQ(driver, c.driver) << c.path;
    }
}

// An extension no driver serves: message 6832 and no DSN file; a file that is not there: the message naming it, and the
// SQLite driver makes no empty database of it.
TEST_F(KxDatabaseTest, NoDriverAndMissingFileRefuse)
{
    KxDatabase none(m_folder.filePath(QStringLiteral("x.dbf")), 0, Context());
    EXPECT_EQ(none.ConnectToDB(0), 0);
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions()[0].question.textId, 6832u);
    EXPECT_EQ(m_feedback.Questions()[0].question.module, QStringLiteral("Database"));
    EXPECT_FALSE(QFile::exists(m_folder.filePath(QStringLiteral("ORTELA.DSN"))));

    const QString missing = m_folder.filePath(QStringLiteral("fehlt.mdb"));
    KxDatabase db(missing, 0, Context());
    EXPECT_EQ(db.ConnectToDB(0), 0);
    ASSERT_EQ(m_feedback.Questions().size(), 2);
    EXPECT_EQ(m_feedback.Messages()[1], QStringLiteral("File ") + missing + QStringLiteral(" doesn't exist"));
    EXPECT_FALSE(QFile::exists(missing));
}

// "ORTELA.DSN": twelve lines, CR LF after the first eleven, the driver upper-cased, rewritten by the next connect.
TEST_F(KxDatabaseTest, FileDsnHoldsTheTwelveLines)
{
    const QString path = MakeFile(QStringLiteral("a.mdb"), kDatabaseTestScript);
    KxDatabase db(path, 0, Context());
    ASSERT_EQ(db.ConnectToDB(0), 1);
    QFile dsn(m_folder.filePath(QStringLiteral("ORTELA.DSN")));
    ASSERT_TRUE(dsn.open(QIODevice::ReadOnly));
    const QByteArray expected = "[ODBC]\r\nDRIVER=SQLITE3\r\nUID=admin\r\nUserCommitSync=Yes\r\nThreads=3\r\n"
                                "SafeTransactions=0\r\nPageTimeout=5\r\nMaxScanRows=8\r\nMaxBufferSize=2048\r\n"
                                "FIL=MS Access\r\nDriverId=25\r\nDBQ=" +
                                path.toUtf8();
    EXPECT_EQ(dsn.readAll(), expected);
}

// Tables of type TABLE (the view left out) and columns in the catalog's order, with type codes, lengths and
// nullability; nothing for a database without tables or a table that is not there.
TEST_F(KxDatabaseTest, CatalogListsTablesAndColumns)
{
    const QString path = MakeFile(QStringLiteral("a.mdb"), kDatabaseTestScript);
    KxDatabase db(path, 0, Context());
    ASSERT_EQ(db.ConnectToDB(0), 1);
    QStringList tables;
    db.GetDBTables(tables);
    // sqlite3's own list of tables in the order the SQLite driver's catalog delivers them (that of creation); the
    // layer keeps it and sorts nothing
    QStringList oracle =
        QString::fromUtf8(
            KxOdbcTestDriver::Sqlite3(path, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid;\n"))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(tables, oracle);
    EXPECT_EQ(tables.size(), 3);

    QStringList names;
    db.GetDBColNames(QStringLiteral("Zeta"), names);
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("wert"), QStringLiteral("z")}));
    std::vector<DBCOLITEM> columns;
    db.GetDBColumns(QStringLiteral("Zeta"), columns);
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_EQ(columns[0].dataType, 4); // SQL_INTEGER
    EXPECT_EQ(columns[0].notNullable, 1);
    EXPECT_TRUE(columns[1].dataType == 12 || columns[1].dataType == -9) << columns[1].dataType; // (W)VARCHAR
    EXPECT_EQ(columns[1].notNullable, 0);
    // NUMERIC: the SQLite driver answers SQL_DOUBLE for it, an Access driver SQL_NUMERIC
    EXPECT_TRUE(columns[2].dataType == 2 || columns[2].dataType == 8) << columns[2].dataType;
    EXPECT_EQ(columns[3].dataType, 8); // SQL_DOUBLE

    db.GetDBColNames(QStringLiteral("fehlt"), names);
    EXPECT_TRUE(names.isEmpty());
    KxDatabase empty(MakeFile(QStringLiteral("leer.mdb"), "PRAGMA user_version=1;\n"), 0, Context());
    ASSERT_EQ(empty.ConnectToDB(0), 1);
    empty.GetDBTables(tables);
    EXPECT_TRUE(tables.isEmpty());
}

// Two objects on one path: apart without sharing; after one connects with share 1 the other takes its connection,
// neither destructor closes it, a reconnect takes it again, and the application closes it at its end.
TEST_F(KxDatabaseTest, SharedConnectionOutlivesItsUsers)
{
    const QString path = MakeFile(QStringLiteral("a.mdb"), kDatabaseTestScript);
    auto app = std::make_unique<KxCoreServices>();
    {
        KxDatabase first(path, 0, Context(app.get()));
        KxDatabase second(path, 0, Context(app.get()));
        ASSERT_EQ(first.ConnectToDB(0), 1);
        ASSERT_EQ(second.ConnectToDB(0), 1);
        EXPECT_NE(first.GetConnectionName(), second.GetConnectionName());
        EXPECT_TRUE(app->GetDatabase(path).isEmpty());
    }
    QString shared;
    {
        auto first = std::make_unique<KxDatabase>(path, 0, Context(app.get()));
        ASSERT_EQ(first->ConnectToDB(1), 1);
        shared = first->GetConnectionName();
        EXPECT_EQ(app->GetDatabase(path), shared);
        KxDatabase second(path, 0, Context(app.get()));
        ASSERT_EQ(second.ConnectToDB(0), 1);
        EXPECT_EQ(second.GetConnectionName(), shared);
        first.reset();
        EXPECT_TRUE(second.GetDatabase().isOpen());
        ASSERT_EQ(second.ConnectToDBAgain(0), 1);
        EXPECT_EQ(second.GetConnectionName(), shared);
        KxRecordset set(&second);
        set.Open(KxRecordset::forwardOnly, QStringLiteral("SELECT COUNT(*) FROM Zeta"));
        QString count;
        set.GetFieldValue(0, count);
        EXPECT_EQ(count, QStringLiteral("2"));
        std::unique_ptr<KxDatabase> secondary(second.CreateSecondaryDB());
        ASSERT_EQ(secondary->ConnectToDB(1), 1);
        EXPECT_NE(secondary->GetConnectionName(), shared);
    }
    EXPECT_TRUE(QSqlDatabase::database(shared, false).isOpen());
    app.reset();
    EXPECT_FALSE(QSqlDatabase::contains(shared));
}

// A rollback leaves the file as sqlite3 dumped it; a commit keeps the bound value of a NUMERIC(12,4) column, as
// does its SQL text from FormatText.
TEST_F(KxDatabaseTest, RollbackKeepsTheFileAndBoundValuesKeepDecimals)
{
    const QString path = MakeFile(QStringLiteral("a.mdb"), kDatabaseTestScript);
    const QByteArray before = KxOdbcTestDriver::Dump(path);
    ASSERT_FALSE(before.isEmpty());
    KxDatabase db(path, 0, Context());
    ASSERT_EQ(db.ConnectToDB(0), 1);
    ASSERT_EQ(db.BeginTrans(), 1);
    db.Execute(QStringLiteral("INSERT INTO Zeta (id, name) VALUES (?, ?)"), {3, QStringLiteral("drei")});
    db.Execute(QStringLiteral("DELETE FROM Zeta WHERE id = 1"));
    db.Rollback();
    db.Close();
    EXPECT_EQ(KxOdbcTestDriver::Dump(path), before);

    KxDatabase again(path, 0, Context());
    ASSERT_EQ(again.ConnectToDB(0), 1);
    ASSERT_EQ(again.BeginTrans(), 1);
    again.Execute(QStringLiteral("INSERT INTO Zeta (id, wert) VALUES (?, ?)"), {4, 4500000.1234});
    again.Execute(QStringLiteral("INSERT INTO Zeta (id, wert) VALUES (5, ") +
                  KxDatabase::FormatText(QStringLiteral("4500000.1234"), 2) + QStringLiteral(")"));
    again.CommitTrans();
    EXPECT_THROW(again.Execute(QStringLiteral("INSERT INTO fehlt VALUES (1)")), KxDatabaseException);
    again.Close();
    EXPECT_EQ(KxOdbcTestDriver::Sqlite3(path, "SELECT id, printf('%.4f', wert) FROM Zeta WHERE id >= 4;\n"),
              QByteArray("4|4500000.1234\n5|4500000.1234\n"));
}

// A record set: fields by name and by position, NULL as the text "NULL", the end after the last row, a refused query
// thrown.
TEST_F(KxDatabaseTest, RecordsetReadsRows)
{
    const QString path = MakeFile(QStringLiteral("a.mdb"), kDatabaseTestScript);
    KxDatabase db(path, 0, Context());
    ASSERT_EQ(db.ConnectToDB(0), 1);
    KxRecordset set(&db);
    ASSERT_EQ(set.Open(KxRecordset::forwardOnly, QStringLiteral("SELECT id, name, z FROM Zeta ORDER BY id")), 1);
    QString id, name, z;
    ASSERT_FALSE(set.IsEOF());
    set.GetFieldValue(QStringLiteral("name"), name);
    set.GetFieldValue(2, z);
    EXPECT_EQ(name, QStringLiteral("eins"));
    EXPECT_EQ(z, QStringLiteral("NULL"));
    set.MoveNext();
    ASSERT_FALSE(set.IsEOF());
    set.GetFieldValue(0, id);
    set.GetFieldValue(1, name);
    EXPECT_EQ(id, QStringLiteral("2"));
    EXPECT_EQ(name, QStringLiteral("NULL"));
    set.MoveNext();
    EXPECT_TRUE(set.IsEOF());
    set.Close();
    ASSERT_EQ(set.Open(KxRecordset::snapshot, QStringLiteral("SELECT id FROM Zeta WHERE name = ?"),
                       QVariantList{QStringLiteral("eins")}),
              1);
    set.GetFieldValue(0, id);
    EXPECT_EQ(id, QStringLiteral("1"));
    EXPECT_THROW(set.Open(KxRecordset::forwardOnly, QStringLiteral("SELECT nichts FROM Zeta")), KxDatabaseException);
}

// The SQL text of a value by the column's ODBC type.
TEST(KxDatabaseFormatTest, FormatTextByType)
{
    const QChar nbsp(0xA0);
    struct Case
    {
        QString value;
        int type;
        QString text;
    } cases[] = {
        {QStringLiteral("O'Brien"), 12, QStringLiteral("'O''Brien'")},
        {QStringLiteral("3.14159"), 8, QStringLiteral("3.14159")},
        {QStringLiteral("2.5"), 7, QStringLiteral("2.5")},
        {QStringLiteral(""), 4, QStringLiteral("")},
        {QStringLiteral("  7"), 5, QStringLiteral("7")},
        {QStringLiteral("  42"), 4, QStringLiteral("42")},
        {QStringLiteral("-17"), 4, QStringLiteral("-17")},
        {QStringLiteral("4500000.1234"), 2, QStringLiteral("4500000.1234")},
        {QStringLiteral("12.50"), 3, QStringLiteral("12.50")},
        {QString(nbsp) + nbsp + QStringLiteral("a b") + nbsp, -9, QStringLiteral("'  a b '")},
        {QStringLiteral("1.2.2027"), 91, QStringLiteral("'1.2.2027'")},
        {QStringLiteral(" x"), 99, QStringLiteral("x")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxDatabase::FormatText(c.value, c.type), c.text) << c.value.toStdString() << " " << c.type;
}

// Only the outer runs change, and only with the flag.
TEST(KxDatabaseFormatTest, StrReplaceHeadTailChangesOuterRuns)
{
    const QString nb2 = QString(2, QChar(0xA0));
    EXPECT_EQ(KxDatabase::StrReplaceHeadTail(QStringLiteral("  ab cd  "), u' ', 0xA0, 1),
              nb2 + QStringLiteral("ab cd") + nb2);
    EXPECT_EQ(KxDatabase::StrReplaceHeadTail(QStringLiteral("  ab cd  "), u' ', 0xA0, 0), QStringLiteral("  ab cd  "));
    EXPECT_EQ(KxDatabase::StrReplaceHeadTail(u"   ", u' ', u'_', 1), QStringLiteral("___"));
    EXPECT_EQ(KxDatabase::StrReplaceHeadTail(u"a  b", u' ', u'_', 1), QStringLiteral("a  b"));
}
