// The plan frame task on a plan of 100 x 50 cm at 1:500 (world = plan cm x 5 m): "Rahmen > Neu..." starts it over
// the whole plan; a rectangle by clicks or one drag, an outer format and a sheet cut each end in a new frame sheet
// that shows the plan through a viewport; bad input gets its German message and changes nothing; Cancel leaves the
// document as it was; the parameter list refuses values outside their range; a draft frame keeps its parameters,
// and "Rahmen > Speichern..." writes them into a frame file that the task loads back.

#include "sheet/ui/KxPlanFrameDialog.h"
#include "sheet/ui/KxSaveFrameDialog.h"

#include "KxFrameTaskTestSupport.h"
#include "drawing/KxPeephole.h"
#include "engine/ui/KxSheetTasks.h"
#include "files/ui/KxFileDialog.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayerSelectDecision.h"
#include "objects/KxLayers.h"
#include "platform/KxCmdUI.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "sheet/KxParams.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <utility>

namespace kxplanframedialogtest
{
using D = KxPlanFrameDialog;

/// The rectangle from (x0, y0) to (x1, y1) by two clicks with the rotation kept.
void ClickRectangle(D* t, double x0, double y0, double x1, double y1)
{
    // Press and release fall on the same point, so the distance moved is zero and the entry sets
    // its anchor, waiting for a second point. The second press then completes the rectangle, and
    // no release has to follow it.
    t->CatchCoords(x0, y0, 0.5, KxRectEntry::kButtonDown, nullptr, 0.0, nullptr);
    t->CatchCoords(x0, y0, 0.5, KxRectEntry::kButtonUp, nullptr, 0.0, nullptr);
    t->CatchCoords(x1, y1, 0.5, KxRectEntry::kButtonDown, nullptr, 0.0, nullptr);
}

// Base of the plan frame tests. The view, the document, the plan sheet, the feedback recorder and
// the temporary folder come from the frame task fixture. This class adds the stored settings that
// the dialog meets and helpers that drive it through its own handlers.
class KxPlanFrameDialogTest : public kxframetasktest::FrameTaskFixture
{
protected:
    // The stored values are set before the base fixture runs, so whatever it builds already meets
    // the known settings and not those left by an earlier run.
    void SetUp() override
    {
        settings.Reset();
        areas.Reset();
        FrameTaskFixture::SetUp();
    }
    // The reverse of SetUp. The task ends first, while the test's settings are still in force, so
    // anything it stores on closing is overwritten by the restore that follows. The base goes last
    // because the task lives in its view.
    void TearDown() override
    {
        EndTask();
        areas.Restore();
        settings.Restore();
        FrameTaskFixture::TearDown();
    }
    // Starts the task with sizes shown in cm. The handler is called after the box is ticked, as a
    // user's click would do, since the tick and the reaction to it are separate steps here.
    // Returns null, with the box left alone, when no task came up.
    D* StartTask()
    {
        D* t = StartTaskOf<D>();
        if (t) {
            t->CheckDlgButton(D::kInCmCheck, 1);
            t->OnInCm();
        }
        Settle();
        return t;
    }
    /// The task on the cuts of the file, switched to the sheet-cut kind; the cut chooser, null unless it lists
    /// `count` cuts.
    kxw::ComboBox* StartOnSheetCuts(const QString& path, int count, D*& t)
    {
        // The caller gets the task through `t` even when the result is null. The cuts are loaded
        // before the switch, so the sheet-cut kind finds entries to offer. The count is checked
        // because rows the loader drops would shift the indexes that the tests select by.
        t = StartTask();
        if (!t || t->LoadSheetCuts(path, 1) != 1) return nullptr;
        t->SwitchToTask(D::kSheetCut);
        auto* cuts = dynamic_cast<kxw::ComboBox*>(t->GetDlgItem(D::kCutCombo));
        return cuts && cuts->GetCount() == count ? cuts : nullptr;
    }
    // Sheets are indexed from zero and a new one is added at the end, so count - 1 is the sheet
    // the task has just made. GetSheet(-1) is something else: the current sheet.
    KxDrawSheet* LastSheet() { return doc.GetSheet(doc.GetSheetCount(-1) - 1); }
    // One slot of the placement, in plan coordinates: positions, sizes and insets in plan cm, the
    // rotation in degrees. World metres show up in the dialog's fields, not here.
    double Place(D* t, int slot) const { return t->GetPlacement().place[slot]; }
    /// Selects the row of parameter R`number` and handles the click.
    static void SelectParameter(D* t, int number)
    {
        // The row is found by the number in its first column, so the tests don't depend on the
        // order of the list. If no row matches, the selection stays where it was and the click is
        // handled for that row.
        KxListCtrl* list = t->GetList();
        for (int i = 0; i < list->GetItemCount(); ++i)
            if (list->GetItemText(i, 0) == QString::number(number)) list->SetCurSel(i);
        t->OnListClick();
    }
    /// The symbol of the plan frame's north arrow (R42).
    static KxSymbol* NorthArrow(D* t)
    {
        // Stays null when the parameter holds no symbol, which is how the entry "keins" is
        // recognised. Values are indexed from zero while the R numbers count from one, so R42 is
        // read at 41; the same shift holds for the other GetValue and SetValue calls.
        KxSymbol* symbol = nullptr;
        int fromObjectType = 0;
        t->GetParams()->GetValue(41, &symbol, &fromObjectType);
        return symbol;
    }
    /// The pixels of the symbol sample (12568) that are not its background's.
    static int SymbolSamplePixels(D* t)
    {
        // The top left pixel is taken as the background and each pixel of another colour counts as
        // drawn. An empty sample gives 0 and a label without a picture gives -1, so a test for 0
        // can't pass just because the picture is missing.
        const auto* label = qobject_cast<QLabel*>(t->GetDlgItem(D::kSymbolPreview)->GetWidget());
        const QImage image = label->pixmap().toImage();
        if (image.isNull()) return -1;
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                drawn += image.pixel(x, y) != image.pixel(0, 0) ? 1 : 0;
        return drawn;
    }

