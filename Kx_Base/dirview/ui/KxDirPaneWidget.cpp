/*
 * Shows one directory pane in Qt views and turns keys, clicks and drops back into calls on the
 * pane's own objects. The table model holds no rows of its own: it reads them from the pane's
 * KxDirCore when asked, so after the core's list has changed ShowRows must reset the model and lay
 * selection and focus over it again. In the other direction TakeViewSelection copies the views'
 * selection into the core, and m_Showing keeps the two from answering each other. The report and
 * the icon view share one model and one selection model. Timers fetch found icons and ask for
 * folder changes.
 */
#include "dirview/ui/KxDirPaneWidget.h"

#include "dirview/KxDirBoxModel.h"
#include "dirview/KxDirCore.h"
#include "dirview/KxDirFileOps.h"
#include "dirview/KxDirSpace.h"
#include "dirview/KxIconFinder.h"
#include "dirview/ui/KxDirBoxDelegate.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxMenu.h"
#include "files/KxFileAPI.h"
#include "files/KxFileName.h"
#include "files/KxFolders.h"
#include "files/KxPathName.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"
#include "utilities/KxTime.h"

#include <QColor>
#include <QComboBox>
#include <QCursor>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QDir>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QListView>
#include <QStyle>
#include <QAbstractItemView>
#include <QMouseEvent>
#include <QMimeData>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

KxDirListModel::KxDirListModel(KxDirSpace& pane, QObject* parent) : QAbstractTableModel(parent), m_Pane(pane) {}

// Rows are flat, so a valid parent has none; otherwise the tree view would look for children below
// a row.
int KxDirListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_Pane.GetDirCore()->GetItemCount();
}

int KxDirListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant KxDirListModel::data(const QModelIndex& index, int role) const
{
    const tagITEMINFO* item = m_Pane.GetDirCore()->GetItem(index.row());
    if (item && role == Qt::DecorationRole && index.column() == 0) return Icon(item->iIcon);
    if (item && role == Qt::ForegroundRole && item->Cut) return QColor(Qt::gray); // cut to the clipboard
    if (item && role == Qt::ToolTipRole && !item->FoundIn.isEmpty()) return item->FoundIn; // where a find hit lies
    if (!item || role != Qt::DisplayRole) return QVariant();
    const int style = m_Pane.GetDirCore()->GetListStyle();
    switch (index.column()) {
    case 0:
        return m_Pane.GetDirCore()->GetNameColumnText(*item);
    case 1:
        // Only list style 2 fills this column; in the other styles, and for rows with a negative
        // type, it stays empty.
        return style == 2 && item->Type >= 0 ? KxFileName(item->DispName).GetExtension(0) : QString();
    case 2:
        switch (item->Type) {
        case KX_ITEM_UPDIR:
            return QStringLiteral("Up-Dir");
        case KX_ITEM_FOLDER:
            return QStringLiteral("Sub-Dir");
        case KX_ITEM_DRIVE:
            return QStringLiteral("[Sub-Dir]");
        default:
            return item->Type < 0 ? QString() : KxFileAPI::FormatSize(item->Size, 1, m_Pane.GetDirCore()->GetShowKB());
        }
    default:
        // Dates of files and folders only.
        if (!item->Time.ticks || (item->Type < 0 && item->Type != KX_ITEM_FOLDER)) return QString();
        return KxTime().FormatFileTime(item->Time);
    }
}

QVariant KxDirListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
    static const char* const titles[] = {"Name", "Erw", "Größe", "zuletzt geändert"};
    return section >= 0 && section < 4 ? QString::fromUtf8(titles[section]) : QVariant();
}

namespace KxDirListModelDrag
{
/// The list model from which the last drag started (a drop back into its own folder is refused).
const KxDirListModel*& Source()
{
    // One variable for the whole program, since a drag can end in another pane than the one it
    // began in. The pointer is only compared with this, not followed.
    static const KxDirListModel* source = nullptr;
    return source;
}
} // namespace KxDirListModelDrag

