#pragma once
// KxBackupIndex: the user's list of the folders that hold backups of a session. Backups lie beside each project
// and drawing, so recovery after a crash looks into these folders besides the current one.
//
// The list is a UTF-8 text file, one absolute folder per line, written whole through a temporary file. A folder
// enters when a backup was written there and leaves when recovery finds no backup left in it.
//
// UI thread only.

#include <QString>
#include <QStringList>

class KxBackupIndex
{
public:
    /// The index in the file (empty: the user's data folder, "ortela/backup-folders").
    explicit KxBackupIndex(const QString& path = QString());

    QString GetPath() const { return m_path; }
    /// The recorded folders, in the order they entered.
    QStringList Folders() const;
    /// Records the folder unless it is recorded; false when the index could not be written (or the folder's name
    /// holds a line end).
    bool Add(const QString& folder);
    /// Drops the folders that no longer exist or hold no backup "~TEMP*"; false when the index could not be
    /// written.
    bool Prune();

private:
    bool Write(const QStringList& folders) const;

    QString m_path;
};
