// The point-height task dialog on a real project: the rows come from the point's stored height differences or are
// typed and completed by ">>", "&Berechnen" gives the weighted mean, a clicked point becomes the current row's
// reference, and "&Übernehmen" gives the point its height and stores a user station in one undo group, then closes.
// The project's face member behind the take-over is checked here too.

#include "KxGeoRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "app/KxReports.h"
#include "app/ui/KxCoreApp.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "list/ui/KxListCtrl.h"
#include "obs/KxObsData.h"
#include "obs/KxObsTarget.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "ptcalc/ui/KxAltitudeDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxNumbers.h"

#include <QCoreApplication>
#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace kxaltitudedialogtest
{
using Dialog = KxAltitudeDialog;

// Drives the point-height dialog for a point P that has a position but no height, and checks its
// rows, its result, its messages and what reaches the project. The fixture builds four points,
// Store puts height differences into the observations before the dialog opens, and Start opens it
// for P. The other helpers type and click in that dialog while a recording feedback keeps what it
// asks. With a sigma of 0.01 on both rows the weights are equal: A gives 100.000 + 1.200 =
// 101.200, B gives 102.390 - 1.180 = 101.210, and the mean is 101.205.
KxObsTarget HeightTarget(const char* name, double dH)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = kxObsHeight | kxObsSigmas;
    t.dH = dH;
    t.sigmaDH = 0.01;
    return t;
}

using AltitudeTestApp = kxpointdialogtest::ReportsApp;

// The raw pointers geo and dialog are borrowed and not deleted here. Members are destroyed in
// reverse order, so the project goes before host and app, and TearDown has ended the dialog before
// that.
class KxAltitudeDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxGeoRegisterResources();
        app.Reports();
        host.Create(new QWidget);
        // The point P without a height between A at 100.000 and B at 102.390; C has no height.
        kxpointdialogtest::AddPoint(project, "A", 0, 0, 100.0, 7);
        kxpointdialogtest::AddPoint(project, "B", 100, 0, 102.39, 7);
        // The last argument carries the validity bits: 7 includes the height bit 4, 3 does not.
        // The 0 given as height for P and C therefore means no height, not a height of zero.
        kxpointdialogtest::AddPoint(project, "P", 50, -50, 0, 3);
        kxpointdialogtest::AddPoint(project, "C", 50, 50, 0, 3);
        geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
        // A fatal failure in SetUp keeps the test body from running, so the tests use geo without
        // checking it again.
        ASSERT_NE(geo, nullptr);
    }
    void TearDown() override { kxpointdialogtest::EndDialog(host); }

    std::int64_t Index(const char* name) const { return project.GetPointIndex(QString::fromLatin1(name), nullptr); }
    void Store(const char* station, const char* target, double dH)
    {
        // A feedback of its own keeps anything reported while storing out of messages, whose
        // counts the tests compare.
        KxRecordingFeedback feedback;
        ASSERT_EQ(geo->GetObsData(1)->AddStation(
                      {QString::fromLatin1(station), QString(), {HeightTarget(target, dH)}}, true, feedback),
                  1);
    }
    // Observations must be stored before this call, because the rows are filled while the dialog
    // opens. The recording feedback is set only afterwards, so messages holds what is asked from
    // then on.
    void Start()
    {
        dialog = dynamic_cast<Dialog*>(kxpointdialogtest::StartDialog(project, host, "RunAltitudeDialog", Index("P")));
        ASSERT_NE(dialog, nullptr);
        dialog->SetFeedback(messages);
    }
    void Type(unsigned id, const QString& text) { kxpointdialogtest::Type(*dialog, id, text); }
    QString Text(unsigned id) const { return kxpointdialogtest::Text(*dialog, id); }
    bool Enabled(unsigned id) const { return kxpointdialogtest::Enabled(*dialog, id); }
    void Click(unsigned id) { kxpointdialogtest::Click(*dialog, id); }
    /// Types one row and moves on with ">>".
    void TypeRow(const char* reference, const char* heightDiff, bool forward)
    {
        // The direction is set before the click on the same button, and the expected heights rely
        // on the row ending up with the direction passed in: A read backward would give 98.800
        // instead of 101.200.
        dialog->CheckDlgButton(Dialog::kForward, forward ? 1 : 0);
        Click(Dialog::kForward);
        Type(Dialog::kReference, QString::fromLatin1(reference));
        Type(Dialog::kHeightDiff, QString::fromLatin1(heightDiff));
        Type(Dialog::kSigma, QStringLiteral("0.01"));
        Click(Dialog::kNextEntry);
    }

    AltitudeTestApp app;
    kxpointdialogtest::TaskHost host;
    KxCoorBase project;
    KxGeoFacade* geo = nullptr;
    Dialog* dialog = nullptr;
    KxRecordingFeedback messages;
    kxw::test::ModalDriver modal;
};