// Files and folders can be dragged, folders and the up-folder row take drops. A file row takes
// none, while the free area beside the rows (an invalid index) does and stands for the pane's own
// folder. Without file operations the base flags stay as they are.
Qt::ItemFlags KxDirListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!m_pOps) return flags;
    const tagITEMINFO* item = index.isValid() ? m_Pane.GetDirCore()->GetItem(index.row()) : nullptr;
    if (!item) return flags | Qt::ItemIsDropEnabled;
    if (item->Type >= 0 || item->Type == KX_ITEM_FOLDER) flags |= Qt::ItemIsDragEnabled;
    if (item->Type == KX_ITEM_FOLDER || item->Type == KX_ITEM_UPDIR) flags |= Qt::ItemIsDropEnabled;
    return flags;
}

QStringList KxDirListModel::mimeTypes() const
{
    return {QStringLiteral("text/uri-list")};
}

// A view passes an index for every selected cell, up to four for a row. The rows are gathered once
// each and sorted, so with rows 5 and 2 selected the paths come as 2, 5, in list order. Only the
// types that flags allows to be dragged get in.
QMimeData* KxDirListModel::mimeData(const QModelIndexList& indexes) const
{
    QStringList paths;
    QList<int> rows;
    for (const QModelIndex& index : indexes)
        if (!rows.contains(index.row())) rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    for (const int row : rows) {
        const tagITEMINFO* item = m_Pane.GetDirCore()->GetItem(row);
        if (item && (item->Type >= 0 || item->Type == KX_ITEM_FOLDER)) paths.append(item->FullName);
    }
    // A null result makes the view start no drag, and the noted source then stays as it was.
    if (!m_pOps || paths.isEmpty() || !m_Pane.IsFileSystem(0)) return nullptr;
    KxDirListModelDrag::Source() = this;
    return KxDirFileOps::MakeDropData(paths, 0);
}

Qt::DropActions KxDirListModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

Qt::DropActions KxDirListModel::supportedDragActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

// The place between rows is ignored: a drop counts for the row under it or, with an invalid
// parent, for the whole list, passed as -1. The last argument tells the file operations whether
// the latest drag began in this very model.
bool KxDirListModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int, int,
                                     const QModelIndex& parent) const
{
    if (!m_pOps || (action != Qt::CopyAction && action != Qt::MoveAction)) return false;
    return m_pOps->CanDropFiles(KxDirFileOps::PathsOf(data), parent.isValid() ? parent.row() : -1,
                                KxDirListModelDrag::Source() == this) != 0;
}

bool KxDirListModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                  const QModelIndex& parent)
{
    if (!canDropMimeData(data, action, row, column, parent)) return false;
    const int choice = m_RightDrag ? AskDropChoice(action, QCursor::pos()) : action == Qt::MoveAction ? 2 : 1;
    // The mark holds for one drop; the next one asks only when SetRightButtonDrag is called again.
    m_RightDrag = 0;
    if (choice) m_pOps->DropFiles(KxDirFileOps::PathsOf(data), parent.isValid() ? parent.row() : -1, choice == 2);
    return false; // the rows change through the companion's reply, never through the view
}

int KxDirListModel::AskDropChoice(Qt::DropAction proposed, const QPoint& screenPos)
{
    constexpr unsigned kCopyHere = 2097;
    constexpr unsigned kMoveHere = 2098;
    kxw::Menu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(kxw::MF_STRING, kCopyHere, QStringLiteral("Hierher &kopieren"));
    menu.AppendMenu(kxw::MF_STRING, kMoveHere, QStringLiteral("Hierher &verschieben"));
    menu.AppendMenu(kxw::MF_SEPARATOR);
    menu.AppendMenu(kxw::MF_STRING, 2099, QStringLiteral("&Abbrechen"));
    menu.SetDefaultItem(proposed == Qt::MoveAction ? kMoveHere : kCopyHere);
    const int id = menu.TrackPopupMenu(kxw::TPM_RETURNCMD | kxw::TPM_RIGHTBUTTON, screenPos.x(), screenPos.y(), nullptr);
    return id == int(kCopyHere) ? 1 : id == int(kMoveHere) ? 2 : 0;
}

// Nothing changes between the two calls because the rows lie in the core and have changed before.
// The reset drops the views' selection and current row, which is why ShowRows restores both from
// the core afterwards.
void KxDirListModel::Reload()
{
    beginResetModel();
    endResetModel();
}

void KxDirListModel::IconsChanged()
{
    // No reset here, so selection and scroll position stay. With no rows the last index would be
    // row -1, hence the check.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
}

