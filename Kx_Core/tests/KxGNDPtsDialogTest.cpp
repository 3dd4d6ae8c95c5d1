// "Punkte aus GND-Edit (DB AG) laden" run by the file's open on the text form of the fixture (tests/data/gnd): the
// systems with their descriptions, the rows of the targets, the preview under the choice, a changed item becoming
// the file's assignment and kept for the next open, and the name without item refused with the dialog open.

#include "gnd/ui/KxGNDPtsDialog.h"

#include "KxDataFoldersFixture.h"
#include "KxTestEnv.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxDialogFeedback.h"
#include "gnd/KxGNDFile.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxServices.h"

#include <QFile>
#include <gtest/gtest.h>

namespace kxgndptsdialogtest
{
using kxw::test::UiProbe;
using D = KxGNDPtsDialog;

// The click message is sent by hand after the selection so that the dialog handles it as a click
// in the list. WPARAM carries the row times 1000, so row 2 goes as 2000. A failed ASSERT leaves
// only this helper; the calling script runs on.
void PickRow(UiProbe& d, int row)
{
    auto* dialog = static_cast<KxGNDPtsDialog*>(d.dialog());
    ASSERT_NE(dialog->GetList(), nullptr);
    dialog->GetList()->SetCurSel(row);
    dialog->SendMessage(kxm::ListClick, kxw::WPARAM(row * 1000), dialog->GetList()->GetSafeHwnd().toLParam());
}

// In the tests below column 0 is the item, column 1 the target and column 2 the preview.
QString Cell(UiProbe& d, int row, int column)
{
    return static_cast<KxGNDPtsDialog*>(d.dialog())->GetList()->GetItemText(row, column);
}

/// The entry of the item list with that label.
int ItemEntry(UiProbe& d, const QString& label)
{
    // The label must match an entry exactly; indexOf gives -1 for one that is not in the list.
    return static_cast<int>(d.comboItems(D::kItem).indexOf(label));
}

// Each test opens its own copy of the data file, with the dialog answered by a script that has to
// be registered before Open.
class KxGNDPtsDialogTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        path = temp.filePath(QStringLiteral("STRECKE.DBB"));
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("gnd/gnd.dbb")), path));
    }
    void TearDown() override
    {
        // A script left over means that a dialog or box the test counted on never came up.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        KxDataFoldersFixture::TearDown();
    }

    // The file gets plain pointers to feedback and types, so it must not outlive the fixture. The
    // three attributes make the last three of the five rows the dialog lists.
    std::unique_ptr<KxGNDFile> Make()
    {
        auto file = std::make_unique<KxGNDFile>();
        file->SetFeedback(&feedback);
        file->SetObjectTypes(&types);
        file->SetAttributeCount(3);
        return file;
    }

    QString path;
    KxObjectTypes types;
    kxw::test::ModalDriver modal;
    KxDialogFeedback feedback;
};

