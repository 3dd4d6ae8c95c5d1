// The alignment editor: a new alignment starts as the 100 m straight heading east and cannot be committed without
// being given (16776); OK stores the working copy once with undo (kind 0 when unchanged, then nothing changes here),
// carries the gradient over asking 16777 when the start station moved, reaches another open project only on its
// answer and in its own undo step; Cancel leaves the collection as it was, also after a polyline was taken; the
// start-station shift couples shift and new station at main points and at points within 5 m of the alignment.

#include "axistasks/ui/KxAxisEditDialog.h"

#include "KxDtmRegisterResources.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axistasks/KxAxisEdit.h"
#include "axistasks/KxAxisPanel.h"
#include "axistasks/ui/KxAxisElementPanel.h"
#include "axistasks/ui/KxStatAShiftDialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxModalLoop.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxaxisedittest
{
using D = KxAxisEditDialog;
using P = KxAxisPanel;
using E = KxAxisElementPanel;

// Each call asks the project again. The tests add through one call and read through another, so
// both must lead to the same alignments.
KxAxesFacade* AxesOf(KxTestProject& project)
{
    return dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
}

/// Straight east from (x0, 0) over 100 m, arc R 100 over 50 m, stationed from 1000, with a gradient when set.
std::unique_ptr<KxAxis> Alignment(const QString& name, double x0, bool gradient)
{
    auto axis = std::make_unique<KxAxis>(name);
    axis->AddHzElement(x0, 0.0, 100.0, 1000.0, 1100.0, 0.0, 0.0, kHzLinear);
    // The arc takes its start point and direction from the end of the straight, so the two stay
    // connected for any x0; for x0 = 0 that is (100, 0) with direction 100.
    KxPoint end;
    const double phi = axis->GetHzElement(std::int64_t{0})->GetEnd(&end);
    axis->AddHzElement(end.x, end.y, phi, 1100.0, 1150.0, 0.01, 0.01, kHzLinear);
    // Rises from 100.0 to 101.5 over the 150 m from station 1000 to 1150, which is 1 % and covers
    // both elements exactly.
    if (gradient) axis->AddVtElement(100.0, 101.5, 1000.0, 1150.0, 0.0, 0.0);
    return axis;
}

// Writes the whole collection to a file and returns its content, so two states can be compared
// byte by byte, including parts the tests have no getter call for.
QByteArray SavedBytes(KxAxesFacade& axes, const QString& path)
{
    // A feedback of its own keeps anything said while saving out of the list the test looks at.
    KxRecordingFeedback silent;
    axes.SaveFile(path, 2000, 0, silent);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// Starts with an empty collection; a test adds its alignment and passes it to Open, or passes null
// to begin a new one. The editor works on a copy, so the tests look at the panel for the working
// state and at axes for what was stored.
class KxAxisEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        view.Create(new QWidget);
        axes = AxesOf(project);
    }
    void TearDown() override
    {
        dialog.reset();
        // The list of open projects is static and would otherwise carry pointers to this test's
        // projects into the next test.
        KxTestProject::SetOpenProjects({});
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // A null axis starts a new alignment, any other is edited as index 0 of the collection.
    D* Open(const KxAxis* axis)
    {
        dialog = std::make_unique<D>(project.base(), *axes, axis, &view);
        dialog->SetFeedback(feedback);
        return dialog.get();
    }
    // Returns the object held by the collection. Tests compare this pointer later to see whether
    // the alignment was replaced.
    KxAxis* AddAlignment(bool gradient)
    {
        axes->AddAxis(Alignment(QStringLiteral("A1"), 0.0, gradient), 0);
        return axes->GetAxis(std::int64_t{0});
    }

    KxTaskEndHost view;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxTestProject project;
    KxAxesFacade* axes = nullptr;
    std::unique_ptr<D> dialog;
};

TEST_F(KxAxisEditTest, ANewAlignmentIsTheStraightEastAtAThirdOfTheWidthAndOkWithoutGivingItFails)
{
    int mode = 0;
    // The two points span x from 300 to 600 and y from 400 to 1000; the proposed straight is
    // placed from this extent.
    project->AddTaskPoint(QStringLiteral("P1"), KxPoint3D(300.0, 400.0, 0.0), 3u, tag_OBJINFO(), &mode, feedback);
    project->AddTaskPoint(QStringLiteral("P2"), KxPoint3D(600.0, 1000.0, 0.0), 3u, tag_OBJINFO(), &mode, feedback);
    D* d = Open(nullptr);
    kxw::test::UiProbe ui(d);
    ASSERT_NE(d->ToolButton(D::kTakePolyline), nullptr);
    EXPECT_FALSE(d->ToolButton(D::kTakePolyline)->isEnabled()) << "no polyline in the project";
    EXPECT_EQ(ui.text(D::kName), QStringLiteral("Achse 01"));
    EXPECT_EQ(ui.text(E::IdOf(P::kStartX)), QStringLiteral("400.0000")) << "(2 * 300 + 600) / 3";
    // The middle of the height: (400 + 1000) / 2.
    EXPECT_EQ(ui.text(E::IdOf(P::kStartY)), QStringLiteral("700.0000"));
    EXPECT_EQ(ui.text(E::IdOf(P::kEndX)), QStringLiteral("500.0000")) << "100 m east";
    EXPECT_EQ(ui.comboSel(E::kMode), 1) << "A, E";
    // The proposal is shown in the fields, but its row in the list stays blank until it is given.
    EXPECT_EQ(d->Panel().Rows().front(), P::BlankRow());
    // The first OK meets a proposal nobody has touched, so it asks and stores nothing.
    ui.click(IDOK);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.textId, KxAxisEdit::kNotBuiltText);
    EXPECT_TRUE(feedback.Messages().front().startsWith(QStringLiteral("Das Achselement konnte nicht berechnet")));
    EXPECT_EQ(view.ended, 0) << "the dialog stays open";
    EXPECT_EQ(axes->GetCount(), 0);

    // Moves the end from (500, 700) to (500, 760). Editing a field gives the element, so the
    // second OK goes through with a length of about 116.62 m.
    ui.type(E::IdOf(P::kEndY), QStringLiteral("760"));
    ui.click(IDOK);
    EXPECT_EQ(view.ended, 1);
    ASSERT_EQ(axes->GetCount(), 1);
    const KxAxis& stored = *axes->GetAxis(std::int64_t{0});
    EXPECT_EQ(stored.GetName(), QStringLiteral("Achse 01"));
    ASSERT_EQ(stored.GetHzElementCount(), 1) << "the unfinished proposal is not stored";
    EXPECT_NEAR(stored.GetHzElement(std::int64_t{0})->GetLength(), std::hypot(100.0, 60.0), 1e-9);
    project.Undo();
    EXPECT_EQ(axes->GetCount(), 0) << "one undo step";
}

