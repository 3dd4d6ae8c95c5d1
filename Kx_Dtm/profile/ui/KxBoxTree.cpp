// KxBoxTree: the check-box tree. The state image index of an item lives in its own item role and is shown as the
// item's check state; each inner item also keeps the numbers of its children in states 1, 2 and 3 (packed into one
// 64-bit role value), from which its aggregate follows without a scan of the children.

#include "profile/ui/KxBoxTree.h"

#include "platform/KxKeyState.h"
#include "platform/KxMenu.h"
#include "platform/KxMessages.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <vector>

namespace kxboxtree
{
// Keeps the check states of a tree consistent while clicks, keys, menu commands and deletions
// change its leaves. Input arrives through an event filter and becomes either a click on one item
// or a state for all leaves; both end in SetLeafState, which changes a leaf, reports it to the
// derived tree and adjusts the checked count. SetCheckState moves the item between the child
// counts of its parent, and UpdateParentStates then carries new aggregates upwards. Anchor and
// range end are plain item pointers, so deletions must clear them first.
constexpr int kStateRole = Qt::UserRole + 10;
constexpr int kCountsRole = Qt::UserRole + 11;
/// Bits per child count in the packed counts (states 1, 2, 3).
constexpr int kCountBits = 21;
// The low 21 bits, 2097151, are also the most children one state can count before it spills into
// the next field. Three fields take 63 bits and leave the sign bit alone.
constexpr qint64 kCountMask = (qint64(1) << kCountBits) - 1;

QTreeWidget* TreeOf(const kxw::Wnd& tree)
{
    return static_cast<QTreeWidget*>(tree.GetWidget());
}

// State 1 lies in the lowest bits. Five unchecked and two checked children pack to 5 + 2 * 2097152
// = 4194309; shifted right by 21 for state 2 this gives 2.
int CountOf(qint64 packed, int state)
{
    return static_cast<int>((packed >> (kCountBits * (state - 1))) & kCountMask);
}

// Top-level items count as siblings of each other. An item that is in no tree passes as the last
// one.
bool IsLastChild(QTreeWidgetItem* item)
{
    QTreeWidgetItem* parent = item->parent();
    if (!parent) {
        QTreeWidget* tree = item->treeWidget();
        return !tree || tree->indexOfTopLevelItem(item) == tree->topLevelItemCount() - 1;
    }
    return parent->child(parent->childCount() - 1) == item;
}

/// The leaves of the subtree in tree order.
void CollectLeaves(QTreeWidgetItem* item, std::vector<QTreeWidgetItem*>& leaves)
{
    const int count = item->childCount();
    if (count == 0) {
        leaves.push_back(item);
        return;
    }
    for (int i = 0; i < count; ++i)
        CollectLeaves(item->child(i), leaves);
}

/// Every leaf of the tree in tree order.
std::vector<QTreeWidgetItem*> AllLeaves(QTreeWidget* tree)
{
    std::vector<QTreeWidgetItem*> leaves;
    for (int i = 0; tree && i < tree->topLevelItemCount(); ++i)
        CollectLeaves(tree->topLevelItem(i), leaves);
    return leaves;
}
} // namespace kxboxtree

/// Takes the mouse presses, the context menu and the keys of the tree before the platform tree sees them.
class KxBoxTree::InputFilter : public QObject
{
public:
    explicit InputFilter(KxBoxTree& tree) : m_tree(tree) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The position is used with itemAt, which expects viewport coordinates, so presses
            // seen on the tree widget itself are passed on, as are the other mouse buttons.
            if (mouse->button() != Qt::LeftButton || watched != kxboxtree::TreeOf(m_tree)->viewport()) return false;
            return m_tree.OnMousePress(mouse->position().toPoint(), mouse->modifiers(),
                                       event->type() == QEvent::MouseButtonDblClick);
        }
        case QEvent::ContextMenu: {
            auto* menu = static_cast<QContextMenuEvent*>(event);
            m_tree.ShowContextMenu(menu->globalPos());
            return true;
        }
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (event->type() == QEvent::ShortcutOverride) {
                // Accepting the override makes Qt deliver Ctrl+A as a key press to the tree
                // instead of triggering a shortcut of the window. The work is done when that key
                // press arrives.
                const bool ours = key->key() == Qt::Key_A && (key->modifiers() & Qt::ControlModifier);
                if (ours) event->accept();
                return false;
            }
            return m_tree.OnKeyPress(key->key(), key->modifiers());
        }
        default:
            return false;
        }
    }