TEST_F(KxGNDPtsDialogTest, TheRowsPreviewThePointAndAChangedItemBecomesTheAssignment)
{
    // The script runs inside Open below, while the dialog is up. An ASSERT failing in it ends the
    // script, not the test.
    modal.onModal(D::kTemplateId, [](UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Punkte aus GND-Edit (DB AG) laden"));
        EXPECT_EQ(d.comboItems(D::kHorizontal),
                  QStringList({QString::fromUtf8("ER0 - 12° DBREF"), QString::fromUtf8("DR0 - 9° DBREF")}));
        EXPECT_EQ(d.comboItems(D::kHeight), QStringList({QStringLiteral("R00 - DHHN 92"), QStringLiteral("S00 - DHHN 85")}));
        EXPECT_EQ(d.comboItems(D::kItem).size(), 16);
        auto* dialog = static_cast<KxGNDPtsDialog*>(d.dialog());
        ASSERT_EQ(dialog->GetList()->GetItemCount(), 5);
        const char* targets[] = {"Punktname", "Punktart", "Attribut 1", "Attribut 2", "Attribut 3"};
        for (int row = 0; row < 5; ++row)
            EXPECT_EQ(Cell(d, row, 1), QString::fromLatin1(targets[row])) << row;
        // the defaults: the point address names the point, the kind selects the type, the station is attribute 1
        EXPECT_EQ(Cell(d, 0, 0), QStringLiteral("Punktadresse"));
        EXPECT_EQ(Cell(d, 0, 2), QStringLiteral("A1"));
        EXPECT_EQ(Cell(d, 1, 2), QStringLiteral("HP"));
        EXPECT_EQ(Cell(d, 2, 2), QStringLiteral("12345.6780"));
        EXPECT_EQ(d.text(D::kEast), QStringLiteral("4500000.1234"));
        EXPECT_EQ(d.text(D::kNorth), QStringLiteral("5600000.5678"));
        EXPECT_EQ(d.text(D::kElevation), QStringLiteral("101.25000"));
        // the last point address has no position
        d.type(D::kNumber, QStringLiteral("17"));
        EXPECT_EQ(Cell(d, 0, 2), QStringLiteral("N1"));
        EXPECT_EQ(d.text(D::kEast), QString());
        d.type(D::kNumber, QStringLiteral("18"));
        EXPECT_EQ(Cell(d, 0, 2), QStringLiteral("N1")) << "a number past the last leaves the preview";
        // Back to point 1 first: point 17 has no position, so its empty east field would not show
        // the change of system. With point 1 the east value goes from 4500000.1234 to
        // 4400000.2500.
        d.type(D::kNumber, QStringLiteral("1"));
        d.select(D::kHorizontal, 1);
        EXPECT_EQ(d.text(D::kEast), QStringLiteral("4400000.2500"));
        // The item chosen next goes to the picked row, and the target field shows which row that
        // is.
        PickRow(d, 0);
        EXPECT_EQ(d.text(D::kTarget), QStringLiteral("Punktname"));
        d.select(D::kItem, ItemEntry(d, QStringLiteral("RiKz")));
        EXPECT_EQ(Cell(d, 0, 0), QStringLiteral("RiKz"));
        EXPECT_EQ(Cell(d, 0, 2), QStringLiteral("1"));
        d.click(IDOK);
    });
    auto file = Make();
    ASSERT_EQ(file->Open(path, 1), 1);
    // Entry 0 of the assignment belongs to the name row, and 7 is the number of the item RiKz
    // chosen there.
    EXPECT_EQ(file->GetAssignment()[0], 7);
    EXPECT_EQ(file->GetHorizontalSystem(), QStringLiteral("DR0"));
    file->Close();
    // Starts at a value other than the expected 7, so a load that leaves it untouched fails the
    // test.
    int stored = -1;
    KxServices::Get().GetPersist()->LoadKey(KxGNDPtsDecision::kSettingsScope, KxGNDPtsDecision::Section(),
                                            QStringLiteral("ITEM0"), &stored);
    EXPECT_EQ(stored, 7);
}

TEST_F(KxGNDPtsDialogTest, ANameWithoutItemIsRefusedAndTheDialogStays)
{
    // The box comes up inside the click on OK, so its answer has to be registered before the
    // dialog runs.
    modal.onBoxId(KxGNDPtsDecision::kNoNameText, 1);
    modal.onModal(D::kTemplateId, [](UiProbe& d) {
        // The entry labelled with a single blank stands for no item.
        d.select(D::kItem, ItemEntry(d, QStringLiteral(" ")));
        d.click(IDOK);
        EXPECT_TRUE(d.visible(D::kList)) << "the dialog stays";
        EXPECT_EQ(d.text(D::kTarget), QStringLiteral("Punktname")) << "the name row is selected";
        // The refused OK left the dialog running, so the script has to cancel it; Open then
        // returns 0.
        d.click(IDCANCEL);
    });
    auto file = Make();
    EXPECT_EQ(file->Open(path, 1), 0);
    // Asserted, because front() below needs a box in the list.
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_TRUE(modal.boxes().front().text.contains(QStringLiteral("Bitte ordnen Sie dem Punktnamen")));
}
} // namespace kxgndptsdialogtest
