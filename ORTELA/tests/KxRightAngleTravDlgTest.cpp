// The right-angle traverse dialog on a real project: rows entered with ">>" (the next name counted on, the direction
// word advanced), letters in a distance refused, the computation of the closed rectangle and "Übernehmen" storing
// the points with a polyline.

#include "KxGeoRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "KxTraverseTestSupport.h"
#include "api/KxTaskCall.h"
#include "app/ui/KxCoreApp.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "traverse/KxTraverseModel.h"
#include "traverse/ui/KxRightAngleTravDlg.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace kxrightangledlgtest
{
using kxpointdialogtest::Click;
using kxpointdialogtest::Text;
using kxpointdialogtest::Type;
using Dialog = KxRightAngleTravDlg;

// Drives the dialog through its own controls: SetUp starts the task on a project with two points,
// the tests type into its fields and click its buttons, then look at the row list, the model, the
// painted preview or the project. The next-button gathers rows in the list, the computation reads
// them from there, and OK stores the result, so the steps must come in that order. Message boxes
// are answered by scripts in the modal driver, which have to be registered before the click that
// raises the box.
class KxRightAngleTravDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxGeoRegisterResources();
        host.Create(new QWidget);
        app.SetMainWnd(&host);
        kxpointdialogtest::AddPoint(project, "A", 1000, 1000, 0, 3);
        // B lies 100 m west of A at the same north, so a traverse leaving A straight on runs east.
        // The bearings and coordinates expected in the tests rest on this.
        kxpointdialogtest::AddPoint(project, "B", 900, 1000, 0, 3);
        dialog = dynamic_cast<Dialog*>(kxtraversetest::StartTask(project, host, "RunTraverseDialog", 4));
        // A fatal failure here keeps the test body from running, so the tests use the pointer
        // unchecked; TearDown still runs.
        ASSERT_NE(dialog, nullptr);
    }
    void TearDown() override
    {
        // Also reached when OK has already ended the task. The main window is cleared because the
        // application, declared before the host, outlives it and would keep a dangling pointer.
        kxpointdialogtest::EndDialog(host);
        app.SetMainWnd(nullptr);
    }
    QString Word() const
    {
        auto* combo = dialog->GetDlgItemAs<kxw::ComboBox>(int(Dialog::kDirection));
        return combo->GetLBText(combo->GetCurSel());
    }

    KxCoreApp app;
    kxpointdialogtest::TaskHost host;
    KxCoorBase project;
    // Not owned and not reset when the task ends: after storing, read the host and the project
    // instead.
    Dialog* dialog = nullptr;
    kxw::test::ModalDriver modal;
};

TEST_F(KxRightAngleTravDlgTest, RectangleComputedAndStoredWithItsPolyline)
{
    Type(*dialog, Dialog::kStart, QStringLiteral("A"));
    Type(*dialog, Dialog::kBack, QStringLiteral("B"));
    // 10 m straight on, then 20, 10 and 20 m each turning left, back to A.
    const char* names[4] = {"R1", "R2", "R3", "A"};
    const char* distances[4] = {"10", "20", "10", "20"};
    const char* proposed[4] = {"Links", "Rechts", "Rechts", "Rechts"}; // the word ">>" offers for the next row
    EXPECT_EQ(Word(), QStringLiteral("Geradeaus"));
    for (int k = 0; k < 4; ++k) {
        Type(*dialog, Dialog::kName, QString::fromLatin1(names[k]));
        Type(*dialog, Dialog::kDistance, QString::fromLatin1(distances[k]));
        // The button moves the word one entry on after a row, so after the left turn of row 1 it
        // offers "Rechts". Selecting entry 1 again keeps the rectangle turning left.
        if (k > 0)
            dialog->GetDlgItemAs<kxw::ComboBox>(int(Dialog::kDirection))->SetCurSel(1);
        Click(*dialog, Dialog::kNext);
        EXPECT_EQ(Word(), QString::fromLatin1(proposed[k])) << k;
    }
    EXPECT_EQ(Text(*dialog, Dialog::kName), QStringLiteral("B")) << "the name after A counted on";
    ASSERT_EQ(dialog->List()->GetItemCount(), 4);
    // Four entered rows are not enough to store; OK has to wait for the computation.
    EXPECT_FALSE(dialog->GetDlgItem(IDOK)->IsWindowEnabled());
    // The computation writes its list, whose file an earlier test may have left.
    modal.onBoxContaining(QStringLiteral("gibt es schon"), 1, -1);
    Click(*dialog, Dialog::kCalculate);
    ASSERT_EQ(dialog->IsComputed(), 1);
    // From A at 1000/1000 the corners are R1 1010/1000, R2 1010/1020 and R3 1000/1020, so the far
    // side lies at north 1000 + 20.
    EXPECT_NEAR(dialog->Model().Points().north[2], 1020, 1e-6);
    // Counted before storing. The old line count is also the index of the polyline that is added,
    // which the vertex check uses.
    const std::int64_t points = project.GetPointCount(), lines = project.GetLineCount(0);
    Click(*dialog, IDOK);
    EXPECT_EQ(host.task, nullptr) << "the task ended";
    // R1, R2 and R3 are new; the closing row names A, which exists already and is not added twice.
    EXPECT_EQ(project.GetPointCount(), points + 3);
    ASSERT_EQ(project.GetLineCount(0), lines + 1);
    // A, R1, R2, R3 and A again: the ring is closed by repeating its start.
    EXPECT_EQ(project.GetLineVertexCount(lines), 5);
}

