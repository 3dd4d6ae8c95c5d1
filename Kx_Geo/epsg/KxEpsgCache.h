#pragma once
// KxEpsgCache: a local SQLite copy of a user's "EPSG.mdb". The Access driver of mdbtools reads one table at a time
// and runs no joins, while the EPSG queries join many tables; so the file is read once, table by table with
// "SELECT * FROM [table]", into a SQLite database in the user's cache folder, which the queries then use. The copy
// is named after the file's path, size and time of change, so that a new dataset gets a new copy; it is written
// beside its final name and renamed into place, so that a broken copy is never used.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class KxEpsgCache
{
public:
    /// The tables of the dataset that the EPSG queries read.
    static const QStringList& Tables();
    /// The path of the local copy of the database file in the folder (the user's cache folder when empty), made
    /// when missing; empty when the file cannot be read or the copy cannot be written.
    static QString LocalCopyOf(const QString& mdbPath, const QString& folder = QString());
    /// Copies the tables (those the source lacks are left out) into a new SQLite file; false on failure, when no
    /// file is left behind.
    static bool Copy(const QSqlDatabase& source, const QString& target);
};