    // Text values come first, whole numbers second; the factor is kept as text. "Planrahmen" is
    // the name that the tests later expect on the new sheet and in the plan's comment, so a change
    // here has to be made there too.
    KxStoredSettings settings{QStringLiteral("PlanFrameDialog"),
                              {{"PANAME", ""},
                               {"LASTFRM", ""},
                               {"TOLOAD", ""},
                               {"LAYER", "STEMPEL"},
                               {"NAME", "Planrahmen"},
                               {"FACTOR", "1.25"}},
                              {{"TASK", 0}, {"PARAM", 0}, {"PLANUTM", 1}, {"WIDTH", 0}, {"HEIGHT", 0}}};
    // A second settings group under its own name. It needs its own reset and restore, which SetUp
    // and TearDown do next to those of the first group.
    KxStoredSettings areas{QStringLiteral("PlanAreas"), {{"LASTFILE", ""}}, {}};
};

// Goes through the menu command instead of StartTask, so that the enabling of the entry and the
// creation of the dialog by the view are covered as well.
TEST_F(KxPlanFrameDialogTest, TheCommandOfTheMenuStartsTheTaskOverTheWholePlan)
{
    kxw::TestCmdUI ui;
    ASSERT_TRUE(view.OnCmdMsg(D::kTaskId, kxw::CN_UPDATE_COMMAND_UI, &ui));
    EXPECT_TRUE(ui.enabled) << "\"Rahmen > Neu...\" is enabled on a plan without viewports";
    // The recorder is attached around the command, so a question asked while the task starts would
    // be recorded and fail the check for an empty list at the end.
    view.SetElementFeedback(&feedback);
    ASSERT_TRUE(view.OnCmdMsg(D::kTaskId, kxw::CN_COMMAND));
    auto* t = dynamic_cast<D*>(view.GetTaskDialog());
    ASSERT_NE(t, nullptr);
    view.SetElementFeedback(nullptr);
    EXPECT_EQ(t->GetWindowText(), QStringLiteral("Neuer Planrahmen"));
    EXPECT_EQ(t->GetTaskID(), D::kTaskId);
    auto* kinds = dynamic_cast<kxw::ComboBox*>(t->GetDlgItem(D::kKindCombo));
    ASSERT_NE(kinds, nullptr);
    ASSERT_EQ(kinds->GetCount(), 3);
    EXPECT_EQ(kinds->GetLBText(2), QStringLiteral("Festlegung durch Blattschnitt"));
    // Before any click the rectangle covers the plan and is measured in plan cm: 100 x 50, not the
    // 500 x 250 m that this is in the world at 5 m per cm.
    EXPECT_NEAR(Place(t, KxFramePlacement::kWidth), 100.0, 1e-4);
    EXPECT_NEAR(Place(t, KxFramePlacement::kHeight), 50.0, 1e-4);
    ASSERT_NE(t->GetList(), nullptr);
    EXPECT_EQ(t->GetList()->GetItemCount(), 50) << "one row per listed parameter";
    EXPECT_EQ(t->GetList()->GetItemText(0, 1), QStringLiteral("Schutzrand"));
    ASSERT_NE(t->GetPreview(), nullptr);
    EXPECT_NE(t->GetPreview()->GetElements(), nullptr) << "the frame is previewed on the plan";
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxPlanFrameDialogTest, OkMakesAFrameSheetThatShowsThePlanThroughAViewport)
{
    const int sheets = doc.GetSheetCount(-1);
    D* t = StartTask();
    // The corners (10, 10) and (50, 40) give 40 x 30 cm. The left corner at 10 cm lies at 10 x 5 m
    // = 50 m east, which is the value expected in the east field below.
    ClickRectangle(t, 10.0, 10.0, 50.0, 40.0);
    EXPECT_EQ(t->GetClickState(), KxRectEntry::kIdle);
    EXPECT_DOUBLE_EQ(Place(t, KxFramePlacement::kWidth), 40.0);
    EXPECT_DOUBLE_EQ(Place(t, KxFramePlacement::kHeight), 30.0);
    EXPECT_EQ(t->GetDlgItemText(D::kWidthEdit), QStringLiteral("40.000")) << "sizes in cm";
    EXPECT_EQ(t->GetDlgItemText(D::kEastEdit), QStringLiteral("50.000")) << "the corner in world metres";
    Ok(t);
    EXPECT_EQ(view.GetTaskDialog(), nullptr) << "the task ended";
    ASSERT_EQ(doc.GetSheetCount(-1), sheets + 1);
    KxDrawSheet* frame = LastSheet();
    EXPECT_EQ(frame->GetType(), unsigned(kSheetPlanFrame));
    EXPECT_EQ(frame->GetName(), QStringLiteral("Planrahmen"));
    ASSERT_EQ(frame->GetPeepholeCount(), 1);
    // Pointer equality: the viewport shows the plan sheet itself and not a copy of it.
    EXPECT_EQ(frame->GetPeephole(0)->GetChildSheet(), plan);
    EXPECT_EQ(frame->GetFrameLayout(), nullptr) << "not a draft";
    EXPECT_EQ(doc.GetSheet(-1), frame) << "the new sheet is the current one";
    // The frame's name is entered in the plan's comment behind two bars. The preview already
    // writes it, and OK leaves it there, whereas Cancel has to take it back.
    EXPECT_EQ(plan->GetComment(), QStringLiteral("||Planrahmen"));
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
}

// Keep-rotation off: the first click is the corner, the second gives the rotation and the width along the base,
// the third the height to the left of the base; OK frames the turned rectangle through a viewport.
TEST_F(KxPlanFrameDialogTest, ThreeClicksWithoutKeptRotationGiveATurnedRectangle)
{
    const int sheets = doc.GetSheetCount(-1);
    D* t = StartTask();
    // The handler alone is enough to turn the option off, which shows that the task starts with
    // the rotation kept. ClickRectangle depends on that start state.
    t->OnKeepRotation();
    // Turning it off puts the focus on the rotation, where a click turns the frame; the kind chosen again starts
    // a new rectangle.
    ASSERT_EQ(t->GetClickState(), KxRectEntry::kRotationFocus);
    t->SwitchToTask(D::kFreeRectangle);
    ASSERT_EQ(t->GetClickState(), KxRectEntry::kIdle);
    // The base runs from (10, 10) to (30, 30): 45 degrees and 20 x sqrt(2) = 28.28 cm long. With
    // the rotation kept, the second press would already have finished the rectangle.
    for (const auto& [x, y] : {std::pair{10.0, 10.0}, std::pair{30.0, 30.0}}) {
        t->CatchCoords(x, y, 0.5, KxRectEntry::kButtonDown, nullptr, 0.0, nullptr);
        t->CatchCoords(x, y, 0.5, KxRectEntry::kButtonUp, nullptr, 0.0, nullptr);
    }
    EXPECT_NE(t->GetClickState(), KxRectEntry::kIdle) << "waits for the height";
    // The third point is the second corner moved by (-h, h), which is square to the 45 degree base
    // and to its left. With h = 5 / sqrt(2) = 3.54 the move is 5 cm long, so the height must come
    // out as 5.
    const double h = 5.0 / std::sqrt(2.0);
    t->CatchCoords(30.0 - h, 30.0 + h, 0.5, KxRectEntry::kButtonDown, nullptr, 0.0, nullptr);
    EXPECT_EQ(t->GetClickState(), KxRectEntry::kIdle);
    EXPECT_NEAR(Place(t, KxFramePlacement::kX), 10.0, 1e-9);
    EXPECT_NEAR(Place(t, KxFramePlacement::kY), 10.0, 1e-9);
    EXPECT_NEAR(Place(t, KxFramePlacement::kRotation), 45.0, 1e-6); // the suite's degree constant
    EXPECT_NEAR(Place(t, KxFramePlacement::kWidth), 20.0 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(Place(t, KxFramePlacement::kHeight), 5.0, 1e-9);
    Ok(t);
    ASSERT_EQ(doc.GetSheetCount(-1), sheets + 1);
    KxDrawSheet* frame = LastSheet();
    ASSERT_EQ(frame->GetType(), unsigned(kSheetPlanFrame));
    ASSERT_EQ(frame->GetPeepholeCount(), 1);
    EXPECT_EQ(frame->GetPeephole(0)->GetChildSheet(), plan);
}

TEST_F(KxPlanFrameDialogTest, ADragDefinesTheRectangleAndAClickWaitsForTheSecond)
{
    D* t = StartTask();
    // The tolerance passed is 1.0, so half of it is 0.5. The pointer moves 0.2 between press and
    // release, which counts as a click and leaves the entry waiting for the second corner.
    t->CatchCoords(20.0, 10.0, 1.0, KxRectEntry::kButtonDown, nullptr, 0.0, nullptr);
    t->CatchCoords(20.2, 10.0, 1.0, KxRectEntry::kButtonUp, nullptr, 0.0, nullptr);
    EXPECT_EQ(t->GetClickState(), KxRectEntry::kAnchorSet) << "less than half the pick tolerance: a click";
    // The press lands on the anchor itself and must not finish a rectangle of no size. The release
    // at (45, 30) is far beyond the tolerance and sets the opposite corner: 45 - 20 = 25 wide and
    // 30 - 10 = 20 high.
    t->CatchCoords(20.0, 10.0, 1.0, KxRectEntry::kButtonDown, nullptr, 0.0, nullptr);
    t->CatchCoords(30.0, 10.0, 1.0, KxRectEntry::kMove, nullptr, 0.0, nullptr);
    t->CatchCoords(45.0, 30.0, 1.0, KxRectEntry::kButtonUp, nullptr, 0.0, nullptr);
    EXPECT_EQ(t->GetClickState(), KxRectEntry::kIdle) << "the drag completed the rectangle";
    EXPECT_TRUE(t->IsRotationKept());
    EXPECT_DOUBLE_EQ(Place(t, KxFramePlacement::kX), 20.0);
    EXPECT_DOUBLE_EQ(Place(t, KxFramePlacement::kWidth), 25.0);
    EXPECT_DOUBLE_EQ(Place(t, KxFramePlacement::kHeight), 20.0);
    EXPECT_DOUBLE_EQ(Place(t, KxFramePlacement::kRotation), 0.0);
}

TEST_F(KxPlanFrameDialogTest, CancelLeavesTheDocumentAndThePlanAsTheyWere)
{
    // A text of its own lets the last check tell a restored comment from one that was merely
    // emptied.
    plan->SetComment(QStringLiteral("Bestand"));
    const int sheets = doc.GetSheetCount(-1);
    D* t = StartTask();
    ClickRectangle(t, 10.0, 10.0, 50.0, 40.0);
    EXPECT_EQ(plan->GetComment(), QStringLiteral("||Planrahmen")) << "the preview's placeholders read it";
    t->OnCancel();
    // Pending events are run before the checks, so that a removal of the dialog waiting in the
    // queue is done by then. `t` must not be used from here on.
    QCoreApplication::processEvents();
    EXPECT_EQ(view.GetTaskDialog(), nullptr);
    EXPECT_EQ(doc.GetSheetCount(-1), sheets);
    EXPECT_EQ(plan->GetComment(), QStringLiteral("Bestand"));
}

// One way of spoiling the input and the message that OK must answer with. A new refusal needs no
// more than another entry in the list of cases below.
struct RefusalCase
{
    const char* what;
    // Runs on the started task just before OK, so it may click in the plan as well as set
    // parameters directly.
    std::function<void(D*)> spoil;
    // The whole message as UTF-8, compared word for word after conversion; umlauts therefore need
    // the file to be read as UTF-8.
    const char* message;
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test base beside the one that the fixture already has.
class KxPlanFrameDialogRefusalTest : public KxPlanFrameDialogTest, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(KxPlanFrameDialogRefusalTest, BadInputIsToldAndChangesNothing)
{
    const RefusalCase c = GetParam();
    const int sheets = doc.GetSheetCount(-1);
    D* t = StartTask();
    c.spoil(t);
    Ok(t);
    ASSERT_FALSE(feedback.Messages().isEmpty()) << c.what;
    // The last message is compared, since spoiling the input may already have caused others before
    // OK.
    EXPECT_EQ(feedback.Messages().last(), QString::fromUtf8(c.message)) << c.what;
    EXPECT_EQ(feedback.Questions().last().question.module, QStringLiteral("FrameDlg"));
    EXPECT_EQ(feedback.Questions().last().question.picture, 1090u);
    EXPECT_EQ(doc.GetSheetCount(-1), sheets) << c.what;
    // The same dialog object has to be there still, so the input can be corrected without starting
    // again.
    EXPECT_EQ(view.GetTaskDialog(), t) << "the task stays open";
}

// The first case is 10.05 - 10.0 = 0.05 cm wide and 30 cm high, so the width alone triggers the
// refusal. The other two keep the start rectangle over the plan and spoil nothing but parameters.
INSTANTIATE_TEST_SUITE_P(
    Refusals, KxPlanFrameDialogRefusalTest,
    ::testing::Values(
        RefusalCase{"a net width below 0.1 cm", [](D* t) { ClickRectangle(t, 10.0, 10.0, 10.05, 40.0); },
                    "Die Breite und/oder Höhe des Plans sind zu klein gewählt. Der Rahmen kann deshalb nicht erzeugt "
                    "werden."},
        RefusalCase{"a positioned stamp without width",
                    [](D* t) {
                        // Index 52 is R53, which asks here for a positioned stamp. Index 54 is
                        // R55, so one of the two sizes named in the message is given and R54 keeps
                        // its default.
                        t->GetParams()->SetValue(52, 1);
                        t->GetParams()->SetValue(54, 5.0);
                    },
                    "Das Stempelfeld soll positioniert werden. Hierfür müssen die Parameter R54 und R55 einen Wert "
                    "ungleich 0.0 besitzen. Bitte korrigieren Sie dies."},
        RefusalCase{"cells without margins",
                    [](D* t) {
                        // R53 = 5 asks for cells in the head and foot lines. Both margins, R5 at
                        // index 4 and R6 at index 5, have to be zero, because one margin above
                        // zero would already satisfy the rule.
                        t->GetParams()->SetValue(52, 5);
                        t->GetParams()->SetValue(4, 0.0);
                        t->GetParams()->SetValue(5, 0.0);
                    },
                    "Für das Anlegen der Kopf-/Fußzeile müssen der Planrand oben (Parameter R5) oder der Planrand "
                    "unten (Parameter R6) größer als Null sein."}));

TEST_F(KxPlanFrameDialogTest, TheFrameLayerIsRefusedAsTheElementLayer)
{
    KxLayers* layers = plan->GetLayers();
    ASSERT_NE(layers, nullptr);
    KxLayer* frameLayer = layers->GetLayer(layers->GetLayerIndex(QStringLiteral("RAHMEN"), 1), 0);
    ASSERT_NE(frameLayer, nullptr);
    // Answers the layer question in place of the user. Returning false for another kind of
    // decision leaves that one to the recorder. The layer pointer is captured by value, as the
    // function runs later, when OnLayer asks.
    feedback.DecideWith([frameLayer](KxDecision& decision) {
        auto* choice = dynamic_cast<KxLayerSelectDecision*>(&decision);
        if (!choice) return false;
        choice->layer = frameLayer;
        return true;
    });
    const int sheets = doc.GetSheetCount(-1);
    D* t = StartTask();
    // The choice has to come before OK. The first message is then compared, so it doesn't matter
    // which of the two steps refuses the layer, as long as no sheet is made and the task stays.
    t->OnLayer();
    Ok(t);
    ASSERT_FALSE(feedback.Messages().isEmpty());
    EXPECT_EQ(
        feedback.Messages().first(),
        QStringLiteral("Aus den R-Parametern werden Zeichenelemente auf den Layern RAHMEN und GITTER erzeugt. "
                       "Alle zusätzlichen Zeichenelemente (wie Stempel usw.) werden durch einen dritten Layer von "
                       "den übrigen Elementen unterschieden. Der Layername muss daher verschieden sein."));
    EXPECT_EQ(doc.GetSheetCount(-1), sheets);
    EXPECT_EQ(view.GetTaskDialog(), t);
}

TEST_F(KxPlanFrameDialogTest, AValueOutsideItsRangeIsRefusedAndTheOldOneKept)
{
    D* t = StartTask();
    KxListCtrl* list = t->GetList();
    int row = -1;
    for (int i = 0; i < list->GetItemCount(); ++i)
        if (list->GetItemText(i, 0) == QStringLiteral("33")) row = i;
    ASSERT_GE(row, 0);
    list->SetCurSel(row);
    t->OnListClick();
    // R33 has to be a length, because this type is the one edited in the number field used from
    // here on.
    EXPECT_EQ(t->GetSelectedType(), unsigned(KxParams::kLength));
    const QString shown = t->GetDlgItemText(D::kNumberEdit);
    // 200 lies above the upper limit of 100.00. Setting the text doesn't apply it; OnNumChanged
    // reads the field, checks the range and either stores the value or puts the old one back.
    t->SetDlgItemText(D::kNumberEdit, QStringLiteral("200"));
    t->OnNumChanged();
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages().first(),
              QStringLiteral("Der eingegebene Wert 200.00 für Rahmenparameter R 33 liegt außerhalb des gültigen "
                             "Wertebereiches 0.10 ... 100.00 und wird auf den vorherigen Wert zurückgesetzt."));
    EXPECT_EQ(t->GetDlgItemText(D::kNumberEdit), shown) << "the old value is shown again";
    // Read from the parameter set, not from the field: the refused value must not have reached it,
    // so R33 still has its default of 10.
    double value = 0.0;
    t->GetParams()->GetValue(32, &value);
    EXPECT_DOUBLE_EQ(value, 10.0);
    t->SetDlgItemText(D::kNumberEdit, QStringLiteral("zehn"));
    t->OnNumChanged();
    EXPECT_EQ(feedback.Messages().size(), 1) << "text that is no number changes nothing";
    // 20 lies within 0.10 ... 100.00, so the same path now has to store it. This shows that the
    // two refusals before left the field usable.
    t->SetDlgItemText(D::kNumberEdit, QStringLiteral("20"));
    t->OnNumChanged();
    t->GetParams()->GetValue(32, &value);
    EXPECT_DOUBLE_EQ(value, 20.0);
    EXPECT_EQ(list->GetItemText(row, 2), t->GetParams()->FormatListItem(32)) << "the row shows the new value";
}

// Pen parameters use -1 for "not drawn". That state must be recognised when the row is opened, and
// it must be left again through the radio buttons, not by a number.
TEST_F(KxPlanFrameDialogTest, APenParameterNotDrawnOpensWithItsRadioAndThePenButtonOff)
{
    D* t = StartTask();
    KxListCtrl* list = t->GetList();
    int row = -1;
    for (int i = 0; i < list->GetItemCount(); ++i)
        if (list->GetItemText(i, 0) == QStringLiteral("13")) row = i; // R13 defaults to -1
    ASSERT_GE(row, 0);
    list->SetCurSel(row);
    t->OnListClick();
    EXPECT_EQ(t->IsDlgButtonChecked(D::kNoPenRadio), 1);
    EXPECT_FALSE(t->GetDlgItem(KxDrawDialog::kPenButton)->IsWindowEnabled());
    // Moves the mark within the group of radio buttons; the handler after it changes the parameter
    // and enables the pen button.
    t->CheckRadioButton(D::kNoPenRadio, D::kPenRadio, D::kPenRadio);
    t->OnYesNoPenChanged();
    // Read as unsigned, where the former -1 would show as 0xFFFFFFFF, clearly apart from the value
    // expected next.
    std::uint32_t pen = 0;
    t->GetParams()->GetValue(12, &pen);
    EXPECT_EQ(pen, 0x20000000u) << "drawn with the layer's pen";
    EXPECT_TRUE(t->GetDlgItem(KxDrawDialog::kPenButton)->IsWindowEnabled());
}

TEST_F(KxPlanFrameDialogTest, ADraftFrameSheetKeepsItsParameters)
{
    D* t = StartTask();
    ClickRectangle(t, 10.0, 10.0, 50.0, 40.0);
    // 5.0 differs from the default of 10.0, so a sheet that was given a fresh default set would be
    // noticed below.
    t->GetParams()->SetValue(32, 5.0);
    t->CheckDlgButton(D::kDraftCheck, 1);
    t->OnDraft();
    Ok(t);
    KxDrawSheet* frame = LastSheet();
    ASSERT_EQ(frame->GetType(), unsigned(kSheetPlanFrame));
    ASSERT_NE(frame->GetFrameLayout(), nullptr) << "the sheet took the set over";
    double interval = 0.0;
    // The value is read from the sheet after the task has ended, so the set has to belong to the
    // sheet by now and not to the dialog.
    frame->GetFrameLayout()->GetValue(32, &interval);
    EXPECT_DOUBLE_EQ(interval, 5.0);
    EXPECT_EQ(frame->GetModified(), 1) << "a changed set is to be saved";
}

TEST_F(KxPlanFrameDialogTest, AnOuterFormatGivesTheNetSizeAndATooSmallOneIsRefused)
{
    const QString path =
        WriteFile(QStringLiteral("PLANFORM.DAT"), "! Formate in cm\nDIN A3 quer|42.0|29.7\nklein|3.0|29.7\n");
    D* t = StartTask();
    // The formats are loaded before the switch, as the outer format kind takes its size from the
    // chosen entry. Each row of the file is name|width|height in cm, and the line starting with
    // "!" is skipped.
    ASSERT_EQ(t->LoadFormats(1, path), 1);
    t->SwitchToTask(D::kOuterFormat);
    EXPECT_EQ(t->GetKind(), D::kOuterFormat);
    // The default margins take 1.0 + 2.5 = 3.5 cm off the width and 0.5 + 0.5 = 1.0 cm off the
    // height, which leaves 38.5 x 28.7 for the plan.
    EXPECT_NEAR(Place(t, KxFramePlacement::kWidth), 42.0 - 1.0 - 2.5, 1e-12);
    EXPECT_NEAR(Place(t, KxFramePlacement::kHeight), 29.7 - 0.5 - 0.5, 1e-12);
    auto* formats = dynamic_cast<kxw::ComboBox*>(t->GetDlgItem(D::kFormatCombo));
    ASSERT_NE(formats, nullptr);
    // "klein" is 3.0 cm wide, less than the 3.5 cm of margins, so nothing would be left for the
    // plan. The choice must be undone together with the placement and not just reported.
    formats->SetCurSel(1);
    t->OnFormatChanged();
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages().first(),
              QStringLiteral("Die Rahmenparameter übertreffen bereits das gewünschte Format!"));
    EXPECT_EQ(formats->GetCurSel(), 0) << "the previous format is chosen again";
    EXPECT_NEAR(Place(t, KxFramePlacement::kWidth), 38.5, 1e-12);
    // A click moves the format's frame.
    t->CatchCoords(5.0, 5.0, 0.5, KxRectEntry::kButtonDown, nullptr, 0.0, nullptr);
    // For a free rectangle this second press would give 10 x 3 cm. With an outer format a click
    // may move the frame but not change its size.
    t->CatchCoords(15.0, 8.0, 0.5, KxRectEntry::kButtonDown, nullptr, 0.0, nullptr);
    EXPECT_NEAR(Place(t, KxFramePlacement::kWidth), 38.5, 1e-12) << "the size stays the format's";
    Ok(t);
    KxDrawSheet* frame = LastSheet();
    ASSERT_EQ(frame->GetType(), unsigned(kSheetPlanFrame));
    ASSERT_EQ(frame->GetPeepholeCount(), 1);
}

TEST_F(KxPlanFrameDialogTest, AMissingFormatFileIsTold)
{
    D* t = StartTask();
    // The test writes no such file into its folder, so loading returns 0. The message is compared
    // at its start and end, because the path in between differs from run to run.
    EXPECT_EQ(t->LoadFormats(1, dir.filePath(QStringLiteral("PLANFORM.DAT"))), 0);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages().first().startsWith(QStringLiteral("Die Formatdatei ")));
    EXPECT_TRUE(
        feedback.Messages().first().endsWith(QStringLiteral(" enhält Fehler und konnte nicht geladen werden!")));
}

