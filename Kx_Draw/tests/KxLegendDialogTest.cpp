// The legend dialog offscreen on a small project: the ticked kinds go on page sheets of the document in the order of
// the list, the first new page becomes current and the settings (decimals clamped) are kept for the next run; the
// option controls follow the highlighted kind; a text height too small (12563), no kind ticked (the highlighted one
// is ticked, with a beep) and only the terrain legends without a terrain model ("nothing done") keep it open.

#include "KxCoorTestSupport.h"

#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "document/KxDrawDoc.h"
#include "drawing/KxDrawDesc.h"
#include "list/ui/KxListCtrl.h"
#include "plangen/KxPlanLegend.h"
#include "plangen/ui/KxLegendDialog.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "project/ui/KxDrawApp.h"
#include "project/ui/KxProjectDialogFamily.h"
#include "sheet/KxDrawSheet.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxUiProbe.h"

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxlegenddialogtest
{
using D = KxLegendDialog;

class KxLegendDialogTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        kxcoortest::BuildSmallProject(project);
    }
    /// Ticks the kinds in the open dialog and highlights the last of them.
    static void Tick(KxLegendDialog& dialog, std::initializer_list<int> kinds)
    {
        for (int kind : kinds) {
            dialog.GetList()->SetCheck(kind, 1);
            dialog.GetList()->SetCurSel(kind);
        }
        dialog.SendMessage(kxm::ListClick, 0, 0);
    }

    KxCoorBase project;
    KxDrawDoc doc{KxCoreServices::Get()};
    kxw::test::ModalDriver modal;
    kxw::RecordingBeep beep;
};

