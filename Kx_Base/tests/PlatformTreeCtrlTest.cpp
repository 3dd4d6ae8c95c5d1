// kxw::TreeCtrl: which changes reach the parent as a selection change, the item data, the depth-first search
// and the roots; KxDataSetTreeCtrl's data sets on top of it.

#include "files/KxData.h"
#include "files/ui/KxDataSetTreeCtrl.h"
#include "platform/KxDialog.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxTreeCtrl.h"

#include <QTreeWidgetItem>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace platform_tree_test
{
/// A modeless dialog that counts the tree's selection changes.
class TreeParent : public kxw::Dialog
{
public:
    TreeParent() : kxw::Dialog(kxw::Dlg(4800, u"Baum").defButton(IDOK, u"OK")) {}
    int changes = 0;
    /// Run once at the next selection change, as an owner that builds the tree anew then.
    std::function<void()> rebuild;

    bool OnInitDialog() override { return true; }
    bool OnNotify(kxw::WPARAM wParam, kxw::LPARAM lParam, kxw::LRESULT* result) override
    {
        if (reinterpret_cast<const kxw::NMHDR*>(lParam)->code != kxw::TreeCtrl::kSelChanged)
            return kxw::Dialog::OnNotify(wParam, lParam, result);
        ++changes;
        if (auto once = std::exchange(rebuild, nullptr))
            once();
        return true;
    }
};

class PlatformTreeCtrl : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.Create());
        ASSERT_TRUE(tree.CreateCtrl(kxw::ws::Child | kxw::ws::Visible, QRect(0, 0, 200, 200), &parent, 4801));
        first = tree.InsertItem(QStringLiteral("Ordner 1"), 0, nullptr);
        leaf = tree.InsertItem(QStringLiteral("Öffnen..."), 57601, first);
        second = tree.InsertItem(QStringLiteral("Ordner 2"), 0, nullptr);
        deep = tree.InsertItem(QStringLiteral("Speichern"), 57603, tree.InsertItem(QStringLiteral("Sub"), 7, second));
    }
    void TearDown() override { parent.DestroyWindow(); }

    TreeParent parent;
    kxw::TreeCtrl tree;
    kxw::TreeCtrl::Item first = nullptr, leaf = nullptr, second = nullptr, deep = nullptr;
};

TEST_F(PlatformTreeCtrl, SelectingNotifiesAndEmptyingDoesNot)
{
    tree.SelectItem(leaf);
    EXPECT_EQ(parent.changes, 1);
    EXPECT_EQ(tree.GetSelectedItem(), leaf);
    tree.SelectItem(leaf);
    EXPECT_EQ(parent.changes, 1) << "the same item again is no change";
    tree.DeleteAllItems();
    EXPECT_EQ(parent.changes, 1);
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
    EXPECT_EQ(tree.GetCount(), 0);
}

// The owner of the raw field-book editor's tree builds it anew when a renamed set-up loses the selection: the item
// that was selected is gone by the time the selection returns, and only the new one may be touched.
TEST_F(PlatformTreeCtrl, SelectingAnItemWhoseOwnerBuildsTheTreeAnewKeepsTheNewChoice)
{
    parent.rebuild = [this] {
        tree.DeleteAllItems();
        tree.SelectItem(
            tree.InsertItem(QStringLiteral("Öffnen..."), 57601, tree.InsertItem(QStringLiteral("Neu"), 0, nullptr)));
    };
    tree.SelectItem(leaf);
    ASSERT_NE(tree.GetSelectedItem(), nullptr);
    EXPECT_EQ(kxw::TreeCtrl::GetItemData(tree.GetSelectedItem()), 57601);
    EXPECT_EQ(tree.GetCount(), 2);
    EXPECT_EQ(parent.changes, 2) << "the selection and the owner's own";
}

TEST_F(PlatformTreeCtrl, ItemsCarryTheirNumbersAndAreFoundDepthFirst)
{
    EXPECT_EQ(kxw::TreeCtrl::GetItemData(deep), 57603);
    EXPECT_EQ(kxw::TreeCtrl::GetItemText(leaf), QStringLiteral("Öffnen..."));
    EXPECT_EQ(tree.FindItem(57603), deep);
    EXPECT_EQ(tree.FindItem(0), first) << "the first of two items with one number";
    EXPECT_EQ(tree.FindItem(1), nullptr);
    EXPECT_EQ(kxw::TreeCtrl::GetItemData(nullptr), 0);
    EXPECT_EQ(tree.GetCount(), 5);
    EXPECT_EQ(tree.GetRootCount(), 2);
    EXPECT_EQ(tree.GetRoot(1), second);
    EXPECT_EQ(tree.GetRoot(2), nullptr);
    EXPECT_EQ(kxw::TreeCtrl::RootOf(deep), second);
    EXPECT_EQ(kxw::TreeCtrl::RootOf(first), first);
    EXPECT_FALSE(first->isExpanded()) << "folders stay closed unless expanded";
}

TEST_F(PlatformTreeCtrl, DataSetTreeShowsChildrenAndFindsItsSets)
{
    KxDataSetTreeCtrl sets;
    ASSERT_TRUE(sets.CreateCtrl(kxw::ws::Child | kxw::ws::Visible, QRect(0, 0, 200, 200), &parent, 4802));
    KxDataSet a;
    KxDataSet b;
    KxDataSetTreeCtrl::Item root = sets.InsertItem(QStringLiteral("A"), &a, nullptr);
    KxDataSetTreeCtrl::Item child = sets.InsertItem(QStringLiteral("B"), &b, root);
    EXPECT_TRUE(root->isExpanded());
    EXPECT_EQ(sets.FindItem(&b), child);
    EXPECT_EQ(KxDataSetTreeCtrl::GetItemSet(child), &b);
    EXPECT_EQ(KxDataSetTreeCtrl::GetItemSet(nullptr), nullptr);
    EXPECT_EQ(sets.FindItem(nullptr), nullptr);
}
} // namespace platform_tree_test
