// The pavement-book dialog over a small project, offscreen: the tree of books and lanes, the books written back on
// "Übernehmen" as one undo step and dropped on Cancel, loading into a copy, the report question, the plan clicks and
// the starter that opens it.

#include "surface/ui/KxSurfaceDialog.h"

#include "KxDtmRegisterResources.h"
#include "KxSurfaceListFixture.h"
#include "KxTestEnv.h"
#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/ui/KxStationsDialog.h"
#include "platform/KxIds.h"
#include "profile/KxProfilesFacade.h"
#include "surface/KxSurface.h"
#include "surface/ui/KxLaneDialog.h"
#include "surface/ui/KxSurfSaveYXZDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTreeWidgetItem>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxsurfacedialogtest
{
using D = KxSurfaceDialog;

// Drives the pavement-book dialog offscreen and compares its working copies with the books stored
// in the project. SetUp lays two parallel alignments, S1 at y = 0 and S2 at y = 100, AddBook
// stores a book for one of them, and Open puts the dialog over the project. GetBook gives the
// dialog's copy, while profiles->GetSurface gives the stored book, and edits pass from the first
// to the second on OnOK. Books and alignments therefore have to be in place before Open. Tests
// that open twice reset the dialog in between.
class KxSurfaceDialogTest : public KxSurfaceListFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so its services surround the life
        // of the view and the dialog.
        KxSurfaceListFixture::SetUp();
        KxDtmRegisterResources();
        view.Create(new QWidget);
        axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
        ASSERT_TRUE(axes && profiles);
        AddAxis("S1", 0.0);
        AddAxis("S2", 100.0);
    }
    void TearDown() override
    {
        // The dialog goes first, then the queued events are handled, and only then does the base
        // fixture take down its part.
        dialog.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        KxSurfaceListFixture::TearDown();
    }
    /// A straight alignment east along y from x = 0 to 500 with a level gradient at 100 m.
    void AddAxis(const char* name, double y)
    {
        auto axis = std::make_unique<KxAxis>(QString::fromLatin1(name),
                                             std::vector<KxPoint>{KxPoint(0.0, y), KxPoint(500.0, y)}, 0.0);
        axis->AddVtElement(100.0, 100.0, 0.0, 500.0, 0.0, 0.0);
        axes->AddAxis(std::move(axis), 0);
    }
    /// A stored book of the alignment: lanes -1, 1 and 2 of 3.5 m at -2.5 % from 0 to 500.
    KxSurface* AddBook(const char* name)
    {
        // The same call serves an alignment without a book yet: the tests start with none stored,
        // and the points go straight into the book returned here.
        KxSurface* book = profiles->GetSurface(QString::fromLatin1(name), 1);
        for (const int lane : {-1, 1, 2})
            for (const double station : {0.0, 500.0})
                book->AddPoint(lane, 3.5, station, -2.5, 7, 0.0, 0.0);
        return book;
    }
    D* Open()
    {
        // The new dialog is constructed before the assignment destroys an old one. A test that
        // opens again calls dialog.reset() first so that two never share the project.
        dialog = std::make_unique<D>(project.base(), &view);
        dialog->SetFeedback(feedback);
        return dialog.get();
    }
    /// The texts of the children of the book item at the position.
    QStringList Lanes(int position) const
    {
        QStringList texts;
        const QTreeWidgetItem* item = dialog->GetTree()->GetRoot(position);
        // A position without a book item gives an empty list, as the loop tests the item before it
        // asks for children.
        for (int c = 0; item && c < item->childCount(); ++c)
            texts << item->child(c)->text(0);
        return texts;
    }

    KxTaskEndHost view;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxTestProject project;
    KxAxesFacade* axes = nullptr;
    KxProfilesFacade* profiles = nullptr;
    std::unique_ptr<D> dialog;
};