TEST_F(KxRightAngleTravDlgTest, LettersInADistanceAreRefusedAndNothingIsComputed)
{
    // Two boxes are expected, one from the row entry and one from the computation.
    modal.onBox(kxw::DataExchange::MsgNumber(), 1, 2);
    Type(*dialog, Dialog::kStart, QStringLiteral("A"));
    Type(*dialog, Dialog::kBack, QStringLiteral("B"));
    Type(*dialog, Dialog::kName, QStringLiteral("R1"));
    // The second character is the letter O, not a zero.
    Type(*dialog, Dialog::kDistance, QStringLiteral("1O"));
    Click(*dialog, Dialog::kNext);
    EXPECT_EQ(dialog->List()->GetItemCount(), 0);
    // A refused row leaves the name standing, so the loop below types distances alone and the
    // names count on from R1.
    EXPECT_EQ(Text(*dialog, Dialog::kName), QStringLiteral("R1"));
    EXPECT_EQ(modal.boxes().size(), 1);
    for (const char* distance : {"10", "20", "10"}) {
        Type(*dialog, Dialog::kDistance, QString::fromLatin1(distance));
        Click(*dialog, Dialog::kNext);
    }
    ASSERT_EQ(dialog->List()->GetItemCount(), 3);
    // A cell edited in the list itself is refused by the computation.
    dialog->List()->SetItemText(1, 1, QStringLiteral("2O"));
    Click(*dialog, Dialog::kCalculate);
    EXPECT_EQ(dialog->IsComputed(), 0);
    // The refused row is left selected: row 1, whose distance was spoilt.
    EXPECT_EQ(dialog->List()->GetCurSel(), 1);
    EXPECT_EQ(modal.boxes().size(), 2);
}

TEST_F(KxRightAngleTravDlgTest, BackPointAndPreviewBeforeComputing)
{
    Type(*dialog, Dialog::kStart, QStringLiteral("A"));
    EXPECT_EQ(Text(*dialog, Dialog::kBackInfo), QStringLiteral("Kein Rückpunkt"));
    Type(*dialog, Dialog::kBack, QStringLiteral("A"));
    EXPECT_EQ(Text(*dialog, Dialog::kBackInfo), QStringLiteral("Kein Rückpunkt")) << "the start is no back point";
    Type(*dialog, Dialog::kBack, QStringLiteral("B"));
    // Directions run clockwise from north in gon, 400 to the circle, so due west is 300.
    EXPECT_TRUE(Text(*dialog, Dialog::kBackInfo).startsWith(QStringLiteral("Richtung 300.0000")))
        << Text(*dialog, Dialog::kBackInfo).toStdString();
    EXPECT_TRUE(Text(*dialog, Dialog::kBackInfo).endsWith(QStringLiteral("Strecke 100.0000 zum Rückpunkt")))
        << Text(*dialog, Dialog::kBackInfo).toStdString();
    // Leaving A eastward (away from B): R1 10 m on, R2 20 m to the left.
    Type(*dialog, Dialog::kName, QStringLiteral("R1"));
    Type(*dialog, Dialog::kDistance, QStringLiteral("10"));
    Click(*dialog, Dialog::kNext);
    Type(*dialog, Dialog::kName, QStringLiteral("R2"));
    // The direction is left alone here: after the first row the box already offers "Links".
    Type(*dialog, Dialog::kDistance, QStringLiteral("20"));
    Click(*dialog, Dialog::kNext);
    // The rows are entered but not computed, so the picture shows the preview's own geometry. The
    // value 1100 goes to the painting and to the pixel lookup alike; change both together.
    const QImage preview = kxpointdialogtest::PaintTask(*dialog, 1200, 200, 1100); // one pixel per metre
    auto inked = [&](double east, double north) { return kxtraversetest::Inked(preview, 1100, east, north); };
    EXPECT_TRUE(inked(950, 1000)) << "the line to the back point";
    EXPECT_TRUE(inked(1010, 1010)) << "the left turn to R2";
    // R1 ends at east 1010, so ink at 1090 can come neither from the rows nor from the line to B.
    EXPECT_TRUE(inked(1090, 1000)) << "the arrow of the main direction, 100 pixels east";
    // A right turn at R1 would run from 1010/1000 to 1010/980 and pass through this pixel.
    EXPECT_FALSE(inked(1010, 990)) << "nothing to the right";
}
} // namespace kxrightangledlgtest
