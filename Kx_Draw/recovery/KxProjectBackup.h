#pragma once
// KxProjectBackup: the files of one project backup "~TEMP<n>.KX" (with the data files of the stem "~TEMP<n>")
// and the moves that recover it under the project's own name.
//
// Recovery opens the project from its own file names, so the backup's files are moved there for the time of the
// opening and the original files are put aside meanwhile. Every move is undone when one of them fails, and no file
// is ever deleted on the way: an aside name that is taken (left by an interrupted recovery) is not overwritten,
// another free one is chosen. The drawing backups ".M" and ".MF" of the same stem are never part of a project.
//
// Whether a file is held by a running session is learnt from its exclusive advisory lock (flock), which every
// process of the suite takes on its backups and project files.
//
// UI thread only; no questions (the caller asks).

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class KxProjectBackup
{
public:
    /// The backup project file (".KX").
    explicit KxProjectBackup(const QString& backupPath);

    /// The backups "~TEMP*" of the folder that no running session holds: project files ".KX" (drawings 0), or
    /// drawing backups of the extension that `saveMf` selects (".MF" when 1, else ".M"); sorted by name.
    static QStringList Find(const QString& folder, bool drawings, int saveMf);
    /// Whether another open file holds an exclusive lock on the existing file (false when it does not exist).
    static bool IsHeld(const QString& path);
    /// Whether the extension belongs to a drawing backup (".M", ".MF", any case).
    static bool IsDrawingExtension(const QString& extension);

    QString GetFolder() const { return m_folder; }
    QString GetStem() const { return m_stem; }
    /// The project's name: the rest of the first line that begins with "NAME="; empty when there is none or the
    /// file cannot be read.
    QString ReadName() const;
    /// The extensions of the backup's files (the stem's files but drawing backups), sorted.
    QStringList Extensions() const;
    /// The project file of the name in the backup's folder.
    QString ProjectPath(const QString& name) const;

    /// Moves the originals of the name aside and the backup's files into their place. False when a move failed;
    /// then every move made is undone.
    bool MoveIn(const QString& name);
    /// Undoes MoveIn: the backup's files get their backup names again and the originals come back. False when a
    /// move failed (the remaining moves are still made).
    bool MoveOut();
    /// Deletes the backup's files (not the drawing backups of the stem); false when one stays.
    bool Delete() const;

private:
    /// A name "~…" + file name in the folder that no file has yet.
    QString FreeAsideName(const QString& fileName) const;

    QString m_folder;
    QString m_stem;
    std::vector<std::pair<QString, QString>> m_moves; ///< renames made by MoveIn (from, to), in order
};
