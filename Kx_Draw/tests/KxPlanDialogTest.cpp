// The plan task dialog offscreen on a small project: a new plan proposes extent, scale and name and draws the ticked
// kinds into the drawing document at OK, then ends; nothing ticked keeps it open with the message; an extended plan
// reads its extent back from the sheet and keeps the sheet's name. The target plan is asked from the site plans of
// the document; the section dialog changes extent and scale (the name follows), beeps on a second opening and is
// refused a scale of 1 : 0 by the run; the preview outlines the requested area, and when extending the old sheet
// and the union of both.

#include "KxCoorTestSupport.h"

#include "app/KxCoreServices.h"
#include "app/ui/KxSelectDialog.h"
#include "coorbase/KxCoorLine.h"
#include "document/KxDrawDoc.h"
#include "files/KxPersistence.h"
#include "list/ui/KxListCtrl.h"
#include "plangen/KxPlanTexts.h"
#include "plangen/ui/KxPlanDialog.h"
#include "plangen/ui/KxPlanRectDialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxListViewCtrl.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "sheet/KxDrawSheet.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QPen>
#include <QPolygon>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxplandialogtest
{
// Receives the two task messages in place of a drawing view and counts them. The tests read a
// count before and after a step, so a message that comes twice shows up as well as one that never
// comes.
class PlanTaskView : public kxw::Wnd
{
public:
    int ends = 0;
    int draws = 0;
    kxw::LRESULT OnTaskDraw()
    {
        ++draws;
        return 0;
    }
    kxw::LRESULT OnTaskEnded()
    {
        ++ends;
        return 0;
    }
    KXW_DECLARE_MAP();
};

// The counters move through these two entries alone: without them the messages reach no handler
// here and the counts stay at 0.
KXW_MAP(PlanTaskView, kxw::Wnd)
    .on(kxm::TaskDraw, &PlanTaskView::OnTaskDraw)
    .on(kxm::TaskEnded, &PlanTaskView::OnTaskEnded);

// The test framework builds a new fixture object for each test, so project, document and counters
// start fresh. The dialogs get plain pointers to these members; each test deletes its own dialog
// before the fixture goes.
class KxPlanDialogTest : public KxDataFoldersFixture
{
protected:
    // The base fixture is set up first. The third point lies in the middle of the other two, so
    // points 1 and 2 alone span the extent, while the summaries still count three.
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        view.Create(new QWidget);
        // 500 m x 300 m of points: the proposal is 1 : 750 once the box is grown.
        kxcoortest::AddPoints(project, {{QStringLiteral("1"), 0.0, 0.0, 1.0, 7, QStringLiteral("PLGDLG"), {}},
                                        {QStringLiteral("2"), 480.0, 280.0, 2.0, 7, QStringLiteral("PLGDLG"), {}},
                                        {QStringLiteral("3"), 240.0, 140.0, 3.0, 7, QStringLiteral("PLGDLG"), {}}});
    }
    // Handling one event may post another, so the queue is run three times. This happens while the
    // view, the project and the document still exist, since members are destroyed after TearDown.
    void TearDown() override
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    /// A site plan (or a sheet of another type) of 100 m x 100 m at 1 : 1000 from the origin, with one symbol.
    void AddSheet(const QString& name, int type = kSheetSitePlan)
    {
        // The last value is the scale as a factor, not as the number after the colon: 0.001 stands
        // for 1 : 1000, so 100 m become 10 cm on the sheet.
        const KxPlanGeometry made{0.0, 0.0, 100.0, 100.0, 0.0, 0.001};
        const auto params = made.SheetParams();
        // A failed ASSERT leaves this helper but not the calling test, which goes on without the
        // sheet.
        ASSERT_NE(doc.StartSheet(params.data(), 0, type, name, -1), nullptr);
        // Between StartSheet and EndSheet the index -1 reaches the sheet just begun, so the symbol
        // has to be added before EndSheet.
        doc.GetSheet(-1)->AddSymbol(5, 1.0, 1.0, 0.3, 0.0);
        doc.EndSheet();
    }
    /// Types the section and scale into the open section dialog of the plan dialog and confirms it.
    static void TypeSection(KxPlanDialog& dialog, const QStringList& values)
    {
        // The caller must have clicked the extent button first. After the final OK the section
        // dialog is gone from the plan dialog, so a pointer or probe to it taken earlier must not
        // be used again.
        KxPlanRectDialog* section = dialog.GetExtentDialog();
        ASSERT_NE(section, nullptr);
        kxw::test::UiProbe ui(section);
        // The values are metres: the section dialog starts with plan centimetres.
        if (ui.check(KxPlanRectDialog::kPlanCmCheck) == 1) ui.click(KxPlanRectDialog::kPlanCmCheck);
        // The rotation starts locked: a rotation to type unlocks it.
        if (values.size() > 4 && !values[4].isEmpty() && ui.check(KxPlanRectDialog::kLockId) == 1)
            ui.click(KxPlanRectDialog::kLockId);
        // The order of the ids is the order of the values: east, north, width, height, rotation,
        // scale. The list may be shorter but not longer than these six; an empty string leaves its
        // field as it is.
        const int ids[] = {KxPlanRectDialog::kEastId,   KxPlanRectDialog::kNorthId,    KxPlanRectDialog::kWidthId,
                           KxPlanRectDialog::kHeightId, KxPlanRectDialog::kRotationId, KxPlanRectDialog::kScaleId};
        for (int i = 0; i < values.size(); ++i)
            if (!values[i].isEmpty()) ui.type(ids[i], values[i]);
        // OK comes after the typing is complete, because the plan dialog takes over extent and
        // scale at that moment.
        ui.click(IDOK);
    }
    /// The device point of a world position at one pixel per metre with the view's corner at (-100, 500).
    static QPoint Device(double x, double y) { return QPoint(int(x + 100.0 + 0.5), int(500.0 - y + 0.5)); }
    // Gives the closed line that the preview is expected to draw, so four corners become five
    // points. The corner order counts, as the tests compare point by point. For example (100, 50)
    // becomes pixel (200, 450), since north grows upwards and pixel rows grow downwards.
    static QPolygon Outline(std::initializer_list<std::pair<double, double>> corners)
    {
        QPolygon outline;
        for (const auto& [x, y] : corners)
            outline << Device(x, y);
        outline << outline.front();
        return outline;
    }

    PlanTaskView view;
    KxCoorBase project;
    // Built together with the fixture object, thus before SetUp runs.
    KxDrawDoc doc{KxCoreServices::Get()};
    // Records the questions of a dialog that was given it by SetFeedback, so a test can check
    // which one was asked and queue an answer in advance.
    KxRecordingFeedback feedback;
    // Answers dialogs and message boxes that run modally. A handler must be registered before the
    // step that opens the box, because that step does not return until the box is closed.
    kxw::test::ModalDriver modal;
};
} // namespace kxplandialogtest