TEST_F(KxPlanFrameDialogTest, ASheetCutOfThePlansScaleGivesTheFrame)
{
    // 13 fields: name, N, x, y, rotation (gon), width, height (cm at 1 : N), LO, LU, RO, RU, frame file, format.
    const QString path =
        WriteFile(QStringLiteral("Blatt.PA"), "! Planausschnitte\nBlatt 1|500|10|10|0|20|10|0|0|0|0|0|0\n");
    D* t = StartTask();
    ASSERT_EQ(t->LoadSheetCuts(path, 1), 1);
    t->SwitchToTask(D::kSheetCut);
    EXPECT_EQ(t->GetKind(), D::kSheetCut);
    // World (10, 10) is plan (2, 2); 20 cm at 1:500 are 100 m, 20 cm on the plan.
    EXPECT_NEAR(Place(t, KxFramePlacement::kX), 2.0, 1e-9);
    EXPECT_NEAR(Place(t, KxFramePlacement::kY), 2.0, 1e-9);
    EXPECT_NEAR(Place(t, KxFramePlacement::kWidth), 20.0, 1e-9);
    EXPECT_NEAR(Place(t, KxFramePlacement::kHeight), 10.0, 1e-9);
    // The cut's name replaces the stored "Planrahmen" in the name field, and OK passes it on to
    // the new sheet.
    EXPECT_EQ(t->GetDlgItemText(D::kNameEdit), QStringLiteral("Blatt 1"));
    Ok(t);
    KxDrawSheet* frame = LastSheet();
    ASSERT_EQ(frame->GetType(), unsigned(kSheetPlanFrame));
    EXPECT_EQ(frame->GetName(), QStringLiteral("Blatt 1"));
    EXPECT_EQ(frame->GetPeepholeCount(), 1);
}

