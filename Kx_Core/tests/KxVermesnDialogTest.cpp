// "Verm.esn-Format" run by the file's open: the rows of the items with their elements, the preview of a record of the
// fixture (tests/data/vermesn) with the key file, a changed element becoming the file's assignment and kept for the
// next open, the name without element refused, and a save of names that are no numbers asked once.

#include "vermesn/ui/KxVermesnDialog.h"

#include "KxDataFoldersFixture.h"
#include "KxTestEnv.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxDialogFeedback.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxServices.h"
#include "vermesn/KxVermesnFile.h"

#include <QFile>
#include <gtest/gtest.h>

namespace kxvermesndialogtest
{
using kxw::test::UiProbe;
using D = KxVermesnDialog;

/// The user picks `row` of the list.
void PickRow(UiProbe& d, int row)
{
    // The cast is unchecked, so PickRow and Cell may run only inside a callback registered for
    // D::kTemplateId.
    auto* dialog = static_cast<KxVermesnDialog*>(d.dialog());
    ASSERT_NE(dialog->GetList(), nullptr);
    // The selection has to be set before the click is sent, because SendMessage returns after the
    // handler has run. The row travels multiplied by 1000: row 3 is sent as 3000.
    dialog->GetList()->SetCurSel(row);
    dialog->SendMessage(kxm::ListClick, kxw::WPARAM(row * 1000), dialog->GetList()->GetSafeHwnd().toLParam());
}

QString Cell(UiProbe& d, int row, int column)
{
    return static_cast<KxVermesnDialog*>(d.dialog())->GetList()->GetItemText(row, column);
}

class KxVermesnDialogTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        // The base class goes first because the copies below land in its temp folder. Both carry
        // the base name POINTS, which ties the key file to the point file.
        KxDataFoldersFixture::SetUp();
        path = temp.filePath(QStringLiteral("POINTS.KF"));
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("vermesn/points.kf")), path));
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("vermesn/points.sc")),
                                temp.filePath(QStringLiteral("POINTS.SC"))));
    }
    void TearDown() override
    {
        // A scripted dialog or box that never opened fails the test here; otherwise the
        // expectations inside its callback would be skipped without a trace.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        KxDataFoldersFixture::TearDown();
    }

    QString path;
    kxw::test::ModalDriver modal;
    KxDialogFeedback feedback;
};

TEST_F(KxVermesnDialogTest, TheRowsShowTheRecordAndAChangedElementBecomesTheAssignment)
{
    // The callback is only registered here and runs inside file.Open further down, so it must be
    // in place before that call.
    modal.onModal(D::kTemplateId, [](UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Verm.esn-Format"));
        EXPECT_EQ(d.comboItems(D::kElement).size(), KxVermesnFile::kElements);
        auto* dialog = static_cast<KxVermesnDialog*>(d.dialog());
        // Row 0 is the point name, row 1 the code and row n + 1 attribute n, hence two rows more
        // than there are attributes; row 3 is attribute 2.
        EXPECT_EQ(dialog->GetList()->GetItemCount(), KxObjectTypes::GetMaxAtt() + 2);
        EXPECT_EQ(Cell(d, 0, 0), QStringLiteral("Punktnummer"));
        EXPECT_EQ(Cell(d, 1, 1), QStringLiteral("Punktart"));
        EXPECT_EQ(Cell(d, 3, 1), QStringLiteral("Attribut 2"));
        EXPECT_EQ(d.check(D::kApplyKey), 1);
        EXPECT_TRUE(d.enabled(D::kApplyKey));
        EXPECT_EQ(d.text(D::kEast), QStringLiteral("4500000.1234"));
        EXPECT_EQ(d.text(D::kHeight), QStringLiteral("123.45600"));
        // Record 1 holds 3.00125: key record 3 supplies the prefix ABCDEF and the five decimals
        // 00125 follow it. Without the key the plain number shows, as checked after the click
        // below.
        EXPECT_EQ(Cell(d, 0, 2), QStringLiteral("ABCDEF00125"));
        EXPECT_EQ(Cell(d, 2, 2), QStringLiteral("12.5000"));
        d.type(D::kRecord, QStringLiteral("2"));
        EXPECT_EQ(Cell(d, 0, 2), QStringLiteral("------00042"));
        EXPECT_EQ(d.text(D::kHeight), QString());
        d.type(D::kRecord, QStringLiteral("9"));
        EXPECT_EQ(Cell(d, 0, 2), QStringLiteral("------00042")) << "a record outside the file leaves the preview";
        // Back to record 1 before the key is switched off, so that the next check compares the
        // same point with and without its prefix.
        d.type(D::kRecord, QStringLiteral("1"));
        d.click(D::kApplyKey);
        EXPECT_EQ(Cell(d, 0, 2), QStringLiteral("3.00125"));
        PickRow(d, 3);
        EXPECT_EQ(d.text(D::kItem), QStringLiteral("Attribut 2"));
        EXPECT_EQ(d.comboSel(D::kElement), 0);
        // The choice goes to the row picked last, here row 3, and rewrites its cells at once,
        // before OK.
        d.select(D::kElement, 21);
        EXPECT_EQ(Cell(d, 3, 0), QStringLiteral("Lagesystem"));
        EXPECT_EQ(Cell(d, 3, 2), QString()) << "without the key there is no position system";
        d.click(IDOK);
    });
    KxVermesnFile file;
    file.SetFeedback(&feedback);
    ASSERT_EQ(file.Open(path, 1), 1);
    // The box started checked and was clicked once, so the file must have taken over 0 from the
    // dialog.
    EXPECT_EQ(file.GetApplyKey(), 0);
    EXPECT_EQ(file.GetAssignment()[3], 21);
    file.Close();
    // Starting at -1 keeps a value that was never loaded from passing for 21. The number in ITEM3
    // is the row, the same index as in GetAssignment.
    int stored = -1;
    KxServices::Get().GetPersist()->LoadKey(KxVermesnDecision::kSettingsScope, KxVermesnDecision::Section(),
                                            QStringLiteral("ITEM3"), &stored);
    EXPECT_EQ(stored, 21);
}