TEST_F(KxAltitudeDialogTest, OpeningFillsTheRowsFromTheStoredHeightDifferencesAndComputes)
{
    // Forward 1.200 measured at A, backward 1.180 measured at P: 101.200 and 101.210, mean 101.205.
    Store("A", "P", 1.2);
    // Measured at P towards B, the value says how far B lies above P, so the row has to subtract
    // it: 102.390 - 1.180 = 101.210.
    Store("P", "B", 1.18);
    Start();
    const QList<KxAltitudeTask::Row> rows = dialog->Rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].reference, QStringLiteral("A"));
    EXPECT_TRUE(rows[0].forward);
    EXPECT_NEAR(rows[0].heightDiff, 1.2, 1e-9);
    EXPECT_EQ(rows[1].reference, QStringLiteral("B"));
    EXPECT_FALSE(rows[1].forward) << "the marker of a row measured at the point is R";
    EXPECT_EQ(dialog->GetList()->GetItemText(1, 2).trimmed(), QStringLiteral("R"));
    EXPECT_NEAR(rows[1].heightDiff, 1.18, 1e-9) << "a backward row keeps the stored value";
    EXPECT_TRUE(rows[0].used && rows[1].used);
    ASSERT_EQ(dialog->IsResultValid(), 1);
    EXPECT_NEAR(dialog->GetHeight(), 101.205, 1e-9);
    // A valid result enables taking over and showing it, and disables computing until something
    // changes; the test of the typed rows checks the way back.
    EXPECT_TRUE(Enabled(Dialog::kTakeOver));
    EXPECT_TRUE(Enabled(Dialog::kResult));
    EXPECT_FALSE(Enabled(Dialog::kCompute));
    EXPECT_EQ(dialog->GetWindowText(), QStringLiteral("Höhe für Punkt P"));
    EXPECT_EQ(Text(Dialog::kReference), QStringLiteral("A")) << "row 0 is loaded into the fields";
    // Opening alone has already computed, so the report exists without a click on the button, and
    // it was put out just once.
    EXPECT_EQ(app.Reports().templates, QStringList{QStringLiteral("Geo.CalcAltitude")});
    EXPECT_EQ(app.Reports().outputs, 1);
    EXPECT_EQ(app.Reports().fields.count(QStringLiteral("$NAME1")), 2) << "one report line per ticked row";
}

TEST_F(KxAltitudeDialogTest, APointWithoutObservationsOpensWithOneEmptyRow)
{
    Start();
    // The empty row gives the fields something to write into; without a reference in it, opening
    // yields no result.
    ASSERT_EQ(dialog->GetList()->GetItemCount(), 1);
    EXPECT_TRUE(dialog->Rows()[0].reference.isEmpty());
    EXPECT_EQ(dialog->IsResultValid(), 0);
    EXPECT_FALSE(Enabled(Dialog::kTakeOver));
    EXPECT_FALSE(Enabled(Dialog::kResult));
    EXPECT_EQ(Text(Dialog::kForward), QStringLiteral("&Hin (AP -> P)"));
}

