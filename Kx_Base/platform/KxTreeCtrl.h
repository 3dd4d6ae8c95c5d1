#pragma once
// kxw::TreeCtrl: a one-column tree of items, each with a text and a 64-bit number (the item data of a tree
// view) and, once the tree has an image list, an image and a selected image. A change of the current item, by
// the user or by SelectItem, reaches the parent as WM_NOTIFY with kSelChanged; emptying the tree
// (DeleteAllItems) notifies nothing; a double click on an item reaches it as NM_DBLCLK.
//
// UI thread only.

#include "platform/KxCtrl.h"
#include "platform/KxImageList.h"

#include <QString>
#include <cstdint>
#include <optional>

class QTreeWidget;
class QTreeWidgetItem;

namespace kxw
{
class TreeCtrl : public Ctrl
{
public:
    /// WM_NOTIFY code of a selection change (TVN_SELCHANGEDW).
    static constexpr int kSelChanged = -451;
    using Item = QTreeWidgetItem*;

    TreeCtrl();
    ~TreeCtrl() override;

    /// Appends an item below `parent` (null: a root item); the new item.
    Item InsertItem(const QString& text, std::int64_t data, Item parent);
    /// The same with image `image` of the image list, shown as `selectedImage` while the item is current.
    Item InsertItem(const QString& text, std::int64_t data, Item parent, int image, int selectedImage);
    /// The images of the items: the pictures of the bitmap resource `bitmapId` (a strip of pictures of
    /// `imageSize` side by side), pixels of colour `transparent` left out. False when there is no such bitmap
    /// (the tree then shows no images).
    bool SetImageList(unsigned bitmapId, QSize imageSize, const QColor& transparent);
    const ImageList* GetImageList() const { return m_images ? &*m_images : nullptr; }
    /// Gives the item image `image` of the image list, shown as `selectedImage` (-1: the image) while current.
    void SetItemImage(Item item, int image, int selectedImage);
    /// The image (or with `selected` the selected image) of the item; -1 for none.
    static int GetItemImage(Item item, bool selected);
    /// Shows the children of the item.
    static void Expand(Item item);
    void DeleteAllItems();
    /// Makes the item (null: none) the current one and scrolls it into view.
    void SelectItem(Item item);
    Item GetSelectedItem() const;
    /// The number of the item; 0 for null.
    static std::int64_t GetItemData(Item item);
    static QString GetItemText(Item item);
    /// The first item (depth first) that carries `data`, or null.
    Item FindItem(std::int64_t data) const;
    /// All items, children included.
    int GetCount() const;
    int GetRootCount() const;
    Item GetRoot(int index) const;
    /// The root item of `item` (itself when it is one); null for null.
    static Item RootOf(Item item);

protected:
    QWidget* CreateWidget() override;
    void ConnectWidget() override;

private:
    QTreeWidget* Tree() const;
    /// The icon of the images, -1 for none; a null icon without image list.
    QIcon ItemIcon(int image, int selectedImage) const;

    bool m_clearing = false;
    std::optional<ImageList> m_images;
};
} // namespace kxw
