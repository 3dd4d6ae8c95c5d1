#pragma once
// KxCompareStructuresDialog: "Compare Structures" (template 28900), modal, resizable. It lists the epoch files of a
// structure's folder by date (the first and the last two ticked), lets the user tick two or three and writes their
// comparison ("Geo.CompareStructs", KxStructureComparison). "&Track / Structure..." chooses another folder. The
// folder, the column widths and the size are kept in "CompareStructuresDialog" when it ends with OK. It reads the
// epoch files into records of its own and touches no open project.
//
// UI thread only.

#include "deformation/KxStructureComparison.h"
#include "framework/ui/KxDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "platform/KxMessageMap.h"

#include <functional>
#include <memory>

class KxListCtrl;

class KxCompareStructuresDialog : public KxDialog
{
public:
    enum : unsigned
    {
        kTemplate = 28900,
        kBrowse = 28900,
        kFolder = 28824,
        kList = 28761,
        kHeader = 28905,
        kBrowseTitle = 28906,
    };

    explicit KxCompareStructuresDialog(kxw::Wnd* parent);
    ~KxCompareStructuresDialog() override;

    /// Who is asked and told (the dialog's own feedback unless replaced; not owned).
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback ? feedback : &m_dialogFeedback; }
    /// The folder to show instead of the kept one (before the dialog opens).
    void SetFolder(const QString& folder) { m_presetFolder = folder; }
    /// How the folder is chosen (default: the folder choice of the file dialogs); empty answer: cancelled.
    void SetFolderChoice(std::function<QString(const QString& caption, const QString& start)> choose);
    /// The report writer of the list (default: the application's).
    void SetReports(KxReports* reports) { m_reports = reports; }
    KxListCtrl* List() const { return m_list.get(); }
    const QString& GetFolder() const { return m_folder; }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnBrowseFolder();

private:
    KXW_DECLARE_MAP();

    void AddBands();
    void ReadFolder();
    void FillList();

    KxDialogFeedback m_dialogFeedback;
    KxFeedback* m_pFeedback;
    KxReports* m_reports = nullptr;
    std::function<QString(const QString&, const QString&)> m_choose;
    std::unique_ptr<KxListCtrl> m_list;
    KxStructureComparison m_comparison;
    QString m_folder;
    QString m_presetFolder;
    QString m_colWidths;
    int m_width = 0;
    int m_height = 0;
};
