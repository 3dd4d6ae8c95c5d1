// The profile frame task over five cross sections A to E of 100 x 50 cm, checked in the sheet list: "Rahmen > Für
// Profile..." is enabled only with a profile sheet checked and starts the task over a test sheet; one row of two
// makes three frame sheets with 2, 2 and 1 viewports; draft mode makes one sheet that keeps its parameters; the layer
// "GITTER" is refused before anything is built; Cancel leaves the document as it was; the row dialog's rows come
// back through "&Vorgabe...".

#include "sheet/ui/KxProFrameDialog.h"
#include "sheet/ui/KxProLayoutDialog.h"

#include "KxFrameTaskTestSupport.h"
#include "KxFrameTestSupport.h"
#include "KxProjectTestSupport.h"
#include "KxSheetListTestSupport.h"
#include "data/KxDrawData.h"
#include "drawing/KxPeephole.h"
#include "engine/ui/KxPlanFrameLink.h"
#include "files/KxPersistence.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayerSelectDecision.h"
#include "objects/KxLayers.h"
#include "platform/KxCmdUI.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "sheet/KxParams.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxServices.h"

#include <QCoreApplication>
#include <QWidget>
#include <cmath>
#include <map>

namespace kxproframedialogtest
{
using D = KxProFrameDialog;

/// The plan window around the view: it keeps how it was asked to show itself.
class RecordingPlanFrame : public kxw::Wnd, public KxPlanFrameLink
{
public:
    // The frame is itself the window, so it returns its own address.
    kxw::Wnd* GetFrameWnd() override { return this; }
    void SetActiveView(kxw::Wnd*) override {}
    void UpdateLayerBox(int) override {}
    void ActivateFrame(int cmdShow) override { shows.push_back(cmdShow); }
    // The show commands in the order they arrived, so a test can check both their number and their
    // values.
    std::vector<int> shows;
};

// KxProjectTestAppFirst is the first base, so its members are constructed before those of
// FrameTaskFixture and destroyed after them. Swapping the bases would reverse that order.
class KxProFrameDialogTest : public KxProjectTestAppFirst, public kxframetasktest::FrameTaskFixture
{
protected:
    void SetUp() override
    {
        // Known settings have to be in place before a task starts, because the expected layer and
        // sheet names come from them.
        settings.Reset();
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        // The rows are read and written where the task keeps them: one row of two profiles.
        KxPersistence* persist = KxServices::Get().GetPersist();
        // A fatal failure here skips the test body, but TearDown still runs and therefore checks
        // the pointer again.
        ASSERT_NE(persist, nullptr);
        // The stored rows are set aside before the test's own replace them; TearDown writes them
        // back.
        KxProfileRows::LoadRows(*persist, keptRows);
        KxProfileRows::SaveRows(*persist, {{2, 0.0}}, feedback);
        FrameTaskFixture::SetUp();
        // The plan is sheet 0, so the profiles become sheets 1 to 5 in the order A to E.
        for (const char* name : {"A", "B", "C", "D", "E"})
            profiles.push_back(AddSheet(QString::fromLatin1(name), kSheetCrossSection));
    }
    void TearDown() override
    {
        // The task ends before the base fixture takes down the document and the view it works on.
        EndTask();
        FrameTaskFixture::TearDown();
        if (KxPersistence* persist = KxServices::Get().GetPersist())
            KxProfileRows::SaveRows(*persist, keptRows, feedback);
        app.SetMainWnd(nullptr);
        settings.Restore();
    }
    void CheckProfiles()
    {
        for (KxDrawSheet* profile : profiles)
            list.checked.insert(profile);
    }
    // Starts the task without the menu command. The result is null when no task came about, so the
    // tests check it before use.
    D* StartTask()
    {
        CheckProfiles();
        std::unique_ptr<D> task = D::Start(&view, feedback);
        D* raw = task.get();
        // From here on the view owns the task; the raw pointer was taken before the move.
        view.m_pTaskDialog = std::move(task);
        Settle();
        return raw;
    }
    /// The sheets of the document after the plan and the five profiles.
    std::vector<KxDrawSheet*> NewSheets()
    {
        std::vector<KxDrawSheet*> sheets;
        // Index 6 is the first one after the plan and the five profiles. While a task is running
        // its test sheet is in this range too.
        for (int i = 6; i < doc.GetSheetCount(-1); ++i)
            sheets.push_back(doc.GetSheet(i));
        return sheets;
    }
    /// Chooses the layer of the name (made when missing) through the layer choice.
    void ChooseLayer(D* t, const QString& name)
    {
        KxLayers* layers = plan->GetLayers();
        KxLayer* layer = layers->GetLayer(layers->GetLayerIndex(name, 1), 0);
        // The answer must be registered before OnLayer asks for it. Returning false leaves
        // decisions of another kind unanswered by this handler.
        feedback.DecideWith([layer](KxDecision& decision) {
            auto* choice = dynamic_cast<KxLayerSelectDecision*>(&decision);
            if (!choice) return false;
            choice->layer = layer;
            return true;
        });
        t->OnLayer();
    }

