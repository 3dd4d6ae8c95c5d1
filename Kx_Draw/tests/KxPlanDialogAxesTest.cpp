// The alignments kind of the plan task dialog on a small project with two fake alignments: the summary counts the
// ticked alignments and their parallels, "A&chsen..." opens the alignment drawing dialog, from which "&Parallelen..."
// and "&Parameter..." open theirs; a confirmed parallels dialog keeps its parallels when the alignment dialog is
// cancelled, and OK of the plan dialog draws the alignments into the plan.

#include "KxCoorTestSupport.h"
#include "KxPlanAxesFake.h"

#include "app/KxCoreServices.h"
#include "document/KxDrawDoc.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayer.h"
#include "plangen/ui/KxAxisParallDlg.h"
#include "plangen/ui/KxPlanAxOptsDlg.h"
#include "plangen/ui/KxPlanAxesDlg.h"
#include "plangen/ui/KxPlanDialog.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "sheet/KxDrawSheet.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxplandialogaxestest
{
// The fake axes facade reads its alignments from the shared list Installed(), which SetUp fills
// and TearDown empties. The test keeps its own pointer to ROAD, so it can see what the dialogs
// write into that alignment's records.
class KxPlanDialogAxesTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        view.Create(new QWidget);
        kxcoortest::AddPoints(project, {{QStringLiteral("1"), 990.0, 1900.0, 1.0, 7, QStringLiteral("PLGAX"), {}},
                                        {QStringLiteral("2"), 1400.0, 2050.0, 2.0, 7, QStringLiteral("PLGAX"), {}}});
        road = kxplanaxesfake::RoadAxis(QStringLiteral("ROAD"));
        // The records of ROAD and WEG differ in the sixth and the last field, and the plan dialog
        // then counts one alignment of the two. A confirmed parallel is appended to this list as a
        // further record behind the alignment's own.
        road->infos = {QStringLiteral("1|0.000|0.000|366.667|0|2||100|1||0|1")};
        road->stations = {{}};
        auto place = kxplanaxesfake::RoadAxis(QStringLiteral("WEG"));
        place->infos = {QStringLiteral("1|0.000|0.000|366.667|0|0||100|1||0|0")};
        place->stations = {{}};
        kxplanaxesfake::Installed() = {road, place};
        project.SetFacade(KxCoorFacadeKind::Axes, std::make_unique<kxplanaxesfake::Axes>());
    }
    void TearDown() override
    {
        // The list outlives the fixture, so alignments left in it would show up in the next test.
        kxplanaxesfake::Installed().clear();
        // Pending events are handled here because view, project and document still exist; they are
        // destroyed only after TearDown.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    kxw::Wnd view;
    KxCoorBase project;
    KxDrawDoc doc{KxCoreServices::Get()};
    KxRecordingFeedback feedback;
    kxw::test::ModalDriver modal;
    std::shared_ptr<kxplanaxesfake::AxisData> road;
};

TEST_F(KxPlanDialogAxesTest, TheAlignmentsButtonReachesItsDialogsAndARunDrawsTheAlignments)
{
    auto* dialog = new KxPlanDialog(&project, &view, -1, &doc);
    dialog->SetFeedback(feedback);
    kxw::test::UiProbe ui(dialog);
    EXPECT_TRUE(ui.enabled(KxPlanDialog::kAxesOptions));
    EXPECT_TRUE(ui.enabled(KxPlanDialog::kAxesCheck));
    EXPECT_EQ(ui.text(KxPlanDialog::kAxesOptions), QStringLiteral("A&chsen..."));
    EXPECT_EQ(ui.text(KxPlanDialog::kAxesSummary), QStringLiteral("1 Achsen, 0 Parallelen"));

    int parameters = 0;
    // A click that opens a modal dialog returns only once that dialog is closed, so every answer
    // is registered before the click at the end of the chain. The inner dialogs come first here,
    // though the alignment dialog opens before them.
    modal.onModal(KxAxisParallDlg::kTemplateId, [](kxw::test::UiProbe& p) {
        p.type(KxAxisParallDlg::kOffsetEdit, QStringLiteral("3.5"));
        p.click(IDOK);
    });
    modal.onModal(KxPlanAxOptsDlg::kTemplateId, [&](kxw::test::UiProbe& p) {
        ++parameters;
        p.click(IDCANCEL);
    });
    modal.onModal(KxPlanAxesDlg::kTemplateId, [](kxw::test::UiProbe& a) {
        EXPECT_EQ(a.caption(), QStringLiteral("Achsen und Achsparallelen"));
        a.click(KxPlanAxesDlg::kParallelsButton);
        EXPECT_EQ(a.text(KxPlanAxesDlg::kParallelsCount), QStringLiteral("1 Parallelen"));
        a.click(KxPlanAxesDlg::kParametersButton);
        a.click(IDCANCEL);
    });
    ui.click(KxPlanDialog::kAxesOptions);
    EXPECT_EQ(parameters, 1);
    // Record 0 is the alignment itself and record 1 the parallel at the typed offset 3.5. The size
    // is asserted because the next check reads index 1.
    ASSERT_EQ(road->infos.size(), 2u) << "the confirmed parallels stay after Cancel";
    EXPECT_TRUE(road->infos[1].startsWith(QStringLiteral("1|3.5|")));

    // The second visit adds nothing and only confirms, so the one parallel in the summary below
    // stems from the cancelled visit.
    modal.onModal(KxPlanAxesDlg::kTemplateId, [](kxw::test::UiProbe& a) { a.click(IDOK); });
    ui.click(KxPlanDialog::kAxesOptions);
    EXPECT_EQ(ui.check(KxPlanDialog::kAxesCheck), 1);
    EXPECT_EQ(ui.text(KxPlanDialog::kAxesSummary), QStringLiteral("1 Achsen, 1 Parallelen"));

    ui.click(IDOK);
    // The dialog object outlives its OK and still gives the index of the drawn sheet; a negative
    // index would mean no sheet to look up.
    ASSERT_GE(dialog->GetDrawnSheet(), 0);
    const KxDrawSheet* sheet = doc.GetSheet(dialog->GetDrawnSheet());
    ASSERT_NE(sheet, nullptr);
    // The test installation has no layer "ACHSEN": the sheet puts the elements on its default layer.
    int lines = 0, texts = 0;
    for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext) {
        // Each comparison adds 1 or 0, so one pass over the linked elements counts both kinds.
        lines += e->nType == kDrawPolyline;
        texts += e->nType == kDrawText;
    }
    EXPECT_EQ(lines, 2 + 6) << "the line, its parallel and the ticks at the six main points (doubles removed)";
    EXPECT_GT(texts, 0);
    delete dialog;
}
} // namespace kxplandialogaxestest