using kxplandialogtest::KxPlanDialogTest;

TEST_F(KxPlanDialogTest, ANewPlanProposesItsExtentAndDrawsTheTickedKinds)
{
    // The index -1 asks for a new plan, while 0 or more names the sheet to extend. The dialog
    // outlives its own end, which is why the drawn sheet can still be read after OK and the test
    // deletes it.
    auto* dialog = new KxPlanDialog(&project, &view, -1, &doc);
    dialog->SetFeedback(feedback);
    kxw::test::UiProbe ui(dialog);
    // The static proposal is worked out again from the same project and serves as the expected
    // value, so the test does not depend on the exact margin or scale steps.
    const KxPlanGeometry proposed = KxPlanDialog::ProposeGeometry(project);
    EXPECT_NEAR(dialog->GetGeometry().x0, proposed.x0, 1e-12);
    EXPECT_NEAR(dialog->GetGeometry().width, proposed.width, 1e-12);
    EXPECT_EQ(ui.text(KxPlanDialog::kNameId), proposed.NameProposal());
    EXPECT_EQ(ui.text(KxPlanDialog::kScaleText), proposed.ScaleText());
    // A click toggles the box, so it is clicked only if it is not ticked yet; the start state does
    // not matter then.
    if (ui.check(KxPlanDialog::kPointsCheck) != 1) ui.click(KxPlanDialog::kPointsCheck);
    EXPECT_EQ(ui.text(KxPlanDialog::kPointsSummary), QStringLiteral("3 Punkte (alle)"));
    EXPECT_TRUE(ui.enabled(KxPlanDialog::kPointsSummary));
    ui.click(KxPlanDialog::kCotesCheck);
    EXPECT_EQ(ui.text(KxPlanDialog::kCotesSummary), QString::fromUtf8("3 Höhen- / Tiefenkoten"));
    EXPECT_FALSE(ui.enabled(KxPlanDialog::kLinesCheck)); // the project has no polylines

    ui.click(IDOK);
    EXPECT_EQ(view.ends, 1);
    ASSERT_EQ(doc.GetSheetCount(-1), 1);
    // The document was empty, so the new sheet has index 0.
    EXPECT_EQ(dialog->GetDrawnSheet(), 0);
    EXPECT_EQ(doc.GetSheetName(0), proposed.NameProposal());
    // Three points with two ticked kinds give at least 3 + 3 = 6 elements. The check is a lower
    // bound and leaves room for further elements on the sheet.
    EXPECT_GE(doc.GetSheet(0)->GetElementCount(nullptr, 1), 6); // three names, three spot heights
    // The run's end writes the plan settings.
    QString mask;
    app.GetPersist()->LoadKey(1, QStringLiteral("KxPlanDialog"), QStringLiteral("S_Mask"), &mask);
    EXPECT_EQ(mask.trimmed(), QStringLiteral("S_*"));
    delete dialog;
}