    // The layer STEMPEL and the name "Profilrahmen" reappear in the expected results below.
    KxStoredSettings settings{QStringLiteral("ProFrameDialog"),
                              {{"TOLOAD", ""}, {"LAYER", "STEMPEL"}, {"NAME", "Profilrahmen"}, {"HMAX", "0"}},
                              {{"PARAM", 0}, {"COLALIGN", 0}, {"WIDTH", 0}, {"HEIGHT", 0}}};
    std::vector<PROFROW> keptRows;
    kxw::Wnd mainWindow;
    kxsheetlisttest::SheetList list;
    std::vector<KxDrawSheet*> profiles;
};

TEST_F(KxProFrameDialogTest, TheMenuCommandStartsTheTaskOverTheCheckedProfilesWithATestSheet)
{
    kxw::TestCmdUI ui;
    ASSERT_TRUE(view.OnCmdMsg(D::kTaskId, kxw::CN_UPDATE_COMMAND_UI, &ui));
    EXPECT_FALSE(ui.enabled) << "no profile sheet checked";
    // The plan stays checked for the rest of the test, so the start further down also shows that
    // it is filtered out.
    list.checked.insert(plan);
    ASSERT_TRUE(view.OnCmdMsg(D::kTaskId, kxw::CN_UPDATE_COMMAND_UI, &ui));
    EXPECT_FALSE(ui.enabled) << "a site plan is no profile sheet";
    CheckProfiles();
    ASSERT_TRUE(view.OnCmdMsg(D::kTaskId, kxw::CN_UPDATE_COMMAND_UI, &ui));
    EXPECT_TRUE(ui.enabled);

    // The command path gets its feedback from the view, whereas StartTask passes it directly. It
    // is set for this one call and taken away again.
    view.SetElementFeedback(&feedback);
    ASSERT_TRUE(view.OnCmdMsg(D::kTaskId, kxw::CN_COMMAND));
    view.SetElementFeedback(nullptr);
    auto* t = dynamic_cast<D*>(view.GetTaskDialog());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetWindowText(), QStringLiteral("Profilrahmen"));
    EXPECT_EQ(t->GetTaskID(), D::kTaskId);
    // Also compares the order, on which the distribution over the pages depends.
    ASSERT_EQ(t->GetRemainingSheets(), profiles) << "the site plan is left out";
    ASSERT_NE(t->GetTestSheet(), nullptr);
    EXPECT_EQ(t->GetTestSheet()->GetName(), QStringLiteral("Testvorschau"));
    // The index -1 gives the current sheet, so the test sheet is the one on display.
    EXPECT_EQ(doc.GetSheet(-1), t->GetTestSheet());
    EXPECT_EQ(t->GetDlgItemText(D::kRowsLabel), QStringLiteral("1 Reihen mit 2 Profilen "));
    // One row of two takes two of the five profiles; the other three belong to later pages.
    ASSERT_EQ(t->GetPlacements().size(), 2u) << "the first page holds A and B";
    ASSERT_NE(t->GetPreview(), nullptr);
    EXPECT_NE(t->GetPreview()->GetElements(), nullptr);
}