QIcon KxDirListModel::Icon(int icon) const
{
    auto found = m_Icons.find(icon);
    if (found == m_Icons.end()) found = m_Icons.insert(icon, QIcon(KxWinApp::IconPixmap(icon, 0)));
    return found.value();
}

KxDirPaneWidget::KxDirPaneWidget(KxDirSpace& pane, QWidget* parent)
    : QWidget(parent), m_Pane(pane), m_pModel(new KxDirListModel(pane, this)), m_pBox(new QComboBox(this)),
      m_pList(new QTreeView(this)), m_pIcons(new QListView(this)), m_pObserverTimer(new QTimer(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pBox);
    layout->addWidget(m_pList);
    layout->addWidget(m_pIcons);
    // setModel creates the selection model, so it must come before MakeIconView, which shares that
    // model, and before the connection to selectionChanged.
    m_pList->setModel(m_pModel);
    m_pList->setRootIsDecorated(false);
    m_pList->setUniformRowHeights(true);
    m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pList->header()->setSectionsClickable(true);
    m_pList->installEventFilter(this);
    m_pList->viewport()->installEventFilter(this);
    m_pList->setExpandsOnDoubleClick(false);
    MakeIconView();
    auto* boxDrawer = new KxDirBoxDelegate(m_Pane, m_pBox);
    // OnFolderChosen casts the box's delegate to KxDirBoxDelegate without a check, so no other
    // kind may be set here.
    m_pBox->setItemDelegate(boxDrawer);
    m_pBox->installEventFilter(this);
    m_pBox->view()->viewport()->installEventFilter(this);
    m_pBox->setIconSize(QSize(boxDrawer->GetImageSize().width(), boxDrawer->GetImageSize().width()));
    m_Clock.start();
    connect(m_pBox, qOverload<int>(&QComboBox::activated), this, &KxDirPaneWidget::OnFolderChosen);
    connect(m_pList->header(), &QHeaderView::sectionClicked, this, &KxDirPaneWidget::OnHeaderClicked);
    // Both views use this selection model, so one connection catches the selections made in
    // either.
    connect(m_pList->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { TakeViewSelection(); });
    m_Pane.SetFolderChangedHandler([this] { ShowPane(); });
    if (!m_Pane.HasFeedback()) m_Pane.SetFeedback(&KxFeedback::Default());
    if (m_Pane.GetDirBox().GetCount() == 0) m_Pane.CreateDirBox();
    connect(m_pObserverTimer, &QTimer::timeout, this, [this] { CheckForChanges(); });
    auto* iconTimer = new QTimer(this);
    // Found icons are picked up at intervals of 100 ms, and the views are told only when one has
    // arrived.
    connect(iconTimer, &QTimer::timeout, this, [this] {
        if (m_Pane.ApplyFoundIcons()) m_pModel->IconsChanged();
        if (m_Pane.ApplyFoundBoxIcons()) ShowBoxIcons();
    });
    iconTimer->start(100);
    m_Pane.StartObserver();
    m_pObserverTimer->start(1000);
    ShowPane();
}

// The pane outlives the widget, and its handler captured this; left in place, the next folder
// change would call a destroyed object. The timers are children of the widget and go with it.
KxDirPaneWidget::~KxDirPaneWidget()
{
    m_Pane.SetFolderChangedHandler({});
    m_Pane.StopObserver();
}

void KxDirPaneWidget::MakeIconView()
{
    m_pIcons->setModel(m_pModel);
    // Has to follow setModel, which gives the view a selection model of its own and would replace
    // the shared one.
    m_pIcons->setSelectionModel(m_pList->selectionModel());
    m_pIcons->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A click on an icon selects the whole row, all four columns, so the selection also fits the
    // report view.
    m_pIcons->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pIcons->setViewMode(QListView::ListMode);
    m_pIcons->setFlow(QListView::LeftToRight);
    m_pIcons->setWrapping(true);
    m_pIcons->setResizeMode(QListView::Adjust); // arranged anew to the pane's width
    m_pIcons->setMovement(QListView::Static);
    m_pIcons->setUniformItemSizes(true);
    // Every cell holds a small icon and a name of at most 16 characters.
    const int icon = m_pIcons->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, m_pIcons);
    m_pIcons->setIconSize(QSize(icon, icon));
    const QFontMetrics metrics = m_pIcons->fontMetrics();
    // With an icon of 16 pixels, characters of 6 and a text height of 15, a cell is 16 + 12 + 96 =
    // 124 wide and 16 + 4 = 20 high.
    m_pIcons->setGridSize(QSize(icon + 12 + 16 * metrics.averageCharWidth(), std::max(icon, metrics.height()) + 4));
    m_pIcons->installEventFilter(this);
    m_pIcons->viewport()->installEventFilter(this);
    m_pIcons->hide();
}

