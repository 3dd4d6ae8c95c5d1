/*
 * Fills a report list from one directory and keeps an icon list lying over it in step. SetFolder
 * and Refresh both rebuild the rows with Fill and then hand folder, filter and focus to the icons
 * through PutIntoIcons; signals of the icon view come back through FollowIcons. While one of these
 * transfers runs, m_Syncing stops it from setting off the opposite one. A row holds just the name
 * and a folder mark, so full paths are built from m_Folder, which must keep its trailing
 * separator.
 */
#include "files/ui/KxFileDlgList.h"

#include "dirview/KxDirCore.h"
#include "dirview/KxDirItem.h"
#include "dirview/KxDirSpace.h"
#include "dirview/ui/KxDirList.h"
#include "dirview/ui/KxDirListCommands.h"
#include "dirview/ui/KxDirOptionsDialog.h"
#include "dirview/ui/KxDirPaneWidget.h"
#include "files/KxFileAPI.h"
#include "files/KxFileFilter.h"
#include "files/KxFolders.h"
#include "utilities/KxFeedback.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxMenu.h"
#include "platform/KxMessages.h"

#include <QDir>
#include <algorithm>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QListView>

using namespace kxw;

namespace
{
QString WithSeparatorFileDlgList(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}
} // namespace

KxFileDlgList::KxFileDlgList() = default;

KxFileDlgList::~KxFileDlgList()
{
    m_pIcons.reset(); // before its pane
}

int KxFileDlgList::SetFolder(const QString& folder, const QString& select)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir())
        return 0;
    // cleanPath drops a trailing slash except at the root, so the folder ends in exactly one:
    // "/data/x/../y" becomes "/data/y/" and "/" stays "/".
    m_Folder = WithSeparatorFileDlgList(QDir::cleanPath(info.absoluteFilePath()));
    Fill();
    PutIntoIcons();
    // Comes after both lists are filled, because SelectNames looks the name up in their rows.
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
    // A size of 1 is the root "/", which would become empty without its separator; the folder not
    // yet set takes this way too.
    if (withSeparator || m_Folder.size() <= 1)
        return m_Folder;
    return m_Folder.left(m_Folder.size() - 1);
}

void KxFileDlgList::SetFileFilter(const QString& pattern, int refresh)
{
    m_Filter = pattern.isEmpty() ? QStringLiteral("*.*") : pattern;
    if (m_pIconPane)
        m_pIconPane->SetFileFilter(m_Filter, 0);
    if (refresh)
        Refresh();
}

void KxFileDlgList::Refresh()
{
    // The name is read before Fill deletes the rows; a row number could point to another entry
    // after the new listing.
    const QString focused = GetFocusName();
    Fill();
    PutIntoIcons();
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
        // The pattern is asked only for files, so sub-folders stay reachable under any filter.
        // Skipped files do not advance row, which keeps the row numbers without gaps.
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
    // Without a focused row the answer is 0 as well, so 0 does not prove that a folder has the
    // focus.
    const int item = GetNextItem(-1, LVNI_FOCUSED);
    return item >= 0 && GetItemData(item) != kFolderItem ? 1 : 0;
}

QStringList KxFileDlgList::GetSelPaths(int withFolders) const
{
    QStringList paths;
    // The search begins after the row it is given: -1 starts at row 0, and each hit is the start
    // for the next one.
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
        // An empty text is a prefix of any name and so picks row 0, if there is one. Without a
        // match the old selection stays.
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
        // The mask names the focus bit but the state never sets it, so each row loses the focus
        // here and the first match gets it back below. If rows b and c of a, b, c are chosen, both
        // are selected and b has the focus; if no name matches, nothing is selected or focused.
        SetItemState(item, chosen ? LVIS_SELECTED : 0, LVIS_SELECTED | LVIS_FOCUSED);
        if (chosen && first < 0)
            first = item;
    }
    if (first >= 0) {
        SetItemState(first, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        EnsureVisible(first, false);
    }
    // While FollowIcons runs, the selection has just come from the icons and must not be written
    // back to them.
    if (!IconsShown() || m_Syncing)
        return;
    KxDirCore& core = *m_pIconPane->GetDirCore();
    const QString focused = first >= 0 ? GetItemText(first, 0) : QString();
    // The icon rows are matched by name, not by number, since the two lists need not have the same
    // order.
    for (int row = 0; row < core.GetItemCount(); ++row) {
        const QString& name = core.GetItem(row)->FileName;
        core.SetSelected(row, names.contains(name, Qt::CaseInsensitive) ? 1 : 0);
        if (!focused.isEmpty() && name == focused)
            core.SetItemFocus(row, 0);
    }
    m_Syncing = true;
    m_pIcons->GetPaneWidget()->ShowPane();
    m_Syncing = false;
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
    // The name has to come without its separator: "/a/b" splits into the parent "/a" and "b", so
    // the folder just left is selected one level up. From "/a/b/" the file name would be empty.
    const QFileInfo info(current);
    return SetFolder(info.absolutePath(), info.fileName());
}

