// The profile tree under mouse clicks, keys and picks from the plan view: a project with five cross sections on A1,
// a detail-point profile and a longitudinal profile on B2 and an alignment C3 without profiles. Clicks on the check
// boxes give the aggregates of the groups and alignments; Shift checks the range from the anchor (Alt changes
// nothing there), Ctrl checks without moving the selection, Alt inverts each leaf; the context menu and the keys
// check, uncheck and invert all; deleting the checked leaves moves the selection to an unchecked sibling.

#include "KxDtmRegisterResources.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "platform/KxDialog.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "profile/KxProfilesFacade.h"
#include "profile/ui/KxProfilesTree.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxTestProject.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxboxtreetest
{
// The template's placeholder and CreateInPlace must use the same id, since the tree is put in the
// placeholder's position.
constexpr int kTreeId = 17340;
using Item = QTreeWidgetItem*;

/// A left click at the point as the window system delivers it: press and release.
void Click(QWidget* widget, QPoint point, Qt::KeyboardModifiers modifiers)
{
    // The release reports no button as held, because Qt gives the buttons' state after the event.
    // sendEvent returns when the event has been handled, so callers can check the result straight
    // away.
    const QPointF local(point);
    const QPointF global = widget->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, modifiers);
    QCoreApplication::sendEvent(widget, &release);
}

// Goes straight to the widget, so the result does not depend on which window has the keyboard
// focus.
void KeyClick(QWidget* widget, int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(widget, &release);
}

// Fill builds the project's profiles, a host dialog and the tree in it; the tests then act through
// real Qt events or the tree's own calls and compare check states, selection and the profiles'
// selection. Profiles, groups and leaves are looked up on every use, because tests replace the
// project, refill the tree and delete leaves.
class KxBoxTreeTest : public ::testing::Test
{
protected:
    void SetUp() override { KxDtmRegisterResources(); }

    void TearDown() override
    {
        // The key state is one shared instance, so a key still down when a test ends would act as
        // a modifier in the next one.
        kxw::KeyState::Instance().Reset();
        // The tree was created inside the host and goes before it.
        tree.reset();
        host.reset();
    }

    // Asks the current project each time; a stored pointer would refer to the old project after a
    // test has replaced it.
    KxProfilesFacade* Profiles() const
    {
        return dynamic_cast<KxProfilesFacade*>((*project)->MakeFacade(KxCoorFacadeKind::Profiles));
    }

    // The value is the station of a cross section and the common first coordinate of the other
    // types. A cross section at 12.5 with stations 12.5 and 16.5 gets the points (0, 12.5) and (4,
    // 16.5); the longitudinal profile with value 1.5 gets (1.5, 3) and (1.5, 7.25).
    void AddProfile(const QString& name, unsigned type, double value, const std::vector<double>& stations)
    {
        auto profile = std::make_unique<KxProfile>(nullptr, name, type, value, nullptr);
        for (double station : stations)
            profile->AddPoint(QString(), type == KxProfile::kCrossSection ? station - value : value, station, 100.0,
                              nullptr, 7);
        // Index -1 adds a profile instead of replacing one, so the full set ends up with seven.
        Profiles()->ReplaceProfile(-1, std::move(profile), -1, 0);
    }

