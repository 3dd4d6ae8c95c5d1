// "GNSS Basislinien bearbeiten" offscreen: the task works on a copy of the project's GNSS data; "&Übernehmen" takes
// the changes over as one undo step that one undo reverses, closing otherwise leaves the project and its saved
// 8-file as they were. The fields refuse a bad WGS position (21548, focus on X-WGS) and store three emptied ones as
// no position; the view's GNSS vectors are off while the task draws the stations itself.
//
// The data: tests/data/gps/g1_baselines.8 (station 1001 with a WGS position and four baselines, 1002 without one).
// A WGS position that fails the check: 22.5 km above 10° E, 50° N (see KxGpsEditSessionTest.cpp for the cs2cs line).

#include "gps/ui/KxGpsEditDialog.h"

#include "KxObsListFiles.h"
#include "KxUtmTestDatum.h"
#include "api/KxProject.h"
#include "facade/KxGeoFacade.h"
#include "gps/KxGpsData.h"
#include "gps/ui/KxGpsStatDialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxgpseditdialogtest
{
using D = KxGpsEditDialog;

// Fixture for one dialog per test: SetUp loads the two stations and notes their state and the
// number of undo records, the test calls the dialog's handlers directly, and TearDown deletes it.
// Differences from m_before and m_records therefore come from the test, not from loading.
class KxGpsEditDialogTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        m_host.Create(new QWidget);
        m_geo = dynamic_cast<KxGeoFacade*>(m_project->MakeFacade(KxCoorFacadeKind::Geo));
        // A failed assertion leaves SetUp at once; GoogleTest then skips the test body but still
        // runs TearDown, which copes because deleting a null m_dialog does nothing.
        ASSERT_NE(m_geo, nullptr);
        // 2001 and 2003 get a point but no station of their own, so 2003 can later be picked as
        // the name of a new station.
        for (const char* name : {"1001", "1002", "2001", "2003"})
            AddPoint(name);
        // Loading reports to its own feedback, so m_feedback holds only what is asked after a
        // dialog was opened.
        KxRecordingFeedback loaded;
        ASSERT_EQ(m_geo->LoadGpsFile(kxtest::DataPath(QStringLiteral("gps/g1_baselines.8")), loaded), 1);
        m_before = Describe();
        m_records = m_geo->GetGpsUndo().GetCount();
    }
    void TearDown() override
    {
        // The dialog was handed the facade, the host and the project, so it goes before any of
        // them. Close and OnApply end the task through the host but leave the object to be deleted
        // here.
        delete m_dialog;
        QCoreApplication::processEvents();
        KxObsListFiles::TearDown();
    }
    void AddPoint(const char* name)
    {
        int mode = 0;
        // The pointer from utf16() is valid only while its string lives unchanged, hence the named
        // variable instead of a temporary.
        const QString n = QString::fromLatin1(name);
        m_project->GetPointArray()->AddPoint(reinterpret_cast<const char16_t*>(n.utf16()), 0, 0, 0, 0, nullptr, nullptr,
                                             -1, &mode, 1);
    }
    void Open(bool startNew = false)
    {
        // TearDown deletes just the last dialog made, so a test may call Open once only. Active
        // point and view flags must be set before, since the dialog picks its row and switches the
        // view as it opens.
        m_dialog = new D(*m_geo, &m_host, m_project.base(), startNew);
        m_dialog->SetFeedback(m_feedback);
    }
    // Asked anew on each use, so that a check after a take-over or an undo reads the project's
    // current data.
    KxGpsData& Data() { return *m_geo->GetGpsData(1); }
    /// Per station its name, position state and baselines with the rover's antenna height.
    QStringList Describe()
    {
        // A station whose first rover 2001 has the antenna height 1.923 starts as "1001 known
        // 2001:1.923". Coordinates and baseline components are not part of the text, so changes to
        // them need checks of their own.
        QStringList lines;
        for (const KxGpsStation& s : Data().GetStations()) {
            QString line = s.GetName() + (s.IsKnown() ? QStringLiteral(" known") : QStringLiteral(" -"));
            for (const KxGpsTarget& t : s.GetTargets())
                line += QStringLiteral(" %1:%2").arg(t.name.trimmed()).arg(t.heights[1], 0, 'f', 3);
            lines.push_back(line);
        }
        return lines;
    }
    QStringList ListRows() const
    {
        // The list ends with the row "Neu", so it has one row more than there are stations.
        QStringList rows;
        KxListCtrl* list = m_dialog->GetList();
        for (int row = 0; row < list->GetItemCount(); ++row)
            rows.push_back(list->GetItemText(row, 0));
        return rows;
    }
    void ClickRow(int row)
    {
        // The click goes straight to the handler; no mouse event passes through the list control.
        kxw::ListClick click;
        click.row = row;
        click.kind = kxw::ListClick::Left;
        m_dialog->OnListClick(click, 0);
    }
    /// The pixels the dialog paints over a white image of 400 × 400 pixels at 50 m per pixel around the plan position.
    int PaintedPixels(const KxPoint& centre)
    {
        // RGB32 pixels read back as fully opaque, just as qRgb() builds them, so the comparison
        // with white below is exact.
        QImage image(400, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The inner block ends the painter before the pixels are read; dc, declared after it,
            // is destroyed first.
            QPainter painter(&image);
            kxw::DC dc(&painter);
            // At 0.02 pixels per metre the 400 pixels span 20000 m. With the left edge 10000 m
            // before centre.x and the top edge 10000 m above centre.y, the centre falls on pixel
            // 200, 200.
            m_dialog->Draw(&dc, 0.02, centre.x - 10000, 0.02, centre.y + 10000, 0x000000, 1.0);
        }
        int painted = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                painted += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        return painted;
    }
    QByteArray Saved8File()
    {
        // Each call writes to the same path, so a test that compares two saves must keep the bytes
        // of the first.
        const QString path = temp.path() + QStringLiteral("/saved.8");
        KxRecordingFeedback saved;
        EXPECT_EQ(m_geo->SaveGpsFile(path, 0, saved), 1);
        return Read(path);
    }

    KxTestProject m_project;
    KxGeoFacade* m_geo = nullptr;
    KxRecordingFeedback m_feedback;
    // Its counter `ended` tells the outcomes apart: 0 while the task is still open, 1 after it has
    // ended exactly once.
    KxTaskEndHost m_host;
    D* m_dialog = nullptr;
    QStringList m_before;
    std::size_t m_records = 0;
};
} // namespace kxgpseditdialogtest

