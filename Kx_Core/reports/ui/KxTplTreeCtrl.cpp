// KxTplTreeCtrl: a QTreeWidget with one column; the number of a node is kept in its user role.

#include "reports/ui/KxTplTreeCtrl.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace
{
constexpr int kDataRole = Qt::UserRole;
}

KxTplTreeCtrl::KxTplTreeCtrl()
    : kxw::Ctrl(kxw::Kind::Tree)
{
}

KxTplTreeCtrl::~KxTplTreeCtrl() = default;

QWidget* KxTplTreeCtrl::CreateWidget()
{
    auto* tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    return tree;
}

void KxTplTreeCtrl::ConnectWidget()
{
    // The tree is also the context object, so the connection ends with the widget. Changes made
    // while m_creating is set are not reported.
    QObject::connect(Tree(), &QTreeWidget::currentItemChanged, Tree(), [this] {
        if (m_creating)
            return;
        kxw::NMHDR hdr;
        NotifyParent(hdr, kSelChanged);
    });
}

QTreeWidget* KxTplTreeCtrl::Tree() const
{
    // The cast relies on CreateWidget making a QTreeWidget. Without a widget the result is null,
    // which the callers below check.
    return static_cast<QTreeWidget*>(GetWidget());
}

KxTplTreeCtrl::Item KxTplTreeCtrl::InsertItem(const QString& text, std::int64_t data, Item parent)
{
    QTreeWidget* tree = Tree();
    if (!tree)
        return nullptr;
    // Both constructors append the node as the last one of its level, and the tree then owns it.
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, text);
    item->setData(0, kDataRole, QVariant::fromValue<qint64>(data));
    return item;
}

void KxTplTreeCtrl::DeleteAllItems()
{
    // Deletes the nodes, so an Item kept from before must not be used afterwards.
    if (QTreeWidget* tree = Tree())
        tree->clear();
}

void KxTplTreeCtrl::SelectItem(Item item)
{
    QTreeWidget* tree = Tree();
    if (!tree)
        return;
    // Qt emits currentItemChanged inside this call, so the parent is notified before the
    // scrolling. Selecting the node that is already current notifies nobody.
    tree->setCurrentItem(item);
    if (item)
        tree->scrollToItem(item);
}

KxTplTreeCtrl::Item KxTplTreeCtrl::GetSelectedItem() const
{
    QTreeWidget* tree = Tree();
    return tree ? tree->currentItem() : nullptr;
}

std::int64_t KxTplTreeCtrl::GetItemData(Item item) const
{
    // A null item gives 0, the same number as a folder; test the item itself where the difference
    // matters.
    return item ? item->data(0, kDataRole).toLongLong() : 0;
}

QString KxTplTreeCtrl::GetItemText(Item item) const
{
    return item ? item->text(0) : QString();
}

KxTplTreeCtrl::Item KxTplTreeCtrl::FindItem(std::int64_t data) const
{
    QTreeWidget* tree = Tree();
    if (!tree)
        return nullptr;
    // The iterator visits a parent before its children, also in collapsed branches. Searching for
    // 0 thus finds the first folder, if there is one.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (GetItemData(*it) == data)
            return *it;
    }
    return nullptr;
}

int KxTplTreeCtrl::GetCount() const
{
    QTreeWidget* tree = Tree();
    int count = 0;
    if (!tree)
        return count;
    // Counts folders as well as leaves on all levels, walking the whole tree on each call.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        ++count;
    return count;
}
