/*
 * Prepares a private ODBC configuration for the process and runs the sqlite3 shell to make and
 * inspect database files. Install has to come before the first use of ODBC in the process, because
 * the driver manager finds its driver list through the environment variables set here. The shell
 * helpers do not depend on that configuration; they just need sqlite3 on the search path.
 */
#include "testsupport/KxOdbcTestDriver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace
{
void OdbcTestDriverWrite(const QString& path, const QByteArray& text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(text);
}

QString OdbcTestDriverLibrary()
{
    // Tried in order and the first folder that holds the library wins; an empty result means it
    // was found in none of them.
    const QStringList folders{QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc"),
                              QStringLiteral("/usr/lib/aarch64-linux-gnu/odbc"), QStringLiteral("/usr/lib/odbc"),
                              QStringLiteral("/usr/local/lib")};
    for (const QString& folder : folders) {
        const QString library = QDir(folder).filePath(QStringLiteral("libsqlite3odbc.so"));
        if (QFileInfo::exists(library)) return library;
    }
    return QString();
}

// Reports just the first requirement that is not met, so after installing it another one may be
// named.
QString OdbcTestDriverMissing(const QString& library)
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
        return QStringLiteral("Qt's ODBC driver (libqt6sql6-odbc)");
    if (library.isEmpty()) return QStringLiteral("the SQLite3 ODBC driver (libsqliteodbc)");
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        return QStringLiteral("the sqlite3 shell (sqlite3)");
    return QString();
}

QString OdbcTestDriverInstallOnce()
{
    // Static, because the environment variables keep pointing into this folder; a local one would
    // be deleted on return, together with the list.
    static QTemporaryDir folder;
    const QString library = OdbcTestDriverLibrary();
    QByteArray list;
    // Each name becomes a section of its own, such as [SQLite3], and all three sections point to
    // the same library file.
    for (const QByteArray& name :
         {QByteArray("SQLite3"), QByteArray(KxOdbcTestDriver::kAccessName), QByteArray("MDBTools")})
        list += "[" + name + "]\nDescription=" + name + "\nDriver=" + QFile::encodeName(library) + "\n\n";
    OdbcTestDriverWrite(folder.filePath(QStringLiteral("odbcinst.ini")), list);
    OdbcTestDriverWrite(folder.filePath(QStringLiteral("odbc.ini")), QByteArray());
    // The two variables differ in kind: ODBCSYSINI takes the folder that holds odbcinst.ini,
    // ODBCINI the path of a file.
    qputenv("ODBCSYSINI", QFile::encodeName(folder.path()));
    qputenv("ODBCINI", QFile::encodeName(folder.filePath(QStringLiteral("odbc.ini"))));
    return OdbcTestDriverMissing(library);
}
} // namespace

QString KxOdbcTestDriver::Install()
{
    // A static's initialiser runs once, even with concurrent callers; later calls return the first
    // answer without looking again.
    static const QString missing = OdbcTestDriverInstallOnce();
    return missing;
}

QByteArray KxOdbcTestDriver::Sqlite3(const QString& file, const QByteArray& input)
{
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), file});
    if (!shell.waitForStarted(30000)) return QByteArray();
    shell.write(input);
    // The shell reads its input to the end, so it would not exit while this channel is open.
    shell.closeWriteChannel();
    // Waits up to 30 seconds. The exit code is not passed on, so callers judge by the output or by
    // the file.
    shell.waitForFinished(30000);
    return shell.readAllStandardOutput();
}

QByteArray KxOdbcTestDriver::Dump(const QString& file)
{
    return Sqlite3(file, ".dump\n");
}

bool KxOdbcTestDriver::MakeFile(const QString& path, const QString& fixture)
{
    QFile script(fixture);
    if (!script.open(QIODevice::ReadOnly)) return false;
    Sqlite3(path, script.readAll());
    // Success is judged by the file being there, not by the script's result. sqlite3 opens an
    // existing file instead of replacing it, so the path should be a new one.
    return QFile::exists(path);
}