using kxgpseditdialogtest::D;
using kxgpseditdialogtest::KxGpsEditDialogTest;

TEST_F(KxGpsEditDialogTest, OpensOnTheActivePointsStationWithTheViewsGnssVectorsOff)
{
    // Only the fifth flag may change while the dialog is open: {1, 1, 0, 0, 1} becomes {1, 1, 0,
    // 0, 0}, and the state 0 given here reads as 1 until Close restores both.
    KxObsViewOptions::Flags shown{1, 1, 0, 0, 1};
    m_geo->SetViewShow(shown, 0);
    // 1002 is the second station, so row 1 shows that the active point decides; without one the
    // dialog starts on row 0.
    m_project.ActivateItem(0, m_project->GetPointIndex(QStringLiteral("1002"), nullptr));
    Open();
    EXPECT_EQ(ListRows(), (QStringList{QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("Neu")}));
    EXPECT_EQ(m_dialog->GetCurrentRow(), 1);
    EXPECT_EQ(m_dialog->GetDlgItemText(D::kName), QStringLiteral("1002"));
    EXPECT_EQ(m_dialog->GetDlgItemText(D::kBaselineCount), QStringLiteral("2"));
    KxObsViewOptions::Flags during;
    EXPECT_EQ(m_geo->GetViewShow(during), 1) << "as observed";
    EXPECT_EQ(during, (KxObsViewOptions::Flags{1, 1, 0, 0, 0}));

    m_dialog->Close();
    EXPECT_EQ(m_host.ended, 1);
    KxObsViewOptions::Flags after;
    EXPECT_EQ(m_geo->GetViewShow(after), 0);
    EXPECT_EQ(after, shown) << "the view's display is back";
}