TEST_F(KxAltitudeDialogTest, TypedRowsGiveTheWeightedMeanAndAnyChangeClearsIt)
{
    Start();
    TypeRow("A", "1.200", true);
    TypeRow("B", "1.180", false);
    // The dialog starts with one empty row, so the first ">>" makes the second row and the second
    // ">>" the third. That last row stays empty and does not disturb the computation.
    ASSERT_EQ(dialog->GetList()->GetItemCount(), 3) << ">> appends an empty row after the last";
    Click(Dialog::kCompute);
    ASSERT_EQ(dialog->IsResultValid(), 1);
    EXPECT_NEAR(dialog->GetHeight(), 101.205, 1e-9);
    // Back on row 1: a changed height difference replaces its cells and clears the result.
    dialog->GetList()->SetCurSel(1);
    // The row is selected first and the click then sent as the list's own message; after it the
    // fields must show row 1, which was typed as a backward row.
    dialog->SendMessage(kxm::ListClick, kxw::ListClick{1, 0, kxw::ListClick::Left}.encode(), 0);
    EXPECT_EQ(Text(Dialog::kReference), QStringLiteral("B"));
    EXPECT_EQ(dialog->IsDlgButtonChecked(Dialog::kForward), 0);
    Type(Dialog::kHeightDiff, QStringLiteral("1.190"));
    EXPECT_EQ(dialog->IsResultValid(), 0);
    EXPECT_FALSE(Enabled(Dialog::kTakeOver));
    EXPECT_TRUE(Enabled(Dialog::kCompute));
    Click(Dialog::kCompute);
    // B now gives 102.390 - 1.190 = 101.200, the same as A's 100.000 + 1.200, so the mean is
    // 101.200.
    EXPECT_NEAR(dialog->GetHeight(), 101.2, 1e-9);
    // An unticked row takes no part.
    dialog->GetList()->SetCheck(1, 0);
    Click(Dialog::kCompute);
    EXPECT_NEAR(dialog->GetHeight(), 101.2, 1e-9);
    dialog->GetList()->SetCheck(0, 0);
    Click(Dialog::kCompute);
    EXPECT_EQ(dialog->IsResultValid(), 0) << "no ticked row: nothing is done";
    // The list must hold an entry before last() is called on it, hence the fatal check.
    ASSERT_FALSE(messages.Questions().isEmpty());
    EXPECT_EQ(messages.Questions().last().question.textId, 1004u);
}

TEST_F(KxAltitudeDialogTest, LettersInAHeightDifferenceAreRefusedWithTheMessageAndComputeNothing)
{
    Start();
    // The text ends in two letters O, not zeros. The refusal leaves row 0 current, so the next
    // TypeRow overwrites it instead of adding a second row for A.
    TypeRow("A", "1.2OO", true);
    EXPECT_EQ(messages.Messages(), QStringList{kxw::DataExchange::MsgNumber()});
    EXPECT_EQ(dialog->GetList()->GetItemCount(), 1) << "no row follows letters";
    EXPECT_EQ(dialog->GetFocusCtrl(), dialog->GetDlgItem(int(Dialog::kHeightDiff)));
    TypeRow("A", "1.200", true);
    TypeRow("B", "1.180", false);
    // Still the one message from the letters: the two good rows added none.
    ASSERT_EQ(messages.Messages().size(), 1);
    // Row 0 changed to letters afterwards: the computation stops at it instead of taking a rise of 0.
    dialog->GetList()->SetCurSel(0);
    dialog->SendMessage(kxm::ListClick, kxw::ListClick{0, 0, kxw::ListClick::Left}.encode(), 0);
    Type(Dialog::kSigma, QStringLiteral("O.01"));
    // Row 1 is made current before computing, so the dialog itself has to bring row 0 back to show
    // the faulty field. Reference A and the focus on the sigma prove that it did.
    dialog->GetList()->SetCurSel(1);
    dialog->SendMessage(kxm::ListClick, kxw::ListClick{1, 0, kxw::ListClick::Left}.encode(), 0);
    Click(Dialog::kCompute);
    EXPECT_EQ(dialog->IsResultValid(), 0);
    ASSERT_EQ(messages.Messages().size(), 2);
    EXPECT_EQ(messages.Messages().last(), kxw::DataExchange::MsgNumber());
    EXPECT_EQ(Text(Dialog::kReference), QStringLiteral("A")) << "the row with the letters is shown";
    EXPECT_EQ(dialog->GetFocusCtrl(), dialog->GetDlgItem(int(Dialog::kSigma)));
    Type(Dialog::kSigma, QStringLiteral("0.01"));
    // Correcting the one field is enough; the other values of both rows were kept through the
    // refused computation.
    Click(Dialog::kCompute);
    ASSERT_EQ(dialog->IsResultValid(), 1);
    EXPECT_NEAR(dialog->GetHeight(), 101.205, 1e-9);
}