private:
    KxBoxTree& m_tree;
};

KxBoxTree::KxBoxTree() = default;

KxBoxTree::~KxBoxTree() = default;

void KxBoxTree::ConnectWidget()
{
    kxw::TreeCtrl::ConnectWidget();
    QTreeWidget* tree = kxboxtree::TreeOf(*this);
    // The tree widget becomes the filter's parent and deletes it; m_filter does not own it.
    m_filter = new InputFilter(*this);
    m_filter->setParent(tree);
    // Keys come to the tree and mouse presses to its viewport, so the filter has to sit on both.
    tree->installEventFilter(m_filter);
    tree->viewport()->installEventFilter(m_filter);
    tree->setContextMenuPolicy(Qt::DefaultContextMenu);
}

void KxBoxTree::InitCheckBoxes(std::uint32_t mask)
{
    m_checkBoxes = mask != 0;
    m_anchor = nullptr;
    m_rangeEnd = nullptr;
    m_checked = 0;
}

// No item, or an item whose state was not yet written, gives 0, which means no check box.
int KxBoxTree::GetCheckState(Item item)
{
    return item ? item->data(0, kxboxtree::kStateRole).toInt() : 0;
}

// Writes one item and the counts of its direct parent. It touches neither m_checked nor the states
// further up; SetLeafState and UpdateParentStates see to those. The item must already hang below
// its parent, otherwise the parent misses it in its counts and a later change or deletion
// subtracts something that was not added.
void KxBoxTree::SetCheckState(Item item, int state)
{
    if (!item) return;
    const int old = GetCheckState(item);
    if (old == state) return;
    item->setData(0, kxboxtree::kStateRole, state);
    // Indexed by state; the order differs from Qt's own numbers, where partly checked is 1 and
    // checked is 2. An invalid variant for state 0 removes the box from display.
    static const QVariant shown[4] = {QVariant(), QVariant(int(Qt::Unchecked)), QVariant(int(Qt::Checked)),
                                      QVariant(int(Qt::PartiallyChecked))};
    item->setData(0, Qt::CheckStateRole, shown[state & 3]);
    // Without ItemIsUserCheckable Qt does not toggle the box on a click, and without
    // ItemIsAutoTristate it does not work out the parent's state itself, which would compete with
    // the counts kept here.
    const Qt::ItemFlags flags =
        (item->flags() & ~(Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate)) | Qt::ItemIsUserTristate;
    if (flags != item->flags()) item->setFlags(flags);
    // The item leaves its old count before it enters the new one; CountChild ignores state 0, so
    // gaining or losing a check box needs no special case.
    CountChild(item->parent(), old, -1);
    CountChild(item->parent(), state, +1);
}

void KxBoxTree::CountChild(Item parent, int state, int delta)
{
    if (!parent || state < 1 || state > 3) return;
    const qint64 packed = parent->data(0, kxboxtree::kCountsRole).toLongLong();
    parent->setData(0, kxboxtree::kCountsRole, packed + delta * (qint64(1) << (kxboxtree::kCountBits * (state - 1))));
}

// Children without a box do not count. No counted child gives 0, children all in one state give
// that state, and two different states give 3: counts of 4 unchecked and 1 checked return 3 at the
// second state found.
int KxBoxTree::AggregateOf(Item item)
{
    const qint64 packed = item->data(0, kxboxtree::kCountsRole).toLongLong();
    int aggregate = 0;
    for (int state = 1; state <= 3; ++state) {
        if (kxboxtree::CountOf(packed, state) == 0) continue;
        if (aggregate != 0) return 3;
        aggregate = state;
    }
    return aggregate;
}

KxBoxTree::Item KxBoxTree::GetItemOrRoot(Item item) const
{
    return item ? item : GetRoot(0);
}

