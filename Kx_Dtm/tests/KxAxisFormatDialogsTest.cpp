// The name dialog of Trimble GEDO pairs (the proposed name, "A,B" refused with 16046 and the dialog kept open, OK
// taking the name, Cancel leaving the decision) and the systems dialog of GND-Edit databases (the systems with
// their texts, the remembered code selected or the first when the database lacks it, OK taking both codes).

#include "axis/formats/KxAxisGedoDecision.h"
#include "axis/formats/KxAxisGndDecision.h"
#include "axis/formats/ui/KxAxisLoadGEDODialog.h"
#include "axis/formats/ui/KxAxisLoadGNDDialog.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"

#include <gtest/gtest.h>

TEST(KxAxisLoadGEDODialog, AnInvalidNameIsRefusedAndTheDialogStaysOpen)
{
    KxAxisGedoDecision decision(QStringLiteral("ROAD"));
    kxw::test::ModalDriver modal;
    modal.onBoxContaining(QStringLiteral("Der Achsname 'A,B' ist ungültig."), IDOK);
    modal.onModal(KxAxisLoadGEDODialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Achse im GEDO-Format laden"));
        EXPECT_EQ(d.text(KxAxisLoadGEDODialog::kName), QStringLiteral("ROAD"));
        d.type(KxAxisLoadGEDODialog::kName, QStringLiteral("A,B"));
        d.click(IDOK);
        EXPECT_TRUE(d.window()->IsWindowVisible());
        d.type(KxAxisLoadGEDODialog::kName, QStringLiteral("Gleis 7"));
        d.click(IDOK);
    });
    ASSERT_TRUE(KxDecisionDialogs::Show(decision));
    EXPECT_EQ(decision.name, QStringLiteral("Gleis 7"));
}

TEST(KxAxisLoadGEDODialog, CancelLeavesTheProposal)
{
    KxAxisGedoDecision decision(QStringLiteral("ROAD"));
    kxw::test::ModalDriver modal;
    modal.onModal(KxAxisLoadGEDODialog::kTemplateId, [](kxw::test::UiProbe& d) {
        d.type(KxAxisLoadGEDODialog::kName, QStringLiteral("Neu"));
        d.click(IDCANCEL);
    });
    EXPECT_FALSE(KxDecisionDialogs::Show(decision));
    EXPECT_EQ(decision.name, QStringLiteral("ROAD"));
}

TEST(KxAxisLoadGNDDialog, TheSystemsAreListedAndTheChosenCodesTaken)
{
    KxAxisGndDecision decision(QStringLiteral("strecke.mdb"), {QStringLiteral("DR0"), QStringLiteral("ER0")},
                               {QStringLiteral("DB_REF"), QStringLiteral("ETRS89")}, {QStringLiteral("H01")},
                               {QString()});
    kxw::test::ModalDriver modal;
    modal.onModal(KxAxisLoadGNDDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Achsen von GND-Edit (DB AG) laden"));
        EXPECT_EQ(d.text(KxAxisLoadGNDDialog::kFileName), QStringLiteral("strecke.mdb"));
        EXPECT_EQ(d.comboItems(KxAxisLoadGNDDialog::kHorizontal),
                  (QStringList{QStringLiteral("DR0  DB_REF"), QStringLiteral("ER0  ETRS89")}));
        // The remembered (default) horizontal system ER0 is selected; the height system R00 is missing: the first.
        EXPECT_EQ(d.comboSel(KxAxisLoadGNDDialog::kHorizontal), 1);
        EXPECT_EQ(d.comboSel(KxAxisLoadGNDDialog::kHeight), 0);
        d.select(KxAxisLoadGNDDialog::kHorizontal, 0);
        d.click(IDOK);
    });
    ASSERT_TRUE(KxDecisionDialogs::Show(decision));
    EXPECT_EQ(decision.horizontal, QStringLiteral("DR0"));
    EXPECT_EQ(decision.height, QStringLiteral("H01"));
}