TEST_F(KxPlanDialogTest, NothingTickedKeepsTheDialogOpen)
{
    auto* dialog = new KxPlanDialog(&project, &view, -1, &doc);
    dialog->SetFeedback(feedback);
    kxw::test::UiProbe ui(dialog);
    // Points are the one kind cleared here; the test relies on the other kinds starting without a
    // tick.
    if (ui.check(KxPlanDialog::kPointsCheck) == 1) ui.click(KxPlanDialog::kPointsCheck);
    ui.click(IDOK);
    ASSERT_EQ(feedback.Questions().size(), 1);
    // The message is identified by module and text number, so its wording may change without
    // breaking the test.
    EXPECT_EQ(feedback.Questions()[0].question.textId, 1004u);
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("PlanDlg"));
    EXPECT_EQ(view.ends, 0);
    EXPECT_EQ(doc.GetSheetCount(-1), 0);
    // The refused OK has not ended the task, so this cancel brings the first and single end
    // message.
    ui.click(IDCANCEL);
    EXPECT_EQ(view.ends, 1);
    delete dialog;
}

TEST_F(KxPlanDialogTest, AnExtendedPlanReadsItsSheetBack)
{
    // These values differ from what the points would propose: 0.002 is 1 : 500, the proposal is 1
    // : 750. A match further down can therefore come from the sheet alone.
    const KxPlanGeometry made{-10.0, -20.0, 300.0, 200.0, 50.0, 0.002};
    const auto params = made.SheetParams();
    ASSERT_NE(doc.StartSheet(params.data(), 0, kSheetSitePlan, QStringLiteral("Bestand"), -1), nullptr);
    doc.GetSheet(-1)->AddSymbol(5, 1.0, 1.0, 0.3, 0.0);
    doc.EndSheet();
    ASSERT_EQ(doc.GetSheetCount(-1), 1);
    auto* dialog = new KxPlanDialog(&project, &view, 0, &doc);
    kxw::test::UiProbe ui(dialog);
    // The comparisons allow a small tolerance because the values went into sheet parameters and
    // were worked out again from them.
    EXPECT_NEAR(dialog->GetGeometry().scale, 0.002, 1e-12);
    EXPECT_NEAR(dialog->GetGeometry().rotation, 50.0, 1e-9);
    EXPECT_NEAR(dialog->GetGeometry().x0, -10.0, 1e-9);
    EXPECT_EQ(ui.text(KxPlanDialog::kNameId), QStringLiteral("Bestand"));
    const auto* name = dialog->GetDlgItemAs<kxw::Edit>(KxPlanDialog::kNameId);
    ASSERT_NE(name, nullptr);
    // The style word holds several flags, so the read-only bit is masked out instead of comparing
    // the whole value.
    EXPECT_NE(name->GetStyle() & kxw::ws::EsReadOnly, 0u) << "an extended plan keeps its name";
    ui.click(IDCANCEL);
    EXPECT_EQ(view.ends, 1);
    EXPECT_EQ(doc.GetSheetName(0), QStringLiteral("Bestand"));
    delete dialog;
}

