#pragma once
// KxArchiveDialogLink: the hand-over archive dialogs as the project database and the drawing document reach them.
// The drawing application installs the dialogs; without an installed link an archive is saved with the project or
// plan files alone and opened only by the direct unpacking of a handed-over project.

#include <QString>
#include <vector>

class KxArchiveDialogLink
{
public:
    KxArchiveDialogLink() = default;
    virtual ~KxArchiveDialogLink() = default;
    KxArchiveDialogLink(const KxArchiveDialogLink&) = delete;
    KxArchiveDialogLink& operator=(const KxArchiveDialogLink&) = delete;

    /// Lets the user choose the data collections that go into the archive and writes them into `folder` (the
    /// folder that is zipped), appending their paths to `files`. 0 when the user cancelled: nothing is packed.
    virtual int RunSaveArchive(const QString& archivePath, const QString& folder, std::vector<QString>& files) = 0;
    /// Unpacks the archive, lets the user choose what to take and moves it into place. 1 when the user
    /// confirmed, 0 when cancelled or the archive could not be read.
    virtual int RunLoadArchive(const QString& archivePath) = 0;

    /// The installed link, or null.
    static KxArchiveDialogLink* Get();
    /// Installs `link` (null: none); answers the previous one.
    static KxArchiveDialogLink* Install(KxArchiveDialogLink* link);
};