TEST_F(KxProFrameDialogTest, FiveCrossSectionsInOneRowOfTwoGiveThreeFrameSheets)
{
    D* t = StartTask();
    ASSERT_NE(t, nullptr);
    Ok(t);
    const std::vector<KxDrawSheet*> frames = NewSheets();
    ASSERT_EQ(frames.size(), 3u) << "the test sheet is gone, a frame sheet per page stays";
    // The configured name is followed by the first and last profile of the page, or by the single
    // one when the page holds just one.
    const QString names[] = {QStringLiteral("Profilrahmen A - B"), QStringLiteral("Profilrahmen C - D"),
                             QStringLiteral("Profilrahmen E")};
    const std::vector<std::vector<KxDrawSheet*>> shown{
        {profiles[0], profiles[1]}, {profiles[2], profiles[3]}, {profiles[4]}};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i]->GetName(), names[i]);
        EXPECT_EQ(frames[i]->GetType(), unsigned(kSheetPlanFrame));
        // Fatal, because the inner loop reads the viewports by index.
        ASSERT_EQ(frames[i]->GetPeepholeCount(), std::int64_t(shown[i].size())) << names[i].toStdString();
        for (std::size_t k = 0; k < shown[i].size(); ++k)
            EXPECT_EQ(frames[i]->GetPeephole(std::int64_t(k))->GetChildSheet(), shown[i][k]);
        // A finished frame does not carry its layout parameters; a draft does.
        EXPECT_EQ(frames[i]->GetFrameLayout(), nullptr);
    }
    // The viewports stand side by side, each showing its profile's paper from the profile's lower left corner.
    double x0 = 0.0, y0 = 0.0, sx = 0.0, sy = 0.0, angle = 0.0;
    frames[0]->GetPeephole(0)->GetTransParams(&x0, &y0, &sx, &sy, &angle);
    double x1 = 0.0, y1 = 0.0;
    // Overwrites sx, sy and angle, so the checks of scale and angle below are about the second
    // viewport.
    frames[0]->GetPeephole(1)->GetTransParams(&x1, &y1, &sx, &sy, &angle);
    // Each profile is 100 cm wide, so the second viewport starts 100 cm to the right of the first.
    EXPECT_NEAR(x1 - x0, 100.0, 1e-3);
    EXPECT_NEAR(y1, y0, 1e-9);
    EXPECT_DOUBLE_EQ(sx, 1.0);
    EXPECT_DOUBLE_EQ(angle, 0.0);
    EXPECT_EQ(doc.GetSheet(-1), frames.back());
    // Read back from the storage and not from the task, which shows that OK left the row of two in
    // place.
    std::vector<PROFROW> stored;
    KxProfileRows::LoadRows(*KxServices::Get().GetPersist(), stored);
    ASSERT_EQ(stored.size(), 1u) << "the rows are kept";
    EXPECT_EQ(stored[0].nCount, 2);
}

TEST_F(KxProFrameDialogTest, OkChoosesTheFrameLayerInTheLayerBox)
{
    D* t = StartTask();
    ASSERT_NE(t, nullptr);
    KxDrawData* data = doc.GetSheet(0)->GetData();
    ASSERT_NE(data, nullptr);
    // Starts from an item on another layer; the check below makes sure of that, as otherwise the
    // test would pass without any switch.
    data->SetCurrentItem(0, 0, feedback);
    const QString before = data->GetItemLayer(data->GetCurrentItem())->GetName();
    ASSERT_NE(before, QStringLiteral("STEMPEL"));
    Ok(t);
    ASSERT_FALSE(NewSheets().empty());
    // The current item is fetched anew, since OK is expected to have changed it.
    const KxLayer* current = data->GetItemLayer(data->GetCurrentItem());
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->GetName(), QStringLiteral("STEMPEL")) << "the frame's own layer, was " << before.toStdString();
}