TEST_F(KxPlanDialogTest, TheTargetPlanIsAskedAmongTheSitePlans)
{
    // Starts with a value that is no valid answer here, so the -1 below proves that the call has
    // written the result.
    int sheet = 7;
    EXPECT_TRUE(KxPlanDialog::ChooseTargetSheet(&doc, nullptr, &sheet));
    EXPECT_EQ(sheet, -1) << "no sheet: a new plan without a question";
    AddSheet(QStringLiteral("Lageplan Nord"));
    AddSheet(QStringLiteral("Profil"), kSheetProfilePlan);
    AddSheet(QStringLiteral("Lageplan Süd"));
    QStringList rows;
    // The row to pick, or a negative value to cancel. The handler holds it by reference, so
    // changing it between the calls steers the same handler through the three openings.
    int chosen = 2;
    modal.onModal(
        KxSelectDialog::kTemplateId,
        [&](kxw::test::UiProbe& ui) {
            auto* choice = dynamic_cast<KxSelectDialog*>(ui.dialog());
            ASSERT_NE(choice, nullptr);
            EXPECT_EQ(choice->GetWindowText(), QString::fromUtf8("Zielplan auswählen"));
            KxListCtrl& list = *choice->GetCheckListCtrl();
            for (int row = 0; row < list.GetItemCount(); ++row)
                rows << list.GetItemText(row, 0);
            if (chosen < 0) {
                ui.click(IDCANCEL);
                return;
            }
            // The row is chosen as a user would do it, by a press and a double click in the middle
            // of its label. The position comes from the list itself and does not depend on row
            // height or font.
            QRect cell;
            list.GetSubItemRect(chosen, 0, kxw::LVIR_LABEL, &cell);
            const kxw::LPARAM at = kxw::MakeLParam(cell.center().x(), cell.center().y());
            list.SendMessage(kxm::WM_LBUTTONDOWN, 0, at);
            list.SendMessage(kxm::WM_LBUTTONDBLCLK, 0, at);
        },
        3);
    ASSERT_TRUE(KxPlanDialog::ChooseTargetSheet(&doc, nullptr, &sheet));
    // The profile sheet is missing from the rows because it is not a site plan, and the entry for
    // a new plan comes first.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("Neuer Plan"), QStringLiteral("Lageplan Nord"),
                                 QString::fromUtf8("Lageplan Süd")}));
    // Row 2 is the second site plan, but the profile sits between the two at index 1. Counting
    // site plans alone would give 1, the profile, so the result must be translated back to the
    // document's index 2.
    EXPECT_EQ(sheet, 2) << "the second site plan is the document's third sheet";
    chosen = 0;
    rows.clear();
    ASSERT_TRUE(KxPlanDialog::ChooseTargetSheet(&doc, nullptr, &sheet));
    // The variable still held 2 from the call before, so the row for a new plan has to write -1
    // actively.
    EXPECT_EQ(sheet, -1);
    chosen = -1;
    EXPECT_FALSE(KxPlanDialog::ChooseTargetSheet(&doc, nullptr, &sheet));
}

