// "EDBS Punktimport" run by the file's open: the question on column 106, the statuses of the fixture
// (tests/data/edbs/make_edbs_fixture.py) with their means, the name parts and the preview following the choices,
// the choices becoming the reading options, the composition kept for the next import, and a cancel.

#include "edbs/ui/KxEdbsFileDialog.h"

#include "KxDataFoldersFixture.h"
#include "KxTestEnv.h"
#include "edbs/KxEdbsFile.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxDialogFeedback.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxServices.h"

#include <gtest/gtest.h>

namespace kxedbsfiledialogtest
{
using kxw::test::UiProbe;
using D = KxEdbsFileDialog;

class KxEdbsFileDialogTest : public KxDataFoldersFixture
{
protected:
    // A scripted box or sheet that did not appear fails the test here. The check is an EXPECT, so
    // the base class still cleans up after a failure.
    void TearDown() override
    {
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        KxDataFoldersFixture::TearDown();
    }
    // The feedback has to be set before the open, which asks its question and shows the sheet
    // through it. Mode 1 asks for the sheet.
    int Open(KxEdbsFile& file)
    {
        file.SetFeedback(&feedback);
        return file.Open(kxtest::DataPath(QStringLiteral("edbs/start106.edb")), 1);
    }

    // Scripts are registered before Open is called, because the sheet runs inside that call and
    // Open returns after it has closed.
    kxw::test::ModalDriver modal;
    KxDialogFeedback feedback;
};

TEST_F(KxEdbsFileDialogTest, TheSheetShowsTheStatusesAndItsChoicesBecomeTheOptions)
{
    // Answer 1 accepts that the blocks start in column 106; dataStart below shows it reaching the
    // options.
    modal.onBoxId(6706, 1);
    modal.onModal(D::kTemplateId, [](UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("EDBS Punktimport"));
        const QStringList kinds{QString(), QStringLiteral("NBZ"), QStringLiteral("PAT"), QStringLiteral("PNR")};
        EXPECT_EQ(d.comboItems(D::kPart1), kinds);
        EXPECT_EQ(d.comboSel(D::kPart1), 1);
        EXPECT_EQ(d.comboSel(D::kPart2), 2);
        EXPECT_EQ(d.comboSel(D::kPart3), 3);
        EXPECT_EQ(d.text(D::kPreview), QStringLiteral("0042-1-00001"));
        EXPECT_EQ(d.comboItems(D::kPositionStatus), (QStringList{QStringLiteral("100"), QStringLiteral("120")}));
        EXPECT_EQ(d.comboItems(D::kHeightStatus), (QStringList{QStringLiteral("200"), QString()}));
        // Status 100 in both records: the means of 1000/1002 and 2000/2004; the heights 10 and 12.
        EXPECT_EQ(d.text(D::kMeanX), QStringLiteral("1001.000"));
        EXPECT_EQ(d.text(D::kMeanY), QStringLiteral("2002.000"));
        EXPECT_EQ(d.text(D::kMeanHeight), QStringLiteral("11.000"));
        // Mean X is 1001.000 for both statuses, so the change of mean Y from 2002 to 2003 is what
        // proves that the means follow the selection.
        d.select(D::kPositionStatus, 1);
        EXPECT_EQ(d.text(D::kMeanX), QStringLiteral("1001.000"));
        EXPECT_EQ(d.text(D::kMeanY), QStringLiteral("2003.000"));
        d.select(D::kHeightStatus, 1);
        EXPECT_EQ(d.text(D::kMeanHeight), QString()) << "the empty entry: no heights";
        // An empty part leaves its separators standing: "0042", "/", nothing, "-", "00001" give
        // "0042/-00001".
        d.select(D::kPart2, 0);
        d.type(D::kGap1, QStringLiteral("/"));
        EXPECT_EQ(d.text(D::kPreview), QStringLiteral("0042/-00001"));
        d.click(IDOK);
    });
    KxEdbsFile file;
    ASSERT_EQ(Open(file), 1);
    EXPECT_EQ(file.GetOptions().dataStart, 106);
    EXPECT_EQ(file.GetOptions().positionStatus, 120);
    // The empty height entry becomes status 0, which means that no heights are read.
    EXPECT_EQ(file.GetOptions().heightStatus, 0);
    // The parts are the combo indexes: 0 empty, 1 NBZ, 2 PAT, 3 PNR.
    EXPECT_EQ(file.GetOptions().parts, (std::array<int, 3>{1, 0, 3}));
    EXPECT_EQ(file.GetOptions().separators[0], QStringLiteral("/"));
    file.Close();

    // Starting at -1 keeps a load that leaves the variable untouched from passing as the stored
    // index 0.
    int second = -1;
    QString gap;
    KxServices::Get().GetPersist()->LoadKey(1, QStringLiteral("EdbsFileDialog"), QStringLiteral("NAME2"), &second);
    KxServices::Get().GetPersist()->LoadKey(1, QStringLiteral("EdbsFileDialog"), QStringLiteral("GAP1"), &gap);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(gap, QStringLiteral("/"));
}

TEST_F(KxEdbsFileDialogTest, WithMax8TheSheetRefusesALongNameAndStaysOpen)
{
    app.SetSetting(1, KxCoreApp::kMax8);
    modal.onBoxId(6706, 1);
    // This answers the refusal of the first OK; the name accepted by the second OK raises no box.
    modal.onBoxId(KxEdbsDecision::kNameText, 1);
    modal.onModal(D::kTemplateId, [](UiProbe& d) {
        d.click(IDOK); // "0042-1-00001" has 12 characters
        EXPECT_TRUE(d.visible(D::kPreview)) << "the sheet stays";
        d.select(D::kPart1, 0);
        // Without NBZ the name has exactly 8 characters, the longest that MAX8 lets through.
        EXPECT_EQ(d.text(D::kPreview), QStringLiteral("-1-00001"));
        d.click(IDOK);
    });
    KxEdbsFile file;
    EXPECT_EQ(Open(file), 1);
    EXPECT_EQ(file.GetOptions().parts, (std::array<int, 3>{0, 2, 3}));
    // One box is the question on column 106, the other the refusal, which therefore is the last in
    // the list.
    ASSERT_EQ(modal.boxes().size(), 2);
    EXPECT_TRUE(modal.boxes().back().text.contains(QStringLiteral("als 8 Zeichen")));
    file.Close();
    // The setting is put back so that the limit of 8 does not outlast this test.
    app.SetSetting(0, KxCoreApp::kMax8);
}

TEST_F(KxEdbsFileDialogTest, ACancelledSheetLeavesTheFileClosed)
{
    modal.onBoxId(6706, 1);
    modal.onModal(D::kTemplateId, [](UiProbe& d) { d.click(IDCANCEL); });
    KxEdbsFile file;
    // The cancel comes after the question was answered and the statuses were found, and must still
    // leave nothing open.
    EXPECT_EQ(Open(file), 0);
    EXPECT_FALSE(file.IsOpen());
}
} // namespace kxedbsfiledialogtest