TEST_F(KxProFrameDialogTest, TheTestSheetAndTheSheetBackAfterItActivateThePlanWindowMaximized)
{
    RecordingPlanFrame frame;
    frame.Create(new QWidget);
    QWidget* pane = view.GetPaneWidget();
    // Placing the pane under the frame's widget is the only tie this test makes between the view
    // and the frame.
    pane->setParent(frame.GetWidget());
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        // Each pass counts from zero: one activation at the start and one when the earlier sheet
        // returns, whether by Cancel or by OK.
        frame.shows.clear();
        D* t = StartTask();
        ASSERT_NE(t, nullptr);
        ASSERT_NE(t->GetTestSheet(), nullptr);
        EXPECT_EQ(frame.shows, std::vector<int>{kxm::SW_SHOWMAXIMIZED}) << "the test sheet is shown";
        if (ok)
            Ok(t);
        else
            t->OnCancel();
        EXPECT_EQ(frame.shows, (std::vector<int>{kxm::SW_SHOWMAXIMIZED, kxm::SW_SHOWMAXIMIZED}))
            << "the remembered sheet is shown again";
        EndTask();
        EXPECT_EQ(frame.shows.size(), 2u) << "the task's end activates nothing more";
    }
    // A Qt parent deletes its children, so the pane has to leave the local frame before that is
    // destroyed.
    pane->setParent(nullptr);
}

TEST_F(KxProFrameDialogTest, DraftModeBuildsOneSheetThatKeepsItsParameters)
{
    D* t = StartTask();
    ASSERT_NE(t, nullptr);
    t->CheckDlgButton(D::kDraftCheck, 1);
    // Setting the check box from code is followed by a direct call of its handler.
    t->OnDraft();
    Ok(t);
    const std::vector<KxDrawSheet*> frames = NewSheets();
    // Draft mode stops after the first page: A and B get a frame, while C, D and E get none.
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]->GetName(), QStringLiteral("Profilrahmen A - B"));
    EXPECT_EQ(frames[0]->GetPeepholeCount(), 2);
    // Fatal, because the next line dereferences the layout.
    ASSERT_NE(frames[0]->GetFrameLayout(), nullptr);
    EXPECT_EQ(frames[0]->GetFrameLayout()->GetKind(), unsigned(KxParams::kPlanFrame));
}

TEST_F(KxProFrameDialogTest, DraftGuideLinesOfTheCellsStandOnTheLayerOfTheFrameElements)
{
    D* t = StartTask();
    ASSERT_NE(t, nullptr);
    // Header and footer with two cells each.
    t->GetParams()->SetValue(52, 5);
    t->GetParams()->SetValue(59, 2);
    t->CheckDlgButton(D::kDraftCheck, 1);
    t->OnDraft();
    // The parameters were changed directly, so the preview has to be rebuilt before its lines are
    // counted.
    t->UpdateLayout(0);
    // Counts the guide lines for each layer. They are recognised by their colour in the lower 24
    // bits of the pen; the mask removes the bits above.
    const auto guides = [](const KxDrawSheet& sheet) {
        std::map<QString, int> layers;
        for (const kxframetest::Polyline& line : kxframetest::Polylines(sheet))
            if ((line.pen & 0xFFFFFFu) == 0xFFFF00u) ++layers[line.layer];
        return layers;
    };
    ASSERT_NE(t->GetPreview(), nullptr);
    // Counted before OK, because the preview belongs to the task and OK ends it.
    const std::map<QString, int> preview = guides(*t->GetPreview());
    Ok(t);
    const std::vector<KxDrawSheet*> frames = NewSheets();
    ASSERT_EQ(frames.size(), 1u);
    // Two cells side by side have three borders, which makes six in header and footer together;
    // with the four horizontals that is 10.
    const int lines = 3 * 2 + 4; // three cell borders in each row, four horizontals
    EXPECT_EQ(guides(*frames[0]), (std::map<QString, int>{{QStringLiteral("STEMPEL"), lines}}))
        << "the frame's own layer, not RAHMEN";
    EXPECT_EQ(preview, (std::map<QString, int>{{KxLayer::GetDefaultName(0), lines}}))
        << "the preview's elements stand on the default layer";
}

TEST_F(KxProFrameDialogTest, TheGridLayerIsRefusedBeforeAnythingIsBuilt)
{
    D* t = StartTask();
    ASSERT_NE(t, nullptr);
    // The test sheet is already included, so an equal count afterwards means that nothing was
    // added and nothing removed.
    const int sheets = doc.GetSheetCount(-1);
    ChooseLayer(t, QStringLiteral("GITTER"));
    Ok(t);
    ASSERT_FALSE(feedback.Messages().isEmpty());
    // Compares just the beginning of the message and leaves the rest of its wording open.
    EXPECT_TRUE(feedback.Messages().first().startsWith(
        QStringLiteral("Aus den R-Parametern werden Zeichenelemente auf den Layern RAHMEN und GITTER erzeugt.")))
        << feedback.Messages().first().toStdString();
    EXPECT_EQ(doc.GetSheetCount(-1), sheets) << "only the test sheet besides the plan and the profiles";
    EXPECT_NE(t->GetTestSheet(), nullptr);
    EXPECT_EQ(view.GetTaskDialog(), t) << "the task stays open";
}

