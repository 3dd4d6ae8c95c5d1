// KxSyncTree: the coupling of the comparison trees.

#include "dirview/compare/ui/KxSyncTree.h"

#include "platform/KxMessages.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTreeWidget>
#include <algorithm>

KxSyncTree::KxSyncTree(int role) : m_nRole(role) {}

// Called while the control is made, before ConnectWidget hooks up the signals. The operations tree
// (role 3) hides its vertical bar because FollowScroll moves it along with its partners. Setting a
// value on a hidden bar still scrolls the view.
QWidget* KxSyncTree::CreateWidget()
{
    auto* tree = static_cast<QTreeWidget*>(kxw::TreeCtrl::CreateWidget());
    tree->setUniformRowHeights(true);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setVerticalScrollBarPolicy(m_nRole == 3 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn); // the same height of the rows' area in all three
    if (m_nRole == 3) {
        tree->setIndentation(6);
        tree->setRootIsDecorated(false);
    }
    return tree;
}

void KxSyncTree::ConnectWidget()
{
    kxw::TreeCtrl::ConnectWidget();
    QTreeWidget* tree = Tree();
    // The tree is the context object of these connections, so they end with the widget. Each
    // handler forwards the change through ForPartners, whose busy flag stops the partners from
    // sending it back.
    QObject::connect(tree, &QTreeWidget::itemSelectionChanged, tree, [this] { FollowSelection(); });
    QObject::connect(tree, &QTreeWidget::itemExpanded, tree, [this](Item item) { FollowExpansion(item, true); });
    QObject::connect(tree, &QTreeWidget::itemCollapsed, tree, [this](Item item) { FollowExpansion(item, false); });
    QObject::connect(tree->verticalScrollBar(), &QScrollBar::valueChanged, tree, [this](int value) { FollowScroll(value); });
    QObject::connect(tree->horizontalScrollBar(), &QScrollBar::valueChanged, tree, [this](int value) {
        ForPartners([value](KxSyncTree& partner) { partner.Tree()->horizontalScrollBar()->setValue(value); });
    });
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, tree, [this] {
        kxw::NMHDR hdr;
        NotifyParent(hdr, kxm::NM_DBLCLK);
    });
}

kxw::LRESULT KxSyncTree::DefWindowProc(uint message, kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    // The parent hears of the focus before the base class handles the message, and the message is
    // passed on in either case.
    if (message == kxm::WM_SETFOCUS) {
        kxw::NMHDR hdr;
        NotifyParent(hdr, kxm::NM_SETFOCUS);
    }
    return kxw::TreeCtrl::DefWindowProc(message, wParam, lParam);
}

QTreeWidget* KxSyncTree::Tree() const
{
    return static_cast<QTreeWidget*>(GetWidget());
}

bool KxSyncTree::RightClickAt(const QPoint& screen)
{
    QTreeWidget* tree = Tree();
    if (!tree || !tree->isVisible())
        return false;
    // itemAt expects viewport coordinates. The rectangle test keeps a point over the header, a
    // scroll bar or another tree from being matched to a row.
    const QPoint at = tree->viewport()->mapFromGlobal(screen);
    Item row = tree->viewport()->rect().contains(at) ? tree->itemAt(at) : nullptr;
    if (!row)
        return false;
    // Selecting comes before the notification, so a handler that asks GetSelectedEntry gets the
    // row that was clicked.
    SelectItem(row);
    kxw::NMHDR hdr;
    NotifyParent(hdr, kxm::NM_RCLICK);
    return true;
}

// All three pointers must be set, as each is dereferenced here. The trees keep plain pointers to
// each other and own none of them.
void KxSyncTree::Couple(KxSyncTree* a, KxSyncTree* b, KxSyncTree* c)
{
    a->m_pPartners = {b, c};
    b->m_pPartners = {a, c};
    c->m_pPartners = {a, b};
}

int KxSyncTree::EntryOf(const Item item)
{
    return item ? static_cast<int>(GetItemData(item)) : -1;
}

// The entry is used as an index into m_rows, so it must not be negative. The vector grows on
// demand and gaps hold null: entry 5 as the first row makes six slots, of which 0 to 4 stay null
// until their rows come.
KxSyncTree::Item KxSyncTree::InsertRow(int entry, const QString& text, const QIcon& icon, Item parent)
{
    Item item = InsertItem(text, entry, parent);
    if (!item)
        return nullptr;
    item->setIcon(0, icon);
    // one row height in all three trees, whatever decoration a tree draws
    item->setSizeHint(0, QSize(0, std::max(Tree()->fontMetrics().height(), 16) + 4));
    if (static_cast<size_t>(entry) >= m_rows.size())
        m_rows.resize(static_cast<size_t>(entry) + 1, nullptr);
    m_rows[static_cast<size_t>(entry)] = item;
    return item;
}

// m_rows points at items that DeleteAllItems frees, so both have to be emptied together.
void KxSyncTree::ClearRows()
{
    DeleteAllItems();
    m_rows.clear();
}

void KxSyncTree::SetRedraw(bool on)
{
    if (QTreeWidget* tree = Tree())
        tree->setUpdatesEnabled(on);
}

int KxSyncTree::GetSelectedEntry() const
{
    return EntryOf(GetSelectedItem());
}

KxSyncTree::Item KxSyncTree::FindRow(int entry) const
{
    // Null both for an index beyond the vector and for a gap; callers take it as "no such row in
    // this tree".
    return entry >= 0 && static_cast<size_t>(entry) < m_rows.size() ? m_rows[static_cast<size_t>(entry)] : nullptr;
}

// Runs step on both partners. A partner is marked busy while step changes it, so the signal it
// raises at once ends at the test of m_bBusy in its own ForPartners. Without that, a selection in
// the left tree would come back from the right one.
void KxSyncTree::ForPartners(const std::function<void(KxSyncTree&)>& step)
{
    if (m_bBusy)
        return;
    for (KxSyncTree* partner : m_pPartners) {
        if (!partner || !partner->Tree())
            continue;
        partner->m_bBusy = true;
        step(*partner);
        partner->m_bBusy = false;
    }
}

void KxSyncTree::FollowSelection()
{
    const QList<Item> selected = Tree()->selectedItems();
    // A cleared selection is not passed on: the partners keep their row. This also covers a tree
    // that is being emptied.
    if (selected.isEmpty())
        return;
    const int entry = EntryOf(selected.first());
    ForPartners([entry](KxSyncTree& partner) {
        if (Item row = partner.FindRow(entry))
            partner.Tree()->setCurrentItem(row);
    });
}

void KxSyncTree::FollowExpansion(Item item, bool expanded)
{
    const int entry = EntryOf(item);
    ForPartners([entry, expanded](KxSyncTree& partner) {
        if (Item row = partner.FindRow(entry))
            row->setExpanded(expanded);
    });
}

void KxSyncTree::FollowScroll(int value)
{
    ForPartners([value](KxSyncTree& partner) { partner.Tree()->verticalScrollBar()->setValue(value); });
}
