#pragma once
// KxDeleteDialog ("Dateien und Verzeichnisse löschen", dialog 1250): confirms the deletion of the items
// selected in a directory view and hands the command to the companion NKADMIN, which deletes them
// (into the desktop's trash when "In den Papierkorb verschieben" is ticked; setting "DELMOVE" of
// section "DeleteDialog"). On a network or removable drive the trash is not offered and never used.
// System files and read-only files in the selection are asked about first (1278, 1279).
//
// Not built: the painted warning picture 1090 beside the summary (the bitmap helper draws pictures);
// the beep for subfolders or system files is sounded.

#include "files/ui/KxViewSelection.h"
#include "framework/ui/KxDialog.h"

#include <QString>

class KxDeleteDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 1250;
    static constexpr int kRecycleCheck = 1253;

    /// What the view counted over its selection (subfolders include those inside selected folders).
    struct Counts
    {
        int files = 0;
        int subfolders = 0;
        int systemFiles = 0;
        int readOnlyFiles = 0;
    };

    /// folder: the folder shown in the view; items: number of selected items (files and folders).
    KxDeleteDialog(const QString& folder, const KxViewSelection& selection, const Counts& counts,
                   const QString& summary, int items, kxw::Wnd* parent = nullptr);

    /// Whether the trash can be used for the folder (not on a network or removable drive).
    static int CanRecycle(const QString& folder);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

private:
    /// Makes the program's working folder the process's current directory when the latter lies in a
    /// folder to be deleted, so that the process does not hold it open.
    void ReleaseCurrentDir(const QString& deletedFolder) const;

    QString m_strFolder;
    KxViewSelection m_selection;
    Counts m_counts;
    QString m_strSummary;
    int m_nItems;
    int m_bRecycle = 1;
    int m_bCanRecycle = 1;
};