TEST_F(KxLegendDialogTest, TheTickedKindsGoOnPagesTheFirstBecomesCurrentAndTheSettingsAreKept)
{
    // One old sheet: the legend's first page is the second sheet.
    KxRect area;
    ASSERT_NE(doc.StartPage(QStringLiteral("alt"), QStringLiteral("0"), &area, 0), nullptr);
    doc.EndSheet();
    ASSERT_EQ(doc.GetSheetCount(), 1);
    {
        KxLegendDialog dialog(project, doc);
        modal.onModal(D::kTemplateId, [&](kxw::test::UiProbe& ui) {
            Tick(dialog, {KxPlanLegend::kPointList, KxPlanLegend::kPointListWithHeights, KxPlanLegend::kObjectTypes});
            ui.type(D::kEastDecimals, QStringLiteral("7"));
            ui.type(D::kTextSize, QStringLiteral("2.5"));
            ui.click(IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.PagesMade(), 3);
    }
    ASSERT_EQ(doc.GetSheetCount(), 4);
    EXPECT_EQ(doc.GetSheet(1)->GetName(), KxPlanLegend::PointTitle());
    EXPECT_EQ(doc.GetSheet(2)->GetName(), KxPlanLegend::PointTitle());
    EXPECT_EQ(doc.GetSheet(3)->GetName(), KxPlanLegend::ObjectTypeTitle());
    EXPECT_EQ(doc.GetSheetIndex(doc.GetSheet(-1)), 1) << "the first new page is current";
    // East values with 4 decimals (7 is clamped) and texts of 2.5 mm.
    bool clamped = false;
    for (const tagDRAWDESC* e = doc.GetSheet(1)->GetElements(); e; e = e->pNext)
        clamped = clamped || (e->nType == kDrawText &&
                              QString::fromUtf16(KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots)) == u"1000.0000" &&
                              KxDrawDesc::Slots(e)[KxDrawDesc::kTextHeight] == 0.25);
    EXPECT_TRUE(clamped);

    KxLegendDialog again(project, doc);
    modal.onModal(D::kTemplateId, [&](kxw::test::UiProbe& ui) {
        EXPECT_EQ(ui.text(D::kEastDecimals), QStringLiteral("4"));
        EXPECT_EQ(ui.text(D::kTextSize), QStringLiteral("2.5"));
        ui.click(IDCANCEL);
    });
    EXPECT_EQ(again.DoModal(), IDCANCEL);
}

TEST_F(KxLegendDialogTest, TheOptionControlsFollowTheHighlightedKind)
{
    struct Case
    {
        int kind;
        std::vector<int> shown;
        std::vector<int> hidden;
    };
    const Case cases[] = {
        {KxPlanLegend::kPointList,
         {D::kSelectedOnly, D::kEastDecimals, D::kTextSize},
         {D::kHeightDecimals, D::kRowSpacing}},
        {KxPlanLegend::kPointListWithHeights, {D::kEastDecimals, D::kHeightDecimals}, {D::kSymbolSize}},
        {KxPlanLegend::kObjectTypes, {D::kSymbolAsDefined, D::kOnObjectLayer, D::kRowSpacing}, {D::kEastDecimals}},
        {KxPlanLegend::kHeightSteps, {D::kStepsPerRow, D::kStepDecimals, D::kRowSpacing}, {D::kAngleStep}},
        {KxPlanLegend::kSlopeClasses, {D::kAngleStep, D::kSlopeDecimals, D::kTextSize}, {D::kStepsPerRow}},
    };
    KxLegendDialog dialog(project, doc);
    modal.onModal(D::kTemplateId, [&](kxw::test::UiProbe& ui) {
        for (const Case& c : cases) {
            dialog.GetList()->SetCurSel(c.kind);
            dialog.SendMessage(kxm::ListClick, 0, 0);
            for (int id : c.shown)
                EXPECT_TRUE(ui.visible(id)) << c.kind << " " << id;
            for (int id : c.hidden)
                EXPECT_FALSE(ui.visible(id)) << c.kind << " " << id;
        }
        // Nothing is selected in the project: the only-selected flag is off and cannot be set.
        EXPECT_EQ(ui.check(D::kSelectedOnly), 0);
        dialog.GetList()->SetCurSel(0);
        dialog.SendMessage(kxm::ListClick, 0, 0);
        EXPECT_FALSE(ui.enabled(D::kSelectedOnly));
        ui.click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(KxLegendDialogTest, BadInputKeepsTheDialogOpenWithItsMessageAndMakesNoPage)
{
    KxLegendDialog dialog(project, doc);
    modal.onBox(u"Die Texthöhe ist zu klein für die Erstellung einer Legende.", 1);
    modal.onBoxContaining(QStringLiteral("nicht ausgeführt"), 1);
    modal.onModal(D::kTemplateId, [&](kxw::test::UiProbe& ui) {
        Tick(dialog, {KxPlanLegend::kPointList});
        ui.type(D::kTextSize, QStringLiteral("0.09"));
        ui.click(IDOK);
        EXPECT_EQ(modal.boxes().size(), 1) << "12563";
        EXPECT_TRUE(ui.visible(IDOK)) << "still open";

        // No kind ticked: the highlighted one is ticked for the user, with a beep.
        ui.type(D::kTextSize, QStringLiteral("1.8"));
        dialog.GetList()->SetCheck(KxPlanLegend::kPointList, 0);
        dialog.GetList()->SetCurSel(KxPlanLegend::kObjectTypes);
        ui.click(IDOK);
        EXPECT_EQ(dialog.GetList()->GetCheck(KxPlanLegend::kObjectTypes), 1);
        EXPECT_EQ(beep.Types(), QList<unsigned>{kxw::MB_ICONEXCLAMATION});
        EXPECT_EQ(doc.GetSheetCount(), 0);

        // Only the terrain legends, and the project has no terrain model: nothing done.
        dialog.GetList()->SetCheck(KxPlanLegend::kObjectTypes, 0);
        Tick(dialog, {KxPlanLegend::kHeightSteps, KxPlanLegend::kSlopeClasses});
        ui.click(IDOK);
        EXPECT_EQ(modal.boxes().size(), 2) << "nothing done";
        ui.click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(doc.GetSheetCount(), 0);
}
/// The drawing application with its main window in a working folder of its own.
class KxLegendCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        kxcoortest::BuildSmallProject(project);
    }
    void TearDown() override
    {
        app.SetMainWnd(nullptr);
        QDir::setCurrent(previous);
    }

    QTemporaryDir folder;
    QString previous;
    KxDrawApp app;
    kxw::Wnd mainWindow;
    KxCoorBase project;
    kxw::test::ModalDriver modal;
};

// The project view's "Le&gende..." starts the dialog under its class name: modal, no task dialog stays, and the
// pages go into the program's drawing, made for them.
TEST_F(KxLegendCommandTest, TheLegendCommandDrawsIntoTheProgramsDrawing)
{
    ASSERT_EQ(app.GetDrawDoc(0), nullptr);
    bool shown = false;
    modal.onModal(D::kTemplateId, [&shown](kxw::test::UiProbe& ui) {
        shown = true;
        auto* dialog = dynamic_cast<KxLegendDialog*>(ui.dialog());
        ASSERT_NE(dialog, nullptr);
        dialog->GetList()->SetCheck(KxPlanLegend::kPointListWithHeights, 1);
        ui.click(IDOK);
    });
    KxTaskCall call;
    call.function = QStringLiteral("KxLegendDialog");
    call.taskId = D::kTaskId;
    call.project = &project;
    EXPECT_EQ(KxProjectDialogFamily::Instance().RunTask(call), nullptr);
    EXPECT_TRUE(call.available);
    EXPECT_TRUE(shown);
    KxDrawDoc* doc = app.GetDrawDoc(0);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->GetSheetCount(), 1);
    EXPECT_EQ(doc->GetSheet(0)->GetName(), KxPlanLegend::PointTitle());
}
} // namespace kxlegenddialogtest
