#pragma once
// KxDirCompareDialog: the window of the directory comparison: the three coupled trees (left folder,
// right folder, operations), the view options, the comparison settings, the commands "&Compare...",
// "&Report..." and "&Synchronize", and the progress with its "Break".
//
// Run is the one entry of the file manager: it compares the top level at once (or says that the two
// folders are the same) and answers 1 when a synchronisation ran, so the caller refreshes its panes.

#include "dirview/compare/KxDirCompOptions.h"
#include "dirview/compare/KxDirCompare.h"

#include <QDialog>
#include <array>

class KxSyncTree;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTreeWidgetItem;

class KxDirCompareDialog : public QDialog
{
public:
    KxDirCompareDialog(const QString& left, const QString& right, QWidget* parent);

    /// Shows the comparison of the two folders modally; 1 when a synchronisation ran, else 0.
    static int Run(QWidget* parent, const QString& left, const QString& right);

    KxDirCompare& GetCompare() { return m_compare; }
    /// The tree of the role (1 left, 2 right, 3 operations) and the list of the view options.
    KxSyncTree* GetTree(int role) const { return role == 1 ? m_pLeftTree : (role == 2 ? m_pRightTree : m_pTodoTree); }
    QListWidget* GetViewList() const { return m_pViewList; }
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
    /// Whether the progress's "Break" was pressed.
    bool IsAborted() const { return m_bAbort; }
    bool SetProgress(double percent);
    bool SetProgressText(const QString& text);

protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void LoadSettings();
    void SaveSettings();
    void ShowSettings();
    void InsertLevel(int folder, QTreeWidgetItem* left, QTreeWidgetItem* right, QTreeWidgetItem* todo);
    void RefreshOperationImages();
    void OnTodoMenu(const QPoint& at);
    void UpdateFileButtons();
    void StartEditor(const QStringList& arguments);
    QString RowTip(int entry, int side) const;
    void StartProgress();
    void EndProgress();
    QString GetSelectedKey() const;
    void SelectKey(const QString& key);

    KxDirCompare m_compare;
    KxDirCompOptions m_options;
    KxSyncTree* m_pLeftTree = nullptr;
    KxSyncTree* m_pRightTree = nullptr;
    KxSyncTree* m_pTodoTree = nullptr;
    QListWidget* m_pViewList = nullptr;
    QLabel* m_pCorrectionLine = nullptr;
    QLabel* m_pToleranceLine = nullptr;
    QLabel* m_pOldLine = nullptr;
    QLabel* m_pFilterLine = nullptr;
    QCheckBox* m_pNewerCheck = nullptr;
    QCheckBox* m_pPermanentCheck = nullptr;
    QProgressBar* m_pProgress = nullptr;
    QPushButton* m_pCloseButton = nullptr;
    QPushButton* m_pReportButton = nullptr;
    QPushButton* m_pViewButton = nullptr;
    QPushButton* m_pEditButton = nullptr;
    QPushButton* m_pCompareFilesButton = nullptr;
    int m_nActiveSide = 1;
    QString m_ReportFolder;
    int m_DelDir = 0;
    int m_ShowX = 1;
    int m_Width = 0;
    int m_Height = 0;
    bool m_bChanged = false;
    bool m_bRunning = false;
    bool m_bAbort = false;
    bool m_bReady = true;
};