TEST_F(KxAxisEditTest, OkOnAnUnchangedAlignmentChangesNothingHere)
{
    KxAxis* axis = AddAlignment(true);
    // Adding the alignment counts as a change, so the state is cleared here; the check at the end
    // then sees only what OK does.
    axes->SetModified(0);
    D* d = Open(axis);
    kxw::test::UiProbe ui(d);
    double shift = 1.0;
    // The panel's copy has no gradient and so counts as edited when compared directly. OK must
    // bring the gradient back before it compares, or an untouched alignment would be stored again.
    EXPECT_EQ(KxAxisEdit::ChangeKind(*axes, 0, d->Panel().Axis(), &shift), KxAxesFacade::kChangeEdit)
        << "without its gradient the copy differs";
    ui.click(IDOK);
    EXPECT_EQ(view.ended, 1);
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "no question without another project";
    // The same address shows that the object was not exchanged for an equal copy.
    EXPECT_EQ(axes->GetAxis(std::int64_t{0}), axis) << "kind 0 leaves the alignment of this project in place";
    EXPECT_EQ(axes->GetModified(), 0);
}

TEST_F(KxAxisEditTest, OneUndoAfterOkRestoresTheEditedAlignmentExactly)
{
    KxAxis* axis = AddAlignment(true);
    // A separate copy, since OK changes the collection and the pointer in axis cannot serve as the
    // earlier state.
    const std::unique_ptr<KxAxis> before = KxAxis::CopyAxis(*axis, 1, 0.0);
    D* d = Open(axis);
    kxw::test::UiProbe ui(d);
    // One metre more on the first element moves its end to x = 101 and station 1101; the arc
    // behind it has to follow to both.
    ui.type(E::IdOf(P::kLength), QStringLiteral("101"));
    ui.click(IDOK);
    ASSERT_EQ(view.ended, 1);
    const KxAxis& stored = *axes->GetAxis(std::int64_t{0});
    ASSERT_EQ(stored.GetHzElementCount(), 2);
    KxPoint start;
    stored.GetHzElement(std::int64_t{1})->GetStart(&start);
    EXPECT_NEAR(start.x, 101.0, 1e-9) << "OK moves the following elements to the new end";
    EXPECT_NEAR(stored.GetHzElement(std::int64_t{1})->GetStartStation(), 1101.0, 1e-9);
    EXPECT_EQ(stored.GetVtElementCount(), 1) << "the gradient is carried over";
    // A single call must bring back the geometry, the stations and the gradient together, so they
    // have to lie in one undo step.
    project.Undo();
    EXPECT_TRUE(axes->GetAxis(std::int64_t{0})->IsEqual(*before, 1, 1e-4, 5e-6, 5e-7));
}

