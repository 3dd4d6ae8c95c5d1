#pragma once
// KxDataSetTreeCtrl: the tree of a data-set editor (instruments, prisms): root items and their children, each
// with a text and the KxDataSet it shows (not owned). A change of the current item, by the user or by
// SelectItem, reaches the parent as WM_NOTIFY with kSelChanged; deleting all items notifies nothing.
//
// UI thread only.

#include "platform/KxCtrl.h"

#include <QString>

class KxDataSet;
class QTreeWidget;
class QTreeWidgetItem;

class KxDataSetTreeCtrl : public kxw::Ctrl
{
public:
    /// WM_NOTIFY code of a selection change (TVN_SELCHANGEDW).
    static constexpr int kSelChanged = -451;
    using Item = QTreeWidgetItem*;

    KxDataSetTreeCtrl();
    ~KxDataSetTreeCtrl() override;

    /// Appends an item below `parent` (null: a root item); the new item.
    Item InsertItem(const QString& text, KxDataSet* set, Item parent);
    void DeleteAllItems();
    /// Makes the item (null: none) the current one and scrolls it into view.
    void SelectItem(Item item);
    Item GetSelectedItem() const;
    KxDataSet* GetItemSet(Item item) const;
    QString GetItemText(Item item) const;
    int GetRootCount() const;
    Item GetRoot(int index) const;
    /// The root item of `item` (itself when it is one); null for null.
    static Item RootOf(Item item);
    /// The first item (depth first) that shows the data set, or null.
    Item FindItem(const KxDataSet* set) const;

protected:
    QWidget* CreateWidget() override;
    void ConnectWidget() override;

private:
    QTreeWidget* Tree() const;

    bool m_clearing = false;
};
