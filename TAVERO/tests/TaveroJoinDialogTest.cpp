// The file join's dialog from the menu: the merged document with its count message, the keys refused and the
// width question keeping the dialog open, the ruler and the previews.

#include "KxFileJoinDialog.h"
#include "TaveroCompareMode.h"
#include "TaveroTestSupport.h"

using taverotest::Root;
using taverotest::TestTavero;

namespace TaveroJoinDialogTestNs
{
const QByteArray kFirst = "  1001 5000.000\r\n  1002 5001.000\r\n  1003 5002.000";
const QByteArray kSecond = "  1003 101.5 Baum\r\n  1001 100.5 Mauer\r\n";

std::vector<std::int64_t> MarkedLinesOf(TaveroDoc& doc)
{
    std::vector<std::int64_t> lines;
    for (std::int64_t i = 0; i <= doc.GetBase().LinesInDoc(); ++i)
        if (doc.GetBase().Marks().GetLineMark(i))
            lines.push_back(i);
    return lines;
}
} // namespace TaveroJoinDialogTestNs
using namespace TaveroJoinDialogTestNs;

TEST(TaveroJoinDialogTest, mergeFilesWritesTheMergedFileAndMarksThePairs)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("lage.KOO"), kFirst);
    const QString b = root.WriteWork(QStringLiteral("hoehe.HOE"), kSecond);
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({a, b}));
    kxw::test::ModalDriver modal;
    modal.onModal(KxFileJoinDialog::kTemplateId, [](kxw::test::UiProbe& dialog) {
        EXPECT_EQ(dialog.caption(), QStringLiteral("Merge Two Files Line by Line"));
        EXPECT_TRUE(dialog.comboItems(KxFileJoinDialog::kFirstId).first().endsWith(QStringLiteral("hoehe.HOE")));
        dialog.select(KxFileJoinDialog::kFirstId, 1); // lage.KOO
        EXPECT_EQ(dialog.comboItems(KxFileJoinDialog::kSecondId).size(), 1);
        dialog.type(KxFileJoinDialog::kKey1Id, QStringLiteral("1-6"));
        dialog.type(KxFileJoinDialog::kKey2Id, QStringLiteral("1-6"));
        const QString preview = dialog.text(KxFileJoinDialog::kPreview1Id);
        EXPECT_TRUE(preview.startsWith(QStringLiteral("----+----1----+----2"))) << preview.toStdString();
        EXPECT_TRUE(preview.endsWith(QStringLiteral("  1001 5000.000"))) << preview.toStdString();
        dialog.click(IDOK);
    });
    modal.onBoxContaining(QStringLiteral("And end of line was automatically added"), 1);
    modal.onBox(QStringLiteral("2 matching lines were found and merged."), 1);
    ASSERT_TRUE(app.GetMainFrameWnd()->RunCommand(tavero::kCmdMerge));
    ASSERT_EQ(modal.boxes().size(), 2u);
    ASSERT_EQ(app.GetTextDocCount(), 3);
    TaveroDoc* merged = app.GetTextDoc(2);
    EXPECT_TRUE(merged->GetTitle().startsWith(QStringLiteral("Merged File")));
    const QStringList lines = taverotest::TextOf(*merged).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[3], QStringLiteral("     1/     2   1001   1001 5000.000   1001 100.5 Mauer"));
    EXPECT_EQ(lines[4], QStringLiteral("     3/     1   1003   1003 5002.000   1003 101.5 Baum "));
    EXPECT_EQ(MarkedLinesOf(*app.GetTextDoc(0)), (std::vector<std::int64_t>{0, 2}));
    EXPECT_EQ(MarkedLinesOf(*app.GetTextDoc(1)), (std::vector<std::int64_t>{0, 1}));
    EXPECT_EQ(taverotest::TextOf(*app.GetTextDoc(0)).right(2), QStringLiteral("\r\n")) << "the line end was added";
    QString key;
    app.GetPersist()->LoadKey(1, QStringLiteral("FileMergeDialog"), QStringLiteral("KEY1"), &key);
    EXPECT_EQ(key, QStringLiteral("1-6"));
}

TEST(TaveroJoinDialogTest, invalidKeysAndDifferentWidthsKeepTheDialogOpen)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), kFirst);
    const QString b = root.WriteWork(QStringLiteral("b.txt"), kSecond);
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({a, b}));
    kxw::test::ModalDriver modal;
    modal.onModal(KxFileJoinDialog::kTemplateId, [](kxw::test::UiProbe& dialog) {
        dialog.type(KxFileJoinDialog::kKey1Id, QStringLiteral("3-1"));
        dialog.click(IDOK);
        EXPECT_EQ(dialog.focusId(), KxFileJoinDialog::kKey1Id);
        dialog.type(KxFileJoinDialog::kKey1Id, QStringLiteral("1-10"));
        dialog.type(KxFileJoinDialog::kKey2Id, QStringLiteral("0-4"));
        dialog.click(IDOK);
        dialog.type(KxFileJoinDialog::kKey2Id, QStringLiteral("1-8"));
        dialog.click(IDOK);
        dialog.click(IDCANCEL);
    });
    modal.onBox(QStringLiteral("The column range for the first key is invalid."), 1);
    modal.onBox(QStringLiteral("The column range for the second key is invalid."), 1);
    modal.onBoxContaining(QStringLiteral("uses only the first 8 characters of both keys"), -2);
    ASSERT_TRUE(app.GetMainFrameWnd()->RunCommand(tavero::kCmdMerge));
    EXPECT_EQ(modal.boxes().size(), 3u);
    EXPECT_EQ(app.GetTextDocCount(), 2) << "no merged file";
}

TEST(TaveroJoinDialogTest, theRulerShowsTheLastDigitOfEveryTenthColumn)
{
    const QString ruler = KxFileJoinDialog::Ruler();
    ASSERT_EQ(ruler.size(), 242);
    EXPECT_TRUE(ruler.endsWith(QStringLiteral("\r\n")));
    for (int column = 1; column <= 240; ++column) {
        const QChar expected = column % 10 == 0 ? QChar(u'0' + (column / 10) % 10)
                                                : (column % 5 == 0 ? QChar(u'+') : QChar(u'-'));
        ASSERT_EQ(ruler[column - 1], expected) << column;
    }
}

TEST(TaveroJoinDialogTest, aJoinEndsARunningComparisonWhoseMarksItWouldOverwrite)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), kFirst);
    const QString b = root.WriteWork(QStringLiteral("b.txt"), kSecond);
    kxw::test::ModalDriver modal;
    modal.onBox(QStringLiteral("No matching lines were found in the two files."), 1);
    modal.onModal(KxFileJoinDialog::kTemplateId, [](kxw::test::UiProbe& dialog) { dialog.click(IDCANCEL); });
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({QStringLiteral("-c"), a, b}));
    ASSERT_TRUE(app.GetMainFrameWnd()->GetCompareMode()->IsRunning());
    ASSERT_TRUE(app.GetMainFrameWnd()->RunCommand(tavero::kCmdMerge));
    EXPECT_FALSE(app.GetMainFrameWnd()->GetCompareMode()->IsRunning());
    EXPECT_TRUE(MarkedLinesOf(*app.GetTextDoc(0)).empty());
}
