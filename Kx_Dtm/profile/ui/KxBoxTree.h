#pragma once
// KxBoxTree: a tree whose leaves carry check boxes and whose inner items show the aggregate state of the leaves
// below them. The state of an item is its state image index:
//   0 no check box (inner items whose leaves have none, "Neu" entries), 1 unchecked, 2 checked, 3 partly checked
//   (inner items only: their leaves are not all alike).
// A click on a check box toggles the item's subtree; with Shift a range from the anchor (the leaf of the last click
// without Shift) takes the anchor's state, with Ctrl a subtree is toggled without moving the selection, with Alt
// each leaf is inverted on its own. The context menu and the keys Ctrl+A and Ctrl+Shift+A check, uncheck or
// invert all leaves. Derived trees hear of a leaf's change (SelectItemData), of changes as a whole
// (OnChecksChanged) and delete what a leaf stands for (DeleteItemData).
//
// The platform tree toggles nothing itself: the items are user-tristate without being user-checkable, and the
// mouse presses on the tree are handled here. Each inner item keeps how many of its children are in states 1, 2
// and 3, so an aggregate is found without scanning the children: a change costs the depth of the tree.
//
// UI thread only.

#include "platform/KxTreeCtrl.h"

#include <QPoint>
#include <QRect>

#include <cstdint>
#include <vector>

class KxBoxTree : public kxw::TreeCtrl
{
public:
    /// The commands of the context menu (menu 17440), also given by the keys Ctrl+A and Ctrl+Shift+A.
    static constexpr unsigned kMenuId = 17440;
    static constexpr unsigned kUncheckAll = 17441;
    static constexpr unsigned kCheckAll = 17442;
    static constexpr unsigned kInvertAll = 17443;
    /// The extended style of partial check boxes (all bits: the profile trees pass this).
    static constexpr std::uint32_t kPartialCheckBoxes = 0xFFFFFFFFu;

    KxBoxTree();
    ~KxBoxTree() override;

    /// Sets the extended style for partial check boxes under the mask, clears anchor and range end and sets the
    /// checked count to 0.
    void InitCheckBoxes(std::uint32_t mask);
    bool HasCheckBoxes() const { return m_checkBoxes; }

    static int GetCheckState(Item item);
    /// Writes the state and shows it as the item's check box (none for 0).
    void SetCheckState(Item item, int state);
    static bool IsCheckStateAtLeast(Item item, int n) { return GetCheckState(item) >= n; }
    /// 1 for 2, 2 for anything else.
    static int ToggledState(int state) { return state == 2 ? 1 : 2; }
    /// The item or, for none, the first root item.
    Item GetItemOrRoot(Item item) const;

    /// The click logic: the item to select, or none when the selection stays.
    Item ClickItem(Item item, bool fromCheckBox);
    /// Runs the click logic for the item (not from a check box) and selects what it returns; whether it selected.
    bool SelectBoxItem(Item item);
    /// Depth-first walk from the start (none: the first root). With a state, every leaf on the way takes it (see
    /// SetLeafState), up to the stop item; a stop equal to the start covers exactly the start's subtree. Without a
    /// state: the next leaf after the start, or the first leaf below it. Returns none with a state.
    Item WalkItems(Item start, int state, Item stop);
    /// A leaf takes the state (3: its toggled state); with a counter the aggregates are updated once per group of
    /// siblings, without one after every call.
    void SetLeafState(Item item, int state, int* counter);
    /// Recomputes the aggregates of the ancestors, nearest first, while they change.
    void UpdateParentStates(Item item);
    /// Mode 1 unchecks, 2 checks, 3 inverts every leaf; then OnChecksChanged.
    void SetAllStates(int mode);
    /// Moves the selection off the item (to the nearest unchecked sibling, following ones first, else the parent)
    /// before deleting it.
    bool DeleteItemKeepSelection(Item item);
    /// Deletes the checked leaves with item data from the start on (all: every such leaf of the start's subtree),
    /// each after DeleteItemData succeeded; the first failure ends it.
    void DeleteCheckedItems(Item start, bool all);
    /// Sets state 0 and updates the states above.
    void RemoveCheckBox(Item item);

    /// The number of leaves in state 2.
    std::int64_t GetCheckedCount() const { return m_checked; }
    Item GetAnchor() const { return m_anchor; }
    /// The check box of the item in tree-viewport pixels (empty when the item is not shown).
    QRect CheckBoxRect(Item item) const;
    /// The context menu at the screen point (-1, -1: at the cursor).
    void ShowContextMenu(QPoint screen);

    /// Removes every item; the checked count, anchor and range end start anew.
    void DeleteAllBoxItems();

    // ---- Hooks, in the order of the virtual slots ----------------------------------------------------------
    /// Lowers the checked count for an item in state 2 or 3, then deletes the item; whether it was deleted.
    virtual bool DeleteBoxItem(Item item);
    /// After the checks changed as a whole.
    virtual void OnChecksChanged() {}
    /// After a leaf's state changed (checked for state 2).
    virtual void SelectItemData(Item /*item*/, bool /*checked*/) {}
    /// Deletes what the leaf's item data stands for; non-zero on success.
    virtual int DeleteItemData(Item /*item*/) { return 0; }

protected:
    void ConnectWidget() override;

private:
    class InputFilter;
    bool OnMousePress(const QPoint& position, Qt::KeyboardModifiers modifiers, bool doubleClick);
    bool OnKeyPress(int key, Qt::KeyboardModifiers modifiers);
    /// Alt, Ctrl and Shift: those of the input event being handled, else the keyboard state now.
    Qt::KeyboardModifiers HeldModifiers() const;
    /// The aggregate of the item's children from its counts.
    static int AggregateOf(Item item);
    /// SetLeafState with a counter over the leaves (in tree order); the aggregates once per group of siblings.
    void ApplyToLeaves(const std::vector<Item>& leaves, int state);
    static void CountChild(Item parent, int state, int delta);
    /// Forgets anchor and range end when they lie in the item's subtree.
    void ForgetReferencesInto(Item item);
    static bool IsInSubtree(Item item, Item root);

    bool m_checkBoxes = false;
    std::int64_t m_checked = 0;
    Item m_anchor = nullptr;
    Item m_rangeEnd = nullptr;
    bool m_inInput = false;
    Qt::KeyboardModifiers m_inputModifiers;
    InputFilter* m_filter = nullptr;
};