Qt::KeyboardModifiers KxBoxTree::HeldModifiers() const
{
    // During a mouse or key event the modifiers of that event apply, since the keyboard may have
    // changed by the time it is handled.
    if (m_inInput) return m_inputModifiers;
    const kxw::KeyState& keys = kxw::KeyState::Instance();
    Qt::KeyboardModifiers held;
    if (keys.IsDown(kxm::VK_SHIFT)) held |= Qt::ShiftModifier;
    if (keys.IsDown(kxm::VK_CONTROL)) held |= Qt::ControlModifier;
    if (keys.IsDown(kxm::VK_MENU)) held |= Qt::AltModifier;
    return held;
}

// Decides by the modifiers what changes and what gets selected. A plain click on an item's text
// changes no state; it sets the anchor if the item is a leaf and returns the item for selection.
// Callers compare m_checked or call OnChecksChanged themselves, as this method does not.
KxBoxTree::Item KxBoxTree::ClickItem(Item item, bool fromCheckBox)
{
    item = GetItemOrRoot(item);
    if (!item || !m_checkBoxes) return item;
    const Qt::KeyboardModifiers held = HeldModifiers();
    const bool alt = held & Qt::AltModifier;
    const bool ctrl = held & Qt::ControlModifier;
    const bool shift = held & Qt::ShiftModifier;
    // Further Shift-clicks do nothing until a click without Shift sets a new anchor.
    if (shift && m_rangeEnd) return nullptr;
    // Shift without an anchor is no range; the item is then toggled like a click on its box and,
    // if a leaf, becomes the anchor.
    const bool range = shift && m_anchor;
    int state = 0;
    if (range) {
        state = GetCheckState(m_anchor);
        // Start and stop are the same item, which limits the walk to its subtree. An anchor
        // without a check box gives state 0, with which WalkItems merely searches and changes
        // nothing.
        WalkItems(item, state, item);
    } else {
        // An inner item that is partly checked toggles to 2, so its whole subtree gets checked
        // first. With Alt, state 3 makes SetLeafState invert each leaf.
        state = alt ? 3 : ToggledState(GetCheckState(item));
        if (shift || ctrl || fromCheckBox) WalkItems(item, state, item);
    }
    // Leaves before the anchor is touched, so Ctrl on an item's text moves neither selection nor
    // anchor.
    if (ctrl && !fromCheckBox) return nullptr;
    // Anchor and range end are leaves; a click on an inner item leaves both as they were.
    if (item->childCount() > 0) return item;
    if (!range) {
        m_anchor = item;
        m_rangeEnd = nullptr;
        return item;
    }
    std::vector<Item> between;
    bool inside = false;
    // The range runs in tree order whichever end was clicked first: with leaves A, B, C, D, anchor
    // D and a click on A, the leaves B and C are collected.
    for (Item leaf : kxboxtree::AllLeaves(kxboxtree::TreeOf(*this))) {
        if (leaf == m_anchor || leaf == item) {
            if (inside) break;
            inside = true;
            continue;
        }
        if (inside) between.push_back(leaf);
    }
    ApplyToLeaves(between, state);
    if (!alt) SetLeafState(m_anchor, state, nullptr);
    m_rangeEnd = item;
    return nullptr;
}

bool KxBoxTree::SelectBoxItem(Item item)
{
    const std::int64_t checked = m_checked;
    Item chosen = ClickItem(item, false);
    if (checked != m_checked) OnChecksChanged();
    if (!chosen) return false;
    SelectItem(chosen);
    return true;
}