// One answer to the gradient question with its outcome: whether the commit goes through and at
// which station the stored gradient then starts.
struct ShiftCase
{
    std::int64_t answer;
    bool committed;
    double gradientStart;
};

TEST_F(KxAxisEditTest, AShiftedStartStationAsksWhetherTheGradientMovesToo)
{
    const std::vector<ShiftCase> cases = {
        {1, true, 1012.5},   // &Ja
        {-2, true, 1000.0},  // &Nein
        {-3, false, 1000.0}, // &Abbrechen
    };
    for (const ShiftCase& c : cases) {
        // A fresh project for each answer, so a commit in one round cannot change the start of the
        // next.
        KxTestProject here;
        KxAxesFacade* collection = AxesOf(here);
        collection->AddAxis(Alignment(QStringLiteral("A1"), 0.0, true), 0);
        // Works without the dialog: the panel gets its own copy and Commit is called directly,
        // which leaves the collection alone until then.
        P panel(KxAxis::CopyAxis(*collection->GetAxis(std::int64_t{0}), 0, 0.0), false);
        // The station text reads as 1012.5, which is 12.5 m after the old start at 1000 and is the
        // amount quoted in the question.
        panel.SetStartStationText(QStringLiteral("1+012.5"));
        KxRecordingFeedback answers;
        // Answers are used up in order: this one meets the gradient question, which must come
        // first, and the next is queued for a question after it.
        answers.AnswerNext(c.answer);
        answers.AnswerNext(1);
        const KxAxisEdit::Result result =
            KxAxisEdit::Commit(*collection, 0, panel, QStringLiteral("A1"), QString(), answers);
        ASSERT_FALSE(answers.Questions().isEmpty());
        EXPECT_EQ(answers.Questions().front().question.textId, KxAxisEdit::kGradientShiftText);
        EXPECT_TRUE(answers.Messages().front().startsWith(QStringLiteral("Die Anfangsstation wurde um 12.500 m")));
        EXPECT_EQ(result == KxAxisEdit::kCommitted, c.committed) << c.answer;
        const KxAxis& stored = *collection->GetAxis(std::int64_t{0});
        EXPECT_NEAR(stored.GetVtElement(std::int64_t{0})->GetStart(nullptr, nullptr, nullptr), c.gradientStart, 1e-9)
            << c.answer;
        // With "&Nein" the alignment starts at 1012.5 while its gradient stays at 1000; with
        // "&Abbrechen" both remain at 1000.
        EXPECT_NEAR(stored.GetHzElement(std::int64_t{0})->GetStartStation(), c.committed ? 1012.5 : 1000.0, 1e-9);
    }
}