TEST_F(KxPlanDialogTest, TheSectionDialogSetsExtentAndScaleAndTheNameFollows)
{
    auto* dialog = new KxPlanDialog(&project, &view, -1, &doc);
    dialog->SetFeedback(feedback);
    kxw::test::UiProbe ui(dialog);
    // A copy, so it stays the yardstick after the dialog's own geometry has changed.
    const KxPlanGeometry proposed = dialog->GetGeometry();
    kxw::RecordingBeep beep;
    ui.click(KxPlanDialog::kExtentButton);
    KxPlanRectDialog* section = dialog->GetExtentDialog();
    ASSERT_NE(section, nullptr);
    kxw::test::UiProbe sectionUi(section);
    // The field shows the number after the colon, the rounded reciprocal of the factor: 1/750 is
    // shown as 750.
    EXPECT_EQ(sectionUi.text(KxPlanRectDialog::kScaleId), QStringLiteral("%1").arg(std::lround(1.0 / proposed.scale)));
    EXPECT_EQ(sectionUi.text(KxPlanRectDialog::kEastId), QString::number(proposed.x0, 'f', 3));
    ui.click(KxPlanDialog::kExtentButton);
    EXPECT_EQ(dialog->GetExtentDialog(), section) << "a second click only beeps";
    // Exactly one beep is expected, so the first opening must have been silent.
    EXPECT_EQ(beep.Types(), (QList<unsigned>{kxw::MB_ICONEXCLAMATION}));

    // Cancel keeps extent and scale.
    sectionUi.type(KxPlanRectDialog::kScaleId, QStringLiteral("2500"));
    sectionUi.click(IDCANCEL);
    EXPECT_EQ(dialog->GetExtentDialog(), nullptr);
    EXPECT_DOUBLE_EQ(dialog->GetGeometry().scale, proposed.scale);

    const int draws = view.draws;
    ui.click(KxPlanDialog::kExtentButton);
    // A rotation is among the values, so the helper also releases the rotation lock.
    TypeSection(*dialog, {QStringLiteral("100"), QStringLiteral("50"), QStringLiteral("200"), QStringLiteral("100"),
                          QStringLiteral("100"), QStringLiteral("1000")});
    EXPECT_EQ(dialog->GetExtentDialog(), nullptr);
    EXPECT_GT(view.draws, draws) << "the view redraws the new section";
    const KxPlanGeometry typed = dialog->GetGeometry();
    EXPECT_DOUBLE_EQ(typed.x0, 100.0);
    EXPECT_DOUBLE_EQ(typed.y0, 50.0);
    EXPECT_DOUBLE_EQ(typed.width, 200.0);
    EXPECT_DOUBLE_EQ(typed.height, 100.0);
    EXPECT_DOUBLE_EQ(typed.rotation, 100.0);
    EXPECT_DOUBLE_EQ(typed.scale, 0.001);
    EXPECT_EQ(ui.text(KxPlanDialog::kNameId), QStringLiteral("Plan (1 : 1000)"));
    // The paper size follows from extent and scale: 200 m x 0.001 = 0.2 m = 20 cm, and 100 m give
    // 10 cm.
    EXPECT_EQ(ui.text(KxPlanDialog::kScaleText), QStringLiteral("1 : 1000, B x H = 20.00 x 10.00 cm"));

    // Once the name had the focus it stays as typed.
    // (The offscreen window is never active: the focus message is sent as the window system would.)
    ui.focus(KxPlanDialog::kNameId);
    ui.ctrl(KxPlanDialog::kNameId)->SendMessage(kxm::WM_SETFOCUS, 0, 0);
    ui.type(KxPlanDialog::kNameId, QStringLiteral("Bestand West"));
    ui.click(KxPlanDialog::kExtentButton);
    // Five empty strings leave extent and rotation alone; just the scale moves to 1 : 500. The
    // name typed before must survive this change.
    TypeSection(*dialog, {{}, {}, {}, {}, {}, QStringLiteral("500")});
    EXPECT_DOUBLE_EQ(dialog->GetGeometry().scale, 0.002);
    EXPECT_EQ(ui.text(KxPlanDialog::kNameId), QStringLiteral("Bestand West"));
    ui.click(IDCANCEL);
    EXPECT_EQ(view.ends, 1);
    EXPECT_EQ(doc.GetSheetCount(-1), 0);
    delete dialog;
}

TEST_F(KxPlanDialogTest, AScaleOfNoneIsRefusedByTheRun)
{
    auto* dialog = new KxPlanDialog(&project, &view, -1, &doc);
    dialog->SetFeedback(feedback);
    kxw::test::UiProbe ui(dialog);
    // With a kind ticked the run gets past the message for an empty choice and reaches the scale
    // question.
    if (ui.check(KxPlanDialog::kPointsCheck) != 1) ui.click(KxPlanDialog::kPointsCheck);
    ui.click(KxPlanDialog::kExtentButton);
    TypeSection(*dialog, {{}, {}, {}, {}, {}, QStringLiteral("0")});
    // A typed 0 is kept as factor 0 and not turned into the reciprocal 1/0.
    EXPECT_EQ(dialog->GetGeometry().scale, 0.0);
    // The answer is queued before OK because the question is asked while that click is handled.
    feedback.AnswerNext(1); // even "Ja" to the scale question draws nothing
    ui.click(IDOK);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Questions()[0].question.text.contains(QStringLiteral("1 : 25000")));
    EXPECT_EQ(view.ends, 0) << "the dialog stays open";
    EXPECT_EQ(doc.GetSheetCount(-1), 0);
    ui.click(IDCANCEL);
    delete dialog;
}