// A cut turned by 350 gon on the unturned plan lies at 315 degrees (brought into 0 to 360) with its corner at the
// plan point of its world corner; a current row gives its sizes in cm at 1 : N, an old row of ten fields in metres.
TEST_F(KxPlanFrameDialogTest, ATurnedSheetCutLiesOnThePlanInDegreesWithItsSizesInPlanCentimetres)
{
    const QString path = WriteFile(QStringLiteral("Gedreht.PA"), "Blatt 1|500|10|10|350|20|10|0|0|0|0|0|0\n"
                                                                 "Blatt 2|10|10|350|100|50|0|0|0|0\n");
    D* t = nullptr;
    kxw::ComboBox* cuts = StartOnSheetCuts(path, 2, t);
    ASSERT_NE(cuts, nullptr);
    // Both rows describe the same area, so the same numbers hold for each. The current row gives
    // 20 cm at 1 : 500, the old one 100 m / 5 = 20 cm. 350 gon x 0.9 are 315 degrees, and the
    // world corner at 10 m is 10 / 5 = 2 cm.
    for (const int cut : {0, 1}) {
        cuts->SetCurSel(cut);
        t->OnSheetCutChanged();
        EXPECT_NEAR(Place(t, KxFramePlacement::kX), 2.0, 1e-9) << cut;
        EXPECT_NEAR(Place(t, KxFramePlacement::kY), 2.0, 1e-9) << cut;
        EXPECT_NEAR(Place(t, KxFramePlacement::kRotation), 315.0, 1e-6) << cut; // the suite's gon constant
        EXPECT_NEAR(Place(t, KxFramePlacement::kWidth), 20.0, 1e-9) << cut;
        EXPECT_NEAR(Place(t, KxFramePlacement::kHeight), 10.0, 1e-9) << cut;
    }
}