    /// A1 with five cross sections, optionally B2 with detail points and a longitudinal profile, C3 without any.
    void Fill(bool withB2)
    {
        // Added first and in station order, so the profile indices 0 to 4 are also the leaf
        // numbers under A1. The tests with picks rely on that.
        for (double station : {0.0, 12.5, 25.0, 37.5, 50.0})
            AddProfile(QStringLiteral("A1"), KxProfile::kCrossSection, station, {station, station + 4.0});
        if (withB2) {
            AddProfile(QStringLiteral("B2"), KxProfile::kDetailPoints, 0.0, {3.0, 9.0});
            AddProfile(QStringLiteral("B2"), KxProfile::kLongSection, 1.5, {3.0, 7.25});
        }
        // C3 is the one alignment added by itself; A1 and B2 come in through the names given with
        // their profiles.
        auto* axes = dynamic_cast<KxAxesFacade*>((*project)->MakeFacade(KxCoorFacadeKind::Axes));
        axes->AddAxis(std::make_unique<KxAxis>(QStringLiteral("C3"),
                                               std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(100.0, 0.0)}),
                      0);
        kxw::Dlg d(9340, u"Baum");
        d.font(u"Microsoft Sans Serif", 8).size(220, 320);
        d.placeholder(kTreeId, kxw::Kind::Tree).at(0, 0, 220, 320);
        host = std::make_unique<kxw::Dialog>(d.get());
        // A failed assertion in here leaves Fill but not the test that called it.
        ASSERT_TRUE(host->Create(static_cast<kxw::Wnd*>(nullptr)));
        tree = std::make_unique<KxProfilesTree>();
        ASSERT_EQ(tree->CreateInPlace(kTreeId, host.get()), 1);
        // Set before the tree is filled, yet a test expects exactly five calls after five clicks,
        // so filling must not report a change.
        tree->SetChecksChangedHandler([this] { ++checksChanged; });
        tree->FillProfiles(Profiles(), -1);
    }

    QTreeWidget* Widget() const { return static_cast<QTreeWidget*>(tree->GetWidget()); }
    Item Group(const char* axis, unsigned type) const
    {
        return KxProfilesTree::GroupOf(tree->FindAxisRoot(QString::fromLatin1(axis)), type);
    }
    // Counts within A1's cross sections; with all five present, 5 is the entry "Neu". Deleting
    // renumbers the leaves, so a number means another profile afterwards: with 1 and 2 gone,
    // Leaf(1) is the one at 37.5.
    Item Leaf(int n) const { return Group("A1", KxProfile::kCrossSection)->child(n); }
    // The states are 0 for an item without a check box, 1 for unchecked, 2 for checked and 3 for a
    // group or alignment whose leaves are partly checked.
    static std::vector<int> ChildStates(Item item)
    {
        std::vector<int> states;
        for (int i = 0; i < item->childCount(); ++i)
            states.push_back(KxBoxTree::GetCheckState(item->child(i)));
        return states;
    }
    // Needs the group to end with "Neu": the freshly filled {1, 1, 1, 1, 1, 0} comes back as five
    // ones.
    std::vector<int> CrossStates() const
    {
        std::vector<int> states = ChildStates(Group("A1", KxProfile::kCrossSection));
        states.pop_back(); // the "Neu" entry
        return states;
    }
    // The rectangle is in the viewport's coordinates, and the viewport is also where Qt's item
    // views receive mouse events. An empty rectangle is refused, as its centre would hit some
    // other place.
    void ClickBox(Item item, Qt::KeyboardModifiers modifiers = {})
    {
        const QRect box = tree->CheckBoxRect(item);
        ASSERT_FALSE(box.isEmpty());
        Click(Widget()->viewport(), box.center(), modifiers);
    }
    // Aims 25 pixels right of the box at half its height, so that the click falls on the text
    // beside it.
    void ClickLabel(Item item, Qt::KeyboardModifiers modifiers = {})
    {
        const QRect box = tree->CheckBoxRect(item);
        Click(Widget()->viewport(), QPoint(box.right() + 25, box.center().y()), modifiers);
    }

    // Held by pointer so that a test can start over with a fresh project. Host and tree are
    // declared after it and are therefore destroyed before it.
    std::unique_ptr<KxTestProject> project = std::make_unique<KxTestProject>();
    std::unique_ptr<kxw::Dialog> host;
    std::unique_ptr<KxProfilesTree> tree;
    kxw::test::ModalDriver modal;
    int checksChanged = 0;
};

// One state per text, in the children's order and with the 0 of "Neu" included; groupState is what
// the group must show for them.
struct GroupCase
{
    const char* axis;
    unsigned type;
    QStringList texts;
    std::vector<int> states;
    int groupState;
};

