// The choice of the alignments and gradients of a LandXML file offscreen: in mode 0 every row starts checked but
// for the other gradients of the first alignment, checking a row unchecks the others of its alignment, and OK hands
// the checked rows over; in mode 1 the row of the given alignment is preselected and OK hands the selected one over.
// The dialog answers the alignment reader's decision.

#include "axis/formats/ui/KxAxisLoadLandXMLDialog.h"

#include "KxAxisDialogFixture.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "axis/formats/KxAxisLandXmlDecision.h"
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

namespace kxaxislandxmldialogtest
{
using D = KxAxisLoadLandXMLDialog;

/// The rows as "axis|gradient|check".
QStringList Rows(KxListCtrl* list)
{
    QStringList rows;
    for (int row = 0; list && row < list->GetItemCount(); ++row)
        rows.append(QStringLiteral("%1|%2|%3")
                        .arg(list->GetItemText(row, 0), list->GetItemText(row, 1))
                        .arg(list->GetCheck(row)));
    return rows;
}

using KxAxisLandXmlDialogTest = KxAxisDialogFixture;

TEST_F(KxAxisLandXmlDialogTest, ChoosingAlignmentsKeepsOneGradientPerAlignment)
{
    QStringList opened;
    QStringList afterCheck;
    modal.onModal(D::kTemplateId, [&](kxw::test::UiProbe& ui) {
        D& dialog = *dynamic_cast<D*>(ui.dialog());
        EXPECT_EQ(ui.caption(), QStringLiteral("Achsen laden von LandXML"));
        EXPECT_EQ(ui.text(D::kPath), QStringLiteral("/daten/strasse.xml"));
        opened = Rows(dialog.List());
        const int g2 = 1;
        dialog.List()->SetCheck(g2, 1);
        dialog.List()->SetCheck(3, 0);
        afterCheck = Rows(dialog.List());
        ui.click(IDOK);
    });
    KxAxisLandXmlDecision decision(KxAxisLandXmlDecision::kChooseAxes, {"G|G1", "G|G2", "H|", "C|C", "C|C2"});
    decision.path = QStringLiteral("/daten/strasse.xml");
    ASSERT_TRUE(KxDecisionDialogs::Show(decision)) << "the dialog is installed for the decision";
    EXPECT_EQ(opened, (QStringList{"G|G1|1", "G|G2|0", "H||1", "C|C|1", "C|C2|1"}))
        << "the rule runs once for the first row";
    EXPECT_EQ(afterCheck, (QStringList{"G|G1|0", "G|G2|1", "H||1", "C|C|0", "C|C2|1"}));
    EXPECT_EQ(decision.chosen, (QStringList{"G|G2", "H|", "C|C2"}));
}

TEST_F(KxAxisLandXmlDialogTest, ChoosingAGradientPreselectsTheAlignmentsRow)
{
    struct Case
    {
        const char* axis;
        int selected;
        QStringList chosen;
    };
    const QStringList entries{"G|G1", "C|C", "C|C2"};
    for (const Case& c : {Case{" C ", 1, {"C|C"}}, Case{"X", -1, {}}}) {
        SCOPED_TRACE(c.axis);
        int selected = -2;
        modal.onModal(D::kTemplateId, [&](kxw::test::UiProbe& ui) {
            D& dialog = *dynamic_cast<D*>(ui.dialog());
            EXPECT_EQ(ui.caption(), QStringLiteral("Gradiente laden von LandXML"));
            selected = dialog.List()->GetCurSel();
            ui.click(IDOK);
        });
        KxAxisLandXmlDecision decision(KxAxisLandXmlDecision::kChooseGradient, entries, QString::fromLatin1(c.axis));
        ASSERT_TRUE(KxDecisionDialogs::Show(decision));
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(decision.chosen, c.chosen);
    }
}

TEST_F(KxAxisLandXmlDialogTest, ClosingTheDialogChoosesNothing)
{
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& ui) { ui.close(); });
    KxAxisLandXmlDecision decision(KxAxisLandXmlDecision::kChooseAxes, {"G|G1"});
    decision.chosen = QStringList{"G|G1"};
    EXPECT_FALSE(KxDecisionDialogs::Show(decision));
}
} // namespace kxaxislandxmldialogtest
