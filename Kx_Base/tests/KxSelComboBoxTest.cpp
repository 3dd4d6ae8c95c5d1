// Tests of the selection combo box: labels and delete flags, the messages of opening, choosing and
// closing, and deleting an entry from the open list.

#include "framework/ui/KxComboSupport.h"
#include "framework/ui/KxSelComboBox.h"
#include "KxAppWithWindow.h"
#include "KxComboMarkHelpers.h"
#include "KxComboTestParent.h"
#include "testsupport/KxModalDriverGTest.h"

#include <gtest/gtest.h>

using namespace kxw;
using namespace kxm;

namespace
{
// Drives a selection combo box through programmatic opening, choosing and deleting, and compares
// the recorded parent messages, the labels and the delete flags with the expected ones. The
// fixture creates the box under a parent that records what it receives; L and Flags turn short
// literals into the label string and flag list the box works with. The flag table runs on a box
// without a window, and the plain test passes explicit styles instead of 0. A question about
// deleting comes up inside the mark helper's call, so its answer is scripted in the ModalDriver
// beforehand.
QString L(const char* text)
{
    // "a/b/" becomes a, 0x7F, b, 0x7F. A slash therefore cannot be part of a label in these tests.
    return QString::fromUtf8(text).replace(QLatin1Char('/'), QChar(0x7F));
}

QList<bool> Flags(std::initializer_list<int> bits)
{
    QList<bool> flags;
    for (int b : bits)
        flags.append(b != 0);
    return flags;
}

struct SelBoxFixture : ::testing::Test
{
    // Members are destroyed in reverse order, so the box goes before its parent and both go before
    // the application environment.
    kxtest::AppWithWindow env;
    kxtest::ComboParent parent;
    KxSelComboBox box{4};
    const QRect rect{10, 10, 180, 24};

    void SetUp() override { ASSERT_EQ(box.Create(3301, &parent, 0, &rect, 0), 1); }
};
} // namespace

TEST_F(SelBoxFixture, LabelsUpToTheFirstEmptyOneAreDeletable)
{
    // The labels read a, b, empty, c. The empty one ends the list, so c is dropped and two entries
    // remain.
    box.SetAllLabels(L("a/b//c/"));
    EXPECT_EQ(box.GetCount(), 2);
    EXPECT_EQ(box.GetDeleteFlags(), Flags({1, 1}));
    EXPECT_EQ(box.GetAllLabels(), L("a/b/"));
    box.SetAllLabels(L("x/"));
    EXPECT_EQ(box.GetAllLabels(), L("x/"));
    EXPECT_EQ(box.GetDeleteFlags(), Flags({1})) << "the flags are rebuilt with the list";
}

TEST(KxSelComboBoxFlags, SetDeleteAllowedAppendsReplacesOrInserts)
{
    const struct
    {
        std::initializer_list<int> before;
        int index;
        bool allowed, replace;
        std::initializer_list<int> after;
    } cases[] = {
        {{}, 3, false, false, {1, 1, 1, 0}},       // an empty box: 1, 1, 1, 0
        {{1, 1}, 2, false, true, {1, 1, 0}},        // at the end: appended whatever replace says
        {{1, 1, 1}, 1, false, true, {1, 0, 1}},     // inside, replace
        {{1, 1, 1}, 1, false, false, {1, 0, 1, 1}}, // inside, insert
        {{0}, 0, true, true, {1}},
    };
    for (const auto& c : cases) {
        KxSelComboBox box;
        // Each index equals the number of flags so far, so every call appends and the starting
        // list is built in order.
        for (int i = 0; i < int(c.before.size()); ++i)
            box.SetDeleteAllowed(i, *(c.before.begin() + i) != 0, false);
        box.SetDeleteAllowed(c.index, c.allowed, c.replace);
        EXPECT_EQ(box.GetDeleteFlags(), Flags(c.after)) << c.index;
    }
}

TEST_F(SelBoxFixture, InsertAndDeleteKeepTheFlagsInStep)
{
    box.SetAllLabels(L("a/b/"));
    EXPECT_EQ(box.InsertString(0, QStringLiteral("Favorit")), 0);
    // InsertString has already added a flag for the new entry, so this call must replace it. With
    // replace false there would be four flags for three entries.
    box.SetDeleteAllowed(0, false, true);
    EXPECT_EQ(box.GetDeleteFlags(), Flags({0, 1, 1}));
    EXPECT_EQ(box.InsertString(-1, QStringLiteral("Ende")), 3);
    EXPECT_EQ(box.GetDeleteFlags(), Flags({0, 1, 1, 1})) << "-1 appends entry and flag";

    // The answer is the number of entries left: four minus one is 3.
    EXPECT_EQ(box.DeleteString(1), 3);
    EXPECT_EQ(box.GetDeleteFlags(), Flags({0, 1, 1}));
    EXPECT_EQ(box.GetAllLabels(), L("Favorit/b/Ende/"));
    EXPECT_EQ(box.DeleteString(9), 3) << "beyond the last entry nothing is deleted";
}