TEST_F(KxPlanDialogTest, AnExtendedPlanKeepsScaleAndRotationInTheSectionDialog)
{
    AddSheet(QStringLiteral("Bestand"));
    auto* dialog = new KxPlanDialog(&project, &view, 0, &doc);
    kxw::test::UiProbe ui(dialog);
    ui.click(KxPlanDialog::kExtentButton);
    ASSERT_NE(dialog->GetExtentDialog(), nullptr);
    kxw::test::UiProbe sectionUi(dialog->GetExtentDialog());
    EXPECT_EQ(sectionUi.text(KxPlanRectDialog::kScaleId), QStringLiteral("1000"));
    const auto readOnly = [&](int id) {
        const kxw::Ctrl* edit = sectionUi.ctrl(id);
        return edit && (edit->GetStyle() & kxw::ws::EsReadOnly) != 0;
    };
    // Scale and rotation belong to the existing sheet and cannot be edited, whereas corner and
    // size stay open so that the plan can grow.
    EXPECT_TRUE(readOnly(KxPlanRectDialog::kScaleId));
    EXPECT_TRUE(readOnly(KxPlanRectDialog::kRotationId));
    EXPECT_FALSE(readOnly(KxPlanRectDialog::kEastId));
    EXPECT_FALSE(readOnly(KxPlanRectDialog::kWidthId));
    // This cancels the plan dialog while the section dialog is still open. Both close, yet the
    // view is told of one end.
    ui.click(IDCANCEL);
    EXPECT_EQ(dialog->GetExtentDialog(), nullptr) << "the section dialog ends with the task";
    EXPECT_EQ(view.ends, 1);
    delete dialog;
}

TEST_F(KxPlanDialogTest, ThePreviewOutlinesTheAreaAndWhenExtendingTheSheetAndTheUnion)
{
    const QColor viewColour(10, 20, 30);
    // A COLORREF holds blue in the highest of its three colour bytes and red in the lowest, so
    // this equals QColor(0, 0, 255) in the check at the end.
    const std::uint32_t colour = 0x00FF0000; // blue as COLORREF
    {
        auto* dialog = new KxPlanDialog(&project, &view, -1, &doc);
        kxw::test::UiProbe ui(dialog);
        ui.click(KxPlanDialog::kExtentButton);
        TypeSection(*dialog, {QStringLiteral("100"), QStringLiteral("50"), QStringLiteral("200"), QStringLiteral("100"),
                              QStringLiteral("100"), QStringLiteral("1000")});
        kxw::RecordingDC dc;
        dc.SelectPen(QPen(viewColour, 1));
        // Scale and origin match the Device helper: one pixel per metre, left edge at -100, top
        // edge at 500. If these numbers change, the helper must change with them.
        dialog->Draw(&dc, 1.0, -100.0, 1.0, 500.0, colour, 1.0);
        const auto lines = dc.OpsOf(kxw::RecordingDC::Op::Polyline);
        // At 100 gon, a quarter turn, the width of 200 runs north from (100, 50) to (100, 250) and
        // the height of 100 runs west to (0, 50).
        ASSERT_EQ(lines.size(), 1);
        // 100 gon: corner 1 at (x0 - h, y0), corner 3 at (x0, y0 + w).
        EXPECT_EQ(lines[0].points, Outline({{100, 50}, {0, 50}, {0, 250}, {100, 250}}));
        EXPECT_EQ(lines[0].color, viewColour) << "a new plan's area in the view's pen";
        EXPECT_EQ(dc.GetPen().color(), viewColour) << "the view's pen is given back";
        ui.click(IDCANCEL);
        delete dialog;
    }
    AddSheet(QStringLiteral("Bestand"));
    auto* dialog = new KxPlanDialog(&project, &view, 0, &doc);
    kxw::test::UiProbe ui(dialog);
    ui.click(KxPlanDialog::kExtentButton);
    // East and width are typed, north 0 and height 100 stay from the sheet. The request spans 50
    // to 250, the sheet 0 to 100, so the union spans 0 to 250.
    TypeSection(*dialog, {QStringLiteral("50"), {}, QStringLiteral("200"), {}, {}, {}});
    kxw::RecordingDC dc;
    dialog->Draw(&dc, 1.0, -100.0, 1.0, 500.0, colour, 1.0);
    auto lines = dc.OpsOf(kxw::RecordingDC::Op::Polyline);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].points, Outline({{0, 0}, {0, 100}, {250, 100}, {250, 0}})) << "the union";
    EXPECT_EQ(lines[1].points, Outline({{0, 0}, {0, 100}, {100, 100}, {100, 0}})) << "the old sheet";
    EXPECT_EQ(lines[2].points, Outline({{50, 0}, {50, 100}, {250, 100}, {250, 0}})) << "the requested area";
    for (const auto& line : lines)
        EXPECT_EQ(line.color, QColor(0, 0, 255));
    // While the section dialog is open it adds its own outline.
    ui.click(KxPlanDialog::kExtentButton);
    // Cleared so that the count below covers this one drawing: three outlines as before and one
    // from the section dialog.
    dc.Clear();
    dialog->Draw(&dc, 1.0, -100.0, 1.0, 500.0, colour, 1.0);
    lines = dc.OpsOf(kxw::RecordingDC::Op::Polyline);
    ASSERT_EQ(lines.size(), 4);
    // Nothing has been typed since the dialog was reopened, so its outline equals the requested
    // area.
    EXPECT_EQ(lines[3].points, lines[2].points);
    ui.click(IDCANCEL);
    delete dialog;
}