TEST_F(KxSurfaceDialogTest, TwoAlignmentsAndOneBookListTwoBooksAndTheNewOneIsStoredOnlyWithLanes)
{
    AddBook("S1");
    D* d = Open();
    // S2 has no stored book, yet it is listed with an empty new one, which shows as the two
    // placeholders L 1 and R 1.
    ASSERT_EQ(d->GetBookCount(), 2);
    EXPECT_EQ(d->GetTree()->GetRoot(0)->text(0), QStringLiteral("S1"));
    EXPECT_EQ(d->GetTree()->GetRoot(1)->text(0), QStringLiteral("S2"));
    // Left lanes from the outermost inward, then the right ones outward, a placeholder at both ends.
    EXPECT_EQ(Lanes(0), (QStringList{QStringLiteral("L  2"), QStringLiteral("L  1"), QStringLiteral("R  1"),
                                     QStringLiteral("R  2"), QStringLiteral("R  3")}));
    EXPECT_EQ(Lanes(1), (QStringList{QStringLiteral("L  1"), QStringLiteral("R  1")}));
    kxw::test::UiProbe ui(d);
    // The second argument is a signed lane number, not the position in the tree: 0 selects the
    // book itself, 2 the lane R2, and 3 here the placeholder behind it. By position, 2 would be R
    // 1.
    d->Select(0, 0);
    EXPECT_EQ(ui.text(D::kFirstLabel), QStringLiteral("Deckenbuch zur Achse"));
    // Three lanes are L1, R1 and R2; the tree shows five children because of L 2 and R 3.
    EXPECT_EQ(ui.text(D::kSecondValue), QStringLiteral("3")) << "the placeholders do not count";
    EXPECT_TRUE(ui.visible(D::kLoad));
    EXPECT_FALSE(ui.visible(D::kNew));
    d->Select(0, 2);
    EXPECT_EQ(ui.text(D::kFirstLabel), QStringLiteral("Spur R2 zum Deckenbuch"));
    // For a lane this field counts its points, here the ones at stations 0 and 500.
    EXPECT_EQ(ui.text(D::kSecondValue), QStringLiteral("2"));
    EXPECT_EQ(ui.text(D::kNew), QString::fromUtf8("&Einfügen..."));
    EXPECT_TRUE(ui.visible(D::kMirror) && ui.enabled(D::kMirror));
    d->Select(0, 3);
    // On a placeholder there is nothing to insert before or to edit, so the button offers a new
    // lane and editing is off.
    EXPECT_EQ(ui.text(D::kNew), QStringLiteral("&Neu..."));
    EXPECT_FALSE(ui.enabled(D::kEdit));

    d->OnOK();
    EXPECT_EQ(profiles->GetSurfaceCount(), 1) << "an empty new book is not stored";
    dialog.reset();

    d = Open();
    // The points go into the dialog's copy. The stored books stay as they are until OnOK.
    d->GetBook(1)->AddPoint(1, 3.0, 0.0, -2.0, 7, 0.0, 0.0);
    d->GetBook(1)->AddPoint(1, 3.0, 400.0, -2.0, 7, 0.0, 0.0);
    d->OnOK();
    ASSERT_EQ(profiles->GetSurfaceCount(), 2);
    // The cast picks the overload that takes a position; the other one takes the name of the
    // alignment.
    const KxSurface* stored = profiles->GetSurface(std::int64_t(1));
    EXPECT_EQ(stored->GetAxisName(), QStringLiteral("S2"));
    EXPECT_EQ(stored->GetRlaneCount(), 1) << "the placeholders are trimmed before storing";
    EXPECT_EQ(stored->GetLlaneCount(), 0);
}

