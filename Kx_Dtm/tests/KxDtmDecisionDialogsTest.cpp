// The dialogs the library's user interface installs for its decisions: the file dialog of the user's own load
// and save of a terrain model (its title, the path typed and confirmed, the format of the chosen filter; Escape
// keeps the decision as it was), the selection dialog of an entry of an exchange file and the dialog of the name
// of a polyline made of model lines.

#include "KxDtmRegisterResources.h"
#include "app/ui/KxSelectDialog.h"
#include "facade/KxDtmFileDecision.h"
#include "facade/KxDtmLineNameDecision.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "linetasks/ui/KxLineSaveDialog.h"
#include "model/KxDtmChoiceDecision.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxdtmdecisiondialogstest
{
const QList<KxDtmFileDecision::Format> kDtmDialogFormats{{QStringLiteral("DGM (*.G)"), QStringLiteral("*.G"), 1000}};

TEST(KxDtmDecisionDialogsTest, TheFileDialogGivesTheTypedPathAndTheFormatOfItsFilter)
{
    KxDtmRegisterResources();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("neu.G"));
    kxw::test::ModalDriver modal;
    modal.onModal(KxFileDialog::kTemplateId, [&target](kxw::test::UiProbe& ui) {
        EXPECT_EQ(ui.caption(), QStringLiteral("DGM speichern"));
        ui.type(1156, target);
        ui.click(IDOK); // the dialog moves into the typed folder first
        ui.click(IDOK);
    });
    KxDtmFileDecision decision(true, QStringLiteral("DGM speichern"), QString(), kDtmDialogFormats);
    decision.format = 0;
    EXPECT_TRUE(KxDecisionDialogs::Show(decision));
    EXPECT_EQ(decision.path, target);
    EXPECT_EQ(decision.format, 1000);
}

TEST(KxDtmDecisionDialogsTest, EscapeKeepsTheDecisionAsItWas)
{
    KxDtmRegisterResources();
    kxw::test::ModalDriver modal;
    modal.onModal(KxFileDialog::kTemplateId, [](kxw::test::UiProbe& ui) { ui.pressKey(Qt::Key_Escape); });
    KxDtmFileDecision decision(false, QStringLiteral("DGM laden"), QStringLiteral("alt.G"), kDtmDialogFormats);
    EXPECT_FALSE(KxDecisionDialogs::Show(decision));
    EXPECT_EQ(decision.path, QStringLiteral("alt.G"));
}
TEST(KxDtmDecisionDialogsTest, TheNameOfTheNewPolylineIsTyped)
{
    KxDtmRegisterResources();
    kxw::test::ModalDriver modal;
    modal.onModal(KxLineSaveDialog::kTemplateId, [](kxw::test::UiProbe& box) {
        EXPECT_EQ(box.caption(), QStringLiteral("Linie ins Projekt"));
        box.type(KxLineSaveDialog::kName, QStringLiteral(" Böschung "));
        box.click(IDOK);
    });
    modal.onModal(KxLineSaveDialog::kTemplateId, [](kxw::test::UiProbe& box) { box.close(); });
    KxDtmLineNameDecision decision;
    EXPECT_TRUE(KxDecisionDialogs::Show(decision));
    EXPECT_EQ(decision.name, QStringLiteral("Böschung"));
    KxDtmLineNameDecision closed;
    EXPECT_FALSE(KxDecisionDialogs::Show(closed));
}

TEST(KxDtmDecisionDialogsTest, TheChoiceShowsItsTextsAndRowsAndGivesTheChosenRow)
{
    KxDtmRegisterResources();
    kxw::test::ModalDriver modal;
    modal.onModal(KxSelectDialog::kTemplateId, [](kxw::test::UiProbe& ui) {
        EXPECT_EQ(ui.caption(), QStringLiteral("DGM auswählen"));
        EXPECT_TRUE(ui.visible(IDOK));
        auto& select = *dynamic_cast<KxSelectDialog*>(ui.dialog());
        KxListCtrl& list = *select.GetCheckListCtrl();
        ASSERT_EQ(list.GetItemCount(), 2);
        EXPECT_EQ(list.GetItemText(1, 0), QStringLiteral("Gelände"));
        EXPECT_EQ(list.GetItemText(1, 2), QStringLiteral("120"));
        list.SetCurSel(1);
        ui.click(IDOK);
    });
    KxDtmChoiceDecision decision(16192, QStringLiteral("DGM auswählen"), 16193, 16194,
                                 {QStringLiteral("Bestand|TIN|7"), QStringLiteral("Gelände|TIN|120")}, true);
    EXPECT_TRUE(KxDecisionDialogs::Show(decision));
    EXPECT_EQ(decision.row, 1);

    modal.onModal(KxSelectDialog::kTemplateId, [](kxw::test::UiProbe& ui) { ui.click(IDCANCEL); });
    KxDtmChoiceDecision cancelled(16192, QStringLiteral("DGM auswählen"), 0, 0, {QStringLiteral("a")}, true);
    EXPECT_FALSE(KxDecisionDialogs::Show(cancelled));
    EXPECT_EQ(cancelled.row, -1);
}
} // namespace kxdtmdecisiondialogstest