// ---- list styles -------------------------------------------------------------------------------------

void KxFileDlgList::ConnectWidget()
{
    ListViewCtrl::ConnectWidget();
    // With this policy Qt emits the signal instead of handling the menu itself. The position is
    // relative to the widget, while the popup menu needs screen coordinates.
    GetWidget()->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(GetWidget(), &QWidget::customContextMenuRequested, Context(),
                     [this](const QPoint& at) { OnContextMenu(GetWidget()->mapToGlobal(at)); });
}

void KxFileDlgList::OnContextMenu(const QPoint& screenPos)
{
    kxw::Menu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(kxw::MF_STRING, 2074u, QStringLiteral("Ansicht..."));
    if (menu.TrackPopupMenu(kxw::TPM_RETURNCMD | kxw::TPM_RIGHTBUTTON, screenPos.x(), screenPos.y(), nullptr) == 2074)
        OnOptions();
}

int KxFileDlgList::OnOptions()
{
    KxDirSpace& pane = IconPane();
    // The dialog works on the pane's style, so the current one is put in first and the chosen one
    // is read back after OK.
    pane.SetListStyle(m_ListStyle, 0, 0);
    if (!KxDirOptionsDialog::SetOptions(pane, 1, 1, GetParent()))
        return 0;
    SetListStyle(pane.GetListStyle());
    return 1;
}

void KxFileDlgList::SetListStyle(int style)
{
    m_ListStyle = style >= 0 && style <= 2 ? style : 2;
    // The icon list needs a widget to lie over, so before the widget exists style 0 is only
    // stored.
    if (m_ListStyle == 0 && GetWidget()) {
        ShowIcons();
        return;
    }
    // Only hidden: the next change to icons uses the same list, pane and signal connections again.
    if (m_pIcons)
        m_pIcons->ShowWindow(kxm::SW_HIDE);
}

int KxFileDlgList::IconsShown() const
{
    // Style 0 alone is not enough: if the icon list could not be created, m_pIcons is null and the
    // report goes on serving as the visible list.
    return m_pIcons && m_ListStyle == 0 ? 1 : 0;
}

KxDirSpace& KxFileDlgList::IconPane()
{
    // Made on first need, by the options dialog or the icon style. Filter and folder may have been
    // set long before, so the new pane is given both here.
    if (!m_pIconPane) {
        m_pIconPane = std::make_unique<KxDirSpace>();
        m_pIconPane->SetFeedback(&KxFeedback::Default());
        m_pIconPane->GetDirCore()->SetIconsAllowed(1);
        m_pIconPane->SetFileFilter(m_Filter, 0);
        if (!m_Folder.isEmpty())
            m_pIconPane->SetFolder(m_Folder);
    }
    return *m_pIconPane;
}