TEST_F(KxAxisEditTest, AnotherOpenProjectTakesTheChangeOnlyOnItsAnswerInItsOwnUndoStep)
{
    KxTestProject other;
    // The other project holds an alignment of the same name and geometry, so the change has a
    // counterpart there.
    AxesOf(other)->AddAxis(Alignment(QStringLiteral("A1"), 0.0, false), 0);
    // Both projects have to be listed as open, or there is no other project to ask about.
    KxTestProject::SetOpenProjects({&project, &other});
    KxAxis* axis = AddAlignment(false);
    D* d = Open(axis);
    kxw::test::UiProbe ui(d);
    ui.type(E::IdOf(P::kLength), QStringLiteral("120"));
    feedback.AnswerNext(-2); // "&Überall"
    ui.click(IDOK);
    ASSERT_EQ(view.ended, 1);
    ASSERT_GE(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages().front().contains(QStringLiteral("weitere Projekte")));
    // Read through the other project's own facade, as the change must arrive in its collection and
    // not only in this one.
    EXPECT_NEAR(AxesOf(other)->GetAxis(std::int64_t{0})->GetHzElement(std::int64_t{0})->GetLength(), 120.0, 1e-9);
    // Undoes in the other project only. Its length falls back from 120 to 100 while this project
    // stays at 120, so the two changes are separate undo steps.
    other.Undo();
    EXPECT_NEAR(AxesOf(other)->GetAxis(std::int64_t{0})->GetHzElement(std::int64_t{0})->GetLength(), 100.0, 1e-9);
    EXPECT_NEAR(axes->GetAxis(std::int64_t{0})->GetHzElement(std::int64_t{0})->GetLength(), 120.0, 1e-9)
        << "this project keeps its change";
}

TEST_F(KxAxisEditTest, CancelLeavesTheCollectionAndItsFileAsTheyWereAlsoAfterAPolylineWasTaken)
{
    QTemporaryDir folder;
    KxAxis* axis = AddAlignment(true);
    // Taken before the polyline and the dialog exist, as the reference for the file written after
    // Cancel.
    const QByteArray before = SavedBytes(*axes, folder.filePath(QStringLiteral("before.axs")));
    int mode = 0;
    std::int64_t points[3];
    // Runs 100 m along x and then 100 m along y, so the line has two segments and gives two
    // elements when taken.
    const KxPoint3D vertices[3] = {KxPoint3D(0.0, 500.0, 0.0), KxPoint3D(100.0, 500.0, 0.0),
                                   KxPoint3D(100.0, 600.0, 0.0)};
    project->StartUndoGroup(0, 0);
    for (int i = 0; i < 3; ++i)
        points[i] =
            project->AddTaskPoint(QStringLiteral("V%1").arg(i + 1), vertices[i], 3u, tag_OBJINFO(), &mode, feedback);
    ASSERT_GE(project->AddPolyline(QStringLiteral("L1"), points, 3), 0);
    project->CloseUndoGroup();
    D* d = Open(axis);
    kxw::test::UiProbe ui(d);
    ASSERT_NE(d->ToolButton(D::kTakePolyline), nullptr);
    EXPECT_TRUE(d->ToolButton(D::kTakePolyline)->isEnabled()) << "the project has a polyline";
    // Both modes are switched on to settle which of them a click serves.
    d->ToggleElementPick();
    d->TogglePolylinePick();
    // The arc bends right around (100, -100); 25 m along it lies at about (124.74, -3.11), so the
    // click is some 0.1 m off and within the 1.0 passed. Element 1 becomes current.
    EXPECT_EQ(d->CatchCoords(124.7, -3.2, 1.0, 1), 1);
    EXPECT_EQ(d->Panel().Current(), 1) << "with both pick modes on a click picks an element";
    // Kind 2 is the arc. A taken polyline would have put a straight here.
    EXPECT_EQ(d->Panel().Axis().GetHzElement(std::int64_t{1})->GetKind(), 2) << "the geometry stays";
    // With element picking off again, polyline taking alone decides what the next pick does.
    d->ToggleElementPick();
    EXPECT_EQ(d->Wanted(), KxTaskDialog::kWantLine);
    ASSERT_EQ(d->CatchLine(0), 1);
    EXPECT_EQ(d->Panel().Axis().GetHzElementCount(), 2) << "the polyline's geometry is the preview";
    EXPECT_EQ(axes->GetAxis(std::int64_t{0}), axis) << "nothing enters the collection meanwhile";
    // One Cancel closes the dialog here, whereas with polyline taking still on it would only
    // switch that mode off.
    ui.click(IDCANCEL);
    EXPECT_EQ(view.ended, 1);
    EXPECT_EQ(axes->GetCount(), 1);
    EXPECT_EQ(axes->GetAxis(std::int64_t{0}), axis);
    // The byte comparison also covers the gradient and the descriptive data, which the pointer
    // check above does not look into.
    EXPECT_EQ(SavedBytes(*axes, folder.filePath(QStringLiteral("after.axs"))), before);
}

