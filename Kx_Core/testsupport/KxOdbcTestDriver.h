#pragma once
// KxOdbcTestDriver: the ODBC driver list of the test program. Install writes an odbcinst.ini into a folder of the
// process that names the SQLite ODBC library under "SQLite3", under an Access stand-in's name (kAccessName) and under
// "MDBTools" (whose name alone makes the layer treat it as the read-only Access driver), in that order, and points the
// driver manager there (ODBCSYSINI; ODBCINI to an empty file, so that no user DSN counts). The driver manager keeps the
// folder it read first for the rest of the process, so the list is made once and stays. sqlite3 itself is the oracle of
// the files: Sqlite3 runs its shell on a file.

#include <QByteArray>
#include <QString>

namespace KxOdbcTestDriver
{
/// A driver name that holds ".MDB" and ".ACCDB", as the Access drivers' names do.
inline constexpr const char* kAccessName = "Access Stand-in (*.mdb, *.accdb)";

/// Installs the list on the first call; empty when Qt's ODBC driver, the SQLite ODBC library and the sqlite3 shell
/// are there, else what is missing (for GTEST_SKIP).
QString Install();
/// Runs the sqlite3 shell on the file with the input (SQL or dot commands); its standard output.
QByteArray Sqlite3(const QString& file, const QByteArray& input);
/// Makes the SQLite file at `path` from the sqlite3 script at the path `fixture`; false when it is not there.
bool MakeFile(const QString& path, const QString& fixture);
/// The file's ".dump".
QByteArray Dump(const QString& file);
} // namespace KxOdbcTestDriver