QAbstractItemView* KxDirPaneWidget::GetShownView() const
{
    if (m_ShownStyle == 0) return m_pIcons;
    return m_pList;
}

bool KxDirPaneWidget::IsView(const QObject* watched) const
{
    return watched == m_pList || watched == m_pIcons;
}

// Mouse events arrive at a view's viewport and key events at the view itself, so eventFilter tells
// the two apart.
bool KxDirPaneWidget::IsViewport(const QObject* watched) const
{
    return watched == m_pList->viewport() || watched == m_pIcons->viewport();
}

// Only the asking stops; the pane's observer itself is left running.
void KxDirPaneWidget::SetAutoRefresh(bool on)
{
    if (on)
        m_pObserverTimer->start(1000);
    else
        m_pObserverTimer->stop();
}

bool KxDirPaneWidget::IsAutoRefresh() const
{
    return m_pObserverTimer->isActive();
}

void KxDirPaneWidget::OpenDirBox()
{
    m_pBox->setFocus();
    m_pBox->showPopup();
}

void KxDirPaneWidget::ShowPane()
{
    FillFolderBox();
    ShowRows();
}

void KxDirPaneWidget::FillFolderBox()
{
    const KxDirBoxModel& box = m_Pane.GetDirBox();
    m_pBox->blockSignals(true);
    m_pBox->clear();
    // Entry i of the box is entry i of the pane's box model; OnFolderChosen and ShowBoxIcons rely
    // on the same numbering.
    for (int i = 0; i < box.GetCount(); ++i)
        m_pBox->addItem(box.GetItem(i).DispName);
    m_pBox->setCurrentIndex(box.GetCurSel());
    ShowBoxIcons();
    m_pBox->blockSignals(false);
}

// The icon timer calls this without refilling the box, so the loop stops at the shorter of the two
// lists.
void KxDirPaneWidget::ShowBoxIcons()
{
    // The selection field shows the current entry with its icon, not indented; the drop-down draws its own.
    for (int i = 0; i < m_pBox->count() && i < m_Pane.GetDirBox().GetCount(); ++i)
        m_pBox->setItemIcon(i, QIcon(KxDirBoxDelegate::EntryPixmap(m_Pane.GetIcon(i), m_pBox->iconSize())));
}

void KxDirPaneWidget::ShowListStyle()
{
    const int style = m_Pane.GetDirCore()->GetListStyle();
    if (style == m_ShownStyle) return;
    // Asked before the views are switched, because hiding the focused view gives the focus away;
    // the view that takes its place gets it below.
    const QWidget* focus = window()->focusWidget();
    const bool focused = focus == m_pList || focus == m_pIcons;
    // GetShownView goes by this value, so it must be new before the focus is set.
    m_ShownStyle = style;
    // The icon style shows the rows by their icons and names alone, in the icon view.
    m_pList->setHeaderHidden(style == 0);
    for (int column = 1; column < 4; ++column)
        m_pList->setColumnHidden(column, style == 0);
    m_pList->setVisible(style != 0);
    m_pIcons->setVisible(style == 0);
    if (focused) GetShownView()->setFocus();
    // Grid lines in the style with the extension column.
    m_pList->setStyleSheet(style == 2 ? QStringLiteral("QTreeView::item { border-right: 1px solid palette(mid); "
                                                       "border-bottom: 1px solid palette(mid); }"
                                                       "QTreeView::item:selected { background: palette(highlight); "
                                                       "color: palette(highlighted-text); }")
                                      : QString());
}

void KxDirPaneWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_ColumnsMade) return;
    m_ColumnsMade = true;
    // The columns share the width: 36, 10, 18 and 36 percent.
    // (Measured on the pane while the icon view stands in the list's place.)
    const int client = m_pList->isHidden() ? this->width() : m_pList->viewport()->width();
    // With a viewport 518 wide, 500 are shared out as 180, 50, 90 and 180. The lower limit of 100
    // keeps the columns from vanishing in a tiny pane.
    const int width = std::max(client - 18, 100);
    static const int percent[] = {36, 10, 18, 36};
    for (int column = 0; column < 4; ++column)
        m_pList->setColumnWidth(column, percent[column] * width / 100);
}

