#pragma once
// KxFileDlgList: the folder list of the file dialog, a plain report list of one folder's sub-folders and
// the files that pass the type pattern. It stands in for the shell directory view until that exists and
// offers the operations the dialog asks of it. Every folder it shows becomes the application's working
// folder (KxFolders::SetCurrentDir without the process directory), as the directory view does.

#include "platform/KxListViewCtrl.h"

#include <QString>
#include <QStringList>

class KxFileDlgList : public kxw::ListViewCtrl
{
public:
    /// Item data of a folder row; file rows carry 0.
    static constexpr kxw::LPARAM kFolderItem = 1;
    /// The least width of the name column (pixels).
    static constexpr int kMinNameWidth = 120;

    KxFileDlgList();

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

private:
    QString PathOf(int item) const;
    void Fill();

    QString m_Folder; ///< with trailing separator
    QString m_Filter = QStringLiteral("*.*");
};