void KxFileDlgList::ShowIcons()
{
    KxDirSpace& pane = IconPane();
    if (!m_pIcons) {
        // Kept in a local until CreateOver succeeds; after a failure m_pIcons is still null and
        // the next call tries again.
        auto icons = std::make_unique<KxDirList>();
        if (!icons->CreateOver(this, &pane, KxFeedback::Default(), 1))
            return;
        m_pIcons = std::move(icons);
        m_pIcons->GetCommands()->SetOwnCommand([this](int id) {
            if (id != 2074)
                return false;
            OnOptions();
            return true;
        });
        QListView* view = m_pIcons->GetPaneWidget()->GetIconView();
        // Connected once, at creation; doing it on each show would run FollowIcons several times
        // per signal. A reset replaces the rows and asks for a new listing, the other two signals
        // only for selection and focus.
        QObject::connect(view->model(), &QAbstractItemModel::modelReset, Context(), [this] { FollowIcons(1); });
        QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, Context(),
                         [this] { FollowIcons(0); });
        QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, Context(),
                         [this] { FollowIcons(0); });
    }
    pane.SetListStyle(0, 0, 0);
    m_pIcons->ShowWindow(kxm::SW_SHOW);
    PutIntoIcons();
    QStringList selected;
    // PutIntoIcons leaves the report's selection alone, so it can now be carried over to the
    // icons. Cutting the folder's length off a path gives the name: "/a/b/x.txt" without the 5
    // characters of "/a/b/" is "x.txt".
    for (const QString& path : GetSelPaths(1))
        selected.append(path.mid(m_Folder.size()));
    SelectNames(selected);
}

void KxFileDlgList::PutIntoIcons()
{
    if (!IconsShown() || m_Syncing || m_Folder.isEmpty())
        return;
    m_Syncing = true;
    m_pIconPane->SetFileFilter(m_Filter, 0);
    m_pIconPane->SetFolder(m_Folder, GetFocusName());
    m_pIcons->GetPaneWidget()->ShowPane();
    m_Syncing = false;
}

void KxFileDlgList::FollowIcons(int relist)
{
    if (!IconsShown() || m_Syncing)
        return;
    m_Syncing = true;
    KxDirSpace& pane = *m_pIconPane;
    const QString folder = pane.GetFolderName(0);
    // The report follows only to a real directory; while the pane shows something else or has a
    // zip item, it keeps its folder.
    const bool moved = pane.IsFileSystem(0) && !pane.GetZipItem() && !folder.isEmpty() &&
                       !KxFileAPI::IsEqualDir(folder, m_Folder);
    if (moved) {
        // This also fills the rows, so no separate relist is needed. Its call of PutIntoIcons
        // returns at once because m_Syncing is set, and the icons are not listed anew in the
        // middle of their own signal.
        SetFolder(folder);
    } else if (relist) {
        Fill();
    }
    const KxDirCore& core = *pane.GetDirCore();
    QStringList names;
    for (int row = 0; row < core.GetItemCount(); ++row)
        if (core.IsSelected(row))
            names.append(core.GetItem(row)->FileName);
    SelectNames(names);
    // SelectNames has put the focus on the first selected row; the icon list may have it
    // elsewhere, so it is corrected afterwards.
    if (const tagITEMINFO* focused = core.GetItem(core.GetItemFocus())) {
        for (int item = 0; item < GetItemCount(); ++item)
            if (GetItemText(item, 0) == focused->FileName)
                SetItemState(item, LVIS_FOCUSED, LVIS_FOCUSED);
    }
    m_Syncing = false;
    // Called after the flag is cleared, so that a handler may use the list and have its changes
    // reach the icons.
    if (moved && m_FolderShown)
        m_FolderShown();
}

void KxFileDlgList::OnIconOpened(int row)
{
    const tagITEMINFO* item = m_pIconPane ? m_pIconPane->GetDirCore()->GetItem(row) : nullptr;
    if (!item)
        return;
    // The row number counts in the icon list. Going by name finds the report's row, and
    // SelectNames leaves the focus there for the lookup below.
    SelectNames({item->FileName});
    NMLISTVIEW nm;
    nm.iItem = GetNextItem(-1, LVNI_FOCUSED);
    NotifyParent(nm.hdr, kxm::NM_DBLCLK);
}

QWidget* KxFileDlgList::FocusWidget() const
{
    return IconsShown() ? m_pIcons->FocusWidget() : ListViewCtrl::FocusWidget();
}

LRESULT KxFileDlgList::WindowProc(unsigned message, WPARAM wParam, LPARAM lParam)
{
    // The icon list tells its owner of an opened file and of Esc; both belong to the dialog.
    if (message == KxDirList::kOpenedMessage) {
        OnIconOpened(int(wParam));
        return 0;
    }
    if (message == kxm::WM_CLOSE) {
        if (kxw::Wnd* owner = GetParent())
            owner->SendMessage(kxm::WM_CLOSE);
        return 0;
    }
    return ListViewCtrl::WindowProc(message, wParam, lParam);
}