KxBoxTree::Item KxBoxTree::WalkItems(Item start, int state, Item stop)
{
    start = GetItemOrRoot(start);
    if (!start) return nullptr;
    if (state == 0) {
        // The next leaf after the start, or the first leaf below it.
        Item next = start;
        // An inner start leads down to its first leaf; a leaf start stays put and falls through to
        // the search for its successor.
        while (next && next->childCount() > 0)
            next = next->child(0);
        if (next != start) return next;
        // Climbs until an ancestor has a following sibling, then goes down to the first leaf
        // there. At the end of the last top-level item the result is none.
        while (next) {
            Item parent = next->parent();
            const int index = parent ? parent->indexOfChild(next) : next->treeWidget()->indexOfTopLevelItem(next);
            Item sibling = parent ? parent->child(index + 1) : next->treeWidget()->topLevelItem(index + 1);
            if (sibling) {
                while (sibling->childCount() > 0)
                    sibling = sibling->child(0);
                return sibling;
            }
            next = parent;
        }
        return nullptr;
    }
    std::vector<Item> leaves;
    if (stop == start) {
        // Exactly the start's subtree.
        kxboxtree::CollectLeaves(start, leaves);
    } else {
        // Covers the leaves from the first one below the start up to, but not including, the
        // stop's subtree; without a stop it runs to the end of the tree.
        bool started = false;
        for (Item leaf : kxboxtree::AllLeaves(kxboxtree::TreeOf(*this))) {
            started = started || IsInSubtree(leaf, start);
            if (!started) continue;
            if (stop && IsInSubtree(leaf, stop)) break;
            leaves.push_back(leaf);
        }
    }
    ApplyToLeaves(leaves, state);
    return nullptr;
}

// Expects the leaves in tree order, so that siblings lie together and their ancestors are updated
// once per group rather than once per leaf.
void KxBoxTree::ApplyToLeaves(const std::vector<Item>& leaves, int state)
{
    int counter = 0;
    Item pending = nullptr;
    for (Item leaf : leaves) {
        // Changes left pending in another group of siblings are shown before going on.
        if (counter != 0 && pending && leaf->parent() != pending->parent()) {
            UpdateParentStates(pending);
            counter = 0;
        }
        SetLeafState(leaf, state, &counter);
        if (counter != 0) pending = leaf;
    }
    // Needed when the list ends before the last sibling, as a range may: SetLeafState has then not
    // yet updated the ancestors.
    if (counter != 0 && pending) UpdateParentStates(pending);
}

// Ignores inner items, whose state follows from their children. Without a counter the ancestors
// are updated at once; with one, the caller has to update them for changes still counted at the
// end.
void KxBoxTree::SetLeafState(Item item, int state, int* counter)
{
    if (!item || item->childCount() > 0) return;
    const int old = GetCheckState(item);
    // A leaf without check box keeps it so, and no state outside 1 to 3 is applied (an anchor on a "Neu" entry).
    const bool applies = old != 0 && state >= 1 && state <= 3;
    // State 3 is an order to invert, not a state a leaf takes: 1 becomes 2, and 2 becomes 1.
    const int wanted = !applies ? old : state == 3 ? ToggledState(old) : state;
    if (wanted != old) {
        SetCheckState(item, wanted);
        SelectItemData(item, wanted == 2);
        m_checked += wanted == 2 ? 1 : -1;
        if (!counter) {
            UpdateParentStates(item);
            return;
        }
        ++*counter;
    }
    // Also reached when this leaf did not change. If the first two of three siblings changed and
    // the third already had the state, the counter is 2 here and the ancestors are updated once
    // for both.
    if (counter && *counter != 0 && kxboxtree::IsLastChild(item)) {
        UpdateParentStates(item);
        *counter = 0;
    }
}

void KxBoxTree::UpdateParentStates(Item item)
{
    for (Item parent = item ? item->parent() : nullptr; parent; parent = parent->parent()) {
        const int aggregate = AggregateOf(parent);
        // An ancestor whose state stays the same leaves the counts above it untouched, so nothing
        // further up can change and the climb ends.
        if (GetCheckState(parent) == aggregate) return;
        SetCheckState(parent, aggregate);
    }
}

void KxBoxTree::SetAllStates(int mode)
{
    // The mode serves directly as the leaf state, 3 being the order to invert.
    ApplyToLeaves(kxboxtree::AllLeaves(kxboxtree::TreeOf(*this)), mode);
    OnChecksChanged();
}

bool KxBoxTree::IsInSubtree(Item item, Item root)
{
    for (; item; item = item->parent())
        if (item == root) return true;
    return false;
}