TEST_F(KxAxisEditTest, TheDeleteAndNextButtonsKeepTheListInStep)
{
    D* d = Open(AddAlignment(false));
    kxw::test::UiProbe ui(d);
    ui.click(D::kNext);
    EXPECT_EQ(ui.text(E::kNumber), QStringLiteral("2"));
    // There is no third element yet, so Next proposes one. With A = 100 and R = 100 the clothoid
    // is A² / R = 100 m long.
    ui.click(D::kNext);
    EXPECT_EQ(d->Panel().Axis().GetHzElementCount(), 3) << "after the arc: a clothoid out to a straight";
    EXPECT_EQ(ui.comboSel(E::kType), P::kClothoid);
    EXPECT_EQ(ui.text(E::kClothoid), QStringLiteral("A=100.0000"));
    // Removes the proposal, which is the current element, and leaves the straight and the arc.
    d->DeleteCurrent(false);
    EXPECT_EQ(d->Panel().Axis().GetHzElementCount(), 2);
    // Going to a row by code has to update the element number as a click on Next does.
    d->GotoRow(0);
    EXPECT_EQ(ui.text(E::kNumber), QStringLiteral("1"));
}

TEST_F(KxAxisEditTest, DeleteAndF8ActOnlyWhileTheElementListHasTheFocus)
{
    auto axis = Alignment(QStringLiteral("A1"), 0.0, false);
    KxPoint end;
    const double phi = axis->GetHzElement(std::int64_t{1})->GetEnd(&end);
    // A third element continues the arc in its end direction, so there is enough to delete one
    // element and then all that follow.
    axis->AddHzElement(end.x, end.y, phi, 1150.0, 1200.0, 0.0, 0.0, kHzLinear);
    axes->AddAxis(std::move(axis), 0);
    D* d = Open(axes->GetAxis(std::int64_t{0}));
    kxw::test::UiProbe ui(d);
    // In an edit field the Delete key belongs to the text, so neither key may reach the elements
    // from here.
    ui.focus(E::IdOf(P::kLength));
    ui.pressKey(Qt::Key_Delete);
    ui.pressKey(Qt::Key_F8);
    ui.type(D::kDescription, QStringLiteral("Umgehung"));
    EXPECT_EQ(d->Panel().Axis().GetHzElementCount(), 3) << "not in a field, not by the description sharing the id";
    // From here on the same keys act on elements: F8 removes the current one, 3 to 2.
    d->GetList()->SetFocus();
    ui.pressKey(Qt::Key_F8);
    EXPECT_EQ(d->Panel().Axis().GetHzElementCount(), 2);
    // One element is left, so the current one was the first and the one after it went.
    ui.pressKey(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(d->Panel().Axis().GetHzElementCount(), 1) << "all after the current element";
}

TEST_F(KxAxisEditTest, TheRowMenuDeletesTheClickedRowsElementOrAllAfterIt)
{
    auto axis = Alignment(QStringLiteral("A1"), 0.0, false);
    KxPoint end;
    const double phi = axis->GetHzElement(std::int64_t{1})->GetEnd(&end);
    axis->AddHzElement(end.x, end.y, phi, 1150.0, 1200.0, 0.0, 0.0, kHzLinear);
    axes->AddAxis(std::move(axis), 0);
    D* d = Open(axes->GetAxis(std::int64_t{0}));
    QStringList texts;
    // Answers the row menu in place of a user: it keeps the texts shown and returns the chosen
    // command. texts is captured by reference and is declared in the test body, so it lives as
    // long as the menu can be shown here.
    modal.onMenu([&texts](const kxw::PopupMenuRecord& menu) {
        texts = menu.texts;
        return int(D::kDeleteCommand);
    });
    // Row and column count from 0, so this is a right click on row 2 of the list. The command has
    // to act on the clicked row, although the first element is the current one after opening.
    d->SendMessage(kxm::ListClick, kxw::ListClick{1, 0, kxw::ListClick::Right}.encode(), 0);
    EXPECT_EQ(texts, (QStringList{QString::fromUtf8("Element löschen"), QString::fromUtf8("Alle nachfolgenden löschen"),
                                  QStringLiteral("Abbrechen\tESC")}));
    ASSERT_EQ(d->Panel().Axis().GetHzElementCount(), 2) << "the arc of row 2 is gone";
    // Kind 1 is a straight. Had the last element been deleted, the arc of kind 2 would still stand
    // here; the count alone could not tell.
    EXPECT_EQ(d->Panel().Axis().GetHzElement(std::int64_t{1})->GetKind(), 1);
    // Replaces the first answer, so the next menu chooses to delete what follows the clicked row.
    modal.onMenu([](const kxw::PopupMenuRecord&) { return int(D::kDeleteFollowingCommand); });
    d->SendMessage(kxm::ListClick, kxw::ListClick{0, 0, kxw::ListClick::Right}.encode(), 0);
    EXPECT_EQ(d->Panel().Axis().GetHzElementCount(), 1);
}

// ---- The start-station shift --------------------------------------------------------------------------------------

class KxStatAShiftDialogTest : public KxAxisEditTest
{
protected:
    // Members are destroyed in reverse order, so owner would go before this dialog; the test
    // therefore releases the dialog itself.
    std::unique_ptr<KxStatAShiftDialog> shift;
    KxTaskEndHost owner;
};

TEST_F(KxStatAShiftDialogTest, TheNewStationAndTheShiftFollowEachOtherAtMainPointsAndPicks)
{
    owner.Create(new QWidget);
    auto axis = std::make_unique<KxAxis>(QStringLiteral("A1"));
    // Two straights in line along x from 0 to 200 with stations 1200 to 1400, so the station of a
    // point is 1200 plus its x.
    axis->AddHzElement(0.0, 0.0, 100.0, 1200.0, 1300.0, 0.0, 0.0, kHzLinear);
    axis->AddHzElement(100.0, 0.0, 100.0, 1300.0, 1400.0, 0.0, 0.0, kHzLinear);
    int mode = 0;
    // N49 is 4.9 m beside the axis at x = 150, N51 is 5.1 m beside it at x = 60: one on each side
    // of the 5 m limit, and also on different sides of the alignment.
    project->AddTaskPoint(QStringLiteral("N49"), KxPoint3D(150.0, 4.9, 0.0), 3u, tag_OBJINFO(), &mode, feedback);
    project->AddTaskPoint(QStringLiteral("N51"), KxPoint3D(60.0, -5.1, 0.0), 3u, tag_OBJINFO(), &mode, feedback);
    shift = std::make_unique<KxStatAShiftDialog>(project.base(), *axis, QPoint(10, 10), &view, &owner);
    using S = KxStatAShiftDialog;
    kxw::test::UiProbe ui(shift.get());
    EXPECT_EQ(ui.text(S::kCurrent), QStringLiteral("1200.0000"));
    // The shift is the new station minus the current one: 1250 - 1200 = 50.
    ui.type(S::kNewValue, QStringLiteral("1250"));
    EXPECT_EQ(ui.text(S::kShift), QStringLiteral("50.0000"));
    // The other direction: 1200 - 0.5 = 1199.5. This shift is the one returned in the end.
    ui.type(S::kShift, QStringLiteral("-0.5"));
    EXPECT_EQ(ui.text(S::kNewValue), QStringLiteral("1199.5000"));
    // Two elements have three main points; the third has no element starting there, so its station
    // comes from the end of the second.
    ui.type(S::kNumber, QStringLiteral("3"));
    EXPECT_EQ(ui.text(S::kNewValueLabel), QStringLiteral("Neue Station im Hauptpunkt 3"));
    EXPECT_EQ(ui.text(S::kCurrent), QStringLiteral("1400.0000")) << "the end of the last element";
    ui.type(S::kNumber, QStringLiteral("4"));
    EXPECT_EQ(ui.text(S::kCurrent), QStringLiteral("1400.0000")) << "outside 1 .. N + 1 nothing changes";

    ui.select(S::kMode, 1);
    // The foot of N49 on the axis is at x = 150, hence 1200 + 150 = 1350.
    EXPECT_EQ(shift->CatchPoint(std::int64_t{0}), 1) << "4.9 m off";
    EXPECT_EQ(ui.text(S::kCurrent), QStringLiteral("1350.0000"));
    EXPECT_EQ(ui.text(S::kNewValueLabel), QStringLiteral("Neue Station im Punkt N49"));
    // A refused point returns 0 and leaves the station of the point picked before.
    EXPECT_EQ(shift->CatchPoint(std::int64_t{1}), 0) << "5.1 m off";
    EXPECT_EQ(ui.text(S::kCurrent), QStringLiteral("1350.0000"));
    ui.click(IDOK);
    EXPECT_EQ(owner.ended, 1);
    // Changing the main point or picking a point changes the current station but not the shift
    // typed earlier.
    EXPECT_DOUBLE_EQ(shift->GetShift(), -0.5);

    shift = std::make_unique<KxStatAShiftDialog>(project.base(), *axis, QPoint(10, 10), &view, &owner);
    kxw::test::UiProbe second(shift.get());
    second.type(S::kShift, QStringLiteral("3"));
    second.click(IDCANCEL);
    // Cancel gives the marker value and not the 3 that was typed, so the caller can tell it from a
    // shift.
    EXPECT_EQ(shift->GetShift(), KxStatAShiftDialog::kNoShift);
    // The dialog was given the alignment, which is local to this test, so it is released before
    // that goes out of scope.
    shift.reset();
}

TEST_F(KxAxisEditTest, TheShiftDialogMovesTheStartStationOfTheWorkingCopyAndTakesTheClicksMeanwhile)
{
    int mode = 0;
    // Lies 2 m beside the axis at x = 40, within the 5 m the shift dialog accepts.
    project->AddTaskPoint(QStringLiteral("Q1"), KxPoint3D(40.0, 2.0, 0.0), 3u, tag_OBJINFO(), &mode, feedback);
    D* d = Open(AddAlignment(false));
    kxw::test::UiProbe ui(d);
    const QString startX = ui.text(E::IdOf(P::kStartX));
    ui.click(D::kStartShift);
    // The child must exist before the probe below takes it; while it is open, the editor passes
    // picks on to it.
    ASSERT_NE(d->Child(), nullptr);
    EXPECT_EQ(d->Wanted(), KxTaskDialog::kWantPoint);
    kxw::test::UiProbe child(d->Child());
    child.select(KxStatAShiftDialog::kMode, KxStatAShiftDialog::kPoint);
    // The click is about 0.14 m from Q1 and so within the 0.5 passed. The station is 1040.0000 and
    // not 1040.1, so the point found counts and not the raw click.
    EXPECT_EQ(d->CatchCoords(40.1, 2.1, 0.5, 1), 1);
    EXPECT_EQ(child.text(KxStatAShiftDialog::kCurrent), QStringLiteral("1040.0000")) << "the click went to the shift";
    EXPECT_EQ(ui.text(E::IdOf(P::kStartX)), startX) << "and not to the panel";
    child.select(KxStatAShiftDialog::kMode, KxStatAShiftDialog::kMainPoint);
    child.type(KxStatAShiftDialog::kShift, QStringLiteral("12.5"));
    // The editor drops its child and takes over the shift: 1000 + 12.5, shown as 1+012.5. Only the
    // working copy has moved so far.
    child.click(IDOK);
    EXPECT_EQ(d->Child(), nullptr);
    EXPECT_EQ(ui.text(D::kStartStation), QStringLiteral("1+012.5"));
    EXPECT_NEAR(d->Panel().Axis().GetHzElement(std::int64_t{0})->GetStartStation(), 1012.5, 1e-9);
}

TEST_F(KxAxisEditTest, OkAfterTheShiftAsks16777AndAbbrechenKeepsTheDialogOpen)
{
    D* d = Open(AddAlignment(true));
    kxw::test::UiProbe ui(d);
    ui.click(D::kStartShift);
    kxw::test::UiProbe child(d->Child());
    // Entered as a station this time; against the current 1000 it gives the same 12.5 m shift.
    child.type(KxStatAShiftDialog::kNewValue, QStringLiteral("1012.5"));
    child.click(IDOK);
    // The answer is queued before the click because OK asks and goes on within the same call.
    feedback.AnswerNext(-3); // "&Abbrechen"
    ui.click(IDOK);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.textId, KxAxisEdit::kGradientShiftText);
    EXPECT_EQ(feedback.Questions().front().question.module, QStringLiteral("AxisDlg"));
    EXPECT_EQ(view.ended, 0);
    // The cancelled commit has kept the shift in the working copy, so the second OK asks again and
    // needs an answer of its own.
    feedback.AnswerNext(1); // "&Ja"
    ui.click(IDOK);
    EXPECT_EQ(view.ended, 1);
    const KxAxis& stored = *axes->GetAxis(std::int64_t{0});
    EXPECT_NEAR(stored.GetHzElement(std::int64_t{0})->GetStartStation(), 1012.5, 1e-9);
    EXPECT_NEAR(stored.GetVtElement(std::int64_t{0})->GetStart(nullptr), 1012.5, 1e-9) << "the gradient moves along";
}

