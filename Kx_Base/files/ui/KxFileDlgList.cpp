#include "files/ui/KxFileDlgList.h"

#include "files/KxFileFilter.h"
#include "files/KxFolders.h"
#include "framework/ui/KxWinApp.h"

#include <QDir>
#include <algorithm>
#include <QFileInfo>

using namespace kxw;

namespace
{
QString WithSeparatorFileDlgList(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}
} // namespace

KxFileDlgList::KxFileDlgList() = default;

int KxFileDlgList::SetFolder(const QString& folder, const QString& select)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir())
        return 0;
    m_Folder = WithSeparatorFileDlgList(QDir::cleanPath(info.absoluteFilePath()));
    Fill();
    if (!select.isEmpty())
        SelectNames({select});
    if (KxWinApp* app = KxWinApp::Current()) {
        if (KxFolders* folders = app->GetFolders())
            folders->SetCurrentDir(m_Folder, 0);
    }
    return 1;
}

QString KxFileDlgList::GetFolderName(int withSeparator) const
{
    if (withSeparator || m_Folder.size() <= 1)
        return m_Folder;
    return m_Folder.left(m_Folder.size() - 1);
}

void KxFileDlgList::SetFileFilter(const QString& pattern, int refresh)
{
    m_Filter = pattern.isEmpty() ? QStringLiteral("*.*") : pattern;
    if (refresh)
        Refresh();
}

void KxFileDlgList::Refresh()
{
    const QString focused = GetFocusName();
    Fill();
    if (!focused.isEmpty())
        SelectNames({focused});
}

void KxFileDlgList::Fill()
{
    // The one column of names spans the list, so that long names are not cut (the dialog may keep other widths).
    if (GetColumnCount() == 0)
        InsertColumn(0, QStringLiteral("Name"), LVCFMT_LEFT, std::max(kMinNameWidth, GetClientRect().width()));
    DeleteAllItems();
    if (m_Folder.isEmpty())
        return;
    const KxFileFilter filter(m_Filter);
    const QFileInfoList entries = QDir(m_Folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::DirsFirst | QDir::Name | QDir::IgnoreCase);
    int row = 0;
    for (const QFileInfo& entry : entries) {
        const bool folder = entry.isDir();
        if (!folder && !filter.MatchFile(entry.fileName()))
            continue;
        InsertItem(row, entry.fileName());
        SetItemData(row, folder ? kFolderItem : 0);
        ++row;
    }
}

QString KxFileDlgList::PathOf(int item) const
{
    return m_Folder + GetItemText(item, 0);
}

QString KxFileDlgList::GetFocusName() const
{
    const int item = GetNextItem(-1, LVNI_FOCUSED);
    return item < 0 ? QString() : GetItemText(item, 0);
}

int KxFileDlgList::IsFocusFile() const
{
    const int item = GetNextItem(-1, LVNI_FOCUSED);
    return item >= 0 && GetItemData(item) != kFolderItem ? 1 : 0;
}

QStringList KxFileDlgList::GetSelPaths(int withFolders) const
{
    QStringList paths;
    for (int item = GetNextItem(-1, LVNI_SELECTED); item >= 0; item = GetNextItem(item, LVNI_SELECTED)) {
        if (withFolders || GetItemData(item) != kFolderItem)
            paths.append(PathOf(item));
    }
    return paths;
}

int KxFileDlgList::CountSelFileItems() const
{
    return int(GetSelPaths(0).size());
}

int KxFileDlgList::SelectListItem(const QString& name)
{
    for (int item = 0; item < GetItemCount(); ++item) {
        if (GetItemText(item, 0).startsWith(name, Qt::CaseInsensitive)) {
            SelectNames({GetItemText(item, 0)});
            return 1;
        }
    }
    return 0;
}

void KxFileDlgList::SelectNames(const QStringList& names)
{
    int first = -1;
    for (int item = 0; item < GetItemCount(); ++item) {
        const bool chosen = names.contains(GetItemText(item, 0), Qt::CaseInsensitive);
        SetItemState(item, chosen ? LVIS_SELECTED : 0, LVIS_SELECTED | LVIS_FOCUSED);
        if (chosen && first < 0)
            first = item;
    }
    if (first < 0)
        return;
    SetItemState(first, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EnsureVisible(first, false);
}

int KxFileDlgList::CanGotoUpFolder() const
{
    return m_Folder.size() > 1 ? 1 : 0;
}

int KxFileDlgList::GotoUpFolder(int top)
{
    if (!CanGotoUpFolder())
        return 0;
    const QString current = GetFolderName(0);
    if (top)
        return SetFolder(QStringLiteral("/"));
    const QFileInfo info(current);
    return SetFolder(info.absolutePath(), info.fileName());
}