TEST_F(KxBoxTreeTest, EveryAlignmentGetsThreeGroupsEndedByNeuAndAnAlignmentWithoutProfilesOnlyNeu)
{
    Fill(true);
    ASSERT_EQ(tree->GetRootCount(), 3);
    EXPECT_EQ(KxBoxTree::GetItemText(tree->GetRoot(0)), QStringLiteral("A1"));
    EXPECT_EQ(KxBoxTree::GetItemText(tree->GetRoot(1)), QStringLiteral("B2"));
    EXPECT_EQ(KxBoxTree::GetItemText(tree->GetRoot(2)), QStringLiteral("C3"));
    // Entries without a check box do not count towards a group's state: {1, 0} gives 1, and {0}
    // alone gives 0. The detail points of B2 show that a group of type 1 holding a profile has no
    // "Neu" entry.
    const GroupCase cases[] = {
        {"A1", 1, {"Neu"}, {0}, 0},
        {"A1", 2, {"Neu"}, {0}, 0},
        {"A1",
         3,
         {"Querprofil 0+000", "Querprofil 0+012.5", "Querprofil 0+025", "Querprofil 0+037.5", "Querprofil 0+050",
          "Neu"},
         {1, 1, 1, 1, 1, 0},
         1},
        {"B2", 1, {"Kleinpunkte 3.000 ... 9.000"}, {1}, 1},
        {"B2", 2, {QString::fromUtf8("Längsprofil 3.000 ... 7.250"), "Neu"}, {1, 0}, 1},
        {"B2", 3, {"Neu"}, {0}, 0},
        {"C3", 1, {"Neu"}, {0}, 0},
        {"C3", 2, {"Neu"}, {0}, 0},
        {"C3", 3, {"Neu"}, {0}, 0},
    };
    for (const GroupCase& c : cases) {
        Item group = Group(c.axis, c.type);
        // Must stop the test here, since the loop below reads the group's children.
        ASSERT_NE(group, nullptr) << c.axis << c.type;
        QStringList texts;
        for (int i = 0; i < group->childCount(); ++i)
            texts << KxBoxTree::GetItemText(group->child(i));
        EXPECT_EQ(texts, c.texts) << c.axis << c.type;
        EXPECT_EQ(ChildStates(group), c.states) << c.axis << c.type;
        EXPECT_EQ(KxBoxTree::GetCheckState(group), c.groupState) << c.axis << c.type;
    }
    // The invisible root's children are the alignments, so this compares all three at once; C3 has
    // no leaf to check and shows 0.
    EXPECT_EQ(ChildStates(tree->GetRoot(0)->treeWidget()->invisibleRootItem()), (std::vector<int>{1, 1, 0}));
}

TEST_F(KxBoxTreeTest, CheckingTheLastUncheckedLeafTurnsGroupAndAlignmentFromPartlyToChecked)
{
    Fill(true);
    Item group = Group("A1", KxProfile::kCrossSection);
    // With four of five checked the group becomes 3, and the alignment, whose groups are then {0,
    // 0, 3}, becomes 3 as well. The fifth click makes that {0, 0, 2}, which gives 2.
    for (int n = 0; n < 4; ++n)
        ClickBox(Leaf(n));
    EXPECT_EQ(CrossStates(), (std::vector<int>{2, 2, 2, 2, 1}));
    EXPECT_EQ(KxBoxTree::GetCheckState(group), 3);
    EXPECT_EQ(KxBoxTree::GetCheckState(tree->GetRoot(0)), 3);
    ClickBox(Leaf(4));
    EXPECT_EQ(KxBoxTree::GetCheckState(group), 2);
    EXPECT_EQ(KxBoxTree::GetCheckState(tree->GetRoot(0)), 2) << "its other groups hold no check box";
    EXPECT_EQ(tree->GetCheckedCount(), 5);
    // One call per click, although a click can also change the states of the group and the
    // alignment above the leaf.
    EXPECT_EQ(checksChanged, 5);
    EXPECT_EQ(Profiles()->GetSelCount(), 5) << "a checked leaf selects its profile";
    EXPECT_EQ(KxBoxTree::GetCheckState(tree->GetRoot(1)), 1) << "B2: all leaves unchecked";
    EXPECT_EQ(tree->GetSelectedItem(), nullptr) << "a check box click selects nothing";
    ClickBox(Leaf(4));
    EXPECT_EQ(KxBoxTree::GetCheckState(group), 3) << "unchecking the last leaf only";
    EXPECT_EQ(CrossStates(), (std::vector<int>{2, 2, 2, 2, 1}));

    ClickBox(Group("B2", KxProfile::kDetailPoints)->child(0));
    EXPECT_EQ(ChildStates(Group("B2", KxProfile::kDetailPoints)), (std::vector<int>{2}));
    EXPECT_EQ(ChildStates(Group("B2", KxProfile::kLongSection)), (std::vector<int>{1, 0}))
        << "the click on a group's last leaf stays within that leaf";
    // The groups of B2 are now 2 for the detail points, 1 for the longitudinal profile and 0 for
    // the empty one, which together count as partly checked.
    EXPECT_EQ(KxBoxTree::GetCheckState(tree->GetRoot(1)), 3);
}

