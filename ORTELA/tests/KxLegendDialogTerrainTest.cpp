// The legend dialog on a project with a terrain model: all five kinds ticked make pages of every kind on the program's
// pages, in the order of the list, with the text height of the field (centimetres on the sheets); the settings are
// kept for the next run.

#include "KxDtmGridProject.h"
#include "KxDtmRegisterResources.h"
#include "api/KxPlanPages.h"
#include "app/KxCoreServices.h"
#include "document/KxDrawDoc.h"
#include "drawing/KxDrawDesc.h"
#include "list/ui/KxListCtrl.h"
#include "plangen/KxDocPlanPages.h"
#include "plangen/KxPlanLegend.h"
#include "plangen/ui/KxLegendDialog.h"
#include "platform/KxIds.h"
#include "sheet/KxDrawSheet.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxlegenddialogterraintest
{
// Runs the legend dialog against a document that the fixture owns and then inspects the sheets it
// made. The fixture registers its page adapter as the program's plan pages, so that pages drawn by
// the terrain model land in the same document as the others. That registration is global and
// points to a member, so it has to be withdrawn before the fixture goes.
class KxLegendDialogTerrainTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
        KxDtmRegisterResources();
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        ASSERT_TRUE(p.dtm && p.dtm->IsValid());
        p.dtm->GetViewSettings().gradientStep = 1.0;
        // The terrain model draws on the program's pages: here the test's document.
        KxPlanPages::Set(&pages);
    }
    void TearDown() override
    {
        KxPlanPages::Set(nullptr);
        app.SetMainWnd(nullptr);
        // The folder was noted when the fixture was constructed, before SetUp installed the data
        // folders.
        QDir::setCurrent(previousFolder);
    }

    const QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    KxCoreApp app;
    kxw::Wnd mainWindow;
    kxdtmgridproject::DtmGridProject p;
    KxDrawDoc doc{KxCoreServices::Get()};
    // Takes the document by its constructor, so it must be declared after it.
    KxDocPlanPages pages{doc};
    kxw::test::ModalDriver modal;
};

TEST_F(KxLegendDialogTerrainTest, AllFiveKindsMakePagesOfEveryKindWithTheFieldsTextHeight)
{
    {
        // This dialog is gone at the end of the block, so the second one can know the text height
        // only from settings kept outside the dialog.
        KxLegendDialog dialog(p.project, doc);
        modal.onModal(KxLegendDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
            for (int kind = 0; kind < KxPlanLegend::kKinds; ++kind)
                dialog.GetList()->SetCheck(kind, 1);
            ui.type(KxLegendDialog::kTextSize, QStringLiteral("2.5"));
            ui.click(IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.PagesMade(), doc.GetSheetCount());
    }
    // The first two kinds share one title, so only the position tells their sheets apart.
    const QString titles[] = {KxPlanLegend::PointTitle(), KxPlanLegend::PointTitle(), KxPlanLegend::ObjectTypeTitle(),
                              KxPlanLegend::HeightStepTitle(), KxPlanLegend::SlopeTitle()};
    ASSERT_EQ(doc.GetSheetCount(), 5) << "one page of each kind for a project of 18 points";
    for (int i = 0; i < 5; ++i) {
        KxDrawSheet* sheet = doc.GetSheet(i);
        EXPECT_EQ(sheet->GetName(), titles[i]);
        int texts = 0;
        for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext) {
            // Only texts count, and those whose slot 1 lies above 27.7 are left out of the
            // comparison.
            if (e->nType != kDrawText || KxDrawDesc::Slots(e)[1] > 27.7) continue;
            ++texts;
            // The field takes millimetres and the sheet holds centimetres: 2.5 / 10 = 0.25.
            EXPECT_NEAR(KxDrawDesc::Slots(e)[KxDrawDesc::kTextHeight], 0.25, 1e-12) << "2.5 mm as centimetres";
        }
        // Without this a sheet with no matching text would pass, as the loop would have compared
        // nothing.
        EXPECT_GT(texts, 0) << titles[i].toStdString();
    }

    KxLegendDialog again(p.project, doc);
    modal.onModal(KxLegendDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
        EXPECT_EQ(ui.text(KxLegendDialog::kTextSize), QStringLiteral("2.5"));
        ui.click(IDCANCEL);
    });
    EXPECT_EQ(again.DoModal(), IDCANCEL);
}

} // namespace kxlegenddialogterraintest