void KxBoxTree::ForgetReferencesInto(Item item)
{
    // Once the item is deleted these pointers would dangle, and the next Shift-click would read
    // through them.
    if (IsInSubtree(m_anchor, item)) m_anchor = nullptr;
    if (IsInSubtree(m_rangeEnd, item)) m_rangeEnd = nullptr;
}

bool KxBoxTree::DeleteBoxItem(Item item)
{
    if (!item) return false;
    // The checked count keeps its invariant also when an inner item goes with checked leaves below it.
    std::vector<Item> leaves;
    kxboxtree::CollectLeaves(item, leaves);
    for (Item leaf : leaves)
        if (GetCheckState(leaf) == 2) --m_checked;
    ForgetReferencesInto(item);
    // Must come before the deletion, while parent and state can still be read. The states of the
    // ancestors are not refreshed here; DeleteCheckedItems does that per group.
    CountChild(item->parent(), GetCheckState(item), -1);
    // Qt takes the item out of the tree and deletes its children with it.
    delete item;
    return true;
}

bool KxBoxTree::DeleteItemKeepSelection(Item item)
{
    if (!item) return false;
    if (item == GetSelectedItem()) {
        Item parent = item->parent();
        Item chosen = nullptr;
        if (parent) {
            const int index = parent->indexOfChild(item);
            for (int i = index + 1; !chosen && i < parent->childCount(); ++i)
                if (GetCheckState(parent->child(i)) == 1) chosen = parent->child(i);
            for (int i = index - 1; !chosen && i >= 0; --i)
                if (GetCheckState(parent->child(i)) == 1) chosen = parent->child(i);
        }
        // Without a suitable sibling the parent is selected; for a top-level item that means none.
        SelectItem(chosen ? chosen : parent);
    }
    return DeleteBoxItem(item);
}

void KxBoxTree::DeleteCheckedItems(Item start, bool all)
{
    start = GetItemOrRoot(start);
    if (!start) return;
    // The leaves are gathered before the first deletion, because deleting while walking the tree
    // would break the walk.
    std::vector<Item> leaves;
    if (all) {
        kxboxtree::CollectLeaves(start, leaves);
    } else {
        bool started = false;
        for (Item leaf : kxboxtree::AllLeaves(kxboxtree::TreeOf(*this))) {
            started = started || IsInSubtree(leaf, start);
            if (started) leaves.push_back(leaf);
        }
    }
    Item pendingParent = nullptr;
    // UpdateParentStates starts from a child, so a parent that has lost its last one must get its
    // own state first. Its counts are then empty and the aggregate is 0, which removes its check
    // box before the states above are updated.
    auto refresh = [this](Item parent) {
        if (!parent) return;
        if (parent->childCount() > 0) {
            UpdateParentStates(parent->child(0));
            return;
        }
        const int aggregate = AggregateOf(parent);
        if (GetCheckState(parent) != aggregate) SetCheckState(parent, aggregate);
        UpdateParentStates(parent);
    };
    for (Item leaf : leaves) {
        if (pendingParent && leaf->parent() != pendingParent) {
            refresh(pendingParent);
            pendingParent = nullptr;
        }
        if (GetItemData(leaf) == 0 || (!all && GetCheckState(leaf) < 2)) continue;
        // The data goes first: if that fails, the item stays in the tree. The refresh after the
        // loop still covers the deletions made before.
        if (!DeleteItemData(leaf)) break;
        // Has to be read before the leaf is deleted.
        Item parent = leaf->parent();
        DeleteItemKeepSelection(leaf);
        pendingParent = parent;
    }
    refresh(pendingParent);
    if (QTreeWidget* tree = kxboxtree::TreeOf(*this)) tree->setFocus();
}

void KxBoxTree::RemoveCheckBox(Item item)
{
    if (!item) return;
    SetCheckState(item, 0);
    UpdateParentStates(item);
}

void KxBoxTree::DeleteAllBoxItems()
{
    m_anchor = nullptr;
    m_rangeEnd = nullptr;
    DeleteAllItems();
    m_checked = 0;
}