TEST_F(SelBoxFixture, MessagesOfOpeningChoosingAndClosing)
{
    box.SetAllLabels(L("a/b/c/"));
    box.UserSelect(2);
    ASSERT_EQ(parent.received.size(), 4);
    EXPECT_EQ(parent.received[0].message, ComboOpened);
    // The list has only the indexes 0 to 2, so the 4 shows that opening reports the stored field
    // unchecked. The choice then sets it to 2.
    EXPECT_EQ(parent.received[0].wParam, 4) << "the index field of the constructor";
    EXPECT_EQ(parent.received[1].message, SelComboChosen);
    EXPECT_EQ(parent.received[1].wParam, 2);
    EXPECT_EQ(parent.received[2].message, ComboClosed);
    EXPECT_EQ(parent.received[2].wParam, 2);
    EXPECT_EQ(Wnd::FromLParam(parent.received[1].lParam), &box);
    EXPECT_EQ(box.GetIndex(), 2);
    EXPECT_EQ(parent.received[3].message, WM_COMMAND);
    EXPECT_EQ(parent.Commands(CBN_SELCHANGE), 1) << "the selection change still reaches the parent";
    for (int code : {CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP})
        EXPECT_EQ(parent.Commands(code), 0) << "the box keeps notification " << code;
}

TEST(KxSelComboBoxPlain, WithoutOwnerDrawNoImagesNoCloseMessageNoQuestion)
{
    kxtest::AppWithWindow env;
    kxtest::ComboParent parent;
    KxSelComboBox box;
    const QRect rect(10, 10, 180, 24);
    ASSERT_EQ(box.Create(3302, &parent, ws::Child | ws::Visible | ws::VScroll | ws::CbsDropDownList | ws::CbsHasStrings,
                         &rect, 0),
              1);
    EXPECT_FALSE(box.HasImageList());
    box.SetAllLabels(L("a/b/"));
    box.UserSelect(1);
    EXPECT_EQ(parent.Count(ComboOpened), 1);
    EXPECT_EQ(parent.Count(SelComboChosen), 1);
    EXPECT_EQ(parent.Count(ComboClosed), 0);
    test::ModalDriver modal; // an unscripted question would fail the test
    kxtest::HoldOnMark hold(box, 0);
    // The timer handler is called directly, so the test need not wait for the hold time to pass.
    box.OnTimer(KxComboSupport::kDeleteTimer);
    EXPECT_EQ(box.GetCount(), 2);
}

TEST_F(SelBoxFixture, DeleteQuestionOnTheMark)
{
    box.SetAllLabels(L("home/a/b/"));
    box.SetCurSel(1);
    test::ModalDriver modal;
    // Entry 1 of home, a, b is 'a', and its label goes into the question. Answer 1 confirms the
    // deletion.
    modal.onBox(u"Wollen Sie den Eintrag 'a' aus der Liste löschen?", 1);
    kxtest::HoldButtonOnMarkOf(box, 1);
    EXPECT_EQ(box.GetDeleteMarkPos(), 220) << "the mark lies at the right end of the drawn entry";
    EXPECT_EQ(box.GetAllLabels(), L("home/b/"));
    EXPECT_EQ(box.GetDeleteFlags(), Flags({1, 1}));
    EXPECT_FALSE(box.IsBusy());
}

TEST_F(SelBoxFixture, ProtectedEntryIsNotAskedFor)
{
    box.SetAllLabels(L("a/b/"));
    box.InsertString(0, QStringLiteral("Projekt"));
    box.SetDeleteAllowed(0, false, true);
    box.SetCurSel(0);
    test::ModalDriver modal;
    kxtest::HoldButtonOnMarkOf(box, 1); // places the mark where the protected entry's would be
    // The flag 0 of entry 0 stops the process before any question, so nothing is scripted and the
    // count stays at 3.
    EXPECT_TRUE(modal.boxes().isEmpty());
    EXPECT_EQ(box.GetCount(), 3);
    EXPECT_FALSE(box.IsBusy());
}

TEST_F(SelBoxFixture, ChoosingWhileTheQuestionIsOpenSendsNoChoice)
{
    box.SetAllLabels(L("a/b/"));
    box.SetCurSel(1);
    test::ModalDriver modal;
    int chosenDuringQuestion = -1;
    modal.onBoxMatching(
        [&](const MessageBoxRecord&) {
            // The callback runs while the box is still open. Taking the difference counts just the
            // messages sent by the choice made inside it.
            const int before = parent.Count(SelComboChosen);
            box.UserSelect(0);
            chosenDuringQuestion = parent.Count(SelComboChosen) - before;
            return true;
        },
        -2);
    kxtest::HoldButtonOnMarkOf(box, 1);
    EXPECT_EQ(chosenDuringQuestion, 0);
    EXPECT_EQ(box.GetCount(), 2) << "\"Nein\" deletes nothing";
    box.UserSelect(1);
    // A total of 1 also shows that the choice made during the question was not delivered later.
    EXPECT_EQ(parent.Count(SelComboChosen), 1) << "afterwards choices are sent again";
}