// The frame's border begins at the placement point, so a cut with a bottom-left inset is placed at the first corner
// of its trapezoid, the inset along the bottom edge, as the frames of sheet cuts are.
TEST_F(KxPlanFrameDialogTest, ACutWithABottomLeftInsetIsPlacedAtTheFirstCornerOfItsTrapezoid)
{
    const QString path = WriteFile(QStringLiteral("Eingerueckt.PA"), "Blatt 1|500|10|10|0|20|10|0|2|0|0|0|0\n"
                                                                    "Blatt 2|500|10|10|350|20|10|0|2|0|0|0|0\n");
    D* t = nullptr;
    kxw::ComboBox* cuts = StartOnSheetCuts(path, 2, t);
    ASSERT_NE(cuts, nullptr);
    // The share in x and y of a 2 cm step at 45 degrees, 1.414 cm. At 315 degrees the bottom edge
    // runs right and down, so the turned cut starts at (2 + 1.414, 2 - 1.414) = (3.414, 0.586);
    // the unturned one starts at (2 + 2, 2) = (4, 2).
    const double half = std::sqrt(0.5) * 2.0;
    const struct
    {
        int cut;
        double x, y;
    } cases[] = {{0, 4.0, 2.0}, {1, 2.0 + half, 2.0 - half}};
    for (const auto& c : cases) {
        cuts->SetCurSel(c.cut);
        t->OnSheetCutChanged();
        EXPECT_NEAR(Place(t, KxFramePlacement::kLU), 2.0, 1e-9) << c.cut;
        EXPECT_NEAR(Place(t, KxFramePlacement::kX), c.x, 1e-6) << c.cut;
        EXPECT_NEAR(Place(t, KxFramePlacement::kY), c.y, 1e-6) << c.cut;
        // The inset moves the starting point but isn't taken off the width, which stays the cut's
        // full 20 cm.
        EXPECT_NEAR(Place(t, KxFramePlacement::kWidth), 20.0, 1e-9) << c.cut;
    }
}

