// The divide-lines task as the user meets it: opened by its class name through the project's dialog family, the
// info text of the number of parts, its refusals (nothing checked, fewer than two parts, no length), OK dividing
// the checked lines in one undo group that one undo removes, and the question about lines without heights.

#include "KxCoorLineTableTestSupport.h"
#include "KxLineSetTaskTest.h"
#include "list/ui/KxListCtrl.h"
#include "points/KxPointArray.h"
#include "polytasks/ui/KxDivideLinesDialog.h"

#include <gtest/gtest.h>

namespace kxdividelinesdialogtest
{
/// L12: (0,0)-(12,0) with heights; L10: (0,10)-(10,10), its end point without height.
struct DivideProject : kxlinetabletest::Project
{
    // The lines name their points by index in the order of adding, from 0. New points therefore
    // start at index 4, which the tests rely on. The last argument of point 4 is its validity
    // mask: 3 covers x and y and lacks the height bit 4.
    DivideProject()
    {
        Add(QStringLiteral("1"), 0, 0, 100);
        Add(QStringLiteral("2"), 12, 0, 112);
        Add(QStringLiteral("3"), 0, 10, 100);
        Add(QStringLiteral("4"), 10, 10, 0, 3);
        Line(QStringLiteral("L12"), {0, 1});
        Line(QStringLiteral("L10"), {2, 3});
    }
};

class KxDivideLinesDialogTest : public KxLineSetTaskTest
{
protected:
    KxDivideLinesDialog* Open() { return KxLineSetTaskTest::Open<KxDivideLinesDialog>(QStringLiteral("KxDivideLinesDialog"), p.base); }
    // Lists the names in index order, so a test can check the order of creation along with the
    // names.
    QStringList PointNames()
    {
        QStringList names;
        for (std::int64_t k = 0; k < p.base.GetPointArray()->GetCount(); ++k) names << p.base.GetPointName(k, 0);
        return names;
    }

    DivideProject p;
};
} // namespace kxdividelinesdialogtest

using namespace kxdividelinesdialogtest;

// L12 is 12 m long: four parts need three points 3.000 m apart, while two parts get a sentence of
// their own. The text follows the selected row, as no line is checked here. It is empty while
// dividing by length is chosen.
TEST_F(KxDivideLinesDialogTest, TheInfoTextTellsThePointsOfTheCurrentLine)
{
    KxDivideLinesDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    dialog->GetListCtrl()->SetCurSel(0);
    dialog->SetDlgItemText(KxDivideLinesDialog::kCountId, QStringLiteral("2"));
    EXPECT_EQ(dialog->InfoText(), QStringLiteral("Teilungspunkt in der Mitte"));
    dialog->SetDlgItemText(KxDivideLinesDialog::kCountId, QStringLiteral("4"));
    EXPECT_EQ(dialog->InfoText(), QStringLiteral("3 Teilungspunkte im Abstand von 3.000 m"));
    dialog->CheckRadioButton(KxDivideLinesDialog::kByCountId, KxDivideLinesDialog::kByLengthId,
                             KxDivideLinesDialog::kByLengthId);
    EXPECT_EQ(dialog->InfoText(), QString());
}

// Each message is announced before the OK that raises it. The refusals are met one after the other
// in the same open dialog, so the check mark set for the second one still holds for the third.
TEST_F(KxDivideLinesDialogTest, BadInputIsRefusedAndTheDialogStays)
{
    KxDivideLinesDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    modal.onBox(QStringLiteral("Bitte setzen Sie ein Häkchen vor die zu teilenden Linien."), 1);
    Ok();
    EXPECT_FALSE(Ended());

    dialog->GetListCtrl()->SetCheck(0, 1);
    dialog->SetDlgItemText(KxDivideLinesDialog::kCountId, QStringLiteral("1"));
    modal.onBox(QStringLiteral("Eine Linie muss in mindestens 2 Teilstücke unterteilt werden."), 1);
    Ok();
    dialog->CheckRadioButton(KxDivideLinesDialog::kByCountId, KxDivideLinesDialog::kByLengthId,
                             KxDivideLinesDialog::kByLengthId);
    // Greater than zero and still refused: the length has to exceed a small minimum, not just 0.
    dialog->SetDlgItemText(KxDivideLinesDialog::kLengthId, QStringLiteral("0.0005"));
    modal.onBox(QStringLiteral("Bitte geben Sie eine Länge größer 0 ein."), 1);
    Ok();
    EXPECT_FALSE(Ended());
    EXPECT_EQ(modal.boxes().size(), 3u);
    EXPECT_EQ(p.base.GetPointArray()->GetCount(), 4) << "nothing added";
}

// Pieces of 5 m put points at 5 and 10 on L12 and leave a rest of 2 m. L10 gets a point at 5 only,
// since the one at 10 would coincide with its end.
TEST_F(KxDivideLinesDialogTest, OkDividesTheCheckedLinesInOneUndoStep)
{
    KxDivideLinesDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    dialog->GetListCtrl()->SetCheck(0, 1);
    dialog->GetListCtrl()->SetCheck(1, 1);
    dialog->CheckRadioButton(KxDivideLinesDialog::kByCountId, KxDivideLinesDialog::kByLengthId,
                             KxDivideLinesDialog::kByLengthId);
    dialog->SetDlgItemText(KxDivideLinesDialog::kLengthId, QStringLiteral("5"));
    // The star becomes the name of the line and # a running number that starts again at 1 on each
    // line.
    dialog->SetDlgItemText(KxDivideLinesDialog::kNameId, QStringLiteral("*-#"));
    dialog->CheckDlgButton(KxDivideLinesDialog::kHeightsId, 1);
    dialog->CheckDlgButton(KxDivideLinesDialog::kInsertId, 1);
    // L10 has no height at its end. Answering with 1 continues, and its new point is created
    // without a height.
    modal.onBoxContaining(QStringLiteral("Die Interpolation der Höhen kann nicht"), 1);
    Ok();
    EXPECT_TRUE(Ended()) << "the task ended";
    ASSERT_EQ(modal.boxes().size(), 1u) << "one question for the line without heights";
    EXPECT_EQ(PointNames(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                         QStringLiteral("4"), QStringLiteral("L12-1"), QStringLiteral("L12-2"),
                                         QStringLiteral("L10-1")}));
    // Index 5 is L12-2, 10 m along the line. The height rises from 100 to 112 over 12 m, so it is
    // 110 there.
    EXPECT_NEAR(p.base.GetPoint3D(5).x, 10.0, 1e-9);
    EXPECT_NEAR(p.base.GetPoint3D(5).z, 110.0, 1e-9);
    EXPECT_EQ(p.base.GetPointValidity(6) & 7u, 3u) << "no height on the line without heights";
    // With inserting switched on, the new points also become vertices: 2 + 2 on L12 and 2 + 1 on
    // L10.
    EXPECT_EQ(p.base.GetLine(0)->GetVertexCount(), 4);
    EXPECT_EQ(p.base.GetLine(1)->GetVertexCount(), 3);

    // A single call has to take back the points and the vertices of both lines, which shows that
    // they were recorded as one group.
    EXPECT_GE(p.base.Undo(), -1);
    EXPECT_EQ(p.base.GetPointArray()->GetCount(), 4) << "one undo removes the points";
    EXPECT_EQ(p.base.GetLine(0)->GetVertexCount(), 2) << "and the inserted vertices";
    EXPECT_EQ(p.base.GetLine(1)->GetVertexCount(), 2);
}