TEST_F(KxVermesnDialogTest, ANameWithoutElementIsRefusedAndTheDialogStays)
{
    modal.onBoxId(KxVermesnDecision::kNoNameText, 1);
    modal.onModal(D::kTemplateId, [](UiProbe& d) {
        // No row is picked first: the change hits the row the dialog opens with, and the refusal
        // below names the point name.
        d.select(D::kElement, 0);
        d.click(IDOK);
        EXPECT_TRUE(d.visible(D::kList)) << "the dialog stays";
        // The refused OK leaves the dialog running, so Cancel has to end it; Open then returns 0
        // without a second box.
        d.click(IDCANCEL);
    });
    KxVermesnFile file;
    file.SetFeedback(&feedback);
    EXPECT_EQ(file.Open(path, 1), 0);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_TRUE(modal.boxes().front().text.contains(QStringLiteral("Bitte ordnen Sie dem Punktnamen")));
}

TEST_F(KxVermesnDialogTest, ASaveOfNamesThatAreNoNumbersAsksOnceAndShowsNoKeyChoice)
{
    KxPointArray store(10, 0);
    store.AddPoint(u"              A1", 7, 10.0, 20.0, 30.0, nullptr, nullptr, -1, nullptr, 1);
    store.AddPoint(u"              B2", 3, 11.0, 21.0, 0.0, nullptr, nullptr, -1, nullptr, 1);
    // Neither A1 nor B2 is a number, yet one answer is enough: the question comes once for the
    // whole store and names the first such point.
    modal.onBoxId(KxVermesnDecision::kNameNumberText, 1);
    modal.onModal(D::kTemplateId, [](UiProbe& d) {
        EXPECT_FALSE(d.visible(D::kApplyKey));
        EXPECT_EQ(Cell(d, 0, 2), QStringLiteral("A1"));
        EXPECT_EQ(d.text(D::kEast), QStringLiteral("10.0000"));
        d.click(IDOK);
    });
    KxVermesnFile file(&store);
    file.SetFeedback(&feedback);
    const QString target = temp.filePath(QStringLiteral("OUT.KF"));
    // Mode 4 opens for writing, and the preview then comes from the first point of the store
    // instead of a file record.
    ASSERT_EQ(file.Open(target, 4), 1);
    file.Close();
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_TRUE(modal.boxes().front().text.contains(QStringLiteral("Der Punktname A1 kann nicht")));
}
} // namespace kxvermesndialogtest