TEST_F(KxPlanFrameDialogTest, ASheetCutFileWithRowsOfAnotherScaleOnlyFallsBackToTheFreeRectangle)
{
    const QString path = WriteFile(QStringLiteral("Fremd.PA"), "Blatt 1|1000|10|10|0|20|10|0|0|0|0|0|0\n");
    D* t = StartTask();
    // The switch comes before the load here, the other way round than in the tests above, so that
    // the failed load has a sheet-cut kind to fall back from.
    t->SwitchToTask(D::kSheetCut);
    EXPECT_EQ(t->LoadSheetCuts(path, 1), 0);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages().first(),
              QStringLiteral("Die Datei %1 enthält keine Einträge für den Planmaßstab 1 : 500.").arg(path));
    EXPECT_EQ(t->GetKind(), D::kFreeRectangle);
    // The row for 1 : 1000 is read but not kept, so no cut of another scale can be chosen later.
    EXPECT_TRUE(t->GetCuts().empty());
}

TEST_F(KxPlanFrameDialogTest, AFixedWidthLoadedForAnOuterFormatIsAskedToBeReleased)
{
    const QString formats = WriteFile(QStringLiteral("PLANFORM.DAT"), "DIN A3 quer|42.0|29.7\n");
    // The negative value fixes the width: -40.0 in R21 appears as 40.0 cm in the question below.
    const QString frameFile = WriteFile(QStringLiteral("FEST.FRM"), "! Rahmen\nR0|V1.0\nR21|-40.0\n");
    D* t = StartTask();
    ASSERT_EQ(t->LoadFormats(1, formats), 1);
    t->SwitchToTask(D::kOuterFormat);
    // The answer is queued before the file is taken, because the question is asked inside that
    // call.
    feedback.AnswerNext(-2); // "&Nein": the width stays fixed
    ASSERT_EQ(t->TakeFrameFile(frameFile), 1);
    ASSERT_FALSE(feedback.Messages().isEmpty());
    EXPECT_EQ(feedback.Messages().first(),
              QStringLiteral("Die Rahmenparameter legen die Breite des Plans auf 40.0 cm fest. Soll die Breite "
                             "freigegeben werden?"));
    EXPECT_EQ(t->GetKind(), D::kFreeRectangle) << "a kept fixed size switches to the free rectangle";
    // The kept width of 40 cm comes from the file; the format would have given 42.0 - 3.5 = 38.5.
    EXPECT_DOUBLE_EQ(Place(t, KxFramePlacement::kWidth), 40.0);
}
TEST_F(KxPlanFrameDialogTest, ASavedDraftFrameLoadsBack)
{
    D* t = StartTask();
    ClickRectangle(t, 10.0, 10.0, 50.0, 40.0);
    t->GetParams()->SetValue(32, 5.0);
    t->CheckDlgButton(D::kDraftCheck, 1);
    t->OnDraft();
    Ok(t);
    KxDrawSheet* frame = LastSheet();
    ASSERT_NE(frame->GetFrameLayout(), nullptr);
    // The save command is sent to the document and concerns its current sheet, so the draft frame
    // has to be that sheet.
    ASSERT_EQ(doc.GetSheet(-1), frame);
    const QString path = dir.filePath(QStringLiteral("ENTWURF.FRM"));
    QString info, title;
    // Registered before the command, because the dialog runs modally inside it and this function
    // is called while it is open. Its texts are copied out by reference and compared afterwards,
    // when the dialog is gone.
    modal.onModal(KxFileDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
        auto* dialog = dynamic_cast<KxSaveFrameDialog*>(ui.dialog());
        ASSERT_NE(dialog, nullptr);
        info = dialog->GetDlgItemText(KxSaveFrameDialog::kInfoId);
        title = dialog->GetWindowText();
        // The selection is a list of names that each end in a zero character, hence the one
        // appended to the path; the count below says that it holds one name. Both are set before
        // EndDialog, since the command reads them once the dialog has closed.
        dialog->m_Selection = path + QChar(0);
        dialog->m_nSelected = 1;
        dialog->EndDialog(IDOK);
    });
    kxw::TestCmdUI ui;
    ASSERT_TRUE(doc.OnCmdMsg(KxDrawDoc::kCmdSaveFrame, kxw::CN_UPDATE_COMMAND_UI, &ui));
    EXPECT_TRUE(ui.enabled) << "\"Rahmen > Speichern...\" is enabled on a draft frame";
    EXPECT_TRUE(doc.OnCmdMsg(KxDrawDoc::kCmdSaveFrame, kxw::CN_COMMAND));
    EXPECT_EQ(title, QStringLiteral("Rahmenparameter speichern"));
    EXPECT_EQ(info, QStringLiteral("Es werden nur die momentan sichtbaren Elemente (die nicht auf den Layern RAHMEN "
                                   "und GITTER liegen) gespeichert."));
    ASSERT_TRUE(QFile::exists(path));
    // The draft was marked as changed when it was made; a successful save has to clear the mark.
    EXPECT_EQ(frame->GetModified(), 0) << "saved";

    // "&Laden..." of a new task takes the saved parameters.
    view.m_pTaskDialog.reset();
    // After OK the view is on the frame sheet. The new task needs the plan again, and the old task
    // dialog has to be gone before it starts.
    view.SetSheet(plan);
    D* again = StartTask();
    ASSERT_EQ(again->TakeFrameFile(path), 1);
    double interval = 0.0;
    again->GetParams()->GetValue(32, &interval);
    // 5.0 can come from nowhere but the file, as a new task starts with 10.0 for R33.
    EXPECT_DOUBLE_EQ(interval, 5.0);
    EXPECT_EQ(again->IsDlgButtonChecked(KxFrameDialog::kFromFileRadio), 1);
}

