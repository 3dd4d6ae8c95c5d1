// The choice of the alignments of a CARD/1 file offscreen: the title, the file, one row per alignment with number,
// name and kind, none checked; OK hands number and name of the checked rows over. The dialog answers the CARD/1
// reader's decision.

#include "axis/formats/ui/KxAxisLoadCARD1Dialog.h"

#include "KxAxisDialogFixture.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "axis/formats/KxAxisCard1Decision.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxaxiscard1dialogtest
{
using D = KxAxisLoadCARD1Dialog;

using KxAxisCard1DialogTest = KxAxisDialogFixture;

// The handler runs inside Show while the dialog is open, so it copies the rows as they stood
// before its own clicks into opened, and the comparison waits until Show has returned.
TEST_F(KxAxisCard1DialogTest, TheCheckedRowsComeBackAsNumberAndName)
{
    QStringList opened;
    modal.onModal(D::kTemplateId, [&](kxw::test::UiProbe& ui) {
        D& dialog = *dynamic_cast<D*>(ui.dialog());
        EXPECT_EQ(ui.caption(), QStringLiteral("Achsen laden von CARD/1 (ASCIBAHN)"));
        EXPECT_EQ(ui.text(D::kPath), QStringLiteral("/daten/bahn.aba"));
        KxListCtrl* list = dialog.List();
        ASSERT_NE(list, nullptr);
        for (int row = 0; row < list->GetItemCount(); ++row)
            opened.append(QStringLiteral("%1|%2|%3|%4")
                              .arg(list->GetItemText(row, 0), list->GetItemText(row, 1), list->GetItemText(row, 2))
                              .arg(list->GetCheck(row)));
        EXPECT_EQ(list->GetCurSel(), -1);
        // Row 2 is checked before row 0, yet chosen names row 0 first: the result follows the
        // order of the list, not that of the checking.
        list->SetCheck(2, 1);
        list->SetCheck(0, 1);
        ui.click(IDOK);
    });
    // The rows come as number|name|kind. The blanks before 7 belong to its number, and an empty
    // name still keeps its place: "00001||Kanal" fills three columns and comes back as "00001|".
    KxAxisCard1Decision decision(QStringLiteral("/daten/bahn.aba"),
                                 {"12345|Hauptachse Nord|Strasse", "    7|Gleis 7|Bahn", "00001||Kanal"});
    ASSERT_TRUE(KxDecisionDialogs::Show(decision)) << "the dialog is installed for the decision";
    EXPECT_EQ(opened, (QStringList{"12345|Hauptachse Nord|Strasse|0", "    7|Gleis 7|Bahn|0", "00001||Kanal|0"}));
    EXPECT_EQ(decision.chosen, (QStringList{"12345|Hauptachse Nord", "00001|"}));
}

// Closing makes Show return false, and chosen stays empty because no row was handed over, so a
// caller that looks at either one sees that nothing is to be loaded.
TEST_F(KxAxisCard1DialogTest, ClosingTheDialogChoosesNothing)
{
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& ui) { ui.close(); });
    KxAxisCard1Decision decision(QStringLiteral("/daten/bahn.aba"), {"1|A|Bahn"});
    EXPECT_FALSE(KxDecisionDialogs::Show(decision));
    EXPECT_TRUE(decision.chosen.isEmpty());
}
} // namespace kxaxiscard1dialogtest
