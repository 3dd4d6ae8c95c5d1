// "ProVI Punktformat" run by the file's open: the file's format line fixed, the sample of the record number, the
// letters with their info numbers, an info number given twice refused with the dialog staying, and the infos chosen
// becoming the file's fields.

#include "provi/ui/KxProviFileDialog.h"

#include "KxDataFoldersFixture.h"
#include "framework/ui/KxDialogFeedback.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "provi/KxProviFile.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QFile>
#include <gtest/gtest.h>

namespace kxprovifiledialogtest
{
using kxw::test::UiProbe;
using D = KxProviFileDialog;

// Opens a small ProVI file and works its format dialog through scripts, then reads a record back
// to see what the choices did. The scripts must be registered before Open, because the modal
// dialog runs inside that call and the scripts act while it is still waiting. What the script sets
// in the list reaches the assertions after it only through the file object. The helper here casts
// the probed dialog without a check, so it may be used only with the probe of a KxProviFileDialog.
KxListCtrl* ProviList(UiProbe& d)
{
    return static_cast<KxProviFileDialog*>(d.dialog())->GetList();
}

class KxProviFileDialogTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        path = temp.filePath(QStringLiteral("IN.PT"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The values sit exactly under the letters of the format line: SS covers columns 24-25
        // ("23") and GG columns 27-28 ("W1"). Shifting a blank changes what Read returns.
        file.write("%PPPPP YYYY.YY XXXX.XX SS GG\r\n P1       12.5    7.25 23 W1\r\n P2        1.0     2.0 24 W2\r\n");
    }
    void TearDown() override
    {
        // A box or dialog that was scripted but did not come up fails the test here, so a
        // duplicate number accepted silently is noticed too.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        KxDataFoldersFixture::TearDown();
    }

    QString path;
    kxw::test::ModalDriver modal;
    KxDialogFeedback feedback;
};

TEST_F(KxProviFileDialogTest, TheInfosChosenBecomeTheFieldsOfTheFileAndATwiceUsedNumberIsRefused)
{
    modal.onBoxId(KxProviDecision::kInfoUsedText, 1);
    modal.onModal(D::kTemplateId, [](UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("ProVI Punktformat"));
        EXPECT_EQ(d.text(D::kFormat), QStringLiteral("%PPPPP YYYY.YY XXXX.XX SS GG"));
        EXPECT_EQ(d.text(D::kSample), QStringLiteral(" P1       12.5    7.25 23 W1"));
        d.type(D::kRecord, QStringLiteral("2"));
        EXPECT_EQ(d.text(D::kSample), QStringLiteral(" P2        1.0     2.0 24 W2"));
        KxListCtrl* list = ProviList(d);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetItemCount(), 13);
        EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("S"));
        EXPECT_EQ(list->GetItemText(0, 2), QStringLiteral("1"));
        EXPECT_EQ(list->GetItemText(1, 1), QStringLiteral("Sparte"));
        // Row 0 already gives info 1 to S, so the first OK runs into the duplicate and uses up the
        // box script registered above.
        ASSERT_EQ(list->EditReplace(1, QStringLiteral("G|Sparte|1")), 1);
        d.click(IDOK);
        EXPECT_TRUE(d.visible(D::kList)) << "info 1 twice: the dialog stays";
        ASSERT_EQ(list->EditReplace(1, QStringLiteral("G|Sparte|2")), 1);
        d.click(IDOK);
    });
    KxProviFile file;
    file.SetFeedback(&feedback);
    ASSERT_EQ(file.Open(path, 1), 1);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes().front().text, QStringLiteral("Info 1 wurde bereits verwendet."));
    char16_t name[KxStdFile::kNameLength];
    std::uint32_t validity = 0;
    double x = 0, y = 0, z = 0;
    tag_OBJINFO info;
    ASSERT_GT(file.Read(name, &validity, 1, &x, &y, &z, &info, nullptr), 0);
    // Info 1 supplies the object code and info 2 the first attribute, which has index 0: S=1 gives
    // "23", G=2 gives "W1".
    EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(info), QStringLiteral("23"));
    EXPECT_EQ(KxObjectTypes::GetValueOfAtt(info, 0), QStringLiteral("W1"));
    file.Close();
}
} // namespace kxprovifiledialogtest