TEST_F(KxSurfaceDialogTest, OneTakeOverOfThreeChangedBooksIsOneUndoStepAndCancelChangesNothing)
{
    AddAxis("S3", 200.0);
    std::vector<std::unique_ptr<KxSurface>> before;
    for (const char* name : {"S1", "S2", "S3"})
        before.push_back(KxSurface::CopySurface(*AddBook(name)));
    D* d = Open();
    // Adds a third point to R2, between those at 0 and 500, so every book differs from its stored
    // state.
    for (int b = 0; b < 3; ++b)
        d->GetBook(b)->AddPoint(2, 4.0, 250.0, -3.0, 7, 0.0, 0.0);
    d->OnCancel();
    for (int b = 0; b < 3; ++b)
        EXPECT_TRUE(profiles->GetSurface(std::int64_t(b))->IsEqual(before[size_t(b)].get())) << b;
    dialog.reset();

    d = Open();
    for (int b = 0; b < 3; ++b)
        d->GetBook(b)->AddPoint(2, 4.0, 250.0, -3.0, 7, 0.0, 0.0);
    d->OnOK();
    for (int b = 0; b < 3; ++b)
        EXPECT_FALSE(profiles->GetSurface(std::int64_t(b))->IsEqual(before[size_t(b)].get())) << b;
    // A single call. If OnOK recorded a step for each book, two of the three would still differ
    // below.
    project.Undo();
    ASSERT_EQ(profiles->GetSurfaceCount(), 3);
    for (int b = 0; b < 3; ++b)
        EXPECT_TRUE(profiles->GetSurface(std::int64_t(b))->IsEqual(before[size_t(b)].get())) << "one undo restores book " << b;
}

TEST_F(KxSurfaceDialogTest, TwoEmptiedStoredBooksAreBothRemoved)
{
    AddAxis("S3", 200.0);
    AddBook("S1");
    AddBook("S2");
    AddBook("S3");
    D* d = Open();
    // The first and the last book, because removing the first shifts the others: S3 moves from
    // position 2 to 1, and a removal that kept to the old positions would miss it.
    for (const int b : {0, 2}) {
        d->Select(b, 0);
        // With lane 0 selected the whole book is emptied, but only in the copy. The stored book
        // disappears with OnOK.
        d->OnDelete();
        EXPECT_TRUE(d->GetBook(b)->IsEmpty());
    }
    d->OnOK();
    ASSERT_EQ(profiles->GetSurfaceCount(), 1);
    EXPECT_EQ(profiles->GetSurface(std::int64_t(0))->GetAxisName(), QStringLiteral("S2"));
}

TEST_F(KxSurfaceDialogTest, DeletingALaneRenumbersTheOuterOnes)
{
    AddBook("S1");
    D* d = Open();
    // Lane 1 is the inner right lane, so R2 has to move inward and the placeholder becomes R 2.
    d->Select(0, 1);
    d->OnDelete();
    EXPECT_EQ(Lanes(0), (QStringList{QStringLiteral("L  2"), QStringLiteral("L  1"), QStringLiteral("R  1"),
                                     QStringLiteral("R  2")}));
    EXPECT_EQ(d->GetBook(0)->GetLane(1)->GetPointCount(), 2) << "the old lane 2 is lane 1 now";
}

TEST_F(KxSurfaceDialogTest, ALoadedBookReplacesTheLanesOfTheCopyAndAFailedOneLeavesIt)
{
    AddBook("S1");
    D* d = Open();
    d->Select(0, 0);
    const auto stored = KxSurface::CopySurface(*d->GetBook(0));
    // The copy was taken with the placeholders in it. They are trimmed here, and from the dialog's
    // book before the comparison, so that only real lanes count.
    stored->Trim();
    const QString folder = kxtest::DataFolder() + QStringLiteral("/surface/");

    // The second argument names the format: 1 goes with the LandXML files, 2 with the REB pair.
    // The result is 0 for a load that failed and 1 for one that worked.
    EXPECT_EQ(d->LoadFile(folder + QStringLiteral("landxml/no-book.xml"), 1), 0);
    EXPECT_EQ(d->LoadFile(folder + QStringLiteral("landxml/other-axis.xml"), 1), 0);
    EXPECT_EQ(d->LoadFile(folder + QStringLiteral("reb/none.D22"), 2), 0);
    d->GetBook(0)->Trim();
    EXPECT_TRUE(d->GetBook(0)->IsEqual(stored.get())) << "no failed load touches the copy";
    const QStringList messages = feedback.Messages();
    // At least one message for each of the three failed loads; the last belongs to the REB pair.
    ASSERT_GE(messages.size(), 3);
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("Das REB-Paar none.?22/.?23 konnte nicht gelesen werden")))
        << messages.last().toStdString();

    EXPECT_EQ(d->LoadFile(folder + QStringLiteral("landxml/both.xml"), 1), 1);
    const KxSurface* loaded = d->GetBook(0);
    // The file holds two lanes left and one right: the old right lane 2 went, placeholders end both sides.
    EXPECT_EQ(Lanes(0), (QStringList{QStringLiteral("L  3"), QStringLiteral("L  2"), QStringLiteral("L  1"),
                                     QStringLiteral("R  1"), QStringLiteral("R  2")}));
    // Lane 2 exists but is the new placeholder. The points of the old R2 are gone, not merged with
    // the file's.
    EXPECT_EQ(loaded->GetLane(2)->GetPointCount(), 0);
    EXPECT_EQ(d->LoadFile(folder + QStringLiteral("reb/deck.B22"), 2), 1);
    EXPECT_FALSE(d->GetBook(0)->IsEmpty());
}