TEST_F(KxGpsEditDialogTest, StartingNewShowsTheNewRowEmpty)
{
    Open(true);
    // Rows 0 and 1 are the stations 1001 and 1002, which makes the new row number 2.
    EXPECT_EQ(m_dialog->GetCurrentRow(), 2);
    EXPECT_TRUE(m_dialog->GetDlgItemText(D::kName).isEmpty());
    EXPECT_TRUE(m_dialog->GetDlgItemText(D::kX).isEmpty());
    EXPECT_EQ(m_dialog->GetDlgItemText(D::kBaselineCount), QStringLiteral("0"));
    // An empty name is no error on an untouched new row: the task ends normally, without asking
    // and without an undo record.
    m_dialog->OnApply();
    EXPECT_EQ(m_host.ended, 1) << "nothing to store on the new row";
    EXPECT_EQ(Describe(), m_before);
    EXPECT_EQ(m_geo->GetGpsUndo().GetCount(), m_records) << "no record for no change";
}

TEST_F(KxGpsEditDialogTest, ARenameIsTakenOverAsOneUndoStep)
{
    Open();
    ASSERT_EQ(m_dialog->GetCurrentRow(), 0);
    // Setting the text also runs the dialog's handling of the change, which is why the list shows
    // the new name without a further call.
    m_dialog->SetDlgItemText(D::kName, QStringLiteral("1009"));
    EXPECT_EQ(m_dialog->GetList()->GetItemText(0, 0), QStringLiteral("1009")) << "the list follows the field";
    EXPECT_EQ(Describe(), m_before) << "nothing before the take-over";
    m_dialog->OnApply();
    EXPECT_EQ(m_host.ended, 1);
    ASSERT_EQ(Data().GetStationCount(), 2);
    // 1009 sorts behind 1002, so the renamed station moves from index 0 to index 1.
    EXPECT_EQ(Data().GetStation(0)->GetName(), QStringLiteral("1002")) << "sorted by name";
    EXPECT_EQ(Data().GetStation(1)->GetName(), QStringLiteral("1009"));
    EXPECT_TRUE(m_feedback.Questions().isEmpty());
    // A rename takes the station out and puts it in again at its new place; one Undo() must
    // reverse both.
    m_project.Undo();
    EXPECT_EQ(Describe(), m_before);
}

TEST_F(KxGpsEditDialogTest, ClosingLeavesTheProjectAndItsSaved8FileAsTheyWere)
{
    const QByteArray saved = Saved8File();
    ASSERT_FALSE(saved.isEmpty());
    // Both reference values are taken again after the first save, so that nothing the save does is
    // put down to the dialog.
    m_before = Describe();
    m_records = m_geo->GetGpsUndo().GetCount();
    Open();
    m_dialog->SetDlgItemText(D::kName, QStringLiteral("1009"));
    // Leaving row 0 keeps its pending rename: the list still shows 1009 after 1002 was deleted,
    // though none of it has reached the project.
    ClickRow(1);
    m_dialog->OnDelete();
    EXPECT_EQ(ListRows(), (QStringList{QStringLiteral("1009"), QStringLiteral("Neu")}));
    m_dialog->Close();
    EXPECT_EQ(m_host.ended, 1);
    EXPECT_EQ(Describe(), m_before);
    EXPECT_EQ(m_geo->GetGpsUndo().GetCount(), m_records);
    EXPECT_EQ(Saved8File(), saved);
}

