/*
 * Makes a SQLite copy of an Access database so that later queries can join its tables. LocalCopyOf
 * derives the name of the copy from the source file, returns an existing copy at once and
 * otherwise opens the source through ODBC and calls Copy with a temporary name. Copy creates the
 * file and has CopyTable transfer the listed tables one by one inside a single transaction. Both
 * use named Qt connections of their own, which have to be closed and released before they are
 * removed.
 */
#include "epsg/KxEpsgCache.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QVariant>
#include <atomic>

namespace kxepsgcache
{
// Qt registers connections by name, and adding a name again replaces the earlier connection. The
// atomic counter keeps the names distinct, even between threads.
QString NextConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("KxEpsgCache%1").arg(++counter);
}

/// "[name]"; the table names are the fixed ones of the dataset, a column name with "]" is refused.
QString Bracketed(const QString& name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

/// Copies one table; false when the target cannot take it. A table that the source cannot read is left out.
bool CopyTable(const QSqlDatabase& source, QSqlDatabase& target, const QString& table)
{
    // The rows are read once from first to last, so a forward-only query spares the driver from
    // buffering a whole table.
    QSqlQuery read(source);
    read.setForwardOnly(true);
    if (!read.exec(QStringLiteral("SELECT * FROM ") + Bracketed(table))) return true;
    // The record describes the columns even when the table has no rows, so an empty table is still
    // created in the copy.
    const QSqlRecord record = read.record();
    QStringList columns, marks;
    for (int i = 0; i < record.count(); ++i) {
        if (record.fieldName(i).contains(u']')) return false;
        // Columns without a declared type keep each value as the driver typed it (numbers as numbers, texts as
        // texts), which is what the SQLite ODBC driver reads back unchanged.
        columns << Bracketed(record.fieldName(i));
        // One mark per column lets a single prepared INSERT serve all rows, with the values bound
        // by position.
        marks << QStringLiteral("?");
    }
    QSqlQuery write(target);
    if (!write.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(Bracketed(table), columns.join(u", ")))) return false;
    if (!write.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(Bracketed(table), marks.join(u", "))))
        return false;
    while (read.next()) {
        for (int i = 0; i < record.count(); ++i)
            write.bindValue(i, read.value(i));
        if (!write.exec()) return false;
    }
    // The codes are what every query joins on.
    for (int i = 0; i < record.count(); ++i) {
        // Indexes are made after the rows are in, which is cheaper than updating them with each
        // insert. SQLite keeps index names per database, so the table is part of the name:
        // COORD_OP_CODE occurs in several tables and would clash otherwise.
        const QString column = record.fieldName(i);
        if (!column.endsWith(QStringLiteral("_CODE")) && column != u"CHANGE_ID") continue;
        QSqlQuery index(target);
        if (!index.exec(QStringLiteral("CREATE INDEX [%1 %2] ON %3 (%4)")
                            .arg(table, column, Bracketed(table), Bracketed(column))))
            return false;
    }
    return true;
}
} // namespace kxepsgcache

const QStringList& KxEpsgCache::Tables()
{
    // A query that needs another table needs it in this list too. The name of a copy depends only
    // on the source file, so copies made before a table was added are still found and lack it.
    static const QStringList tables = {QStringLiteral("COORDINATE REFERENCE SYSTEM"),
                                       QStringLiteral("COORDINATE SYSTEM"),
                                       QStringLiteral("COORDINATE AXIS"),
                                       QStringLiteral("COORDINATE AXIS NAME"),
                                       QStringLiteral("UNIT OF MEASURE"),
                                       QStringLiteral("COORDINATE_OPERATION"),
                                       QStringLiteral("COORDINATE_OPERATION PATH"),
                                       QStringLiteral("COORDINATE_OPERATION METHOD"),
                                       QStringLiteral("COORDINATE_OPERATION PARAMETER"),
                                       QStringLiteral("COORDINATE_OPERATION PARAMETER USAGE"),
                                       QStringLiteral("COORDINATE_OPERATION PARAMETER VALUE"),
                                       QStringLiteral("USAGE"),
                                       QStringLiteral("EXTENT"),
                                       QStringLiteral("SCOPE"),
                                       QStringLiteral("CHANGE"),
                                       QStringLiteral("ALIAS"),
                                       QStringLiteral("PRIME MERIDIAN"),
                                       QStringLiteral("ELLIPSOID"),
                                       QStringLiteral("DATUM"),
                                       QStringLiteral("DATUMENSEMBLEMEMBER")};
    return tables;
}

bool KxEpsgCache::Copy(const QSqlDatabase& source, const QString& target)
{
    // A file left at this path would already contain tables, and CREATE TABLE would fail on them.
    QFile::remove(target);
    bool done = false;
    const QString name = kxepsgcache::NextConnectionName();
    {
        QSqlDatabase copy = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        copy.setDatabaseName(target);
        // One transaction around all tables avoids a disk synchronisation per row and discards
        // everything when a table fails, since commit is then skipped.
        if (copy.open() && copy.transaction()) {
            done = true;
            for (const QString& table : Tables())
                if (!kxepsgcache::CopyTable(source, copy, table)) done = false;
            done = done && copy.commit();
        }
        copy.close();
    }
    // The inner block has ended the life of the QSqlDatabase object by now; Qt requires that no
    // handle to a connection remains when it is removed.
    QSqlDatabase::removeDatabase(name);
    if (!done) QFile::remove(target);
    return done;
}

QString KxEpsgCache::LocalCopyOf(const QString& mdbPath, const QString& folder)
{
    const QFileInfo file(mdbPath);
    if (!file.isFile() || !file.isReadable()) return QString();
    // Path, size and time of change form the key; if one of them changes, the hash and so the file
    // name change, and a new copy is made.
    const QByteArray key = QStringLiteral("%1|%2|%3")
                               .arg(file.absoluteFilePath())
                               .arg(file.size())
                               .arg(file.lastModified().toMSecsSinceEpoch())
                               .toUtf8();
    const QString dir = folder.isEmpty()
                            ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/epsg")
                            : folder;
    const QString path = dir + QStringLiteral("/EPSG-") +
                         QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16)) +
                         QStringLiteral(".sqlite");
    // An existing file is taken without looking inside, which relies on the final name appearing
    // only through the rename of a finished copy.
    if (QFileInfo::exists(path)) return path;
    if (!QDir().mkpath(dir)) return QString();
    const QString name = kxepsgcache::NextConnectionName();
    bool done = false;
    {
        QSqlDatabase mdb = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
        mdb.setDatabaseName(QStringLiteral("DRIVER={MDBTools};DBQ=%1").arg(file.absoluteFilePath()));
        // The process id keeps two programs that copy at the same time from writing into the same
        // temporary file.
        const QString temporary = path + QStringLiteral(".%1.part").arg(QCoreApplication::applicationPid());
        // Another program that made the same copy meanwhile has renamed it into place first.
        done = mdb.open() && Copy(mdb, temporary) && (QFile::rename(temporary, path) || QFileInfo::exists(path));
        if (!done) QFile::remove(temporary);
        mdb.close();
    }
    QSqlDatabase::removeDatabase(name);
    return done ? path : QString();
}
