// The OKSTRA alignment dialogs offscreen: the load dialog shows the file's header and one checked row per gradient
// (and per alignment without one); unchecking a gradient row leaves that gradient out and an alignment without a
// checked row unchosen. The save dialog lists the alignments checked as proposed, and OK hands the checks and the
// header over.

#include "axis/formats/ui/KxAxisLoadOkstraDialog.h"
#include "axis/formats/ui/KxAxisSaveOkstraDialog.h"

#include "KxAxisDialogFixture.h"
#include "axis/KxAxis.h"
#include "axis/formats/KxAxisOkstraFile.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "list/ui/KxListCtrl.h"
#include "okstra/KxOkstraFile.h"
#include "platform/KxIds.h"
#include "testsupport/KxUiProbe.h"

namespace kxaxisokstradialogstest
{
using KxAxisOkstraDialogsTest = KxAxisDialogFixture;

TEST_F(KxAxisOkstraDialogsTest, TheLoadDialogChoosesTheCheckedGradients)
{
    KxOkstraFile file(false, false, false, false);
    file.SetSchemaVersion(QStringLiteral("1.015"));
    file.SetMetaData(QStringLiteral("Umbau"), QStringLiteral("Meier"), QStringLiteral("Amt"), QString());
    std::vector<OK_AXIS> axes(2);
    axes[0].name = QStringLiteral("A");
    axes[1].name = QStringLiteral("B");
    axes[1].gradients.resize(2);
    axes[1].gradients[0].name = QStringLiteral("G1");
    axes[1].gradients[1].name = QStringLiteral("G2");
    int rows = 0;
    modal.onModal(KxAxisLoadOkstraDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
        auto& dialog = *dynamic_cast<KxAxisLoadOkstraDialog*>(ui.dialog());
        EXPECT_EQ(ui.caption(), QStringLiteral("Achsen laden von OKSTRA"));
        EXPECT_EQ(ui.text(KxAxisLoadOkstraDialog::kFields[1]), QStringLiteral("1.015"));
        EXPECT_EQ(ui.text(KxAxisLoadOkstraDialog::kFields[3]), QStringLiteral("Meier"));
        rows = dialog.List()->GetItemCount();
        for (int row = 0; row < rows; ++row)
            EXPECT_EQ(dialog.List()->GetCheck(row), 1) << row;
        EXPECT_EQ(dialog.List()->GetItemText(2, 3), QStringLiteral("G2"));
        dialog.List()->SetCheck(0, 0);
        dialog.List()->SetCheck(1, 0);
        ui.click(IDOK);
    });
    KxAxisOkstraLoadDecision decision(file, axes);
    ASSERT_TRUE(KxDecisionDialogs::Show(decision));
    EXPECT_EQ(rows, 3);
    EXPECT_FALSE(axes[0].chosen);
    EXPECT_TRUE(axes[1].chosen);
    EXPECT_FALSE(axes[1].gradients[0].chosen);
    EXPECT_TRUE(axes[1].gradients[1].chosen);
}

TEST_F(KxAxisOkstraDialogsTest, TheSaveDialogHandsTheChecksAndTheHeaderOver)
{
    KxAxis first(QStringLiteral("Achse 1"), std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(0.0, 10.0)}, 0.0);
    KxAxis second(QStringLiteral("Achse 2"), std::vector<KxPoint>{KxPoint(5.0, 0.0), KxPoint(5.0, 10.0)}, 0.0);
    second.Select(1);
    QStringList opened;
    modal.onModal(KxAxisSaveOkstraDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
        auto& dialog = *dynamic_cast<KxAxisSaveOkstraDialog*>(ui.dialog());
        for (int row = 0; row < dialog.List()->GetItemCount(); ++row)
            opened.append(dialog.List()->GetItemText(row, 0) + u'|' + dialog.List()->GetItemText(row, 2) + u'|' +
                          QString::number(dialog.List()->GetCheck(row)));
        dialog.List()->SetCheck(0, 1);
        ui.type(KxAxisSaveOkstraDialog::kAuthor, QStringLiteral("Schulz"));
        ui.click(IDOK);
    });
    KxAxisOkstraSaveDecision decision(QStringLiteral("/daten/achsen.xml"), {&first, &second});
    ASSERT_TRUE(KxDecisionDialogs::Show(decision));
    EXPECT_EQ(opened, (QStringList{"Achse 1|1|0", "Achse 2|1|1"}));
    EXPECT_EQ(decision.chosen, (std::vector<bool>{true, true}));
    EXPECT_EQ(decision.author, QStringLiteral("Schulz"));
    EXPECT_EQ(decision.version, QStringLiteral("1.015"));
}
} // namespace kxaxisokstradialogstest