TEST_F(KxSurfaceDialogTest, TheReportAskedForStationsWritesNothingWhenTheStationListIsCancelled)
{
    ProgramReports();
    AddBook("S1");
    D* d = Open();
    d->Select(0, 0);
    // Both the answer and the reaction to the station list are set up in advance, because OnReport
    // asks the question and runs the modal list before it returns.
    feedback.AnswerNext(-2);
    modal.onModal(KxStationsDialog::kTemplateId, [](kxw::test::UiProbe& stations) { stations.click(IDCANCEL); });
    d->OnReport();
    ASSERT_EQ(feedback.Questions().size(), 1);
    // The recorder keeps the text of a question among the messages too, and here it is the first.
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QString::fromUtf8("Möchten Sie die eingegebenen Original")));
    KxReports* reports = ProgramReports();
    // The files are closed before they are read, so output still held in a buffer would show up as
    // well.
    reports->CloseFiles();
    EXPECT_TRUE(Lines(reports->GetListName()).join(QString()).trimmed().isEmpty());
}

TEST_F(KxSurfaceDialogTest, AClickBesideTheAlignmentsButInsideALaneSelectsThatBookAndLane)
{
    AddBook("S1");
    AddBook("S2");
    D* d = Open();
    // Starts on S1, so that the click has to change the book and not merely keep it.
    d->Select(0, 0);
    // 5 m south of S2 (y = 100, heading east): the right side, in lane 2 (3.5 to 7 m); 0.1 m pick tolerance.
    EXPECT_EQ(d->CatchCoords(250.0, 95.0, 0.1, 1), 1);
    ASSERT_TRUE(d->SelectedLane());
    EXPECT_EQ(d->SelectedBook()->GetAxisName(), QStringLiteral("S2"));
    EXPECT_EQ(d->SelectedLane()->GetIndex(), 2);
    // 0.05 m from S1 lies within the tolerance of 0.1 m and also inside its lane L1. The alignment
    // wins over the lane.
    EXPECT_EQ(d->CatchCoords(250.0, 0.05, 0.1, 1), 1);
    EXPECT_EQ(d->SelectedBook()->GetAxisName(), QStringLiteral("S1"));
    EXPECT_FALSE(d->SelectedLane()) << "a click on an alignment selects its book";
}

TEST_F(KxSurfaceDialogTest, WhileTheExportDialogIsOpenOkAndCancelOnlyBeep)
{
    AddBook("S1");
    D* d = Open();
    d->Select(0, 0);
    QTemporaryDir folder;
    d->SaveFile(folder.filePath(QStringLiteral("deck.YXZ")), 1);
    ASSERT_TRUE(dynamic_cast<KxSurfSaveYXZDialog*>(d->GetSubDialog()));
    // Set up after the export dialog has opened, so the count covers just the OK and the Cancel
    // that follow.
    kxw::RecordingBeep beeps;
    d->OnOK();
    d->OnCancel();
    EXPECT_EQ(beeps.Count(), 2);
    EXPECT_TRUE(d->GetSubDialog()) << "the export dialog stays";
    EXPECT_FALSE(kxw::test::UiProbe(d).enabled(D::kLoad));
}

