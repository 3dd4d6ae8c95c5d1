// kxw::TreeCtrl: a QTreeWidget with one column; the number of an item is kept in its user role.

#include "platform/KxTreeCtrl.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace kxw
{
namespace
{
constexpr int kTreeDataRole = Qt::UserRole;
}

TreeCtrl::TreeCtrl()
    : Ctrl(Kind::Tree)
{
}

TreeCtrl::~TreeCtrl() = default;

QWidget* TreeCtrl::CreateWidget()
{
    auto* tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    return tree;
}

void TreeCtrl::ConnectWidget()
{
    QObject::connect(Tree(), &QTreeWidget::currentItemChanged, Tree(), [this] {
        if (m_creating || m_clearing)
            return;
        NMHDR hdr;
        NotifyParent(hdr, kSelChanged);
    });
}

QTreeWidget* TreeCtrl::Tree() const
{
    return static_cast<QTreeWidget*>(GetWidget());
}

TreeCtrl::Item TreeCtrl::InsertItem(const QString& text, std::int64_t data, Item parent)
{
    QTreeWidget* tree = Tree();
    if (!tree)
        return nullptr;
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, text);
    item->setData(0, kTreeDataRole, QVariant::fromValue<qint64>(data));
    return item;
}

void TreeCtrl::Expand(Item item)
{
    if (item)
        item->setExpanded(true);
}

void TreeCtrl::DeleteAllItems()
{
    QTreeWidget* tree = Tree();
    if (!tree)
        return;
    m_clearing = true;
    tree->clear();
    m_clearing = false;
}

void TreeCtrl::SelectItem(Item item)
{
    QTreeWidget* tree = Tree();
    if (!tree)
        return;
    tree->setCurrentItem(item);
    if (item)
        tree->scrollToItem(item);
}

TreeCtrl::Item TreeCtrl::GetSelectedItem() const
{
    QTreeWidget* tree = Tree();
    return tree ? tree->currentItem() : nullptr;
}

std::int64_t TreeCtrl::GetItemData(Item item)
{
    return item ? item->data(0, kTreeDataRole).toLongLong() : 0;
}

QString TreeCtrl::GetItemText(Item item)
{
    return item ? item->text(0) : QString();
}

TreeCtrl::Item TreeCtrl::FindItem(std::int64_t data) const
{
    QTreeWidget* tree = Tree();
    if (!tree)
        return nullptr;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (GetItemData(*it) == data)
            return *it;
    }
    return nullptr;
}

int TreeCtrl::GetCount() const
{
    QTreeWidget* tree = Tree();
    int count = 0;
    if (!tree)
        return count;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        ++count;
    return count;
}

int TreeCtrl::GetRootCount() const
{
    QTreeWidget* tree = Tree();
    return tree ? tree->topLevelItemCount() : 0;
}

TreeCtrl::Item TreeCtrl::GetRoot(int index) const
{
    QTreeWidget* tree = Tree();
    return tree ? tree->topLevelItem(index) : nullptr;
}

TreeCtrl::Item TreeCtrl::RootOf(Item item)
{
    while (item && item->parent())
        item = item->parent();
    return item;
}
} // namespace kxw
