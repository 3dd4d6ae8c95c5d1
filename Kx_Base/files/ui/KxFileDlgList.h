#pragma once
// KxFileDlgList: the folder list of the file dialog, a plain report list of one folder's sub-folders and
// the files that pass the type pattern, with the operations the dialog asks of it. Every folder it shows
// becomes the application's working folder (KxFolders::SetCurrentDir without the process directory), as the
// directory view does.
//
// List style 0 shows the same folder as icons: a directory list (KxDirList over a pane of its own, icons
// allowed) lies over the report and the two follow each other: the icon list's folder, rows and selection
// become the report's, so the dialog reads the one list whatever style is shown; a file opened there is told
// to the dialog as a double click. "Ansicht..." in either list's menu chooses the style (the directory
// lists' options dialog).

#include "platform/KxListViewCtrl.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class KxDirList;
class KxDirSpace;

class KxFileDlgList : public kxw::ListViewCtrl
{
public:
    /// Item data of a folder row; file rows carry 0.
    static constexpr kxw::LPARAM kFolderItem = 1;
    /// The least width of the name column (pixels).
    static constexpr int kMinNameWidth = 120;

    KxFileDlgList();
    ~KxFileDlgList() override;

    /// Shows the folder and selects and focuses the entry named `select` (when there is one). 0 when
    /// the folder does not exist (the list stays as it was).
    int SetFolder(const QString& folder, const QString& select = QString());
    /// The folder shown, with or without trailing separator.
    QString GetFolderName(int withSeparator) const;
    /// Sets the name pattern (patterns separated by ";"); with `refresh` the list is filled again.
    void SetFileFilter(const QString& pattern, int refresh);
    QString GetFileFilter() const { return m_Filter; }
    /// Fills the list again, keeping the focused entry when it is still there.
    void Refresh();

    /// The name of the focused entry, empty when none.
    QString GetFocusName() const;
    /// 1 when the focused entry is a file.
    int IsFocusFile() const;
    /// Full paths of the selected entries; folders only with `withFolders`.
    QStringList GetSelPaths(int withFolders) const;
    /// Number of selected file entries.
    int CountSelFileItems() const;
    /// Selects and focuses only the first entry whose name starts with the text (ignoring case).
    int SelectListItem(const QString& name);
    /// Selects the entries with these names (ignoring case), nothing else.
    void SelectNames(const QStringList& names);

    int CanGotoUpFolder() const;
    /// 0: one level up; 1: to the root.
    int GotoUpFolder(int top);

    /// 0 icons, 1 list without grid, 2 list with grid (the report shows both alike); anything else 2.
    void SetListStyle(int style);
    int GetListStyle() const { return m_ListStyle; }
    /// "Ansicht...": the list options with the icon style offered; on OK their style is shown. 1 when applied.
    int OnOptions();
    /// Called when the icon list moved to another folder (the report shows it already).
    void SetFolderShownHandler(std::function<void()> handler) { m_FolderShown = std::move(handler); }
    /// The icon list while it exists, else null.
    KxDirList* GetIconList() const { return m_pIcons.get(); }

    QWidget* FocusWidget() const override;
    kxw::LRESULT WindowProc(unsigned message, kxw::WPARAM wParam, kxw::LPARAM lParam) override;

protected:
    void ConnectWidget() override;

private:
    QString PathOf(int item) const;
    void Fill();
    int IconsShown() const;
    KxDirSpace& IconPane();
    void ShowIcons();
    /// The report's folder, filter and selection into the icon list.
    void PutIntoIcons();
    /// The icon list's folder (relist: also its rows) and selection into the report.
    void FollowIcons(int relist);
    void OnIconOpened(int row);
    void OnContextMenu(const QPoint& screenPos);

    QString m_Folder; ///< with trailing separator
    QString m_Filter = QStringLiteral("*.*");
    int m_ListStyle = 2;
    bool m_Syncing = false;
    std::function<void()> m_FolderShown;
    std::unique_ptr<KxDirSpace> m_pIconPane; ///< outlives the icon list
    std::unique_ptr<KxDirList> m_pIcons;
};
