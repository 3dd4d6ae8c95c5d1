#pragma once
// KxDirCompareDialog ("Directory Comparison", template 31900): the window of the directory comparison: the
// three coupled trees (left folder, right folder, operations), the view options, the comparison settings, the
// tool bar for viewing, editing and comparing single files (F3, F4, Ctrl+F4: accelerator table 31903), the
// commands "&Compare...", "&Report..." and "&Synchronize", and the progress with its "Break".
//
// Run is the one entry of the file manager: it compares the top level at once (or says that the two
// folders are the same and closes) and answers 1 when a synchronisation ran, so the caller refreshes its
// panes. Settings in section "DirCompareDialog" (SHOW1..SHOW6, SHOWX, NEWER, WIDTH, HEIGHT, REPORT, DELDIR).
// Synchronisation deletes into the trash unless "Delete &permanently (no trash)" (31929) is ticked.

#include "dirview/compare/KxDirCompOptions.h"
#include "dirview/compare/KxDirCompare.h"
#include "framework/ui/KxDialog.h"
#include "framework/ui/KxToolBarCtrl.h"

#include <memory>

class KxListCtrl;
class KxSyncTree;
class QWidget;

class KxDirCompareDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 31900;
    static constexpr unsigned kAccelerators = 31903;
    static constexpr int kLeftFolder = 31901;
    static constexpr int kRightFolder = 31902;
    static constexpr int kLeftTree = 31903;
    static constexpr int kRightTree = 31904;
    static constexpr int kTodoTree = 31905;
    static constexpr int kViewList = 31906;
    static constexpr int kToolBarPlace = 31907;
    static constexpr int kViewCommand = 31908;
    static constexpr int kEditCommand = 31909;
    static constexpr int kCompareFilesCommand = 31910;
    static constexpr int kCompareButton = 31911;
    static constexpr int kReportButton = 31912;
    static constexpr int kSynchronizeButton = 31913;
    static constexpr int kIdenticalCommand = 31934;
    static constexpr int kCorrectionLine = 31916;
    static constexpr int kToleranceLine = 31917;
    static constexpr int kOldLine = 31918;
    static constexpr int kOperationsLabel = 31925;
    static constexpr int kNewerCheck = 31926;
    static constexpr int kFilterLine = 31927;
    static constexpr int kProgress = 31928;
    static constexpr int kPermanentCheck = 31929;
    /// The popup menus of the operations tree: files (sub-menu 0 of 31950) and folders (of 31970).
    static constexpr unsigned kFileMenu = 31950;
    static constexpr unsigned kFolderMenu = 31970;
    static constexpr unsigned kCancelItem = 31960;

    KxDirCompareDialog(const QString& left, const QString& right, kxw::Wnd* parent);
    ~KxDirCompareDialog() override;

    /// Shows the comparison of the two folders modally; 1 when a synchronisation ran, else 0.
    static int Run(QWidget* parent, const QString& left, const QString& right);

    KxDirCompare& GetCompare() { return m_compare; }
    /// The tree of the role (1 left, 2 right, 3 operations) and the list of the view options.
    KxSyncTree* GetTree(int role) const;
    KxListCtrl* GetViewList() const { return m_pViewList.get(); }
    KxToolBarCtrl& GetToolBar() { return m_ToolBar; }
    /// Fills the three trees from the comparison's rows.
    void InsertItems();
    /// Builds the comparison again (sub-folders after the view option) and fills the trees; 1 on success.
    int Recompare();
    void OnCompare();
    void OnReport();
    void OnSynchronize();
    void ApplyViewOptions();
    /// The selected file's path on the side (1 left, 2 right); empty for a folder, no selection or an absent side.
    QString GetSelectedPath(int side) const;
    /// F3: the file of the active tree's side in the text viewer; F4: in the editor; Ctrl+F4: both sides
    /// compared in the editor.
    void OnViewFile();
    void OnEditFile();
    void OnCompareFiles();
    /// The comparison tree (1 or 2) that had the focus last.
    int GetActiveSide() const { return m_nActiveSide; }

    bool OnInitDialog() override;
    void OnCancel() override;
    bool PreTranslateMessage(kxw::Msg& msg) override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    int ShowProcess(const QString& text) override;
    int ShowProcess(double percent) override;

    KXW_DECLARE_MAP();

private:
    void AddBands();
    void CreateTrees();
    void CreateViewList();
    void CreateToolBar();
    void LoadSettings();
    void SaveSettings();
    void ShowSettings();
    void InsertLevel(int folder, void* left, void* right, void* todo);
    void RefreshOperationImages();
    void OnTodoMenu();
    int TrackFileMenu(int entry);
    int TrackFolderMenu(int entry);
    void UpdateFileButtons();
    void StartEditor(const QStringList& arguments);
    QString RowTip(int entry, int side) const;
    void StartProgress();
    void EndProgress();
    QString GetSelectedKey() const;
    void SelectKey(const QString& key);
    void OnIdentical();
    void OnNewerClicked();
    kxw::LRESULT OnViewCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnTreeFocus(unsigned id, kxw::NMHDR* hdr, kxw::LRESULT* result);
    void OnTreeDoubleClick(unsigned id, kxw::NMHDR* hdr, kxw::LRESULT* result);
    void OnTreeSelection(unsigned id, kxw::NMHDR* hdr, kxw::LRESULT* result);
    bool IsAborted() const { return m_bAbort; }

    KxDirCompare m_compare;
    KxDirCompOptions m_options;
    std::unique_ptr<KxSyncTree> m_pLeftTree;
    std::unique_ptr<KxSyncTree> m_pRightTree;
    std::unique_ptr<KxSyncTree> m_pTodoTree;
    std::unique_ptr<KxListCtrl> m_pViewList;
    KxToolBarCtrl m_ToolBar;
    int m_nActiveSide = 1;
    QString m_ReportFolder;
    int m_DelDir = 0;
    int m_ShowX = 1;
    int m_Width = 0;
    int m_Height = 0;
    int m_NewerOnly = 0;
    bool m_bChanged = false;
    bool m_bRunning = false;
    bool m_bAbort = false;
    bool m_bReady = true;
};