TEST_F(KxBoxTreeTest, ShiftChecksTheRangeFromTheAnchorWithTheAnchorsStateAlsoWithAltAndOnlyOnce)
{
    for (const Qt::KeyboardModifiers extra : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::AltModifier)}) {
        // Tree and host must go before the project they show is replaced; the counter starts again
        // with them.
        tree.reset();
        host.reset();
        project = std::make_unique<KxTestProject>();
        checksChanged = 0;
        Fill(false);
        // Leaf 1 is checked first and leaf 0 last, which leaves the anchor on 0 and puts an
        // already checked leaf inside the coming range. It must stay checked, since a range takes
        // over the anchor's state and does not invert.
        ClickBox(Leaf(1));
        ClickBox(Leaf(0));
        ASSERT_EQ(tree->GetAnchor(), Leaf(0));
        ClickBox(Leaf(3), Qt::ShiftModifier | extra);
        EXPECT_EQ(CrossStates(), (std::vector<int>{2, 2, 2, 2, 1})) << "Alt: " << (extra != Qt::NoModifier);
        ClickBox(Leaf(4), Qt::ShiftModifier | extra);
        EXPECT_EQ(CrossStates(), (std::vector<int>{2, 2, 2, 2, 1})) << "a second Shift click does nothing";
        EXPECT_EQ(tree->GetCheckedCount(), 4);
        EXPECT_EQ(KxBoxTree::GetCheckState(Group("A1", KxProfile::kCrossSection)), 3);
        // Checks leaf 4 and makes it the anchor again. The range to leaf 2 then runs upwards, and
        // leaves 2 and 3, already checked, keep their state.
        ClickBox(Leaf(4));
        ClickBox(Leaf(2), Qt::ShiftModifier | extra);
        EXPECT_EQ(CrossStates(), (std::vector<int>{2, 2, 2, 2, 2})) << "a plain click set a new anchor";
    }
}

TEST_F(KxBoxTreeTest, PicksInThePlanViewWithCtrlToggleWithoutSelectingAndWithShiftCheckTheRange)
{
    Fill(true);
    KxProfilesFacade* profiles = Profiles();
    kxw::KeyState& keys = kxw::KeyState::Instance();
    // A pick carries no mouse event with modifiers, so the tests hold the key down in the shared
    // key state just for the call.
    keys.SetDown(kxm::VK_CONTROL, true);
    // The result tells whether the pick selected the leaf: false for the Ctrl and Shift picks,
    // true for the plain one.
    EXPECT_FALSE(tree->SelectProfileIndex(0));
    keys.SetDown(kxm::VK_CONTROL, false);
    EXPECT_EQ(CrossStates(), (std::vector<int>{2, 1, 1, 1, 1}));
    EXPECT_EQ(tree->GetSelectedItem(), nullptr);
    EXPECT_EQ(checksChanged, 1) << "the count buttons follow a Ctrl pick";

    EXPECT_TRUE(tree->SelectProfileIndex(0));
    EXPECT_EQ(tree->GetSelectedItem(), Leaf(0));
    EXPECT_EQ(CrossStates(), (std::vector<int>{2, 1, 1, 1, 1})) << "a plain pick only selects";

    keys.SetDown(kxm::VK_SHIFT, true);
    // The range runs from leaf 0, the target of both earlier picks, to the leaf of profile 3 and
    // takes over the checked state of leaf 0. The selection stays where the plain pick put it.
    EXPECT_FALSE(tree->SelectProfile(profiles->GetProfile(3)));
    keys.SetDown(kxm::VK_SHIFT, false);
    EXPECT_EQ(CrossStates(), (std::vector<int>{2, 2, 2, 2, 1}));
    EXPECT_EQ(tree->GetSelectedItem(), Leaf(0));
    // The profiles' own selection must match the check boxes: 0 to 3 selected, 4 not.
    for (std::int64_t i = 0; i < 5; ++i)
        EXPECT_EQ(profiles->GetProfile(i)->IsSelected(), i < 4 ? 1 : 0) << i;
}

TEST_F(KxBoxTreeTest, AltClickOnAGroupInvertsEachLeafAndCtrlClickOnALabelChecksWithoutSelecting)
{
    Fill(true);
    Item group = Group("A1", KxProfile::kCrossSection);
    ClickBox(Leaf(0));
    ClickBox(Leaf(2));
    // Turns {2, 1, 2, 1, 1} into {1, 2, 1, 2, 2}, leaf by leaf; the same click without Alt would
    // check them all, as the next one shows.
    ClickBox(group, Qt::AltModifier);
    EXPECT_EQ(CrossStates(), (std::vector<int>{1, 2, 1, 2, 2}));
    EXPECT_EQ(tree->GetCheckedCount(), 3);
    EXPECT_EQ(KxBoxTree::GetCheckState(group), 3);
    ClickBox(group);
    EXPECT_EQ(CrossStates(), (std::vector<int>{2, 2, 2, 2, 2})) << "a partly checked group is checked whole";

    // With Ctrl a label acts like its check box, and on a group it reaches the leaves below. "Neu"
    // has no box and stays 0.
    ClickLabel(Group("B2", KxProfile::kLongSection), Qt::ControlModifier);
    EXPECT_EQ(ChildStates(Group("B2", KxProfile::kLongSection)), (std::vector<int>{2, 0}));
    EXPECT_EQ(tree->GetSelectedItem(), nullptr);
    ClickLabel(Leaf(1));
    EXPECT_EQ(tree->GetSelectedItem(), Leaf(1));
    EXPECT_EQ(KxBoxTree::GetCheckState(Leaf(1)), 2) << "a plain label click only selects";
}

