// The old layout's line coding: asked once, through "Migration der Liniencodierung", with the table's link method;
// the fields offered are "Objektart" and the old fields of a width above 0; the methods of negative point codes
// reset and lock the field, no link method locks it; a cancelled question returns -1, stores nothing and asks again.

#include "objects/ui/KxOldInfoDialog.h"

#include "KxDataFoldersFixture.h"
#include "app/KxCoreServices.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxDialogFeedback.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxServices.h"

#include <gtest/gtest.h>

namespace kxoldinfodialogtest
{
using kxw::test::UiProbe;
using D = KxOldInfoDialog;

class KxOldInfoDialogTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        // Old field 2 (key AL04) is 5 columns wide, every other one 0.
        QString field = QStringLiteral("|      5  |Linienfeld");
        ASSERT_TRUE(
            KxServices::Get().GetPersist()->SaveKey(1, QStringLiteral("AL:Allgemein"), QStringLiteral("AL04"), &field));
        types = std::make_unique<KxObjectTypes>(0);
        types->SetLinkMethod(2, 0, 0, nullptr);
    }
    void TearDown() override
    {
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        types.reset();
        app.SetMainWnd(nullptr);
    }

    std::unique_ptr<KxObjectTypes> types;
    kxw::test::ModalDriver modal;
    KxDialogFeedback feedback;
};

TEST_F(KxOldInfoDialogTest, AskedOnceCancelAsksAgain)
{
    modal.onModal(D::kTemplateId, [](UiProbe& d) { d.click(IDCANCEL); });
    EXPECT_EQ(types->GetOldLineInfo(feedback), -1);
    EXPECT_EQ(types->GetOldLineInfo(), -1) << "nothing stored";
    EXPECT_EQ(types->GetLinkMethod(nullptr, nullptr, nullptr), 2);

    modal.onModal(D::kTemplateId, [](UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Migration der Liniencodierung"));
        EXPECT_EQ(d.comboSel(D::kMethodList), 2) << "the table's link method";
        EXPECT_EQ(d.comboItems(D::kFieldList), (QStringList{QStringLiteral("Objektart"), QStringLiteral("Linienfeld")}))
            << "fields of width 0 are not offered";
        EXPECT_TRUE(d.enabled(D::kFieldList));
        d.select(D::kFieldList, 1);
        d.click(IDOK);
    });
    EXPECT_EQ(types->GetOldLineInfo(feedback), 2);
    EXPECT_EQ(types->GetOldLineInfo(feedback), 2) << "asked once: no second dialog";
    EXPECT_EQ(types->GetLinkMethod(nullptr, nullptr, nullptr), 2);
}

// Per chosen method: whether the field can be chosen, and the field and method OK gives after "Linienfeld" was chosen
// under a method that offers it.
TEST_F(KxOldInfoDialogTest, MethodDecidesTheField)
{
    const struct
    {
        int method;
        bool fieldEnabled;
        int field;
    } cases[] = {{0, false, 2}, {1, true, 2}, {3, true, 2}, {4, false, 0}, {5, false, 0}};
    for (const auto& c : cases) {
        types->ResetOldLineInfo();
        modal.onModal(D::kTemplateId, [&c](UiProbe& d) {
            d.select(D::kMethodList, 1);
            d.select(D::kFieldList, 1);
            d.select(D::kMethodList, c.method);
            EXPECT_EQ(d.enabled(D::kFieldList), c.fieldEnabled) << c.method;
            d.click(IDOK);
        });
        EXPECT_EQ(types->GetOldLineInfo(feedback), c.field) << c.method;
        EXPECT_EQ(types->GetLinkMethod(nullptr, nullptr, nullptr), c.method);
    }
}

} // namespace kxoldinfodialogtest