TEST_F(KxAxisEditTest, ACancelledCommitAtTheLastElementLeavesTheDialogWhole)
{
    D* d = Open(AddAlignment(true));
    kxw::test::UiProbe ui(d);
    // At the last element OK adds a proposal for the next one before it commits. When the question
    // is cancelled, that proposal has to be taken back.
    d->GotoRow(1);
    ui.click(D::kStartShift);
    kxw::test::UiProbe child(d->Child());
    child.type(KxStatAShiftDialog::kShift, QStringLiteral("12.5"));
    child.click(IDOK);
    feedback.AnswerNext(-3); // "&Abbrechen"
    ui.click(IDOK);
    EXPECT_EQ(view.ended, 0);
    EXPECT_EQ(d->Panel().Axis().GetHzElementCount(), 2) << "the unfinished proposal is gone";
    // The list has to match the elements again, and the current one is still number 2.
    EXPECT_EQ(d->Panel().Rows().size(), 2u);
    EXPECT_EQ(ui.text(E::kNumber), QStringLiteral("2"));
    feedback.AnswerNext(-2); // "&Nein"
    ui.click(IDOK);
    EXPECT_EQ(view.ended, 1);
    const KxAxis& stored = *axes->GetAxis(std::int64_t{0});
    // The second OK passes the same point again, and again no proposal is stored.
    EXPECT_EQ(stored.GetHzElementCount(), 2);
    EXPECT_NEAR(stored.GetVtElement(std::int64_t{0})->GetStart(nullptr), 1000.0, 1e-9) << "Nein keeps the gradient";
}
} // namespace kxaxisedittest
