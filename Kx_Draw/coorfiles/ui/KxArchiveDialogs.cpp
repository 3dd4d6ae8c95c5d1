// KxArchiveDialogs: running the hand-over archive dialogs for the project database and the drawing document.

#include "coorfiles/ui/KxArchiveDialogs.h"

#include "coorfiles/ui/KxLoadArchiveDialog.h"
#include "coorfiles/ui/KxSaveArchiveDialog.h"
#include "platform/KxIds.h"

#include <QStringList>

KxArchiveDialogs::KxArchiveDialogs() : m_pPrevious(KxArchiveDialogLink::Install(this)) {}

KxArchiveDialogs::~KxArchiveDialogs()
{
    // A link installed later must not be displaced, so the previous one returns only while this
    // object is still the installed one.
    if (KxArchiveDialogLink::Get() == this) KxArchiveDialogLink::Install(m_pPrevious);
}

int KxArchiveDialogs::RunSaveArchive(const QString& archivePath, const QString& folder, std::vector<QString>& files)
{
    KxSaveArchiveDialog dialog(archivePath, folder, nullptr);
    if (dialog.DoModal() != IDOK) return 0;
    QStringList written;
    dialog.CollectResourceFiles(written);
    // The names are added to what the caller already has in the list; a cancelled dialog leaves it
    // untouched.
    for (const QString& file : written)
        files.push_back(file);
    return 1;
}

int KxArchiveDialogs::RunLoadArchive(const QString& archivePath)
{
    KxLoadArchiveDialog dialog(archivePath, nullptr);
    if (!dialog.IsUnpacked()) return 0;
    const bool confirmed = dialog.DoModal() == IDOK;
    // Adopt runs before the dialog goes out of scope, as the dialog's own take-over object would
    // otherwise free the replaced tables with it.
    m_Replaced.Adopt(dialog.GetTakeOver());
    return confirmed ? 1 : 0;
}