TEST_F(KxGpsEditDialogTest, ABadWgsPositionIsRefusedAndEmptiedFieldsStoreNoPosition)
{
    Open();
    ASSERT_TRUE(Data().GetStation(0)->IsKnown());
    kxw::test::UiProbe ui(m_dialog);
    EXPECT_EQ(ui.text(D::kX), QStringLiteral("3933923.1711"));
    // This position lies about 20.7 km above the mean earth radius. All three fields hold proper
    // numbers, so only the check of the height can refuse them.
    ui.type(D::kX, QStringLiteral("4059699.4053"));
    ui.type(D::kY, QStringLiteral("715834.5387"));
    ui.type(D::kZ, QStringLiteral("4880025.0377"));
    m_dialog->OnApply();
    EXPECT_EQ(m_host.ended, 0) << "the dialog stays open";
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions()[0].question.textId, 21548u);
    EXPECT_EQ(ui.focusId(), int(D::kX));
    EXPECT_EQ(Describe(), m_before);

    // All three have to be emptied; a single empty field counts as an invalid position.
    for (unsigned id : {D::kX, D::kY, D::kZ})
        m_dialog->SetDlgItemText(id, QString());
    m_dialog->OnApply();
    EXPECT_EQ(m_host.ended, 1);
    EXPECT_FALSE(Data().GetStation(0)->IsKnown());
    // Every flag is gone, not only those IsKnown() looks at.
    EXPECT_EQ(Data().GetStation(0)->GetData().flags, 0u);
    EXPECT_EQ(Data().GetStation(0)->GetTargetCount(), 4) << "the baselines stay";
    m_project.Undo();
    EXPECT_TRUE(Data().GetStation(0)->IsKnown());
}

TEST_F(KxGpsEditDialogTest, DeletedStationsAreRemovedWithUndo)
{
    Open();
    ClickRow(1);
    m_dialog->OnDelete();
    // With 1002 gone the new row moves up from 2 to 1, so the current row keeps its number but now
    // means something else.
    EXPECT_EQ(m_dialog->GetCurrentRow(), 1) << "deleting the last station leaves the new row current";
    EXPECT_TRUE(m_dialog->GetDlgItemText(D::kName).isEmpty());
    m_dialog->OnDelete(); // the new row: only a beep
    EXPECT_EQ(ListRows(), (QStringList{QStringLiteral("1001"), QStringLiteral("Neu")}));
    m_dialog->OnApply();
    EXPECT_EQ(m_host.ended, 1);
    ASSERT_EQ(Data().GetStationCount(), 1);
    EXPECT_EQ(Data().GetStation(0)->GetName(), QStringLiteral("1001"));
    m_project.Undo();
    EXPECT_EQ(Describe(), m_before);
}

TEST_F(KxGpsEditDialogTest, APickedPointNamesTheNewStationOrSelectsItsStation)
{
    Open(true);
    m_dialog->CatchPoint(m_project->GetPointIndex(QStringLiteral("2003"), nullptr));
    EXPECT_EQ(m_dialog->GetDlgItemText(D::kName), QStringLiteral("2003")) << "no station of that name";
    // 1001 already has a station, so its name may not be taken for a new one, and the started
    // entry is not left for that station either.
    m_dialog->CatchPoint(m_project->GetPointIndex(QStringLiteral("1001"), nullptr));
    EXPECT_EQ(m_dialog->GetCurrentRow(), 2) << "on the new row a station's point changes nothing";
    // On a station row the same kind of pick changes the selection instead.
    ClickRow(0);
    m_dialog->CatchPoint(m_project->GetPointIndex(QStringLiteral("1002"), nullptr));
    EXPECT_EQ(m_dialog->GetCurrentRow(), 1);
    EXPECT_EQ(m_dialog->GetDlgItemText(D::kName), QStringLiteral("1002"));
}

