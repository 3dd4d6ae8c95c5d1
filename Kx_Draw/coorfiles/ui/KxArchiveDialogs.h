#pragma once
// KxArchiveDialogs: the hand-over archive dialogs as the project database and the drawing document run them
// (KxArchiveDialogLink). While an object lives it is the installed link; the previous one comes back with its
// destructor. The drawing application keeps one; it also keeps the collections that archives replaced.
//
// UI thread only.

#include "coorbase/KxArchiveDialogLink.h"
#include "coorfiles/ui/KxCollectionTakeOver.h"

class KxArchiveDialogs : public KxArchiveDialogLink
{
public:
    KxArchiveDialogs();
    ~KxArchiveDialogs() override;

    int RunSaveArchive(const QString& archivePath, const QString& folder, std::vector<QString>& files) override;
    int RunLoadArchive(const QString& archivePath) override;

private:
    KxArchiveDialogLink* m_pPrevious = nullptr;
    KxCollectionTakeOver m_Replaced; ///< the tables replaced by collections taken over from archives
};