TEST_F(KxPlanDialogTest, ProgressPumpsTheEventsOnAWholePercentOrAfterFiftyMilliseconds)
{
    // Time moves only by Advance, so the 50 ms limit is tested without waiting.
    kxw::ManualClock clock;
    auto* dialog = new KxPlanDialog(&project, &view, -1, &doc);
    kxw::test::UiProbe ui(dialog);
    // Messages left over from building the dialog are delivered now, so they cannot be counted as
    // pumped later.
    ui.pumpPosted();
    auto* bar = dynamic_cast<kxw::ProgressCtrl*>(ui.ctrl(KxPlanDialog::kProgressId));
    ASSERT_NE(bar, nullptr);
    dialog->StartProcess(kxplantexts::kAbortQuestion, 0);
    struct Step
    {
        qint64 advance;
        double percent;
        bool pumps;
        int bar;
    };
    // Percentages are rounded to the nearest whole number: 9.6 and 10.4 both count as 10, and 10.6
    // counts as 11. The advances add up since the last pump: 49 ms is too short, 49 + 2 = 51 ms is
    // enough.
    const Step steps[] = {
        {0, 10.2, true, 10},  // the first report
        {0, 10.4, false, 10}, // the same whole percentage at once
        {49, 9.6, false, 10}, // still within 50 ms
        {2, 10.3, true, 10},  // 51 ms since the last pump
        {0, 10.6, true, 11},  // a new whole percentage
    };
    int pumped = 0;
    for (const Step& step : steps) {
        clock.Advance(step.advance);
        // A posted message waits in the queue until events are pumped. If the draw count rises
        // during ShowProcess, that call has pumped.
        view.PostMessage(kxm::TaskDraw, 0, 0);
        const int before = view.draws;
        EXPECT_EQ(dialog->ShowProcess(step.percent), 1) << step.percent;
        EXPECT_EQ(view.draws - before, step.pumps ? 1 : 0) << step.percent;
        EXPECT_EQ(bar->GetPos(), step.bar) << step.percent;
        // Delivers the message of a step that did not pump; otherwise it would be counted in the
        // next step.
        ui.pumpPosted();
        pumped += step.pumps;
    }
    EXPECT_EQ(pumped, 3);
    dialog->EndProcess(0);
    ui.click(IDCANCEL);
    delete dialog;
}

