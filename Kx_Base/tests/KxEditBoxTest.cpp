// Tests of the history edit box: labels in order of use and in lexical order, the maximum count,
// empty labels, the comparison styles of GetAllLabels, and deleting a label from the open list.

#include "framework/ui/KxBoldEditBox.h"
#include "framework/ui/KxComboSupport.h"
#include "framework/ui/KxEditBox.h"
#include "KxAppWithWindow.h"
#include "KxComboMarkHelpers.h"
#include "KxComboTestParent.h"
#include "testsupport/KxModalDriverGTest.h"

#include <gtest/gtest.h>

using namespace kxw;
using namespace kxm;

namespace
{
/// Labels written with "/" for the 0x7F that ends each one.
QString L(const char* text)
{
    // Every slash turns into the end mark, so "a//b/" stands for three labels with an empty one in
    // the middle, and a test label cannot contain a slash of its own.
    return QString::fromUtf8(text).replace(QLatin1Char('/'), QChar(0x7F));
}

// Reads the rows in the order the list shows them. On a sorted box this can differ from
// GetAllLabels, which gives the order of use, so tests compare both.
QStringList Entries(const ComboBox& box)
{
    QStringList entries;
    for (int i = 0; i < box.GetCount(); ++i)
        entries << box.GetLBText(i);
    return entries;
}

/// A history box with CBS_SORT, so that the lexical flag shows in the list order.
void CreateSorted(KxEditBox& box, kxtest::ComboParent& parent, unsigned id)
{
    const QRect rect(10, 10, 180, 24);
    const std::uint32_t sorted = ws::Child | ws::Visible | ws::VScroll | ws::CbsDropDown | ws::CbsSort | ws::CbsHasStrings;
    // ASSERT_EQ leaves only this helper when it fails. The calling test runs on with a box that
    // was not created.
    ASSERT_EQ(box.Create(id, &parent, sorted, &rect, 50), 1);
}

// The members are destroyed in reverse order: the box goes before its parent, and the application
// environment goes last. Keep the declarations in this order.
struct EditBoxFixture : ::testing::Test
{
    kxtest::AppWithWindow env;
    kxtest::ComboParent parent;
    KxEditBox box;
    const QRect rect{10, 10, 180, 24};

    void SetUp() override { ASSERT_EQ(box.Create(3201, &parent, 0, &rect, 0), 1); }
};
} // namespace