TEST_F(KxAltitudeDialogTest, NextEntryLooksTheHeightDifferenceUpInTheObservations)
{
    Store("A", "P", 1.2);
    Store("A", "P", 1.22);
    struct Case
    {
        // Both values were measured at A towards P, so a forward row takes the mean (1.20 + 1.22)
        // / 2 = 1.21 as it is. A backward row runs from P to A and needs the opposite sign.
        bool forward;
        double expected; ///< the weighted mean of both, turned for a backward row
    } const cases[] = {{true, 1.21}, {false, -1.21}};
    for (const Case& c : cases) {
        Start();
        // Both stored rows are loaded; the empty row ">>" prepares after them is the one typed here.
        Click(Dialog::kNextEntry);
        // The first ">>" goes from row 0 to row 1, the second from row 1 to the new row 2. The
        // check on the row number also guards the index into Rows() below.
        Click(Dialog::kNextEntry);
        const int row = dialog->GetList()->GetCurSel();
        ASSERT_EQ(row, 2);
        dialog->CheckDlgButton(Dialog::kForward, c.forward ? 1 : 0);
        // The height difference is left empty on purpose: that is what makes ">>" look it up. A
        // typed value would be kept.
        Type(Dialog::kReference, QStringLiteral("A"));
        Click(Dialog::kNextEntry);
        const KxAltitudeTask::Row typed = dialog->Rows()[row];
        EXPECT_NEAR(typed.heightDiff, c.expected, 1e-9) << c.forward;
        // Two values of equal sigma give 0.01 / 1.414 = 0.00707 for their mean.
        EXPECT_NEAR(typed.sigma, 0.01 / std::sqrt(2.0), 1e-4) << "the sigma of the mean of two";
        EXPECT_TRUE(typed.used);
        // Each direction needs a freshly opened dialog, so this one is ended before the next
        // Start.
        kxpointdialogtest::EndDialog(host);
    }
}

