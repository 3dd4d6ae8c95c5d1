// KxDataSetTreeCtrl: a QTreeWidget with one column; the data set of an item is kept in its user role.

#include "tachy/ui/KxDataSetTreeCtrl.h"

#include "files/KxData.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace
{
// InsertItem and GetItemSet must use the same role, or the data set of an item is not found again.
constexpr int kDataSetRole = Qt::UserRole;
}

KxDataSetTreeCtrl::KxDataSetTreeCtrl()
    : kxw::Ctrl(kxw::Kind::Tree)
{
}

KxDataSetTreeCtrl::~KxDataSetTreeCtrl() = default;

QWidget* KxDataSetTreeCtrl::CreateWidget()
{
    auto* tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    return tree;
}

void KxDataSetTreeCtrl::ConnectWidget()
{
    // Changes of the current item while the control is being created or cleared are not passed to
    // the parent.
    QObject::connect(Tree(), &QTreeWidget::currentItemChanged, Tree(), [this] {
        if (m_creating || m_clearing)
            return;
        kxw::NMHDR hdr;
        NotifyParent(hdr, kSelChanged);
    });
}

// The cast relies on CreateWidget making a QTreeWidget; callers test for null, as there may be no
// widget.
QTreeWidget* KxDataSetTreeCtrl::Tree() const
{
    return static_cast<QTreeWidget*>(GetWidget());
}

KxDataSetTreeCtrl::Item KxDataSetTreeCtrl::InsertItem(const QString& text, KxDataSet* set, Item parent)
{
    QTreeWidget* tree = Tree();
    if (!tree)
        return nullptr;
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, text);
    // Only the address is kept, as an integer: the tree does not own the data set, which must
    // outlive its item.
    item->setData(0, kDataSetRole, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(set)));
    if (parent)
        parent->setExpanded(true);
    return item;
}

void KxDataSetTreeCtrl::DeleteAllItems()
{
    QTreeWidget* tree = Tree();
    if (!tree)
        return;
    // Clearing can move the current item from one dying item to the next; the flag keeps those
    // changes from the parent.
    m_clearing = true;
    tree->clear();
    m_clearing = false;
}

void KxDataSetTreeCtrl::SelectItem(Item item)
{
    QTreeWidget* tree = Tree();
    if (!tree)
        return;
    // A changed current item notifies the parent just as a click does; null leaves no item
    // current.
    tree->setCurrentItem(item);
    if (item)
        tree->scrollToItem(item);
}

KxDataSetTreeCtrl::Item KxDataSetTreeCtrl::GetSelectedItem() const
{
    QTreeWidget* tree = Tree();
    return tree ? tree->currentItem() : nullptr;
}

KxDataSet* KxDataSetTreeCtrl::GetItemSet(Item item) const
{
    // Null comes back for no item and also for an item inserted without a data set.
    return item ? reinterpret_cast<KxDataSet*>(item->data(0, kDataSetRole).value<quintptr>()) : nullptr;
}

QString KxDataSetTreeCtrl::GetItemText(Item item) const
{
    return item ? item->text(0) : QString();
}

int KxDataSetTreeCtrl::GetRootCount() const
{
    QTreeWidget* tree = Tree();
    return tree ? tree->topLevelItemCount() : 0;
}

KxDataSetTreeCtrl::Item KxDataSetTreeCtrl::GetRoot(int index) const
{
    QTreeWidget* tree = Tree();
    // An index out of range gives null.
    return tree ? tree->topLevelItem(index) : nullptr;
}

KxDataSetTreeCtrl::Item KxDataSetTreeCtrl::RootOf(Item item)
{
    while (item && item->parent())
        item = item->parent();
    return item;
}

KxDataSetTreeCtrl::Item KxDataSetTreeCtrl::FindItem(const KxDataSet* set) const
{
    QTreeWidget* tree = Tree();
    if (!tree)
        return nullptr;
    // Walks the whole tree, parents before their children, and takes the first match; a null set
    // finds the first item without one.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (GetItemSet(*it) == set)
            return *it;
    }
    return nullptr;
}
