#pragma once
// KxArchiveUnpack: a hand-over archive unpacked into a temporary folder beside it, its files sorted into the data
// collection files of the current configuration and the other (project or plan) files, and the chosen files moved
// into place. The temporary folder goes with the object, with whatever was not moved.
//
// Unpacking keeps every entry inside the temporary folder: KxZip refuses entries with "..", absolute paths or
// links, and links found after unpacking are ignored. A file that exists at its target is replaced only after the
// overwrite question (AskOverwrite), and never removed before its successor is in place. UI thread only.

#include "coorfiles/KxArchiveItems.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <array>
#include <memory>

class KxFeedback;

class KxArchiveUnpack
{
public:
    using ItemNames = std::array<QString, KxArchiveItems::kItemCount>;

    /// Unpacks the archive into a new temporary folder in the archive's folder (the target folder).
    KxArchiveUnpack(const QString& archivePath, KxFeedback& feedback);
    ~KxArchiveUnpack();
    KxArchiveUnpack(const KxArchiveUnpack&) = delete;
    KxArchiveUnpack& operator=(const KxArchiveUnpack&) = delete;

    /// True when the archive was unpacked completely.
    bool IsUnpacked() const { return m_bUnpacked; }
    int GetKind() const { return m_nKind; }
    const QString& GetArchivePath() const { return m_strArchivePath; }
    QString GetTargetFolder() const;
    QString GetTempFolder() const;

    /// The file names of the current configuration per item (scope 3, "CONFIG.INI" in the collection folder);
    /// the layers stay empty for a drawing archive.
    static ItemNames CurrentItemNames(const KxArchiveItems& items);
    /// Renames the project files of a project archive to the archive's name, then sorts the unpacked files: one
    /// whose name equals the file name of an item fills that item's slot, every other file is a project or plan
    /// file.
    void Sort(const ItemNames& itemNames);
    const ItemNames& GetCollectionFiles() const { return m_CollectionFiles; }
    const QStringList& GetOtherFiles() const { return m_OtherFiles; }

    /// Gives every file of `folder` whose base name is that of the first "*.KX" file the base name of the
    /// archive, keeping the extension and replacing an existing file. The number of files renamed. Base names
    /// that differ only in letter case are different names here: the project is loaded under the archive's.
    static int RenameProjectFiles(const QString& folder, const QString& archivePath);
    /// Asks whether the files named (one a line) may be overwritten: true when none are named or the user
    /// answers "&Ja".
    static bool AskOverwrite(const QString& names, KxFeedback& feedback);
    /// Moves the unpacked file `name` into `folder` under `targetName` (empty: its own name), replacing a file
    /// of that name in one step (the old file stays when the move fails). False when it failed.
    bool MoveFile(const QString& name, const QString& folder, const QString& targetName = QString()) const;

private:
    QString m_strArchivePath;
    int m_nKind = 0;
    bool m_bUnpacked = false;
    std::unique_ptr<QTemporaryDir> m_pTemp;
    ItemNames m_CollectionFiles;
    QStringList m_OtherFiles;
};