TEST_F(KxSurfaceDialogTest, AnEditedLaneComesBackIntoTheBookAndANewOuterLaneGetsAPlaceholder)
{
    AddBook("S1");
    D* d = Open();
    // Lane 3 is the placeholder behind R2. OnNew on it opens the lane dialog for a lane that has
    // no points yet.
    d->Select(0, 3);
    d->OnNew();
    auto* lanes = dynamic_cast<KxLaneDialog*>(d->GetSubDialog());
    ASSERT_TRUE(lanes);
    kxw::test::UiProbe ui(lanes);
    ui.type(KxLaneDialog::kStation, QStringLiteral("0"));
    ui.type(KxLaneDialog::kWidth, QStringLiteral("1.5"));
    ui.type(KxLaneDialog::kCrossfall, QStringLiteral("-4"));
    // Takes the first point and clears the way for the second. The second needs no such click:
    // OnOK takes what stands in the fields.
    ui.click(KxLaneDialog::kNext);
    ui.type(KxLaneDialog::kStation, QStringLiteral("300"));
    ui.type(KxLaneDialog::kWidth, QStringLiteral("1.5"));
    ui.type(KxLaneDialog::kCrossfall, QStringLiteral("-4"));
    lanes->OnOK();
    ASSERT_FALSE(d->GetSubDialog());
    const KxLane* made = d->GetBook(0)->GetLane(3);
    ASSERT_TRUE(made);
    ASSERT_EQ(made->GetPointCount(), 2);
    EXPECT_DOUBLE_EQ(made->GetPoint(1).station, 300.0);
    EXPECT_DOUBLE_EQ(made->GetPoint(1).crossfall, -4.0);
    EXPECT_EQ(Lanes(0).last(), QStringLiteral("R  4")) << "a new placeholder behind the new lane";
}

// Stands outside the fixture and so registers the resources and builds the view itself. The
// project has no alignment and no book, and the dialog opens all the same.
TEST(KxSurfaceDialogStart, ThePavementBookTaskOpensTheDialog)
{
    KxDtmRegisterResources();
    KxTaskEndHost view;
    view.Create(new QWidget);
    KxTestProject project;
    auto* profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
    ASSERT_TRUE(profiles);
    KxRecordingFeedback feedback;
    KxTaskCall call;
    call.function = QStringLiteral("RunSurfaceEditDialog");
    call.project = project.base();
    call.view = &view;
    call.feedback = &feedback;
    // RunTask passes the ownership on. Declared last, the dialog is destroyed before the feedback,
    // the project and the view.
    const std::unique_ptr<KxTaskDialog> dialog(profiles->RunTask(call));
    EXPECT_TRUE(call.available);
    EXPECT_TRUE(dynamic_cast<KxSurfaceDialog*>(dialog.get()));
    EXPECT_TRUE(feedback.Messages().isEmpty());
}
} // namespace kxsurfacedialogtest

namespace kxsurfacedialogtest
{
TEST_F(KxSurfaceDialogTest, TheTreeTakesTheRoomTheWindowGains)
{
    D* d = Open();
    // Converts to client coordinates, so the position of the window on the screen does not enter
    // the comparison.
    const auto rectOf = [d](int id) { return d->ScreenToClient(d->GetDlgItem(id)->GetWindowRect()); };
    // Measured before the window is resized; the checks compare differences, not fixed sizes.
    const QRect tree = rectOf(D::kTree), panel = rectOf(D::kPanel), ok = rectOf(IDOK);
    const QRect frame = d->GetWindowRect();
    d->MoveWindow(frame.x(), frame.y(), frame.width() + 100, frame.height() + 80);
    // The tree takes the full gain in both directions, while the panel and the OK button move
    // right by the 100 pixels.
    EXPECT_EQ(rectOf(D::kTree).size(), tree.size() + QSize(100, 80));
    EXPECT_EQ(rectOf(D::kPanel).topLeft(), panel.topLeft() + QPoint(100, 0)) << "the panel keeps to the tree's right";
    EXPECT_EQ(rectOf(IDOK).left(), ok.left() + 100);
}
} // namespace kxsurfacedialogtest
