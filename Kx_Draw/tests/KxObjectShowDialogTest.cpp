// The catalogue dialog as the user meets it: the stored choices shown, "&Zeigen" drawing the catalogue of the
// application's object types into the given drawing and keeping the choices, and nothing built without a drawing
// document.

#include "KxListFileTestSupport.h"

#include "KxDrawRegisterResources.h"
#include "app/KxCoreServices.h"
#include "document/KxDrawDoc.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "objtypes/ui/KxObjectShowDialog.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"

#include <gtest/gtest.h>

namespace kxobjectshowdialogtest
{
class KxObjectShowDialogTest : public KxListFileTest
{
protected:
    void SetUp() override
    {
        KxListFileTest::SetUp();
        // The resources are registered before a test opens the dialog by its template.
        KxDrawRegisterResources();
        KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
        ASSERT_NE(types, nullptr);
        // The table belongs to the application services and outlives a single test, so the type
        // may already be there from the test before. The check keeps it from being added twice.
        if (!types->GetData(QStringLiteral("OSD_LOCAL"), KxObjectTypes::kLocal)) {
            std::unique_ptr<KxObjectType> type = types->CreateNewObjectType(QStringLiteral("OSD_LOCAL"));
            ASSERT_TRUE(types->AddObjectType(std::move(type), KxObjectTypes::kLocal));
        }
    }
    kxw::test::ModalDriver modal;
};

TEST_F(KxObjectShowDialogTest, ShowDrawsTheCatalogueAndKeepsTheChoices)
{
    KxDrawDoc doc{KxCoreServices::Get()};
    // The handler has to be set before DoModal, which does not return until the dialog is closed.
    modal.onModal(KxObjectShowDialog::kTemplateId, [](kxw::test::UiProbe& ui) {
        EXPECT_EQ(ui.check(KxObjectShowDialog::kShowRadio), 1) << "all types from the project folder";
        EXPECT_EQ(ui.check(KxObjectShowDialog::kSortRadio + 1), 1) << "sorted by description";
        // The clicks pick buttons other than the preselected ones. The second dialog can then tell
        // a stored choice from a default. The ids of a radio group are consecutive, so an added
        // number selects the button.
        ui.click(KxObjectShowDialog::kShowRadio + 1);
        ui.click(KxObjectShowDialog::kSortRadio + 2);
        ui.click(IDOK);
    });
    KxObjectShowDialog dialog(nullptr, &doc);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // A lower bound, because the application's table may hold further types besides OSD_LOCAL.
    EXPECT_GE(dialog.GetDrawnRows(), 1);
    ASSERT_GE(doc.GetSheetCount(-1), 1);
    EXPECT_EQ(doc.GetSheet(0)->GetName(), QStringLiteral("Objektarten"));

    modal.onModal(KxObjectShowDialog::kTemplateId, [](kxw::test::UiProbe& ui) {
        EXPECT_EQ(ui.check(KxObjectShowDialog::kShowRadio + 1), 1) << "the stored choice";
        EXPECT_EQ(ui.check(KxObjectShowDialog::kSortRadio + 2), 1);
        ui.close();
    });
    // A new dialog object shows that the choices outlive the one that stored them. It is closed
    // without OK and must return IDCANCEL.
    KxObjectShowDialog again(nullptr, &doc);
    EXPECT_EQ(again.DoModal(), IDCANCEL);
}

TEST_F(KxObjectShowDialogTest, WithoutADrawingDocumentNothingIsBuilt)
{
    modal.onModal(KxObjectShowDialog::kTemplateId, [](kxw::test::UiProbe& ui) { ui.click(IDOK); });
    // No document is passed. OK still closes the dialog with IDOK, and the row count of 0 shows
    // that nothing was drawn.
    KxObjectShowDialog dialog(nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetDrawnRows(), 0);
}
} // namespace kxobjectshowdialogtest