TEST_F(KxBoxTreeTest, InvertAllTurnsThreeCheckedOfFiveIntoTwoAndTheKeysCheckAndUncheckAll)
{
    Fill(false);
    for (int n = 0; n < 3; ++n)
        ClickBox(Leaf(n));
    ASSERT_EQ(tree->GetCheckedCount(), 3);
    // The answer must be in place before the event is sent, because the menu runs within it.
    // Returning 17443 picks the inverting command, as the states afterwards show.
    modal.onMenu([](const kxw::PopupMenuRecord& menu) {
        EXPECT_EQ(menu.texts,
                  (QStringList{QStringLiteral("Alle &auswählen\tStrg+A"),
                               QString::fromUtf8("Alle a&bwählen\tStrg+Groß+A"), QStringLiteral("Alle &umkehren")}));
        return 17443;
    });
    // Sent to the viewport with the same point in local and global coordinates, as a real right
    // click would arrive.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), Widget()->viewport()->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(Widget()->viewport(), &event);
    EXPECT_EQ(modal.menus().size(), 1);
    // The three checked leaves become unchecked and the other two checked, so the count falls from
    // 3 to 2.
    EXPECT_EQ(CrossStates(), (std::vector<int>{1, 1, 1, 2, 2}));
    EXPECT_EQ(tree->GetCheckedCount(), 2);

    KeyClick(Widget(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(tree->GetCheckedCount(), 5);
    EXPECT_EQ(KxBoxTree::GetCheckState(tree->GetRoot(0)), 2);
    KeyClick(Widget(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(tree->GetCheckedCount(), 0);
    EXPECT_EQ(KxBoxTree::GetCheckState(tree->GetRoot(0)), 1);
}

TEST_F(KxBoxTreeTest, DeletingCheckedLeavesMovesTheSelectionAndTheLastDetailProfileLeavesNeu)
{
    Fill(true);
    KxProfilesFacade* profiles = Profiles();
    // Selects leaf 2 without checking it; the box clicks that follow check 1 and 2 without moving
    // the selection. The selected leaf is thus among those deleted.
    ClickLabel(Leaf(2));
    ClickBox(Leaf(1));
    ClickBox(Leaf(2));
    ASSERT_EQ(tree->GetSelectedItem(), Leaf(2));
    // Without an item the checked leaves of the whole tree are deleted, here two, which brings the
    // seven profiles to five. The selection passes to the leaf that followed the deleted one.
    tree->DeleteCheckedItems(nullptr, false);
    EXPECT_EQ(profiles->GetCount(), 5);
    EXPECT_EQ(tree->GetCheckedCount(), 0);
    EXPECT_EQ(KxBoxTree::GetItemText(tree->GetSelectedItem()), QStringLiteral("Querprofil 0+037.5"));
    EXPECT_EQ(CrossStates(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(KxBoxTree::GetCheckState(Group("A1", KxProfile::kCrossSection)), 1);

    // The group's item outlives its leaves, so this pointer may be used after the deletion below.
    Item detail = Group("B2", KxProfile::kDetailPoints);
    ClickLabel(detail->child(0));
    // The leaf was selected by its label and never checked, yet with the group and true given its
    // profile is deleted too.
    tree->DeleteCheckedItems(detail, true);
    EXPECT_EQ(profiles->GetCount(), 4);
    ASSERT_EQ(detail->childCount(), 1);
    EXPECT_EQ(KxBoxTree::GetItemText(detail->child(0)), QStringLiteral("Neu"));
    EXPECT_EQ(KxBoxTree::GetCheckState(detail->child(0)), 0);
    EXPECT_EQ(KxBoxTree::GetCheckState(detail), 0);
    // Only "Neu" is left below the group, so the selection goes up to the group and not to that
    // entry.
    EXPECT_EQ(tree->GetSelectedItem(), detail);
    EXPECT_EQ(tree->GetAnchor(), nullptr) << "the anchor went with its leaf";
}
} // namespace kxboxtreetest