TEST_F(KxAltitudeDialogTest, NextEntryStopsAtAReferenceWithoutHeightOrAMissingObservation)
{
    Start();
    struct Case
    {
        const char* reference;
        // A null message stands for a text that comes from the facade and is checked by one word
        // only.
        const char* message;
        unsigned focus;
    } const cases[] = {
        {"C", "Der Anschlusspunkt C hat entweder keine Höhe oder er existiert nicht.", Dialog::kReference},
        {"Z", "Der Anschlusspunkt Z hat entweder keine Höhe oder er existiert nicht.", Dialog::kReference},
        {"A", nullptr, Dialog::kHeightDiff},
    };
    for (const Case& c : cases) {
        // Comparing with the count before the click shows that each refusal asks exactly once.
        const qsizetype asked = messages.Questions().size();
        Type(Dialog::kReference, QString::fromLatin1(c.reference));
        // With the height difference empty too, C and Z still get the message about the reference,
        // so the reference is checked first. Only A, which has a height, gets as far as the
        // missing observation.
        Type(Dialog::kHeightDiff, QString());
        Click(Dialog::kNextEntry);
        ASSERT_EQ(messages.Questions().size(), asked + 1) << c.reference;
        const QString message = messages.Messages().last();
        if (c.message) EXPECT_EQ(message, QString::fromUtf8(c.message));
        else EXPECT_TRUE(message.contains(QStringLiteral("Höhenunterschied"))) << "the facade's message: " << message.toStdString();
        EXPECT_EQ(dialog->GetList()->GetItemCount(), 1) << "no row follows " << c.reference;
        EXPECT_EQ(dialog->GetFocusCtrl(), dialog->GetDlgItem(int(c.focus))) << c.reference;
    }
    // A ticked row that is not usable ends the computation without a result.
    Type(Dialog::kReference, QStringLiteral("C"));
    Type(Dialog::kHeightDiff, QStringLiteral("1"));
    // The tick is set by hand, since ">>" has refused this row each time. The typed difference
    // leaves C's missing height as the reason why the row cannot be used.
    dialog->GetList()->SetCheck(0, 1);
    Click(Dialog::kCompute);
    EXPECT_EQ(dialog->IsResultValid(), 0);
    EXPECT_EQ(messages.Questions().last().question.textId, 22937u);
}

TEST_F(KxAltitudeDialogTest, AClickedPointWithAHeightBecomesTheReference)
{
    Start();
    kxw::RecordingBeep beep;
    dialog->ShowWindow(kxm::SW_SHOW);
    // The return value is 1 for the refused, the ignored and the accepted point alike, so only the
    // beep and the fields tell the cases apart.
    EXPECT_EQ(dialog->CatchPoint(Index("C")), 1);
    EXPECT_EQ(beep.Count(), 1) << "a point without height is refused";
    EXPECT_TRUE(Text(Dialog::kReference).isEmpty());
    EXPECT_EQ(dialog->CatchPoint(Index("P")), 1);
    EXPECT_TRUE(Text(Dialog::kReference).isEmpty()) << "the point itself is ignored";
    EXPECT_EQ(dialog->CatchPoint(Index("B")), 1);
    EXPECT_EQ(Text(Dialog::kReference), QStringLiteral("B"));
    EXPECT_EQ(dialog->Rows()[0].reference, QStringLiteral("B")) << "the current row follows";
    // The focus moves on to the value that has to be typed next.
    EXPECT_EQ(dialog->GetFocusCtrl(), dialog->GetDlgItem(Dialog::kHeightDiff));
}

TEST_F(KxAltitudeDialogTest, TakeOverSetsTheHeightAndAUserStationInOneUndoGroupAndCloses)
{
    Start();
    TypeRow("A", "1.200", true);
    TypeRow("B", "1.180", false);
    Click(Dialog::kCompute);
    ASSERT_EQ(dialog->IsResultValid(), 1);
    // The index is taken before the take-over because the checks below need it after the dialog
    // has gone.
    const std::int64_t p = Index("P");
    Click(Dialog::kTakeOver);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    // From here on the dialog pointer must not be used; the remaining checks go through the
    // project and geo.
    EXPECT_EQ(host.task, nullptr) << "the dialog closed";
    EXPECT_EQ(project.GetPointValidity(p) & 7u, 7u);
    EXPECT_NEAR(project.GetPoint3D(p).z, 101.205, 1e-9);
    const KxObsData* obs = geo->GetObsData();
    ASSERT_NE(obs, nullptr);
    const std::int64_t station = obs->FindStation(QStringLiteral("P"));
    ASSERT_GE(station, 0);
    // This refers into the stored station, so everything read from it comes before the undo.
    const QList<KxObsTarget>& targets = obs->GetStation(station)->targets;
    ASSERT_EQ(targets.size(), 2);
    // From the point to the reference: -1.200 to A (forward row), +1.180 to B (backward row).
    EXPECT_EQ(targets[0].name, QStringLiteral("A"));
    EXPECT_NEAR(targets[0].dH, -1.2, 1e-9);
    EXPECT_EQ(targets[1].name, QStringLiteral("B"));
    EXPECT_NEAR(targets[1].dH, 1.18, 1e-9);
    EXPECT_NEAR(targets[1].sigmaDH, 0.01, 1e-12);
    EXPECT_EQ(project.IsLocked(), 0) << "the ended task left the project unlocked";
    project.Undo();
    EXPECT_EQ(project.GetPointValidity(p) & 4u, 0u) << "one undo takes the height back";
}

