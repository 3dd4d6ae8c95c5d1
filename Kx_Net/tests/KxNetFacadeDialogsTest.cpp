// The dialogs the network library's user interface installs for the facade's decisions: the file dialog of the
// user's own load and save of a network (its title, the typed path; Escape keeps the decision) and the input box
// of the network's title.

#include "KxNetRegisterResources.h"
#include "facade/KxNetFileDecision.h"
#include "facade/KxNetTitleDecision.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "framework/ui/KxMiniDialog.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxnetfacadedialogstest
{
TEST(KxNetFacadeDialogsTest, TheFileDialogOfASaveGivesTheTypedPath)
{
    KxNetRegisterResources();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("netz.N"));
    kxw::test::ModalDriver modal;
    modal.onModal(KxFileDialog::kTemplateId, [&target](kxw::test::UiProbe& ui) {
        EXPECT_EQ(ui.caption(), QStringLiteral("Netz speichern"));
        ui.type(1156, target);
        ui.click(IDOK); // the dialog moves into the typed folder first
        ui.click(IDOK);
    });
    KxNetFileDecision decision(true, QString());
    EXPECT_TRUE(KxDecisionDialogs::Show(decision));
    EXPECT_EQ(decision.path, target);
}

TEST(KxNetFacadeDialogsTest, EscapeKeepsTheProposedFile)
{
    KxNetRegisterResources();
    kxw::test::ModalDriver modal;
    modal.onModal(KxFileDialog::kTemplateId, [](kxw::test::UiProbe& ui) { ui.pressKey(Qt::Key_Escape); });
    KxNetFileDecision decision(false, QStringLiteral("alt.N"));
    EXPECT_FALSE(KxDecisionDialogs::Show(decision));
    EXPECT_EQ(decision.path, QStringLiteral("alt.N"));
}

TEST(KxNetFacadeDialogsTest, TheTitleIsTypedIntoTheInputBox)
{
    KxNetRegisterResources();
    kxw::test::ModalDriver modal;
    modal.onModal(KxMiniDialog::kTemplateId, [](kxw::test::UiProbe& box) {
        box.type(KxMiniBaseDialog::kEditId, QStringLiteral("Höhennetz Ost"));
        box.click(IDOK);
    });
    KxNetTitleDecision decision(QPoint(10, 10), QStringLiteral("Vertical control network (Muster)"));
    EXPECT_TRUE(KxDecisionDialogs::Show(decision));
    EXPECT_EQ(decision.title, QStringLiteral("Höhennetz Ost"));
}
} // namespace kxnetfacadedialogstest
