// The join-lines task as the user meets it: every row starts checked, fewer than two checked rows are refused, a
// checked line covered by another is unchecked and reported before anything is joined (the next OK joins), the
// default tolerances join ends 0.8 mm apart while "identical points only" does not, and one undo takes the run
// back.

#include "KxCoorLineTableTestSupport.h"
#include "KxLineSetTaskTest.h"
#include "list/ui/KxListCtrl.h"
#include "polytasks/ui/KxJointLineDialog.h"

#include <gtest/gtest.h>

namespace kxjointlinedialogtest
{
/// A: (0,0)-(10,0); B: from 0.8 mm beyond A's end to (20,0); S: (2,0)-(8,0), which lies on A.
struct JointProject : kxlinetabletest::Project
{
    JointProject()
    {
        Add(QStringLiteral("1"), 0, 0, 100);
        Add(QStringLiteral("2"), 10, 0, 100);
        Add(QStringLiteral("3"), 10.0008, 0, 100);
        Add(QStringLiteral("4"), 20, 0, 100);
        Add(QStringLiteral("5"), 2, 0, 100);
        Add(QStringLiteral("6"), 8, 0, 100);
        Line(QStringLiteral("A"), {0, 1});
        Line(QStringLiteral("B"), {2, 3});
        Line(QStringLiteral("S"), {4, 5});
    }
};

class KxJointLineDialogTest : public KxLineSetTaskTest
{
protected:
    KxJointLineDialog* Open() { return KxLineSetTaskTest::Open<KxJointLineDialog>(QStringLiteral("KxJointLineDialog"), p.base); }
    QStringList LineNames() { return KxLineSetTaskTest::LineNames(p.base); }

    JointProject p;
};
} // namespace kxjointlinedialogtest

using namespace kxjointlinedialogtest;

TEST_F(KxJointLineDialogTest, FewerThanTwoCheckedRowsAreRefused)
{
    KxJointLineDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    KxListCtrl* list = dialog->GetListCtrl();
    ASSERT_EQ(list->GetItemCount(), 3);
    for (int row = 0; row < 3; ++row) EXPECT_EQ(list->GetCheck(row), 1) << "every row starts checked";
    list->SetCheck(1, 0);
    list->SetCheck(2, 0);
    modal.onBox(QStringLiteral("Es müssen mindestens zwei Linien ausgewählt werden."), 1);
    Ok();
    EXPECT_FALSE(Ended());
    EXPECT_EQ(modal.boxes().size(), 1u);
    EXPECT_EQ(p.base.GetLineCount(), 3);
}

TEST_F(KxJointLineDialogTest, ACoveredLineIsUncheckedFirstAndTheNextOkJoinsInOneUndoStep)
{
    KxJointLineDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    modal.onBoxContaining(QStringLiteral("die sich geometrisch überdecken"), 1);
    Ok();
    ASSERT_EQ(modal.boxes().size(), 1u);
    EXPECT_TRUE(modal.boxes()[0].text.startsWith(QStringLiteral("Es wurden 1 Linien gefunden")));
    EXPECT_FALSE(Ended()) << "the user looks at the list again";
    EXPECT_EQ(dialog->GetListCtrl()->GetCheck(2), 0) << "S lies on A";
    EXPECT_EQ(LineNames(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("S")}));

    Ok();
    EXPECT_TRUE(Ended()) << "the task ended";
    EXPECT_EQ(LineNames(), (QStringList{QStringLiteral("A"), QStringLiteral("S")}));
    EXPECT_EQ(p.base.GetLine(0)->GetIndexOfVertex(p.base.GetLine(0)->GetVertexCount() - 1), 3) << "B's end";
    EXPECT_EQ(p.base.Undo(), 0);
    EXPECT_EQ(LineNames(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("S")}));
}

TEST_F(KxJointLineDialogTest, IdenticalPointsOnlyLeaveEndsOfEqualPositionApart)
{
    KxJointLineDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    dialog->GetListCtrl()->SetCheck(2, 0);
    dialog->CheckRadioButton(KxJointLineDialog::kIdenticalId, KxJointLineDialog::kPositionsId,
                             KxJointLineDialog::kIdenticalId);
    Ok();
    EXPECT_TRUE(Ended());
    EXPECT_EQ(LineNames(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("S")}));
}
