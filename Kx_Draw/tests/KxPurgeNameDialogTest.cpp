// The dialog of the separator with which equal point names are made unique: it lists the separators, explains with
// the one chosen, keeps the choice and, through a dialog feedback, lets the project rename its points.

#include "KxCoorTestSupport.h"

#include "coorbase/KxPurgeNameDecision.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxDialogFeedback.h"
#include "platform/KxIds.h"
#include "project/ui/KxPurgeNameDialog.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"

#include <gtest/gtest.h>

namespace
{
class KxPurgeNameDialogTest : public KxDataFoldersFixture
{
protected:
    int StoredSeparator()
    {
        int value = -1;
        app.GetPersist()->LoadKey(1, QStringLiteral("PurgeNameDialog"), QStringLiteral("SEPAR"), &value);
        return value;
    }
    kxw::test::ModalDriver modal;
};

TEST_F(KxPurgeNameDialogTest, TheChosenSeparatorRenamesThePointsAndIsKept)
{
    KxCoorBase project;
    kxcoortest::AddPoints(project, {{QStringLiteral("7"), 10.0, 20.0, 5.0, 7, {}, {}},
                                    {QStringLiteral("7"), 30.0, 20.0, 6.0, 7, {}, {}}});
    QStringList items;
    QString explanation;
    int report = 0;
    int focus = 0;
    modal.onModal(KxPurgeNameDialog::kTemplateId, [&](kxw::test::UiProbe& dialog) {
        items = dialog.comboItems(KxPurgeNameDialog::kSeparator);
        explanation = dialog.text(KxPurgeNameDialog::kExplanation);
        report = dialog.check(KxPurgeNameDialog::kReport);
        focus = dialog.focusId();
        // Without the list: the test installation has no list templates.
        dialog.click(KxPurgeNameDialog::kReport);
        dialog.select(KxPurgeNameDialog::kSeparator, 3);
        dialog.click(IDOK);
    });
    KxDialogFeedback feedback;
    ASSERT_EQ(project.PurgeEqualNames(1, feedback), 1);
    EXPECT_EQ(items, KxPurgeNameDecision::Separators());
    EXPECT_EQ(explanation, QStringLiteral("Gleiche Punktnamen werden durch eine angehängte Unternummer /1, /2 usw. "
                                          "automatisch eindeutig gemacht."));
    EXPECT_EQ(project.GetPointName(1, 0) + u' ' + project.GetPointName(0, 0), QStringLiteral("7-1 7"));
    EXPECT_EQ(StoredSeparator(), 3);
    EXPECT_EQ(report, 1) << "the list is on at the opening";
    EXPECT_EQ(focus, KxPurgeNameDialog::kReport);

    // Opened again, the dialog shows the kept separator; cancelled, nothing is renamed.
    kxcoortest::AddPoints(project, {{QStringLiteral("8"), 50.0, 20.0, 5.0, 7, {}, {}},
                                    {QStringLiteral("8"), 70.0, 20.0, 6.0, 7, {}, {}}});
    int shown = -1;
    modal.onModal(KxPurgeNameDialog::kTemplateId, [&](kxw::test::UiProbe& dialog) {
        shown = dialog.comboSel(KxPurgeNameDialog::kSeparator);
        dialog.click(IDCANCEL);
    });
    EXPECT_EQ(project.PurgeEqualNames(1, feedback), 0);
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(project.GetPointName(2, 0) + u' ' + project.GetPointName(3, 0), QStringLiteral("8 8"));
}
} // namespace