// Carries the core's state to the views. The style comes first, since it decides which view is
// scrolled; then m_Showing keeps TakeViewSelection from writing a half-restored selection back
// into the core.
void KxDirPaneWidget::ShowRows()
{
    ShowListStyle();
    m_Showing = true;
    m_pModel->Reload();
    const KxDirCore& core = *m_Pane.GetDirCore();
    // Gathered first and set in one go, so the selection model reports one change instead of one
    // for each row.
    QItemSelection selection;
    for (int row = 0; row < core.GetItemCount(); ++row)
        if (core.IsSelected(row)) selection.select(m_pModel->index(row, 0), m_pModel->index(row, 3));
    m_pList->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    const int focus = core.GetItemFocus();
    if (focus >= 0) {
        // NoUpdate moves the current row without touching the selection just restored.
        m_pList->selectionModel()->setCurrentIndex(m_pModel->index(focus, 0), QItemSelectionModel::NoUpdate);
        GetShownView()->scrollTo(m_pModel->index(focus, 0));
    }
    m_Showing = false;
}

// Column 0 speaks for its row, since rows are selected as a whole. Selection and focus go into the
// core first; then UnselectUpDir may take the up-folder row out again there.
void KxDirPaneWidget::TakeViewSelection()
{
    if (m_Showing) return;
    KxDirCore& core = *m_Pane.GetDirCore();
    for (int row = 0; row < core.GetItemCount(); ++row)
        core.SetSelected(row, m_pList->selectionModel()->isSelected(m_pModel->index(row, 0)) ? 1 : 0);
    const QModelIndex current = m_pList->selectionModel()->currentIndex();
    if (current.isValid()) core.SetItemFocus(current.row(), 0);
    if (core.UnselectUpDir()) {
        // The up-folder row never takes part in a multiple selection.
        m_Showing = true;
        // Repeats in the views what the core has done. m_Showing stops the signal this sends from
        // starting the whole copy again.
        m_pList->selectionModel()->select(m_pModel->index(0, 0),
                                          QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        m_Showing = false;
    }
}

void KxDirPaneWidget::OnFolderChosen(int index)
{
    // Used up at once, so a later choice by keyboard doesn't count as this click.
    const int clickX = m_BoxClickX;
    m_BoxClickX = -1;
    if (index == m_Pane.GetDirBox().GetCurSel() || index < 0 || index >= m_Pane.GetDirBox().GetCount()) return;
    // A click on a volume's icon goes to the folder last used on it.
    const auto* drawer = static_cast<const KxDirBoxDelegate*>(m_pBox->itemDelegate());
    // With indent 2 and a step of 10 the icon starts at 20, and clicks from 21 to 36 count. The
    // value -1, for no click, lies left of the icon.
    const int iconLeft = m_Pane.GetDirBox().GetItem(index).indent * drawer->GetStep();
    m_Pane.ShowDirBoxEntry(index, clickX > iconLeft && clickX < iconLeft + 17 ? 1 : 0);
}

void KxDirPaneWidget::OnHeaderClicked(int column)
{
    m_Pane.SetSortModus(m_Pane.GetDirCore()->GetModusOfColumnClick(column));
    ShowRows();
}

void KxDirPaneWidget::OnRowActivated(int row)
{
    // 18 lies beyond the 15 that Execute takes as near the icon, so Enter on a volume opens its
    // root and not its last folder.
    Execute(row, 18);
}

int KxDirPaneWidget::Execute(int row, int x)
{
    const tagITEMINFO* item = m_Pane.GetDirCore()->GetItem(row);
    if (!item) return 0;
    if (item->Type == KX_ITEM_UPDIR) {
        m_Pane.GotoUpFolder(0);
        return 1;
    }
    if (item->Type == KX_ITEM_DRIVE) {
        // Near the icon: the folder last used on that volume.
        KxFolders* folders = KxServices::Get().GetFolders();
        const QString last = folders && x <= 15 ? folders->GetDirOfRoot(item->FullName) : QString();
        // The last folder must lie below the root. Comparing canonical paths also drops one that
        // is just another spelling of it.
        if (!last.isEmpty() && KxPathName(last, 0, 1).GetLevel() > 0 &&
            QDir(last).canonicalPath() != QDir(item->FullName).canonicalPath())
            return m_Pane.SetFolder(last);
    }
    if (item->Type < 0) {
        if (!m_Pane.IsFindContainer()) m_Pane.SetSubFolder(item);
        return 1;
    }
    // Inside an archive or a list of finds an archive isn't entered but runs on to the checks
    // below.
    if (item->Type == KX_ITEM_ARCHIVE && !m_Pane.GetZipItem() && !m_Pane.IsFindContainer()) {
        m_Pane.SetZipFile(item);
        return 1;
    }
    if (KxDirSpace::IsShortCutName(item->DispName) && !m_Pane.GetZipItem()) {
        const QString target = KxDirSpace::GetShortCutPath(item->FullName);
        // A shortcut to something other than a folder goes to the open-file handler like a plain
        // file.
        if (!target.isEmpty() && KxFileAPI::IsDirectory(target, 1)) {
            m_Pane.SetFolder(target);
            return 1;
        }
    }
    // The owner decides what opening means; calling an empty std::function would throw.
    if (m_OpenFile) m_OpenFile(row);
    return 0;
}

int KxDirPaneWidget::CheckForChanges()
{
    if (!m_Pane.GetObserverChanged()) return 0;
    const int rebuilt = m_Pane.GetDirCore()->RefreshList(0);
    ShowRows();
    return rebuilt;
}

// Keys change the core or the pane, not the view; ShowRows then brings the core's new state on
// screen. True swallows the event, so the view doesn't handle the same key a second time.
bool KxDirPaneWidget::HandleKey(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    KxDirCore& core = *m_Pane.GetDirCore();
    if (key == Qt::Key_R && (modifiers & Qt::ControlModifier)) {
        core.RefreshList(1);
        ShowRows();
        return true;
    }
    if (key == Qt::Key_Insert) {
        core.OnSelectToggle();
        ShowRows();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        OnRowActivated(core.GetItemFocus());
        return true;
    }
    if (key == Qt::Key_Backspace) {
        if (m_Pane.CanGotoUpFolder()) m_Pane.GotoUpFolder(0);
        return true;
    }
    // Space and control characters stay with the view. m_Clock gives the milliseconds since the
    // widget was made, so TypeAhead knows when the key came.
    if (text.size() == 1 && text.at(0) > QLatin1Char(' ') && !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        core.TypeAhead(text.at(0), m_Clock.elapsed());
        ShowRows();
        return true;
    }
    return false;
}

bool KxDirPaneWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pBox && event->type() == QEvent::KeyPress) {
        // Arrow keys on the closed box open its list and browse there instead of changing the folder at once.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            m_pBox->showPopup();
            return true;
        }
    }
    // This filter sees the release before the box acts on it, so the offset is in place when
    // OnFolderChosen runs. An entry that starts at 2 and is clicked at 30 gives 28.
    if (watched == m_pBox->view()->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        const QModelIndex index = m_pBox->view()->indexAt(at);
        m_BoxClickX = index.isValid() ? at.x() - m_pBox->view()->visualRect(index).left() : -1;
    }
    if (watched == m_pBox && event->type() == QEvent::KeyPress) m_BoxClickX = -1;
    if (IsViewport(watched) && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        const bool icons = watched == m_pIcons->viewport();
        const QModelIndex index = icons ? m_pIcons->indexAt(at) : m_pList->indexAt(at);
        if (index.isValid() && mouse->button() == Qt::LeftButton) {
            // A double click in the size column opens a volume's last folder as one on its icon does; in the icon
            // view the click counts from the cell's left.
            const int x = icons ? at.x() - m_pIcons->visualRect(index).left() : index.column() == 2 ? 0 : at.x();
            // The offset is worked out beforehand because Execute may change the folder and reset
            // the model, which leaves index stale. Returning true keeps the view from acting on
            // the double click as well.
            Execute(index.row(), x);
            return true;
        }
    }
    if (IsView(watched) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (HandleKey(key->key(), key->modifiers(), key->text())) return true;
    }
    return QWidget::eventFilter(watched, event);
}