// Asks the style for the box with the same features the item is drawn with. Leaving out the icon
// or the text could shift the computed box away from the visible one.
QRect KxBoxTree::CheckBoxRect(Item item) const
{
    QTreeWidget* tree = kxboxtree::TreeOf(*this);
    if (!tree || !item || GetCheckState(item) == 0) return QRect();
    const QRect rect = tree->visualItemRect(item);
    if (rect.isEmpty()) return QRect();
    QStyleOptionViewItem option;
    option.initFrom(tree->viewport());
    option.rect = rect;
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = item->text(0);
    if (!item->icon(0).isNull()) {
        option.features |= QStyleOptionViewItem::HasDecoration;
        option.decorationSize = tree->iconSize();
    }
    return tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
}

bool KxBoxTree::OnMousePress(const QPoint& position, Qt::KeyboardModifiers modifiers, bool doubleClick)
{
    QTreeWidget* tree = kxboxtree::TreeOf(*this);
    // itemAt also finds an item when the press lies in the indentation left of it, hence the
    // comparison with the item's left edge.
    Item item = tree->itemAt(position);
    // Outside the items and on the expand buttons the platform tree acts as usual.
    if (!item || position.x() < tree->visualItemRect(item).left()) return false;
    // The box accepts presses up to 2 pixels outside its edge.
    const bool onBox = CheckBoxRect(item).adjusted(-2, -2, 2, 2).contains(position);
    // A double click on the box falls through and counts as another click, so quick clicking
    // toggles each time.
    if (doubleClick && !onBox) {
        // A double click on an item's text opens or closes it.
        item->setExpanded(!item->isExpanded());
        return true;
    }
    m_inInput = true;
    m_inputModifiers = modifiers;
    if (onBox) {
        ClickItem(item, true);
        // Reset before the hook runs, so a SelectBoxItem called from there goes by the keyboard
        // again and not by this finished event.
        m_inInput = false;
        OnChecksChanged();
        return true;
    }
    const std::int64_t checked = m_checked;
    Item chosen = ClickItem(item, false);
    m_inInput = false;
    if (checked != m_checked) OnChecksChanged();
    if (chosen) SelectItem(chosen);
    return true;
}

bool KxBoxTree::OnKeyPress(int key, Qt::KeyboardModifiers modifiers)
{
    // Drops other modifier bits, such as the one of the numeric keypad, which would spoil the
    // exact comparisons below.
    const Qt::KeyboardModifiers held = modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (key == Qt::Key_A && held == Qt::ControlModifier) {
        SetAllStates(2);
        return true;
    }
    if (key == Qt::Key_A && held == (Qt::ControlModifier | Qt::ShiftModifier)) {
        SetAllStates(1);
        return true;
    }
    Item current = GetSelectedItem();
    // Space acts like a click on the box of the selected item; for items without a box the key
    // goes on to the platform tree.
    if (key != Qt::Key_Space || !current || GetCheckState(current) == 0) return false;
    m_inInput = true;
    m_inputModifiers = held;
    ClickItem(current, true);
    m_inInput = false;
    OnChecksChanged();
    return true;
}

void KxBoxTree::ShowContextMenu(QPoint screen)
{
    if (screen == QPoint(-1, -1)) screen = QCursor::pos();
    kxw::Menu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(kxw::MF_STRING, kCheckAll, QStringLiteral("Alle &auswählen\tStrg+A"));
    menu.AppendMenu(kxw::MF_STRING, kUncheckAll, QString::fromUtf8("Alle a&bwählen\tStrg+Groß+A"));
    menu.AppendMenu(kxw::MF_STRING, kInvertAll, QStringLiteral("Alle &umkehren"));
    const int command = menu.TrackPopupMenu(kxw::TPM_RETURNCMD | kxw::TPM_RIGHTBUTTON, screen.x(), screen.y(), this);
    // Also catches 0, the result when the menu is closed without a choice.
    if (command < int(kUncheckAll) || command > int(kInvertAll)) return;
    // The command numbers follow kMenuId in the order of the modes: 17442 - 17440 = 2 checks all
    // leaves.
    SetAllStates(command - int(kMenuId));
    OnChecksChanged();
}