TEST_F(KxGpsEditDialogTest, ANewStationComesWithItsBaselinesAndIsAppendedOnTakeOver)
{
    Open(true);
    m_dialog->SetDlgItemText(D::kName, QStringLiteral("3001"));
    kxw::test::ModalDriver modal;
    // The handler must be in place before OnBaselines(), which opens the baseline dialog modally
    // and would otherwise wait for input.
    modal.onModal(KxGpsStatDialog::kTemplate, [](kxw::test::UiProbe& d) {
        d.type(KxGpsStatDialog::kName, QStringLiteral("2001"));
        d.type(KxGpsStatDialog::kDx, QStringLiteral("100.1234"));
        d.type(KxGpsStatDialog::kDy, QStringLiteral("-50.5"));
        d.type(KxGpsStatDialog::kDz, QStringLiteral("20.25"));
        d.click(IDOK);
    });
    m_dialog->OnBaselines();
    // Confirming the baseline turned the new row into station 3001, and a fresh "Neu" row follows
    // it.
    EXPECT_EQ(ListRows(), (QStringList{QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("3001"),
                                       QStringLiteral("Neu")}));
    EXPECT_EQ(m_dialog->GetCurrentRow(), 2);
    EXPECT_EQ(m_dialog->GetDlgItemText(D::kBaselineCount), QStringLiteral("1"));
    // Key 0 marks a row that has no station in the project yet.
    EXPECT_EQ(m_dialog->GetSession()->Key(2), 0);
    m_dialog->OnApply();
    EXPECT_EQ(m_host.ended, 1);
    ASSERT_EQ(Data().GetStationCount(), 3);
    const KxGpsStation& added = *Data().GetStation(2);
    EXPECT_EQ(added.GetName(), QStringLiteral("3001"));
    ASSERT_EQ(added.GetTargetCount(), 1);
    EXPECT_EQ(added.GetTargetPtr(0).name.trimmed(), QStringLiteral("2001"));
    // Index 1 is the Y component, typed as -50.5.
    EXPECT_NEAR(added.GetTargetPtr(0).d[1], -50.5, 1e-9);
    m_project.Undo();
    EXPECT_EQ(Describe(), m_before);
}

TEST_F(KxGpsEditDialogTest, ChangedAntennaHeightsAreNotedOnceOnTakeOver)
{
    Open();
    kxw::test::ModalDriver modal;
    modal.onModal(KxGpsStatDialog::kTemplate, [](kxw::test::UiProbe& d) {
        // No active point was set, so this is the first baseline of 1001, in row 0.
        EXPECT_EQ(d.text(KxGpsStatDialog::kName), QStringLiteral("2001"));
        d.type(KxGpsStatDialog::kHeightRover, QStringLiteral("1.923"));
        d.click(IDOK);
    });
    m_dialog->OnBaselines();
    m_dialog->OnApply();
    EXPECT_EQ(m_host.ended, 1);
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions()[0].question.textId, 21559u);
    EXPECT_NEAR(Data().GetStation(0)->GetTargetPtr(0).heights[1], 1.923, 1e-9);
    // m_before contains the rover heights, so this also proves that the old antenna height is
    // back.
    m_project.Undo();
    EXPECT_EQ(Describe(), m_before);
}

TEST_F(KxGpsEditDialogTest, TheStationsAreDrawnOnAStationRowAndNothingOnTheNewRow)
{
    // The datum has to be there before the dialog opens, as the plan position of 1001 is derived
    // from its WGS position.
    ASSERT_EQ(SetUtmTestDatum(*m_project->GetOrMakeDatum()), 1);
    Open();
    KxPoint at;
    ASSERT_TRUE(m_dialog->GetSession()->Station(0)->GetPos(at)) << "1001 placed from its WGS position";
    // A loose lower bound, so that line width and smoothing don't matter.
    EXPECT_GT(PaintedPixels(at), 100) << "the baselines of the stations";
    ClickRow(2);
    ASSERT_EQ(m_dialog->GetCurrentRow(), 2);
    // The same window is painted again, so the zero comes from the new row and not from a view
    // that misses the stations.
    EXPECT_EQ(PaintedPixels(at), 0) << "nothing on the new-station row";
}