TEST_F(KxPlanFrameDialogTest, TheSaveDialogsLineAboutWhatIsSavedShowsWholeAlsoInAWiderWindow)
{
    D* t = StartTask();
    ClickRectangle(t, 10.0, 10.0, 50.0, 40.0);
    // The frame has to be a draft, since the save command needs a sheet that kept its parameters.
    // The helper of the base fixture then opens the dialog by that command and checks the field
    // with the given id.
    t->CheckDlgButton(D::kDraftCheck, 1);
    t->OnDraft();
    Ok(t);
    ExpectWholeNote(KxDrawDoc::kCmdSaveFrame, KxSaveFrameDialog::kInfoId);
}

// Needs neither a view nor a document: the text depends on the parameter set alone, so a plain
// TEST is enough.
TEST(KxSaveFrameDialogTest, TheLineSaysWhatTheFrameSaves)
{
    KxParams params(KxParams::kPlanFrame);
    params.InitParameters(0, 0);
    EXPECT_EQ(KxSaveFrameDialog::InfoText(params),
              QStringLiteral("Es werden nur die momentan sichtbaren Elemente (die nicht auf den Layern RAHMEN und "
                             "GITTER liegen) gespeichert."));
    // R53 = 5 turns on the cells in the head and foot lines and R60 = 3 sets how many each line
    // gets; the number returns in the text as "je 3 Zellen". With the defaults the text speaks of
    // the visible elements alone.
    params.SetValue(52, 5);
    params.SetValue(59, 3);
    EXPECT_EQ(KxSaveFrameDialog::InfoText(params),
              QStringLiteral("Die momentan sichtbaren Elemente werden in die Kopf- und Fußzeile (Planrand oben und "
                             "unten) in je 3 Zellen gespeichert."));
}
TEST_F(KxPlanFrameDialogTest, APlanOfTwoScalesIsToldOnceAndGetsNoGrid)
{
    // The third value is 0.2 cm per metre in x (1 : 500) and the sixth 0.4 in y (1 : 250). A
    // square coordinate grid can't fit both, which is what the note reports.
    const double params[8] = {0.0, 0.0, 100.0 / 500, 0.0, 0.0, 100.0 / 250, 100.0, 50.0};
    KxDrawSheet* drawing = doc.StartSheet(params, 0, kSheetDrawing, QStringLiteral("Schnitt"), -1);
    kxviewtest::RedLine(drawing, {{0.1, 0.1}, {0.1, 0.1}});
    doc.EndSheet();
    // The fixture's plan is replaced by the new sheet, and the view is moved to it, so that
    // StartTask works on the drawing with two scales.
    plan = doc.GetSheet(doc.GetSheetCount(-1) - 1);
    view.SetSheet(plan);
    D* t = StartTask();
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages().first(),
              QStringLiteral("Hinweis: Für diesen Plan kann kein Koordinatengitter erzeugt werden, da die Skalierung "
                             "in X- und Y-Richtung unterschiedlich ist."));
    EXPECT_EQ(feedback.Questions().first().question.picture, 1085u);
    EXPECT_EQ(t->HasNoGrid(), 1);
    ClickRectangle(t, 10.0, 10.0, 50.0, 40.0);
    Ok(t);
    // The note came when the task started. Neither the clicks nor OK may repeat it, and the frame
    // is still made, just without a grid.
    EXPECT_EQ(feedback.Messages().size(), 1) << "told once";
    EXPECT_EQ(LastSheet()->GetType(), unsigned(kSheetPlanFrame));
}
TEST_F(KxPlanFrameDialogTest, ASheetCutTakesItsInsetsAndItsFrameFile)
{
    const QString frameFile = WriteFile(QStringLiteral("BLATT.FRM"), "! Rahmen\nR0|V1.0\nR33|5.0\n");
    // The first row has LO = 1.5, RU = 2 and the path of the frame file in the twelfth field; the
    // second has none of these. Changing from one to the other shows that nothing of the first cut
    // stays behind.
    const QString path =
        WriteFile(QStringLiteral("Blatt.PA"),
                  QStringLiteral("Blatt 1|500|10|10|0|20|10|1.5|0|0|2|%1|0\nBlatt 2|500|10|10|0|20|10|0|0|0|0|0|0\n")
                      .arg(frameFile)
                      .toUtf8());
    D* t = StartTask();
    ASSERT_EQ(t->LoadSheetCuts(path, 1), 1);
    t->SwitchToTask(D::kSheetCut);
    EXPECT_DOUBLE_EQ(Place(t, KxFramePlacement::kLO), 1.5);
    EXPECT_DOUBLE_EQ(Place(t, KxFramePlacement::kRU), 2.0);
    double value = 0.0;
    t->GetParams()->GetValue(46, &value); // R47 = LO
    EXPECT_DOUBLE_EQ(value, 1.5);
    // R33 is 5.0 in the cut's file and 10.0 by default, so this value tells which of the two sets
    // is in use, here and after the change of the cut.
    t->GetParams()->GetValue(32, &value);
    EXPECT_DOUBLE_EQ(value, 5.0) << "the parameters of the cut's frame file";
    EXPECT_EQ(t->IsDlgButtonChecked(KxFrameDialog::kFromFileRadio), 1);
    EXPECT_NEAR(Place(t, KxFramePlacement::kWidth), 20.0, 1e-9) << "the cut's size, not a file's";

    auto* cuts = dynamic_cast<kxw::ComboBox*>(t->GetDlgItem(D::kCutCombo));
    ASSERT_NE(cuts, nullptr);
    cuts->SetCurSel(1);
    t->OnSheetCutChanged();
    t->GetParams()->GetValue(32, &value);
    EXPECT_DOUBLE_EQ(value, 10.0) << "a cut without frame file resets the parameters to the defaults";
    EXPECT_EQ(t->IsDlgButtonChecked(KxFrameDialog::kAutomaticRadio), 1);
    EXPECT_FALSE(t->GetPlacement().HasInsets());
}
TEST_F(KxPlanFrameDialogTest, TheParameterListTakesTheExtraHeight)
{
    D* t = StartTask();
    QWidget* window = t->GetWidget();
    // Looks the control up again at each call, so it gives the present position. The rectangles
    // saved before the resize are copies and stay as they were.
    const auto rect = [t](int id) { return t->GetDlgItem(id)->GetWidget()->geometry(); };
    const QSize before = window->size();
    const QRect list = rect(D::kList), ok = rect(IDOK), east = rect(D::kEastEdit);
    window->resize(before + QSize(0, 120));
    // More than one round of events, since handling a resize can queue further ones for the
    // controls inside.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    // Makes sure the window really took the new size; otherwise the differences checked below
    // would say nothing about the layout.
    ASSERT_EQ(window->size(), before + QSize(0, 120));
    // The full 120 pixels go to the list. The buttons below it move down by the same amount at
    // their old size, so nothing overlaps and no gap opens.
    EXPECT_EQ(rect(D::kList).height(), list.height() + 120);
    EXPECT_EQ(rect(IDOK).top(), ok.top() + 120);
    EXPECT_EQ(rect(IDOK).size(), ok.size());
    EXPECT_EQ(rect(D::kEastEdit), east) << "the fields above stay";
}

