#pragma once
// KxTplTreeCtrl: the tree of menu commands in the template editor: folders and leaves with a text and
// a 64-bit number each (the command id of a leaf, 0 for a folder). A change of the selection, by the
// user or by SelectItem, reaches the parent as WM_NOTIFY with kSelChanged.
//
// UI thread only.

#include "platform/KxCtrl.h"

#include <QString>
#include <cstdint>

class QTreeWidget;
class QTreeWidgetItem;

class KxTplTreeCtrl : public kxw::Ctrl
{
public:
    /// WM_NOTIFY code of a selection change (TVN_SELCHANGEDW).
    static constexpr int kSelChanged = -451;
    using Item = QTreeWidgetItem*;

    KxTplTreeCtrl();
    ~KxTplTreeCtrl() override;

    /// Appends a node below `parent` (null: a root node); the new node.
    Item InsertItem(const QString& text, std::int64_t data, Item parent);
    void DeleteAllItems();
    /// Selects the node (null: none) and makes it visible.
    void SelectItem(Item item);
    Item GetSelectedItem() const;
    std::int64_t GetItemData(Item item) const;
    QString GetItemText(Item item) const;
    /// The first node (depth first) that carries `data`, or null.
    Item FindItem(std::int64_t data) const;
    int GetCount() const;

protected:
    QWidget* CreateWidget() override;
    void ConnectWidget() override;

private:
    QTreeWidget* Tree() const;
};
