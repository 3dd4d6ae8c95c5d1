// kxw::TreeCtrl: a QTreeWidget with one column; the number of an item is kept in its user role.

#include "platform/KxTreeCtrl.h"

#include "platform/KxResourceRegistry.h"

#include <QIcon>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace kxw
{
namespace
{
// The roles keep the number and both image indexes in column 0. The indexes are stored beside the
// icon because a QIcon cannot give them back.
constexpr int kTreeDataRole = Qt::UserRole;
constexpr int kTreeImageRole = Qt::UserRole + 1;
constexpr int kTreeSelectedImageRole = Qt::UserRole + 2;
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
    // The tree is also the connection's context, so the connection ends with the widget.
    QObject::connect(Tree(), &QTreeWidget::currentItemChanged, Tree(), [this] {
        // Emptying the tree moves the current item as items go; the flag set by DeleteAllItems
        // keeps these changes from the parent.
        if (m_creating || m_clearing)
            return;
        NMHDR hdr;
        NotifyParent(hdr, kSelChanged);
    });
    QObject::connect(Tree(), &QTreeWidget::itemDoubleClicked, Tree(), [this] {
        NMHDR hdr;
        NotifyParent(hdr, kxm::NM_DBLCLK);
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
    // Either constructor puts the new item after its existing siblings, and the tree or the parent
    // item then owns it.
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, text);
    item->setData(0, kTreeDataRole, QVariant::fromValue<qint64>(data));
    return item;
}

TreeCtrl::Item TreeCtrl::InsertItem(const QString& text, std::int64_t data, Item parent, int image, int selectedImage)
{
    Item item = InsertItem(text, data, parent);
    // Without a widget the item is null, which SetItemImage ignores.
    SetItemImage(item, image, selectedImage);
    return item;
}

// The indexes are stored as given, even when the list has no such picture. The icon is made from
// the image list as it is now, so the list has to be set before the items get their images.
void TreeCtrl::SetItemImage(Item item, int image, int selectedImage)
{
    if (!item)
        return;
    item->setData(0, kTreeImageRole, image);
    item->setData(0, kTreeSelectedImageRole, selectedImage);
    item->setIcon(0, ItemIcon(image, selectedImage));
}

QIcon TreeCtrl::ItemIcon(int image, int selectedImage) const
{
    QIcon icon;
    if (!m_images || image < 0 || image >= m_images->GetImageCount())
        return icon;
    icon.addPixmap(m_images->GetImage(image), QIcon::Normal);
    // A selected image outside the list falls back to the normal one. With 4 pictures, image 1 and
    // selected image -1 show picture 1 in both states; selected image 3 shows picture 3 while
    // selected.
    const int selected = selectedImage >= 0 && selectedImage < m_images->GetImageCount() ? selectedImage : image;
    icon.addPixmap(m_images->GetImage(selected), QIcon::Selected);
    return icon;
}

bool TreeCtrl::SetImageList(unsigned bitmapId, QSize imageSize, const QColor& transparent)
{
    // The old list goes first, so a missing bitmap leaves the tree without images and not with the
    // previous ones.
    m_images.reset();
    const QImage* strip = ResourceRegistry::Instance().FindAs<QImage>(ResourceType::Bitmap, int(bitmapId));
    if (strip && !strip->isNull() && !imageSize.isEmpty()) {
        // The picture count is a whole division: a strip 64 pixels wide with pictures of 16 gives
        // 4, and so does one of 70. The isEmpty test above also keeps the divisor from being zero.
        m_images.emplace(imageSize, 24, strip->width() / imageSize.width());
        m_images->Add(*strip, nullptr, transparent);
    }
    // An invalid QSize returns the tree to the icon size of its style.
    if (QTreeWidget* tree = Tree())
        tree->setIconSize(m_images ? imageSize : QSize());
    return m_images.has_value();
}

int TreeCtrl::GetItemImage(Item item, bool selected)
{
    // A role that was never set gives an invalid value, which tells "no image" (-1) from picture
    // 0.
    const QVariant value = item ? item->data(0, selected ? kTreeSelectedImageRole : kTreeImageRole) : QVariant();
    return value.isValid() ? value.toInt() : -1;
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
    // The flag is up only around clear(), during which Qt can signal a change of the current item.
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
    // The owner may build the tree anew when the selection changes, the item then being gone: what is current now
    // is shown.
    if (QTreeWidgetItem* current = item ? tree->currentItem() : nullptr)
        tree->scrollToItem(current);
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
    // The iterator visits an item before its children, so of several items with the same number
    // the topmost is found. Each call may walk the whole tree.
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
    // Items on all levels are counted one by one; GetRootCount asks only for the top level.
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
    // Qt answers null for an index out of range.
    return tree ? tree->topLevelItem(index) : nullptr;
}

TreeCtrl::Item TreeCtrl::RootOf(Item item)
{
    while (item && item->parent())
        item = item->parent();
    return item;
}
} // namespace kxw