TEST_F(EditBoxFixture, MaximumCountLimitsTheLabels)
{
    // Three labels against a maximum of two: "c" is dropped from the end, and the return value is
    // the number kept.
    EXPECT_EQ(box.SetAllLabels(L("a/b/c/"), 2, 0), 2);
    EXPECT_EQ(Entries(box), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(box.GetCurSel(), 0) << "the most recent label is selected";
    EXPECT_EQ(box.GetWindowText(), QStringLiteral("a"));

    QString many;
    for (int i = 0; i < 600; ++i)
        many += QStringLiteral("P%1").arg(i) + QChar(0x7F);
    // 512 is the ceiling for the 600 labels. A maximum of 0 or below gives the same result as one
    // above the ceiling.
    for (int maxCount : {0, 600, -3})
        EXPECT_EQ(box.SetAllLabels(many, maxCount, 0), 512) << maxCount;
    EXPECT_EQ(box.SetAllLabels(QStringLiteral("ohne Ende"), 5, 0), 1) << "a missing final 0x7F is added";
}

TEST_F(EditBoxFixture, EmptyLabelsOnlyWhenAllowed)
{
    // Without the permission, reading ends at the empty label instead of skipping it, so "b" is
    // lost too and the count is 1, not 2.
    EXPECT_EQ(box.SetAllLabels(L("a//b/"), 10, 0), 1);
    EXPECT_EQ(box.SetAllLabels(L("a//b/"), 10, 1), 3);
    EXPECT_EQ(Entries(box), (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));

    EXPECT_EQ(box.SetAllLabels(QString(), 10, 0), 0) << "an empty string is refused";
    EXPECT_EQ(box.GetCount(), 3) << "and the list keeps its entries";
}

TEST_F(EditBoxFixture, AllLabelsStartWithTheInputAndDropItsEquals)
{
    // The input comes first as typed, and a history label equal to it under the style is left out.
    // Style 2 ignores case, so "B" replaces "b"; style 1 respects it, so both stay.
    const struct
    {
        int style;
        const char* history;
        const char* input;
        const char* expected;
    } cases[] = {
        {2, "a/b/c/", "B", "B/a/c/"},
        {1, "a/b/c/", "B", "B/a/b/c/"},
        {0, "X+1/y/", "x + 1", "x + 1/y/"},                 // expressions: blanks and case outside quotes
        {0, "'X+1'/y/", "'x + 1'", "'x + 1'/'X+1'/y/"},     // inside apostrophes they count
        {0, "\"A B\"/c/", "\"A B\"", "\"A B\"/c/"},
        {2, "a/b/", "", "a/b/"},                             // no input, no empty first label
        {2, "a/b/c/d/e/", "neu", "neu/a/b/c/"},           // at most the maximum count of 4
    };
    for (const auto& c : cases) {
        box.SetCompareStyle(c.style);
        // The maximum given here also limits GetAllLabels later. In the last case "a" to "d" are
        // kept, then "neu" in front pushes out "d".
        box.SetAllLabels(L(c.history), 4, 0);
        // Filling the list puts the most recent label into the input, so the tested input has to
        // be written afterwards. This matters most for the empty one.
        box.SetWindowText(QString::fromUtf8(c.input));
        EXPECT_EQ(box.GetAllLabels(), L(c.expected)) << c.history << " with input " << c.input;
    }
}

TEST_F(EditBoxFixture, TopLabelOfAnEmptyList)
{
    EXPECT_EQ(box.GetTopLabel(), QString());
    box.SetAllLabels(L("z/y/"), 10, 0);
    EXPECT_EQ(box.GetTopLabel(), QStringLiteral("z"));
}

TEST(KxEditBoxLexical, SortedListKeepsTheOrderOfUse)
{
    kxtest::AppWithWindow env;
    kxtest::ComboParent parent;
    KxEditBox box;
    CreateSorted(box, parent, 3202);

    // The box has the sort style from its creation, yet the labels appear unsorted: the style
    // alone does not order them.
    box.SetAllLabels(L("c/a/b/"), 10, 0);
    EXPECT_EQ(Entries(box), (QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")}))
        << "order of use until the lexical flag is set";

    box.ResortItems(1);
    EXPECT_EQ(Entries(box), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    // "a" is now the first row, but the top label is still the one used last.
    EXPECT_EQ(box.GetTopLabel(), QStringLiteral("c"));
    EXPECT_EQ(box.GetAllLabels(), L("c/a/b/")) << "the history keeps its order of use";

    // The flag outlasts a refill. The selection follows the use and not the row, so "q" is
    // selected although it stands second.
    box.SetAllLabels(L("q/p/"), 10, 0);
    EXPECT_EQ(Entries(box), (QStringList{QStringLiteral("p"), QStringLiteral("q")}));
    EXPECT_EQ(box.GetWindowText(), QStringLiteral("q")) << "the most recent label is selected";
}

TEST(KxEditBoxLexical, ResortWithOneEntryOrTheSameFlagChangesNothing)
{
    kxtest::AppWithWindow env;
    kxtest::ComboParent parent;
    KxEditBox box;
    CreateSorted(box, parent, 3203);
    box.SetAllLabels(L("c/"), 10, 0);
    // With a single entry the call returns without storing the flag, which the next filling shows
    // by staying unsorted.
    box.ResortItems(1);
    box.SetAllLabels(L("c/a/b/"), 10, 0);
    EXPECT_EQ(Entries(box), (QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")}))
        << "the flag stayed 0";
    box.ResortItems(0);
    EXPECT_EQ(Entries(box), (QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")}));
}

TEST_F(EditBoxFixture, ChoiceFromTheListReachesTheOwnerAsAnEdit)
{
    box.SetAllLabels(L("a/b/"), 10, 0);
    box.UserSelect(1);
    // The counts are read only after pumping, so that queued notifications, the unwanted ones
    // included, have had their chance to arrive.
    kxtest::ComboParent::Pump();
    EXPECT_EQ(parent.Commands(CBN_EDITCHANGE), 1);
    EXPECT_EQ(parent.Commands(CBN_SELCHANGE), 0) << "the box keeps its own notifications";
    EXPECT_EQ(parent.Commands(CBN_DROPDOWN), 0);
    EXPECT_FALSE(box.Timers().HasTimer(KxComboSupport::kDeleteTimer)) << "the watch ends when the list closes";
}

TEST_F(EditBoxFixture, DeletingRemovesTheLabelTheQuestionNames)
{
    box.SetAllLabels(L("a/b/c/"), 10, 0);
    box.SetCurSel(1);
    box.SetWindowText(QStringLiteral("neue Eingabe")); // the input differs from the entry the question names

    test::ModalDriver modal;
    // The answer has to be registered before the button is held, because the question comes up
    // during that call. Answer 1 deletes the entry.
    modal.onBox(u"Wollen Sie den Eintrag 'b' aus der Liste löschen?", 1);
    kxtest::HoldButtonOnMarkOf(box, 1);
    EXPECT_EQ(box.GetDeleteMarkPos(), 220) << "painting the selected entry places the mark at its right end";
    EXPECT_EQ(Entries(box), (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
    EXPECT_EQ(parent.Count(HistoryDeleted), 1);
    EXPECT_EQ(modal.boxes().size(), 1);
}

TEST_F(EditBoxFixture, AnsweringNoOrMissingTheMarkChangesNothing)
{
    box.SetAllLabels(L("a/b/c/"), 10, 0);
    box.SetCurSel(2);
    test::ModalDriver modal;
    modal.onBox(u"Wollen Sie den Eintrag 'c' aus der Liste löschen?", -2);
    kxtest::HoldButtonOnMarkOf(box, 2);
    EXPECT_EQ(box.GetCount(), 3);
    EXPECT_EQ(parent.Count(HistoryDeleted), 0);

    kxtest::HoldButtonOnMarkOf(box, 2, -40); // beside the mark: no question
    box.OnTimer(KxComboSupport::kDeleteTimer); // button up: no question
    // Still the one question from the first hold; neither the miss nor the timer tick has added
    // another.
    EXPECT_EQ(modal.boxes().size(), 1);
}

TEST_F(EditBoxFixture, DeletingKeepsEmptyLabelsTheOwnerAllowed)
{
    box.SetAllLabels(L("a//b/c/"), 10, 1);
    box.SetCurSel(3);
    test::ModalDriver modal;
    modal.onBox(u"Wollen Sie den Eintrag 'c' aus der Liste löschen?", 1);
    kxtest::HoldButtonOnMarkOf(box, 3);
    // Refilling the list without the permission for empty labels would end it after "a", so
    // deleting has to keep the permission given by the owner.
    EXPECT_EQ(Entries(box), (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}))
        << "the label after the empty one stays";
}

TEST(KxEditBoxCreate, OverAPlaceholderAndWithoutOne)
{
    kxtest::AppWithWindow env;
    kxtest::ComboParent parent;
    kxw::Static placeholder;
    ASSERT_TRUE(placeholder.CreateCtrl(ws::Child | ws::Visible, QRect(20, 30, 150, 20), &parent, 3210));
    KxBoldEditBox box;
    // No rectangle is passed, so the box looks up the control with its own id in the parent and
    // takes over that position.
    ASSERT_EQ(box.Create(3210, &parent), 1);
    EXPECT_EQ(parent.GetDlgItem(3210), &box) << "the box takes the placeholder's place";
    // Both sides are in screen coordinates; the placeholder's rectangle was relative to the
    // parent.
    EXPECT_EQ(box.GetWindowRect().topLeft(), parent.ClientToScreen(QPoint(20, 30)));
    EXPECT_EQ(box.GetFont().weight(), QFont::Bold);
    EXPECT_TRUE(box.HasImageList());

    KxEditBox nothing;
    EXPECT_EQ(nothing.Create(3299, &parent), 0) << "neither rectangle nor placeholder";
}

TEST(KxEditBoxLexical, ResortKeepsLabelsAfterAnEmptyOneTheOwnerAllowed)
{
    kxtest::AppWithWindow env;
    kxtest::ComboParent parent;
    KxEditBox box;
    CreateSorted(box, parent, 3204);
    box.SetAllLabels(L("c//a/"), 10, 1);
    // Sorting refills the list as well, so it too must keep the permission for empty labels or the
    // rows from the empty one on would vanish.
    box.ResortItems(1);
    EXPECT_EQ(box.GetCount(), 3) << "the label after the empty one stays";
    EXPECT_EQ(box.GetAllLabels(), L("c//a/"));
}