TEST_F(KxAltitudeDialogTest, ThePreviewDrawsLinesBeforeAndBarsAfterTheComputation)
{
    // A at (0, 0), B at (100, 0), P at (50, -50); the plan's top at 10 m, one pixel per metre.
    Start();
    TypeRow("A", "1.200", true);
    TypeRow("B", "1.180", false);
    const auto dark = [](const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    // The image's top is plan height 10, so pixel (25, 35) is the plan point (25, -25), halfway
    // between P and A; (75, 35) is halfway between P and B.
    QImage image = kxpointdialogtest::PaintTask(*dialog, 120, 100, 10);
    EXPECT_TRUE(dark(image, 25, 35)) << "the line from P to A";
    EXPECT_TRUE(dark(image, 75, 35)) << "the line from P to B";
    Click(Dialog::kCompute);
    image = kxpointdialogtest::PaintTask(*dialog, 120, 100, 10);
    EXPECT_FALSE(dark(image, 25, 35)) << "no lines with a result";
    // 5 mm above A's row and 5 mm below B's: bars of 0.5 screen centimetres up at A, down at B.
    EXPECT_TRUE(dark(image, 0, 6));
    // A and B lie on pixel row 10, so rows 6 and 14 are four pixels above and below them. Checking
    // both sides fixes the direction of each bar.
    EXPECT_FALSE(dark(image, 0, 14));
    EXPECT_TRUE(dark(image, 100, 14));
    EXPECT_FALSE(dark(image, 100, 6));
}

TEST_F(KxAltitudeDialogTest, TheProjectRefusesAHeightForNoPointOrANonFiniteValue)
{
    KxRecordingFeedback feedback;
    const std::int64_t p = Index("P");
    struct Case
    {
        // The indexes -1 and the point count lie just outside the valid range, which ends at the
        // count minus one.
        std::int64_t index;
        double height;
    } const cases[] = {
        {-1, 10.0}, {project.GetPointCount(), 10.0}, {p, std::numeric_limits<double>::quiet_NaN()},
        {p, std::numeric_limits<double>::infinity()}};
    for (const Case& c : cases) {
        EXPECT_EQ(project.SetTaskPointHeight(c.index, c.height, feedback), 0) << c.index << " " << c.height;
        // P has no height yet, so a refused call that stored something would show in bit 4. The
        // refusals therefore come before the accepted height.
        EXPECT_EQ(project.GetPointValidity(p) & 4u, 0u);
    }
    // The lock stands for the one a running task holds: the height must be accepted in spite of
    // it, and the lock must be there again afterwards.
    project.LockEdit(1);
    EXPECT_EQ(project.SetTaskPointHeight(p, 12.5, feedback), 1);
    EXPECT_EQ(project.IsLocked(), 1) << "the task's edit lock is restored";
    project.LockEdit(0);
    EXPECT_NEAR(project.GetPoint3D(p).z, 12.5, 1e-12);
    EXPECT_EQ(project.GetPoint3D(p).x, 50.0) << "the position stays";
}
} // namespace kxaltitudedialogtest