// While the symbol list of the north arrow (R42) is open, the parameter, its row and its sample follow the
// highlighted entry at the timer's beat, not before; closing the list without a pick takes the chosen entry again
// and stops the timer. "keins" leaves the sample empty.
TEST_F(KxPlanFrameDialogTest, TheNorthArrowFollowsTheHighlightedSymbolWhileTheListIsOpen)
{
    // Made before the task, so that the list's timer runs on this clock and time passes only
    // through Advance.
    kxw::ManualClock clock;
    D* t = StartTask();
    // The list of a combo box opens properly only in a visible window, so the dialog is shown
    // first.
    t->ShowWindow(kxm::SW_SHOW);
    Settle();
    SelectParameter(t, 42);
    ASSERT_EQ(t->GetSelectedType(), unsigned(KxParams::kSymbol));
    auto* box = t->GetDlgItemAs<kxw::ComboBox>(D::kSymbolCombo);
    ASSERT_NE(box, nullptr);
    ASSERT_GE(box->GetCount(), 3) << "keins and two symbols";
    const int chosen = box->GetCurSel();
    // An entry that is neither the chosen one nor "keins" at index 0. For chosen = 1 it is 2,
    // otherwise 1, which is why the box needs at least three entries.
    const int other = chosen == 1 ? 2 : 1;
    // Each entry carries its symbol as a pointer stored in the item's number, so it is cast back
    // before it is compared with the parameter.
    const auto symbolOf = [&](int entry) {
        return reinterpret_cast<KxSymbol*>(static_cast<std::intptr_t>(box->GetItemData(entry)));
    };
    KxSymbol* const before = NorthArrow(t);
    EXPECT_GT(SymbolSamplePixels(t), 0) << "the chosen symbol is drawn";

    // The Qt widget is used directly, because opening the list and moving the highlight without a
    // pick are done on its popup and view.
    auto* combo = qobject_cast<QComboBox*>(box->GetWidget());
    ASSERT_NE(combo, nullptr);
    combo->showPopup();
    ASSERT_TRUE(box->GetDroppedState());
    // Sets the current row of the popup's view, not that of the box, which amounts to moving over
    // an entry with the mouse or the arrow keys.
    combo->view()->setCurrentIndex(combo->model()->index(other, 0));
    EXPECT_EQ(NorthArrow(t), before) << "not before the beat";
    clock.Advance(D::kListTimerMs);
    EXPECT_EQ(NorthArrow(t), symbolOf(other));
    EXPECT_EQ(t->GetList()->GetItemText(t->GetList()->GetCurSel(), 2), t->GetParams()->FormatListItem(41));
    EXPECT_GT(SymbolSamplePixels(t), 0);
    // Entry 0 is "keins": the parameter has to become null and the sample has to be cleared, not
    // keep the symbol drawn at the beat before.
    combo->view()->setCurrentIndex(combo->model()->index(0, 0));
    clock.Advance(D::kListTimerMs);
    EXPECT_EQ(NorthArrow(t), nullptr) << "keins";
    EXPECT_EQ(SymbolSamplePixels(t), 0);
    EXPECT_EQ(box->GetCurSel(), chosen) << "highlighting picks nothing";

    // Closes the list without a pick. The parameter stands at null from the last highlight, so it
    // has to be set back from the entry that is still chosen in the box.
    combo->hidePopup();
    Settle();
    EXPECT_FALSE(box->GetDroppedState());
    EXPECT_EQ(NorthArrow(t), before);
    EXPECT_GT(SymbolSamplePixels(t), 0);
    // A timer left running would go on overwriting the parameter from the list after it has
    // closed.
    EXPECT_EQ(clock.ActiveTimers(), 0);
}
} // namespace kxplanframedialogtest