TEST_F(KxPlanDialogTest, TheLinesSummaryCountsEveryPolylineAndCancelKeepsTheLineSelection)
{
    ASSERT_GE(kxcoortest::AddLine(project, QStringLiteral("L1"), QStringLiteral("PLGDLG"),
                                  {QStringLiteral("1"), QStringLiteral("2")}),
              0);
    ASSERT_GE(kxcoortest::AddLine(project, QStringLiteral("L2"), QStringLiteral("PLGDLG"),
                                  {QStringLiteral("2"), QStringLiteral("3")}),
              0);
    // No polyline is selected: the count does not depend on the project's line selection.
    for (std::int64_t i = 0; i < project.GetLineCount(0); ++i)
        project.GetLine(i)->Select(0);
    // With no line selected, a summary of 2 can only come from counting the project's polylines
    // and not its selection.
    const std::int64_t selected = project.GetSelLineCount();
    ASSERT_EQ(selected, 0);
    auto* dialog = new KxPlanDialog(&project, &view, -1, &doc);
    kxw::test::UiProbe ui(dialog);
    EXPECT_TRUE(ui.enabled(KxPlanDialog::kLinesCheck));
    if (ui.check(KxPlanDialog::kLinesCheck) != 1) ui.click(KxPlanDialog::kLinesCheck);
    EXPECT_EQ(ui.text(KxPlanDialog::kLinesSummary), QStringLiteral("2 Polylinien"));
    EXPECT_TRUE(ui.enabled(KxPlanDialog::kLinesSummary));
    // The second click takes the tick away again.
    ui.click(KxPlanDialog::kLinesCheck);
    EXPECT_FALSE(ui.enabled(KxPlanDialog::kLinesSummary)) << "the count is greyed while the kind is not ticked";
    ui.click(IDCANCEL);
    EXPECT_EQ(project.GetSelLineCount(), selected);
    EXPECT_EQ(doc.GetSheetCount(-1), 0);
    delete dialog;
}

TEST_F(KxPlanDialogTest, TheSectionDialogFollowsTheTypingAndRefusesAnEmptyWidth)
{
    auto* dialog = new KxPlanDialog(&project, &view, -1, &doc);
    kxw::test::UiProbe ui(dialog);
    const KxPlanGeometry before = dialog->GetGeometry();
    ui.click(KxPlanDialog::kExtentButton);
    KxPlanRectDialog* section = dialog->GetExtentDialog();
    ASSERT_NE(section, nullptr);
    kxw::test::UiProbe sectionUi(section);
    // With plan centimetres ticked, the numbers typed below would not be read as metres.
    if (sectionUi.check(KxPlanRectDialog::kPlanCmCheck) == 1) sectionUi.click(KxPlanRectDialog::kPlanCmCheck);
    const int draws = view.draws;
    sectionUi.type(KxPlanRectDialog::kEastId, QStringLiteral("120.5"));
    EXPECT_GT(view.draws, draws) << "the preview follows the typed corner";
    EXPECT_DOUBLE_EQ(section->Corners()[0].x, 120.5);
    sectionUi.type(KxPlanRectDialog::kWidthId, QStringLiteral("0"));
    // Registered before OK, since the refusal opens a modal box inside that click.
    modal.onAnyBox(1);
    sectionUi.click(IDOK);
    ASSERT_EQ(modal.boxes().size(), 1) << "a width of 0 is refused with a message";
    EXPECT_EQ(dialog->GetExtentDialog(), section) << "and the section dialog stays open";
    // Although 120.5 is already typed and shown in the preview, the plan dialog keeps its old
    // corner until an OK is accepted.
    EXPECT_DOUBLE_EQ(dialog->GetGeometry().x0, before.x0);
    sectionUi.type(KxPlanRectDialog::kWidthId, QStringLiteral("80"));
    sectionUi.click(IDOK);
    EXPECT_EQ(dialog->GetExtentDialog(), nullptr);
    // The corner typed before the refusal is still in its field and is taken over together with
    // the corrected width.
    EXPECT_DOUBLE_EQ(dialog->GetGeometry().x0, 120.5);
    EXPECT_DOUBLE_EQ(dialog->GetGeometry().width, 80.0);
    ui.click(IDCANCEL);
    delete dialog;
}