TEST_F(KxProFrameDialogTest, RowsThatHoldNoProfileEndThePagesWithNothingDone)
{
    // One empty band of 5 cm: every page would be the same empty page again.
    KxProfileRows::SaveRows(*KxServices::Get().GetPersist(), {{0, 5.0}}, feedback);
    D* t = StartTask();
    ASSERT_NE(t, nullptr);
    // The row count is 0, so no profile finds a place although five are checked.
    EXPECT_TRUE(t->GetPlacements().empty());
    Ok(t);
    EXPECT_TRUE(NewSheets().empty()) << "no frame sheet without a profile";
    ASSERT_FALSE(feedback.Messages().isEmpty());
    EXPECT_TRUE(feedback.Messages().last().contains(QStringLiteral("nicht ausgeführt")))
        << feedback.Messages().last().toStdString();
    // Unlike the refused layer, which keeps the task open, this outcome closes it.
    EXPECT_EQ(view.GetTaskDialog(), nullptr) << "the task has ended";
}

TEST_F(KxProFrameDialogTest, CancelRemovesTheTestSheetAndLeavesTheDocument)
{
    // Remembered before the start, because the test sheet becomes the current one.
    KxDrawSheet* current = doc.GetSheet(-1);
    D* t = StartTask();
    ASSERT_NE(t, nullptr);
    // The plan, five profiles and the test sheet.
    EXPECT_EQ(doc.GetSheetCount(-1), 7);
    t->OnCancel();
    Settle();
    EXPECT_EQ(doc.GetSheetCount(-1), 6);
    EXPECT_EQ(doc.GetSheet(-1), current);
}

TEST_F(KxProFrameDialogTest, TheRowDialogReplacesTheRowsAndThePagesFollow)
{
    D* t = StartTask();
    ASSERT_NE(t, nullptr);
    // The script has to be registered before OnLayoutRows, which opens the dialog modally and
    // returns only when it is closed.
    modal.onModal(KxProLayoutDialog::kTemplateId, [](kxw::test::UiProbe& ui) {
        auto* rowsDialog = dynamic_cast<KxProLayoutDialog*>(ui.dialog());
        ASSERT_NE(rowsDialog, nullptr);
        rowsDialog->SetDlgItemText(KxProLayoutDialog::kCountEdit, QStringLiteral("3"));
        // The first entry, the stored row of two, has become a row of three; this moves on to a
        // second entry.
        rowsDialog->OnNextEntry();
        rowsDialog->SetDlgItemText(KxProLayoutDialog::kCountEdit, QStringLiteral("2"));
        rowsDialog->CheckDlgButton(KxProLayoutDialog::kAlignCheck, 1);
        rowsDialog->OnOK();
    });
    t->OnLayoutRows();
    ASSERT_EQ(t->GetRows().size(), 2u);
    EXPECT_EQ(t->GetRows()[0].nCount, 3);
    EXPECT_EQ(t->GetRows()[1].nCount, 2);
    EXPECT_EQ(t->IsAligned(), 1);
    // The label gives the smallest and the largest count of the rows, here 2 and 3.
    EXPECT_EQ(t->GetDlgItemText(D::kRowsLabel), QStringLiteral("2 Reihen mit 2-3 Profilen  - ausgerichtet"));
    // Three and two places take in all five profiles, so one page is enough and OK makes a single
    // sheet.
    EXPECT_EQ(t->GetPlacements().size(), 5u);
    Ok(t);
    const std::vector<KxDrawSheet*> frames = NewSheets();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]->GetName(), QStringLiteral("Profilrahmen A - E"));
    EXPECT_EQ(frames[0]->GetPeepholeCount(), 5);
}
} // namespace kxproframedialogtest
